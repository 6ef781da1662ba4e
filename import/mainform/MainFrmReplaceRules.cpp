// The main window's methods of the code-conversion page: code-conversion
// rules (code.ini), date layouts and text replacements (replace.ini).
#include "app/MainFrm.h"
#include "app/StringResources.h"

#include "foundation/Extinputquery.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/NameValueLine.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr const char *kSettingsCaption = "設定";
const QColor kOddRowColour(255, 255, 224);

const char *const kAdYearLayouts[] = {"YYYY/MM/DD", "YYYY-MM-DD", "YYYYMMDD"};
const char *const kMkYearLayouts[] = {"YYY/MM/DD", "YYY-MM-DD", "YYYMMDD"};

void SelectSameText(QComboBox *box, const std::string &text)
{
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i)
        if (SameTextBytes(S(box->itemText(i)), text))
            index = i;
    box->setCurrentIndex(index);
}

} // namespace

void TMainForm::ShowRuleTabTexts()
{
    Label17->setText(Q(LoadStr(2105)));
    Label35->setText(Q(LoadStr(2107)));
    AdYearLabel->setText(Q(LoadStr(2111)));
    MkYearLabel->setText(Q(LoadStr(2112)));
    AdYearComboBox->clear();
    for (const char *layout : kAdYearLayouts)
        AdYearComboBox->addItem(layout);
    MkYearComboBox->clear();
    for (const char *layout : kMkYearLayouts)
        MkYearComboBox->addItem(layout);
    FactorComboBox1DropDown(FactorComboBox1);
    FactorComboBox1->setCurrentIndex(-1);
}

std::string TMainForm::FactorSectionOf(const std::string &item) const
{
    return FactorSection->ReadString(item);
}

bool TMainForm::CheckRuleText(const std::string &text)
{
    if (TIniFile::IsWritableName(text))
        return true;
    ShowBox("訂單的文字 '" + text + "' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。",
            platform::MsgIcon::Error, kSettingsCaption);
    return false;
}

// ---- Code-conversion rules ------------------------------------------------------------

void TMainForm::TabSheet2Show(QObject *)
{
    FactorListView->clear();
    FactorListView->setUpdatesEnabled(false);
    for (const auto &view : CodeLists) {
        view->Reload();
        const std::vector<std::string> options = DefaultIni->ReadSectionValues(view->Section());
        const std::string item = FactorSection->NameOfValue(view->Section());
        for (std::int32_t i = 0; i < view->Count(); ++i) {
            const std::string value = view->ValueAt(i);
            std::string caption;
            for (const std::string &line : options) {
                const auto [name, optionValue] = SplitLine(line);
                if (optionValue == value) {
                    caption = name;
                    break;
                }
            }
            auto *row = new QTreeWidgetItem(FactorListView, {Q(item), Q(caption), Q(view->Names(i))});
            if (FactorListView->indexOfTopLevelItem(row) % 2 == 1)
                for (int c = 0; c < 3; ++c)
                    row->setBackground(c, kOddRowColour);
        }
    }
    FactorListView->setUpdatesEnabled(true);
    FactorListView->setFocus();
    FactorComboBox1->setCurrentIndex(-1);
    FactorComboBox2->setCurrentIndex(-1);
    FactorEdit->clear();
}

void TMainForm::FactorComboBox1DropDown(QObject *)
{
    FactorComboBox1->clear();
    for (std::int32_t i = 0; i < FactorSection->Count(); ++i)
        FactorComboBox1->addItem(Q(FactorSection->Names(i)));
    FactorComboBox2->clear();
}

void TMainForm::FactorComboBox1Change(QObject *)
{
    const std::string section = FactorSectionOf(S(FactorComboBox1->currentText()));
    FactorComboBox2->clear();
    for (const std::string &line : DefaultIni->ReadSectionValues(section))
        FactorComboBox2->addItem(Q(SplitLine(line).first));
    if (FactorComboBox2->count() > 0)
        FactorComboBox2->setCurrentIndex(0);
}

void TMainForm::FactorListViewSelectItem(QObject *)
{
    const QTreeWidgetItem *row = FactorListView->currentItem();
    if (!row || row->text(0).isEmpty() || row->columnCount() < 3)
        return;
    FactorComboBox1->clear();
    FactorComboBox1->addItem(row->text(0));
    FactorComboBox1->setCurrentIndex(0);
    FactorComboBox2->clear();
    FactorComboBox2->addItem(row->text(1));
    FactorComboBox2->setCurrentIndex(0);
    FactorEdit->setText(row->text(2));
}

void TMainForm::AddFactorButtonClick(QObject *sender)
{
    const std::string text = S(FactorEdit->text());
    if (FactorComboBox1->currentIndex() < 0 || FactorComboBox2->currentIndex() < 0 || text.empty())
        return;
    const std::string section = FactorSectionOf(S(FactorComboBox1->currentText()));
    if (!CodeIni->ReadString(section, text).empty()) {
        ShowBox("無法增加2組相同的設定", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    const std::string value = DefaultIni->ReadString(section, S(FactorComboBox2->currentText()));
    CodeIni->WriteString(section, text, value);
    CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TMainForm::FactorListViewDblClick(QObject *sender)
{
    const QTreeWidgetItem *row = FactorListView->currentItem();
    if (!row)
        return;
    const std::string item = S(row->text(0));
    const std::string caption = S(row->text(1));
    const std::string oldText = S(row->text(2));
    const std::string section = FactorSectionOf(item);
    if (caption.empty() || !DefaultIni->ValueExists(section, caption))
        return;
    std::string text = oldText;
    if (!ExtInputQuery("訂單取代文字", item + " ( " + caption + " )", text))
        return;
    if (text.empty()) {
        ShowBox("取代文字不能為空白", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    CodeIni->DeleteKey(section, oldText);
    CodeIni->WriteString(section, text, DefaultIni->ReadString(section, caption));
    CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TMainForm::DelFactorButtonClick(QObject *sender)
{
    const std::string text = S(FactorEdit->text());
    if (FactorComboBox1->currentIndex() < 0 || FactorComboBox2->currentIndex() < 0 || text.empty())
        return;
    const std::string item = S(FactorComboBox1->currentText());
    const std::string section = FactorSectionOf(item);
    if (CodeIni->ReadString(section, text).empty()) {
        ShowBox(item + " (" + S(FactorComboBox2->currentText()) + ") = " + text + " 不存在。",
                platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    CodeIni->DeleteKey(section, text);
    CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

// ---- Text replacements ----------------------------------------------------------------

void TMainForm::SendDateGroupTabSheetShow(QObject *)
{
    ReplaceListView->clear();
    for (std::int32_t i = 0; i < ReplaceSection->Count(); ++i)
        new QTreeWidgetItem(ReplaceListView, {Q(ReplaceSection->Names(i)), Q(ReplaceSection->ValueAt(i))});
    ReplaceDeleteButton->setEnabled(!ReplaceListView->selectedItems().isEmpty());
    NameEdit->setFocus();
}

void TMainForm::ReplaceListViewSelectItem(QObject *)
{
    const QList<QTreeWidgetItem *> selected = ReplaceListView->selectedItems();
    const QTreeWidgetItem *row = selected.isEmpty() ? ReplaceListView->currentItem() : selected.first();
    if (row) {
        const QSignalBlocker quiet(NameEdit);
        NameEdit->setText(row->text(0));
        ValueEdit->setText(row->text(1));
    }
    ReplaceDeleteButton->setEnabled(!selected.isEmpty());
}

void TMainForm::NameEditChange(QObject *)
{
    const QString text = NameEdit->text();
    for (int i = 0; i < ReplaceListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ReplaceListView->topLevelItem(i);
        if (row->text(0) == text) {
            ReplaceListView->setCurrentItem(row);
            ReplaceListView->scrollToItem(row);
            return;
        }
    }
}

void TMainForm::UpdateButtonClick(QObject *)
{
    const std::string name = S(NameEdit->text());
    const std::string value = S(ValueEdit->text());
    if (name.empty() || value.empty())
        return;
    if (!CheckRuleText(name))
        return;
    if (!TIniFile::IsWritableValue(value)) {
        ShowBox("取代字串 '" + value + "' 無法存入設定檔：不得含有換行，前後也不得有空白。", platform::MsgIcon::Error,
                kSettingsCaption);
        return;
    }
    QTreeWidgetItem *found = nullptr;
    for (int i = 0; i < ReplaceListView->topLevelItemCount() && !found; ++i)
        if (ReplaceListView->topLevelItem(i)->text(0) == NameEdit->text())
            found = ReplaceListView->topLevelItem(i);
    if (found)
        found->setText(1, ValueEdit->text());
    else
        new QTreeWidgetItem(ReplaceListView, {NameEdit->text(), ValueEdit->text()});
    ReplaceIni->WriteString("replace", name, value);
    ReplaceIni->UpdateFile();
    ReplaceSection->Reload();
}

void TMainForm::DeleteButtonClick(QObject *)
{
    const QList<QTreeWidgetItem *> selected = ReplaceListView->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem *row = selected.first();
        const std::string name = S(row->text(0));
        if (ReplaceIni->ValueExists("replace", name)) {
            ReplaceIni->DeleteKey("replace", name);
            ReplaceIni->UpdateFile();
        }
        delete row;
    }
    ReplaceSection->Reload();
}

// ---- Date layouts ---------------------------------------------------------------------

void TMainForm::TabSheet3Show(QObject *)
{
    SelectSameText(AdYearComboBox, CurrentSection->ReadString("adyear"));
    SelectSameText(MkYearComboBox, CurrentSection->ReadString("mkyear"));
}

void TMainForm::AdYearComboBoxChange(QObject *)
{
    CurrentSection->WriteString("adyear", S(AdYearComboBox->currentText()));
    CurrentSection->Reload();
    StatusTextPanel->setText(Q(CurrentSection->ReadString("adyear")));
}

void TMainForm::MkYearComboBoxChange(QObject *)
{
    CurrentSection->WriteString("mkyear", S(MkYearComboBox->currentText()));
    CurrentSection->Reload();
    StatusTextPanel->setText(Q(CurrentSection->ReadString("mkyear")));
}
