/*
 * These tests check form::Build, which turns a flat array of form::Row entries into nested Qt
 * widgets and layouts. Sheets, groups, nests, tool bars and strips open a level that the next
 * K::End row closes, and each array's indentation mirrors that nesting. A row that carries a
 * pointer gets it set to the widget made for it, so the tests read names, captions, parents,
 * layout positions and flags through those pointers.
 */
#include "gui/widgets/FormRows.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

using K = form::Kind;

TEST(FormRows, NestedRowsLandInTheirContainersWithNamesCaptionsAndMembers)
{
    QGroupBox *group = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QPushButton *button = nullptr;
    QToolBar *bar = nullptr;
    QLabel *label = nullptr;
    // Group is a grid whose column 1 stretches (bit 1 of stretchColumns); Edit sits at row 0,
    // column 1, spanning one row and two columns, and the caption label takes cell 0,0.
    const form::Row rows[] = {
        {"Sheet", "", K::SheetV},
          {"Group", "寄件人", K::GroupGrid, {}, group, {.stretchColumns = 1u << 1}},
            {"Edit", "", K::Edit, form::At(0, 1, 1, 2), edit, {.minWidth = 120}},
            {"", "姓名", K::Label, form::At(0, 0), {}, {.flags = form::AlignRight}},
          {"", "", K::End},
          {"", "", K::NestH},
            {"Combo", "甲\n乙", K::Combo, {}, combo, {.flags = form::Editable}},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"Bar", "", K::ToolBar, {}, bar},
            {"Save", "儲存", K::Button, {}, button, {.flags = form::Disabled}},
            {"Note", "", K::Label, {}, label, {.flags = form::Hidden}},
          {"", "", K::End},
    };
    // With no parent, Build returns the top sheet, which the unique_ptr then owns along with every
    // child.
    std::unique_ptr<QWidget> sheet(form::Build(rows));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "Sheet");
    ASSERT_TRUE(group && edit && combo && button && bar && label);

    EXPECT_EQ(group->title(), QString::fromUtf8("寄件人"));
    EXPECT_EQ(sheet->findChild<QLineEdit *>("Edit"), edit);
    EXPECT_EQ(edit->parentWidget(), group);
    EXPECT_EQ(edit->minimumWidth(), 120);
    auto *grid = qobject_cast<QGridLayout *>(group->layout());
    ASSERT_TRUE(grid);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::make_tuple(row, column, rowSpan, columnSpan), std::make_tuple(0, 1, 1, 2));
    EXPECT_EQ(grid->columnStretch(1), 1);
    EXPECT_EQ(grid->columnStretch(0), 0);
    auto *caption = qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget());
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QString::fromUtf8("姓名"));
    // The row's AlignRight flag is combined with the vertical centring the label also gets.
    EXPECT_EQ(caption->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // NestH adds a layout, not a widget, so the combo's parent is the sheet itself.
    EXPECT_EQ(combo->parentWidget(), sheet.get());
    EXPECT_TRUE(combo->isEditable());
    // The caption "甲\n乙" is split at the newline into two items.
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8("乙"));

    EXPECT_EQ(button->parentWidget(), bar);
    EXPECT_EQ(button->text(), QString::fromUtf8("儲存"));
    EXPECT_FALSE(button->isEnabled());
    // The tool bar holds one action for each widget: the button and the label.
    EXPECT_EQ(bar->actions().size(), 2);
    // A widget hidden before it joins a tool bar keeps its action hidden.
    EXPECT_FALSE(bar->actions().at(1)->isVisible());
    EXPECT_TRUE(bar->actions().at(0)->isVisible());
}

TEST(FormRows, TabSheetsRadioGroupsAndFormRowsAreBuiltInOrder)
{
    QTabWidget tabs;
    QRadioButton *a = nullptr, *b = nullptr, *c = nullptr;
    QCheckBox *check = nullptr;
    QPushButton *wide = nullptr;
    // Each RadioGroup row starts a new exclusive group for the radios after it, so A and B share
    // one group and C is alone in the next.
    const form::Row rows[] = {
        {"First", "一", K::SheetV},
          {"", "", K::RadioGroup},
          {"A", "A", K::Radio, {}, a, {.flags = form::Checked}},
          {"B", "B", K::Radio, {}, b},
          {"", "", K::RadioGroup},
          {"C", "C", K::Radio, {}, c, {.flags = form::Checked}},
        {"", "", K::End},
        {"Second", "二", K::SheetForm},
          {"Check", "勾", K::Check, form::Beside("選項"), check},
          {"Wide", "寬", K::Button, {}, wide},
        {"", "", K::End},
    };
    // With a tab widget as parent, each top sheet becomes a tab captioned with its text, and Build
    // returns the first.
    QWidget *first = form::Build(rows, &tabs);
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.widget(0), first);
    EXPECT_EQ(tabs.tabText(1), QString::fromUtf8("二"));
    // Two groups: checking B leaves C, of the other group, checked.
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(c->isChecked());

    auto *formLayout = qobject_cast<QFormLayout *>(tabs.widget(1)->layout());
    ASSERT_TRUE(formLayout);
    int row = -1;
    QFormLayout::ItemRole role{};
    // Beside("選項") puts the check in the field column with that text as its label.
    formLayout->getWidgetPosition(check, &row, &role);
    EXPECT_EQ(role, QFormLayout::FieldRole);
    auto *label = qobject_cast<QLabel *>(formLayout->itemAt(row, QFormLayout::LabelRole)->widget());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QString::fromUtf8("選項"));
    // A form row with no caption spans both columns.
    formLayout->getWidgetPosition(wide, &row, &role);
    EXPECT_EQ(role, QFormLayout::SpanningRole);
}

TEST(FormRows, PlacedWidgetsJoinTheLayoutAndAMissingOneIsSkipped)
{
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    QComboBox *made = new QComboBox;
    QLabel *missing = nullptr;
    // Placed rows add widgets that already exist: Made gets the row's name, a fixed width of 90
    // and stretch 2 from Grow(2); the null one is skipped.
    const form::Row rows[] = {
        {"Made", "", K::Placed, form::Grow(2), made, {.fixedWidth = 90}},
        {"", "", K::Placed, {}, missing},
        {"Strip", "", K::Strip, {}, {}, {.flags = form::ThinMargins}},
          {"", "甲", K::Label},
        {"", "", K::End},
        {"", "", K::Stretch},
        {"", "", K::Gap},
    };
    form::Build(rows, &host, layout);
    EXPECT_EQ(made->parentWidget(), &host);
    EXPECT_EQ(made->objectName(), "Made");
    EXPECT_EQ(made->maximumWidth(), 90);
    EXPECT_EQ(layout->stretch(0), 2);
    // There are four items: Made, Strip, the stretch and the gap; the skipped row adds nothing,
    // and Strip's label sits inside the strip.
    ASSERT_EQ(layout->count(), 4);
    // A stretch takes the spare room; a gap shares it with expanding controls.
    EXPECT_TRUE(layout->itemAt(2)->spacerItem());
    EXPECT_EQ(layout->stretch(2), 1);
    EXPECT_TRUE(layout->itemAt(3)->spacerItem());
    EXPECT_EQ(layout->stretch(3), 0);
    auto *strip = host.findChild<QWidget *>("Strip");
    ASSERT_TRUE(strip);
    // ThinMargins gives the strip's layout no left or right margin and 1 at the top and bottom.
    EXPECT_EQ(strip->layout()->contentsMargins(), QMargins(0, 1, 0, 1));
}

} // namespace
