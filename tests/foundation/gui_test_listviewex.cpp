/*
 * Exercises the list-view helpers against a bare QTreeWidget. Column captions come from a
 * comma-separated string and are appended to existing columns. The check helpers act on column 0
 * of every top-level row. AutoResizeColumns must set each column to its widest caption or cell
 * text plus padding, with the icon width added to the first column. CustomSort must reorder the
 * rows by a signed, one-based column code while keeping the selection.
 */
#include "gui/widgets/Listviewex.h"

#include <QFontMetrics>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList headerCaptions(const QTreeWidget &view)
{
    // Header captions are read back from the header item, one per column.
    QStringList captions;
    for (int i = 0; i < view.columnCount(); ++i)
        captions << view.headerItem()->text(i);
    return captions;
}

TEST(ListColumns, CaptionsSplitAtEveryCommaKeepingEmptyOnes)
{
    // Splitting keeps empty pieces, so the empty string still makes one column with an empty
    // caption.
    const std::pair<const char *, QStringList> cases[] = {
        {"單號", {"單號"}},
        {"A,B,C", {"A", "B", "C"}},
        {"A,,B", {"A", "", "B"}},
        {",A,", {"", "A", ""}},
        {"", {""}},
    };
    for (const auto &[captions, expected] : cases) {
        QTreeWidget view;
        AddListColumns(&view, captions);
        EXPECT_EQ(headerCaptions(view), expected) << captions;
    }
}

TEST(ListColumns, LaterColumnsAppendAfterEarlierOnes)
{
    QTreeWidget view;
    AddListColumn(&view, "");
    AddListColumns(&view, "A,B");
    AddListColumn(&view, "C");
    EXPECT_EQ(headerCaptions(view), (QStringList{"", "A", "B", "C"}));
}

// Rows with check boxes in the given states; -1 makes a row without a box.
class ListChecks : public ::testing::Test {
protected:
    void addRows(const std::vector<int> &states)
    {
        // Each row gets texts for both columns. A negative state skips SetItemChecked, leaving the
        // row without a check state.
        AddListColumns(&view, "A,B");
        for (int state : states) {
            auto *item = new QTreeWidgetItem(&view, QStringList{"x", "y"});
            if (state >= 0)
                SetItemChecked(item, state == 1);
        }
    }
    std::vector<bool> checks() const
    {
        std::vector<bool> result;
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            result.push_back(view.topLevelItem(i)->checkState(0) == Qt::Checked);
        return result;
    }
    QTreeWidget view;
};

TEST_F(ListChecks, EmptyListGivesZero)
{
    CheckAllItems(&view);
    InvertItemChecks(&view);
    EXPECT_EQ(CountCheckedItems(&view), 0);
}

TEST_F(ListChecks, InvertFlipsEveryRowAndCountFollows)
{
    addRows({1, 0, 1, 0, 0});
    EXPECT_EQ(CountCheckedItems(&view), 2);
    InvertItemChecks(&view);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(CountCheckedItems(&view), 3);
    InvertItemChecks(&view);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(ListChecks, CheckAllChecksEveryRow)
{
    addRows({0, 1, 0});
    CheckAllItems(&view);
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(CountCheckedItems(&view), 3);
}

// The two rows that never got a box count as checked, and the one unchecked row does not.
TEST_F(ListChecks, RowWithoutCheckBoxCountsAsChecked)
{
    addRows({-1, 0, -1});
    EXPECT_EQ(CountCheckedItems(&view), 2);
}

class ListWidths : public ::testing::Test {
protected:
    // The expected width is the text plus four X characters, measured in the view's own font,
    // which is the padding the resize is expected to add.
    int measured(const QString &text) const { return QFontMetrics(view.font()).horizontalAdvance(text + "XXXX"); }
    QTreeWidget view;
};

TEST_F(ListWidths, NoColumnsIsLeftAlone)
{
    view.setColumnCount(0);
    AutoResizeColumns(&view);
    EXPECT_EQ(view.columnCount(), 0);
}

TEST_F(ListWidths, ColumnsWithoutRowsFitTheirCaptions)
{
    AddListColumns(&view, "單號,收件人姓名,");
    AutoResizeColumns(&view);
    EXPECT_EQ(view.columnWidth(0), measured("單號"));
    EXPECT_EQ(view.columnWidth(1), measured("收件人姓名"));
    // A column with an empty caption still gets the padding width.
    EXPECT_EQ(view.columnWidth(2), measured(""));
}

TEST_F(ListWidths, WidestTextWinsAndMissingSubItemsCountZero)
{
    AddListColumns(&view, "No,Name,Address");
    new QTreeWidgetItem(&view, QStringList{"1", "王小明"});
    new QTreeWidgetItem(&view, QStringList{"12345678", "Li"});
    AutoResizeColumns(&view);
    EXPECT_EQ(view.columnWidth(0), measured("12345678"));
    // Rows that are shorter than the column count contribute nothing to the missing columns, so
    // the Address column fits its caption.
    EXPECT_EQ(view.columnWidth(1), std::max(measured("王小明"), measured("Name")));
    EXPECT_EQ(view.columnWidth(2), measured("Address"));
}

TEST_F(ListWidths, ImageWidthWidensFirstColumnOnly)
{
    AddListColumns(&view, "No,Name");
    view.setIconSize(QSize(20, 16));
    AutoResizeColumns(&view);
    // Only the icon width of 20 is added, and only to column 0.
    EXPECT_EQ(view.columnWidth(0), measured("No") + 20);
    EXPECT_EQ(view.columnWidth(1), measured("Name"));
}

// Only likely-widest texts are measured; the width must still be that of
// the widest text, whatever kerning, scripts and surrogate pairs do.
TEST_F(ListWidths, ManyRowsFitTheWidestTextExactly)
{
    AddListColumns(&view, "A");
    const QStringList texts = {"AVAVAVAVAV", "WWWWWWWW", "iiiiiiiiiiiiiiii", "台北市中正區重慶南路",
                               "To.To.To.To.", "😀😀😀", "1,234,567", "lllllllllllllllllll",
                               "Ta Ta Ta Ta Yo", "ＡＢＣ"};
    int widest = 0;
    for (int round = 0; round < 50; ++round)
        for (const QString &text : texts) {
            new QTreeWidgetItem(&view, QStringList{text});
            widest = std::max(widest, measured(text));
        }
    // Texts of one length whose widths still differ a little.
    for (int n = 0; n < 500; ++n) {
        // Because 7919 shares no factor with 100000, the 500 numbers are distinct. Zero-padding to
        // five digits keeps every text nine characters long.
        const QString text = QString("ORD-%1").arg(n * 7919 % 100000, 5, 10, QChar('0'));
        new QTreeWidgetItem(&view, QStringList{text});
        widest = std::max(widest, measured(text));
    }
    AutoResizeColumns(&view);
    EXPECT_EQ(view.columnWidth(0), widest);
}

TEST(ListSort, SortsByCodeAndKeepsSelection)
{
    QTreeWidget view;
    AddListColumns(&view, "No,Amount");
    const char *amounts[] = {"1,200", "abc", "300", "2", "abc"};
    std::vector<QTreeWidgetItem *> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(new QTreeWidgetItem(&view, QStringList{QString::number(i), amounts[i]}));
    rows[2]->setSelected(true);

    // Code 2 sorts ascending on the Amount column. Numbers order by value after the commas are
    // removed, so 2, 300 and 1,200 give rows 3, 2 and 0. The two abc texts follow them.
    CustomSort(&view, CompareItem, 2);
    QStringList order;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        order << view.topLevelItem(i)->text(0);
    // Equal texts keep their order.
    EXPECT_EQ(order, (QStringList{"3", "2", "0", "1", "4"}));
    EXPECT_TRUE(rows[2]->isSelected());
    EXPECT_EQ(view.selectedItems().size(), 1);

    // Descending reverses the numbers but keeps them above the texts, and the equal texts keep
    // their original order.
    CustomSort(&view, CompareItem, -2);
    order.clear();
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        order << view.topLevelItem(i)->text(0);
    EXPECT_EQ(order, (QStringList{"0", "2", "3", "1", "4"}));
}

} // namespace
