// The main window's methods of the code-conversion page: code-conversion
// rules (code.ini), date layouts and text replacements (replace.ini).
#include "import/mainform/FormatPage.h"

#include "app/MainFormCore.h"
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
// Background of odd-indexed rows in the code-conversion list.
const QColor kOddRowColour(255, 255, 224);

// The layouts offered by the two date combo boxes, in display order. TabSheet3Show selects the
// stored layout among them.
const char *const kAdYearLayouts[] = {"YYYY/MM/DD", "YYYY-MM-DD", "YYYYMMDD"};
const char *const kMkYearLayouts[] = {"YYY/MM/DD", "YYY-MM-DD", "YYYMMDD"};

// Selects the first item matching text under SameTextBytes. With no match, the index is -1, which
// leaves the box with no selection.
void SelectSameText(QComboBox *box, const std::string &text)
{
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i)
        if (SameTextBytes(S(box->itemText(i)), text))
            index = i;
    box->setCurrentIndex(index);
}

} // namespace

void TFormatPage::ShowRuleTabTexts()
{
    m_form.Label17->setText(Q(LoadStr(2105)));
    m_form.Label35->setText(Q(LoadStr(2107)));
    m_form.AdYearLabel->setText(Q(LoadStr(2111)));
    m_form.MkYearLabel->setText(Q(LoadStr(2112)));
    m_form.AdYearComboBox->clear();
    for (const char *layout : kAdYearLayouts)
        m_form.AdYearComboBox->addItem(layout);
    m_form.MkYearComboBox->clear();
    for (const char *layout : kMkYearLayouts)
        m_form.MkYearComboBox->addItem(layout);
    // Refills the factor names but leaves none selected. The second box stays empty until a name
    // is chosen.
    FactorComboBox1DropDown(m_form.FactorComboBox1);
    m_form.FactorComboBox1->setCurrentIndex(-1);
}

std::string TFormatPage::FactorSectionOf(const std::string &item) const
{
    // The factor section maps an item name shown in the page to the section name used in both
    // DefaultIni and CodeIni.
    return m_form.FactorSection->ReadString(item);
}

bool TFormatPage::CheckRuleText(const std::string &text)
{
    // Returns true when the text can be stored as a key. Otherwise it explains the key rules in a
    // box and returns false.
    if (TIniFile::IsWritableName(text))
        return true;
    m_form.ShowBox("訂單的文字 '" + text
                       + "' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。",
                   platform::MsgIcon::Error, kSettingsCaption);
    return false;
}

// ---- Code-conversion rules ------------------------------------------------------------

void TFormatPage::TabSheet2Show(QObject *)
{
    // Rebuilds the list from every code list. Each row shows the item name, the caption and the
    // order text. The caption is found by reverse lookup: the first DefaultIni entry of the
    // section whose value equals the stored code. With no such entry, the caption stays empty.
    // Repaints are off while rows are added.
    m_form.FactorListView->clear();
    m_form.FactorListView->setUpdatesEnabled(false);
    for (const auto &view : m_form.CodeLists) {
        view->Reload();
        const std::vector<std::string> options = m_form.DefaultIni->ReadSectionValues(view->Section());
        const std::string item = m_form.FactorSection->NameOfValue(view->Section());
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
            auto *row = new QTreeWidgetItem(m_form.FactorListView, {Q(item), Q(caption), Q(view->Names(i))});
            // The index counts rows across all code lists, so the stripes continue from one list
            // to the next. For example, rows 0, 1 and 2 leave only row 1 tinted.
            if (m_form.FactorListView->indexOfTopLevelItem(row) % 2 == 1)
                for (int c = 0; c < 3; ++c)
                    row->setBackground(c, kOddRowColour);
        }
    }
    m_form.FactorListView->setUpdatesEnabled(true);
    m_form.FactorListView->setFocus();
    // After a rebuild, the edit controls are cleared, so no stale selection is applied to the new
    // list.
    m_form.FactorComboBox1->setCurrentIndex(-1);
    m_form.FactorComboBox2->setCurrentIndex(-1);
    m_form.FactorEdit->clear();
}

void TFormatPage::FactorComboBox1DropDown(QObject *)
{
    m_form.FactorComboBox1->clear();
    for (std::int32_t i = 0; i < m_form.FactorSection->Count(); ++i)
        m_form.FactorComboBox1->addItem(Q(m_form.FactorSection->Names(i)));
    // The second box depends on the first box's choice, so it is emptied here.
    m_form.FactorComboBox2->clear();
}

void TFormatPage::FactorComboBox1Change(QObject *)
{
    const std::string section = FactorSectionOf(S(m_form.FactorComboBox1->currentText()));
    m_form.FactorComboBox2->clear();
    for (const std::string &line : m_form.DefaultIni->ReadSectionValues(section))
        m_form.FactorComboBox2->addItem(Q(SplitLine(line).first));
    if (m_form.FactorComboBox2->count() > 0)
        m_form.FactorComboBox2->setCurrentIndex(0);
}

void TFormatPage::FactorListViewSelectItem(QObject *)
{
    const QTreeWidgetItem *row = m_form.FactorListView->currentItem();
    if (!row || row->text(0).isEmpty() || row->columnCount() < 3)
        return;
    // Each box is reduced to the single entry of the row. The Add and Delete buttons then act on
    // exactly that item and caption.
    m_form.FactorComboBox1->clear();
    m_form.FactorComboBox1->addItem(row->text(0));
    m_form.FactorComboBox1->setCurrentIndex(0);
    m_form.FactorComboBox2->clear();
    m_form.FactorComboBox2->addItem(row->text(1));
    m_form.FactorComboBox2->setCurrentIndex(0);
    m_form.FactorEdit->setText(row->text(2));
}

void TFormatPage::AddFactorButtonClick(QObject *sender)
{
    const std::string text = S(m_form.FactorEdit->text());
    if (m_form.FactorComboBox1->currentIndex() < 0 || m_form.FactorComboBox2->currentIndex() < 0
        || text.empty())
        return;
    const std::string section = FactorSectionOf(S(m_form.FactorComboBox1->currentText()));
    // A key that already has a non-empty code in the section counts as a duplicate and is refused.
    if (!m_form.CodeIni->ReadString(section, text).empty()) {
        m_form.ShowBox("無法增加2組相同的設定", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    // CodeIni maps order text to a code: the key is the typed text, and the value is the
    // DefaultIni code of the chosen caption.
    const std::string value
        = m_form.DefaultIni->ReadString(section, S(m_form.FactorComboBox2->currentText()));
    m_form.CodeIni->WriteString(section, text, value);
    m_form.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TFormatPage::FactorListViewDblClick(QObject *sender)
{
    const QTreeWidgetItem *row = m_form.FactorListView->currentItem();
    if (!row)
        return;
    const std::string item = S(row->text(0));
    const std::string caption = S(row->text(1));
    const std::string oldText = S(row->text(2));
    const std::string section = FactorSectionOf(item);
    // Rows whose caption no longer exists in DefaultIni cannot be edited.
    if (caption.empty() || !m_form.DefaultIni->ValueExists(section, caption))
        return;
    std::string text = oldText;
    if (!ExtInputQuery("訂單取代文字", item + " ( " + caption + " )", text))
        return;
    if (text.empty()) {
        m_form.ShowBox("取代文字不能為空白", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    // Deleting before writing keeps the entry when the text is left unchanged. In the reverse
    // order, the delete would remove the entry just written.
    m_form.CodeIni->DeleteKey(section, oldText);
    m_form.CodeIni->WriteString(section, text, m_form.DefaultIni->ReadString(section, caption));
    m_form.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TFormatPage::DelFactorButtonClick(QObject *sender)
{
    const std::string text = S(m_form.FactorEdit->text());
    if (m_form.FactorComboBox1->currentIndex() < 0 || m_form.FactorComboBox2->currentIndex() < 0
        || text.empty())
        return;
    const std::string item = S(m_form.FactorComboBox1->currentText());
    const std::string section = FactorSectionOf(item);
    // A key with an empty code is reported as not existing.
    if (m_form.CodeIni->ReadString(section, text).empty()) {
        m_form.ShowBox(item + " (" + S(m_form.FactorComboBox2->currentText()) + ") = " + text + " 不存在。",
                       platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    m_form.CodeIni->DeleteKey(section, text);
    m_form.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

// ---- Text replacements ----------------------------------------------------------------

void TFormatPage::SendDateGroupTabSheetShow(QObject *)
{
    m_form.ReplaceListView->clear();
    for (std::int32_t i = 0; i < m_form.ReplaceSection->Count(); ++i)
        new QTreeWidgetItem(m_form.ReplaceListView,
                            {Q(m_form.ReplaceSection->Names(i)), Q(m_form.ReplaceSection->ValueAt(i))});
    // The delete button is enabled only while a row is selected.
    m_form.ReplaceDeleteButton->setEnabled(!m_form.ReplaceListView->selectedItems().isEmpty());
    m_form.NameEdit->setFocus();
}

void TFormatPage::ReplaceListViewSelectItem(QObject *)
{
    const QList<QTreeWidgetItem *> selected = m_form.ReplaceListView->selectedItems();
    const QTreeWidgetItem *row
        = selected.isEmpty() ? m_form.ReplaceListView->currentItem() : selected.first();
    if (row) {
        // Blocking the edit's signals keeps NameEditChange from running on this setText and moving
        // the current item.
        const QSignalBlocker quiet(m_form.NameEdit);
        m_form.NameEdit->setText(row->text(0));
        m_form.ValueEdit->setText(row->text(1));
    }
    m_form.ReplaceDeleteButton->setEnabled(!selected.isEmpty());
}

void TFormatPage::NameEditChange(QObject *)
{
    const QString text = m_form.NameEdit->text();
    for (int i = 0; i < m_form.ReplaceListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_form.ReplaceListView->topLevelItem(i);
        // The match is exact and case-sensitive. The first equal name becomes current; with no
        // match, the current item stays as it was.
        if (row->text(0) == text) {
            m_form.ReplaceListView->setCurrentItem(row);
            m_form.ReplaceListView->scrollToItem(row);
            return;
        }
    }
}

void TFormatPage::UpdateButtonClick(QObject *)
{
    const std::string name = S(m_form.NameEdit->text());
    const std::string value = S(m_form.ValueEdit->text());
    if (name.empty() || value.empty())
        return;
    if (!CheckRuleText(name))
        return;
    if (!TIniFile::IsWritableValue(value)) {
        m_form.ShowBox("取代字串 '" + value + "' 無法存入設定檔：不得含有換行，前後也不得有空白。",
                       platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    // The view is updated in place when the name is already listed, so no duplicate rows appear.
    QTreeWidgetItem *found = nullptr;
    for (int i = 0; i < m_form.ReplaceListView->topLevelItemCount() && !found; ++i)
        if (m_form.ReplaceListView->topLevelItem(i)->text(0) == m_form.NameEdit->text())
            found = m_form.ReplaceListView->topLevelItem(i);
    if (found)
        found->setText(1, m_form.ValueEdit->text());
    else
        new QTreeWidgetItem(m_form.ReplaceListView, {m_form.NameEdit->text(), m_form.ValueEdit->text()});
    m_form.ReplaceIni->WriteString("replace", name, value);
    m_form.ReplaceIni->UpdateFile();
    // Reloading the section lets later conversions use the new replacement straight away.
    m_form.ReplaceSection->Reload();
}

void TFormatPage::DeleteButtonClick(QObject *)
{
    const QList<QTreeWidgetItem *> selected = m_form.ReplaceListView->selectedItems();
    // Only the first selected row is removed. Deleting the item also removes it from the tree.
    if (!selected.isEmpty()) {
        QTreeWidgetItem *row = selected.first();
        const std::string name = S(row->text(0));
        if (m_form.ReplaceIni->ValueExists("replace", name)) {
            m_form.ReplaceIni->DeleteKey("replace", name);
            m_form.ReplaceIni->UpdateFile();
        }
        delete row;
    }
    m_form.ReplaceSection->Reload();
}

// ---- Date layouts ---------------------------------------------------------------------

void TFormatPage::TabSheet3Show(QObject *)
{
    // A stored layout that is not among the offered ones leaves its box unselected.
    SelectSameText(m_form.AdYearComboBox, m_form.CurrentSection->ReadString("adyear"));
    SelectSameText(m_form.MkYearComboBox, m_form.CurrentSection->ReadString("mkyear"));
}

void TFormatPage::AdYearComboBoxChange(QObject *)
{
    m_form.CurrentSection->WriteString("adyear", S(m_form.AdYearComboBox->currentText()));
    // The status text shows the value read back after the reload, not the combo text.
    m_form.CurrentSection->Reload();
    m_form.StatusTextPanel->setText(Q(m_form.CurrentSection->ReadString("adyear")));
}

void TFormatPage::MkYearComboBoxChange(QObject *)
{
    m_form.CurrentSection->WriteString("mkyear", S(m_form.MkYearComboBox->currentText()));
    m_form.CurrentSection->Reload();
    m_form.StatusTextPanel->setText(Q(m_form.CurrentSection->ReadString("mkyear")));
}
