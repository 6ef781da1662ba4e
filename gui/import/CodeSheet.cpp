/*
 * Builds the code-conversion sheet of the settings page, with three tabs, and keeps the
 * configuration's ini files in step with its controls. Construction builds the widget tree from a
 * row table and then connects the signals. Each tab's Show event reaches eventFilter and reloads
 * that tab's list from the configuration. On the rule tab, the item box lists the names of the
 * factor section, and picking one fills the option box from the matching default-ini section; add,
 * edit and delete write the code ini and then rebuild the tab. The replacement tab writes the
 * "replace" section of the replace ini, and the date tab writes the adyear and mkyear keys and
 * reports the new value on the status hook.
 */
#include "gui/import/CodeSheet.h"

#include "foundation/Configuration.h"
#include "gui/widgets/Extinputquery.h"
#include "gui/widgets/FormRows.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/NameValueLine.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

using K = form::Kind;

// The caption of every error box on this sheet.
constexpr const char *kSettingsCaption = "設定";
// The background of every odd row in FactorListView, counted from 0.
const QColor kOddRowColour(255, 255, 224);

// These texts are offered as they are and written verbatim as the adyear or mkyear setting.
const char *const kAdYearLayouts[] = {"YYYY/MM/DD", "YYYY-MM-DD", "YYYYMMDD"};
const char *const kMkYearLayouts[] = {"YYY/MM/DD", "YYY-MM-DD", "YYYMMDD"};

// A combo box that tells before its list opens.
class DropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list opens, so the box can be refilled just before the user sees it.
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }
};

// Builds a read-only list that selects one whole row at a time; column i gets the caption and
// width of columns[i], and the style sheet draws cell borders.
QTreeWidget *NewReportList(const char *name, const std::vector<std::pair<const char *, int>> &columns)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const auto &[caption, width] : columns)
        headers << QString::fromUtf8(caption);
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(columns.size()); ++i)
        list->setColumnWidth(i, columns[std::size_t(i)].second);
    list->setStyleSheet("QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }");
    return list;
}

// Selects the first item whose text SameTextBytes matches; with no match the index stays -1 and
// the box shows nothing. For example, the text "YYYY-MM-DD" selects index 1 of the AD list.
void SelectSameText(QComboBox *box, const std::string &text)
{
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i)
        if (SameTextBytes(S(box->itemText(i)), text))
            index = i;
    box->setCurrentIndex(index);
}

} // namespace

// Build must run before Bind, because Bind connects the member pointers that Build fills.
TCodeSheet::TCodeSheet(const TConfiguration &config, platform::BoxShower box, std::function<std::string(int id)> texts,
                       TProgressHooks hooks, QWidget *parent)
    : QWidget(parent), m_config(config), m_box(std::move(box)), m_texts(std::move(texts)), m_hooks(std::move(hooks))
{
    setObjectName("CodeTabSheet");
    Build();
    Bind();
}

void TCodeSheet::Build()
{
    // A drop-down box, so the item list is reread from the factor section every time it opens.
    auto *itemBox = new DropDownComboBox;
    itemBox->OnDropDown = [this] { FactorComboBox1DropDown(FactorComboBox1); };
    FactorComboBox1 = itemBox;
    // Created before the rows table because that table places it with K::Placed and does not
    // create it.
    ReplaceListView = NewReportList("ReplaceListView", {{"訂單的文字", 200}, {"取代字串", 300}});
    // Kept visible while the edits have the focus.
    ReplaceListView->setStyleSheet(ReplaceListView->styleSheet()
                                   + " QTreeView::item:selected:!active { background: "
                                     "palette(highlight); color: palette(highlighted-text); }");
    // The headings are 200 wide, the same as NameEdit and ValueEdit, so each heading sits above
    // its edit.
    constexpr form::Look kHeading{.fixedWidth = 200, .flags = form::Framed};

    // The rows nest as the indentation shows: each Tabs, SheetV, GroupH, NestH and Strip row is
    // closed by a later End row.
    const form::Row rows[] = {
        {"PageControl3", "", K::Tabs, {}, PageControl3},
          {"TabSheet2", "預設選項", K::SheetV, {}, TabSheet2},
            {"Label17", "", K::Label, {}, Label17, {.flags = form::WordWrap}},
            {"FactorListView", "", K::Tree, form::Grow(1), FactorListView},
            {"", "", K::NestH},
              {"FactorComboBox1", "", K::Placed, {}, FactorComboBox1, {.fixedWidth = 113}},
              {"FactorComboBox2", "", K::Combo, {}, FactorComboBox2, {.fixedWidth = 150}},
              {"Label25", "可以是    ", K::Label, {}, Label25},
              {"FactorEdit", "", K::Edit, {}, FactorEdit, {.fixedWidth = 137}},
              {"AddFactorButton", "增加", K::Button, {}, AddFactorButton},
              {"DelFactorButton", "刪除", K::Button, {}, DelFactorButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"TabSheet3", "日期格式", K::SheetV, {}, TabSheet3},
            {"", "西元紀年", K::GroupH},
              {"AdYearLabel", "", K::Label, {}, AdYearLabel},
              {"AdYearComboBox", "", K::Combo, {}, AdYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "民國紀年", K::GroupH},
              {"MkYearLabel", "", K::Label, {}, MkYearLabel},
              {"MkYearComboBox", "", K::Combo, {}, MkYearComboBox, {.fixedWidth = 160}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"SendDateGroupTabSheet", "文字取代", K::SheetV, {}, SendDateGroupTabSheet},
            {"Label35", "", K::Label, {}, Label35, {.flags = form::WordWrap}},
            {"", "", K::Placed, form::Grow(1), ReplaceListView},
            {"ReplaceHeaderControl", "", K::Strip, {}, ReplaceHeaderControl},
              {"", "當出現這個字的時候", K::Label, {}, {}, kHeading},
              {"", "就用這個字代替", K::Label, {}, {}, kHeading},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::NestH},
              {"NameEdit", "", K::Edit, {}, NameEdit, {.fixedWidth = 200}},
              {"ValueEdit", "", K::Edit, {}, ValueEdit, {.fixedWidth = 200}},
              {"UpdateButton", "新增", K::Button, {}, UpdateButton},
              {"ReplaceDeleteButton", "刪除", K::Button, {}, ReplaceDeleteButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
        {"", "", K::End},
    };
    form::Build(rows, this, new QVBoxLayout(this));

    // Three columns, filled by TabSheet2Show in this order: item, option caption, order text.
    FactorListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FactorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FactorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FactorListView->setColumnCount(3);
    FactorListView->setHeaderLabels({QString::fromUtf8("項目"), QString::fromUtf8("託運單選項"),
                                     QString::fromUtf8("=訂單取代文字")});
    FactorListView->setColumnWidth(0, 100);
    FactorListView->setColumnWidth(1, 120);
    FactorListView->setColumnWidth(2, 200);
    // No item style sheet here: it would hide the odd rows' colour.
}

void TCodeSheet::Bind()
{
    // These filters route each tab's Show event to eventFilter.
    TabSheet2->installEventFilter(this);
    TabSheet3->installEventFilter(this);
    SendDateGroupTabSheet->installEventFilter(this);
    // Tested on each change because the hook may be unset or cleared by Detach.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] {
        if (OnRulePageChange)
            OnRulePageChange();
    });
    // activated fires only for a user's pick, so the programmatic fills in
    // FactorListViewSelectItem do not run FactorComboBox1Change.
    connect(FactorComboBox1, &QComboBox::activated, this, [this] { FactorComboBox1Change(FactorComboBox1); });
    connect(FactorListView, &QTreeWidget::itemSelectionChanged, this,
            [this] { FactorListViewSelectItem(FactorListView); });
    connect(FactorListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { FactorListViewDblClick(FactorListView); });
    // Header clicks drive FactorListViewColumnClick's sorting.
    FactorListView->header()->setSectionsClickable(true);
    connect(FactorListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { FactorListViewColumnClick(column); });
    connect(AddFactorButton, &QPushButton::clicked, this, [this] { AddFactorButtonClick(AddFactorButton); });
    connect(DelFactorButton, &QPushButton::clicked, this, [this] { DelFactorButtonClick(DelFactorButton); });
    connect(ReplaceListView, &QTreeWidget::itemSelectionChanged, this,
            [this] { ReplaceListViewSelectItem(ReplaceListView); });
    // textChanged also fires on setText, which is why ReplaceListViewSelectItem blocks it.
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEditChange(NameEdit); });
    connect(UpdateButton, &QPushButton::clicked, this, [this] { UpdateButtonClick(UpdateButton); });
    connect(ReplaceDeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(ReplaceDeleteButton); });
    connect(AdYearComboBox, &QComboBox::activated, this, [this] { AdYearComboBoxChange(AdYearComboBox); });
    connect(MkYearComboBox, &QComboBox::activated, this, [this] { MkYearComboBoxChange(MkYearComboBox); });
}

// Removes this sheet's event filter from every child and cuts every connection from a child to
// this sheet, PageControl3 included, then drops the page-change hook.
void TCodeSheet::Detach()
{
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
    OnRulePageChange = nullptr;
}

// Only Show events are acted on, and the event is always passed on rather than consumed.
bool TCodeSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == TabSheet2)
            TabSheet2Show(TabSheet2);
        else if (watched == TabSheet3)
            TabSheet3Show(TabSheet3);
        else if (watched == SendDateGroupTabSheet)
            SendDateGroupTabSheetShow(SendDateGroupTabSheet);
    }
    return QWidget::eventFilter(watched, event);
}

// The date boxes are cleared before they are filled, so repeated calls do not duplicate items. The
// item box is filled but left with no selection, so the option box stays empty.
void TCodeSheet::ShowRuleTabTexts()
{
    Label17->setText(Q(m_texts(2105)));
    Label35->setText(Q(m_texts(2107)));
    AdYearLabel->setText(Q(m_texts(2111)));
    MkYearLabel->setText(Q(m_texts(2112)));
    AdYearComboBox->clear();
    for (const char *layout : kAdYearLayouts)
        AdYearComboBox->addItem(layout);
    MkYearComboBox->clear();
    for (const char *layout : kMkYearLayouts)
        MkYearComboBox->addItem(layout);
    FactorComboBox1DropDown(FactorComboBox1);
    FactorComboBox1->setCurrentIndex(-1);
}

// The value stored for the item in the factor section, used as the name of that item's ini
// section.
std::string TCodeSheet::FactorSectionOf(const std::string &item) const
{
    return m_config.FactorSection->ReadString(item);
}

// Shows the rules for a writable name and returns false when the text cannot be stored as an ini
// key.
bool TCodeSheet::CheckRuleText(const std::string &text)
{
    if (TIniFile::IsWritableName(text))
        return true;
    m_box("訂單的文字 '" + text + "' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。",
          platform::MsgIcon::Error, kSettingsCaption);
    return false;
}

// ---- Code-conversion rules ------------------------------------------------------------

void TCodeSheet::TabSheet2Show(QObject *)
{
    // For each code list, every entry's caption is the name on the first option line whose value
    // equals the entry's value; with no match the caption is empty. For example, option line "A=1"
    // and entry value "1" give caption "A".
    FactorListView->clear();
    FactorListView->setUpdatesEnabled(false);
    for (const auto &view : m_config.CodeLists) {
        view->Reload();
        const std::vector<std::string> options = m_config.DefaultIni->ReadSectionValues(view->Section());
        // The reverse of FactorSectionOf: the item whose stored value is this list's section.
        const std::string item = m_config.FactorSection->NameOfValue(view->Section());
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
            // Colouring goes by position in the whole list, across all code lists, and is set only
            // here; sorting does not recolour the rows.
            if (FactorListView->indexOfTopLevelItem(row) % 2 == 1)
                for (int c = 0; c < 3; ++c)
                    row->setBackground(c, kOddRowColour);
        }
    }
    FactorListView->setUpdatesEnabled(true);
    FactorListView->setFocus();
    // Clearing the selectors leaves Add and Delete inert until the user picks again.
    FactorComboBox1->setCurrentIndex(-1);
    FactorComboBox2->setCurrentIndex(-1);
    FactorEdit->clear();
}

void TCodeSheet::FactorComboBox1DropDown(QObject *)
{
    // The option box is cleared too, because its options belong to the previously chosen item.
    FactorComboBox1->clear();
    for (std::int32_t i = 0; i < m_config.FactorSection->Count(); ++i)
        FactorComboBox1->addItem(Q(m_config.FactorSection->Names(i)));
    FactorComboBox2->clear();
}

// Fills the option box with the names of the chosen item's default-ini lines and preselects the
// first one, if there is any.
void TCodeSheet::FactorComboBox1Change(QObject *)
{
    const std::string section = FactorSectionOf(S(FactorComboBox1->currentText()));
    FactorComboBox2->clear();
    for (const std::string &line : m_config.DefaultIni->ReadSectionValues(section))
        FactorComboBox2->addItem(Q(SplitLine(line).first));
    if (FactorComboBox2->count() > 0)
        FactorComboBox2->setCurrentIndex(0);
}

void TCodeSheet::FactorListViewSelectItem(QObject *)
{
    const QTreeWidgetItem *row = FactorListView->currentItem();
    // Rows without an item text or with fewer than three columns are ignored.
    if (!row || row->text(0).isEmpty() || row->columnCount() < 3)
        return;
    // Each box then holds only the row's own text at index 0, so Add and Delete pass their index
    // checks; the next drop-down refills the item box.
    FactorComboBox1->clear();
    FactorComboBox1->addItem(row->text(0));
    FactorComboBox1->setCurrentIndex(0);
    FactorComboBox2->clear();
    FactorComboBox2->addItem(row->text(1));
    FactorComboBox2->setCurrentIndex(0);
    FactorEdit->setText(row->text(2));
}

// The tag is column + 1 so that column 0 differs from the unsorted 0. For example, tag 0 with
// column 1 gives 2, column 1 again gives -2, and column 0 then gives 1.
void TCodeSheet::FactorListViewColumnClick(int column)
{
    // The same column again turns the order round.
    m_factorSortTag = std::abs(m_factorSortTag) - 1 == column ? -m_factorSortTag : column + 1;
    // Checked and unchecked rows are separated before CompareItem orders them by the tag.
    CustomSort(FactorListView,
               [](const QTreeWidgetItem *a, const QTreeWidgetItem *b, int data) {
                   const bool checkedA = IsItemChecked(a);
                   if (checkedA != IsItemChecked(b))
                       return checkedA ? -1 : 1;
                   return CompareItem(a, b, data);
               },
               m_factorSortTag);
}

void TCodeSheet::AddFactorButtonClick(QObject *sender)
{
    const std::string text = S(FactorEdit->text());
    // Needs an item, an option and a non-empty text; otherwise it returns silently.
    if (FactorComboBox1->currentIndex() < 0 || FactorComboBox2->currentIndex() < 0 || text.empty())
        return;
    const std::string section = FactorSectionOf(S(FactorComboBox1->currentText()));
    // The order text is the key within the item's section, so one text can map to only one option
    // per item.
    if (!m_config.CodeIni->ReadString(section, text).empty()) {
        m_box("無法增加2組相同的設定", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    // The value stored is the option's value from the default ini, not its caption.
    const std::string value = m_config.DefaultIni->ReadString(section, S(FactorComboBox2->currentText()));
    m_config.CodeIni->WriteString(section, text, value);
    m_config.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TCodeSheet::FactorListViewDblClick(QObject *sender)
{
    const QTreeWidgetItem *row = FactorListView->currentItem();
    if (!row)
        return;
    const std::string item = S(row->text(0));
    const std::string caption = S(row->text(1));
    const std::string oldText = S(row->text(2));
    const std::string section = FactorSectionOf(item);
    // The row's caption must still be an option key of the default ini.
    if (caption.empty() || !m_config.DefaultIni->ValueExists(section, caption))
        return;
    std::string text = oldText;
    // Prefilled with the current text; a cancel returns false and nothing changes.
    if (!ExtInputQuery("訂單取代文字", item + " ( " + caption + " )", text))
        return;
    if (text.empty()) {
        m_box("取代文字不能為空白", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!CheckRuleText(text))
        return;
    // The old key is deleted before the new one is written, so a changed text leaves one entry; an
    // unchanged text is deleted and written back.
    m_config.CodeIni->DeleteKey(section, oldText);
    m_config.CodeIni->WriteString(section, text, m_config.DefaultIni->ReadString(section, caption));
    m_config.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

void TCodeSheet::DelFactorButtonClick(QObject *sender)
{
    const std::string text = S(FactorEdit->text());
    if (FactorComboBox1->currentIndex() < 0 || FactorComboBox2->currentIndex() < 0 || text.empty())
        return;
    const std::string item = S(FactorComboBox1->currentText());
    const std::string section = FactorSectionOf(item);
    // An empty value is taken to mean the key is absent.
    if (m_config.CodeIni->ReadString(section, text).empty()) {
        m_box(item + " (" + S(FactorComboBox2->currentText()) + ") = " + text + " 不存在。", platform::MsgIcon::Error,
              kSettingsCaption);
        return;
    }
    m_config.CodeIni->DeleteKey(section, text);
    m_config.CodeIni->UpdateFile();
    TabSheet2Show(sender);
}

// ---- Text replacements ----------------------------------------------------------------

void TCodeSheet::SendDateGroupTabSheetShow(QObject *)
{
    // Clearing drops the selection, so the delete button comes out disabled.
    ReplaceListView->clear();
    for (std::int32_t i = 0; i < m_config.ReplaceSection->Count(); ++i)
        new QTreeWidgetItem(ReplaceListView,
                            {Q(m_config.ReplaceSection->Names(i)), Q(m_config.ReplaceSection->ValueAt(i))});
    ReplaceDeleteButton->setEnabled(!ReplaceListView->selectedItems().isEmpty());
    NameEdit->setFocus();
}

void TCodeSheet::ReplaceListViewSelectItem(QObject *)
{
    const QList<QTreeWidgetItem *> selected = ReplaceListView->selectedItems();
    // Falls back to the current item when nothing is selected.
    const QTreeWidgetItem *row = selected.isEmpty() ? ReplaceListView->currentItem() : selected.first();
    if (row) {
        // Blocked so that NameEditChange does not run while the row fills the edit.
        const QSignalBlocker quiet(NameEdit);
        NameEdit->setText(row->text(0));
        ValueEdit->setText(row->text(1));
    }
    ReplaceDeleteButton->setEnabled(!selected.isEmpty());
}

// Moves the current row to the first exact, case-sensitive name match; with no match the current
// row is left as it is.
void TCodeSheet::NameEditChange(QObject *)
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

void TCodeSheet::UpdateButtonClick(QObject *)
{
    const std::string name = S(NameEdit->text());
    const std::string value = S(ValueEdit->text());
    // An empty name or value returns silently.
    if (name.empty() || value.empty())
        return;
    if (!CheckRuleText(name))
        return;
    if (!TIniFile::IsWritableValue(value)) {
        m_box("取代字串 '" + value + "' 無法存入設定檔：不得含有換行，前後也不得有空白。", platform::MsgIcon::Error,
              kSettingsCaption);
        return;
    }
    // A row with the exact name is updated in place; otherwise a row is appended.
    QTreeWidgetItem *found = nullptr;
    for (int i = 0; i < ReplaceListView->topLevelItemCount() && !found; ++i)
        if (ReplaceListView->topLevelItem(i)->text(0) == NameEdit->text())
            found = ReplaceListView->topLevelItem(i);
    if (found)
        found->setText(1, ValueEdit->text());
    else
        new QTreeWidgetItem(ReplaceListView, {NameEdit->text(), ValueEdit->text()});
    m_config.ReplaceIni->WriteString("replace", name, value);
    m_config.ReplaceIni->UpdateFile();
    // The section is reloaded so ReplaceSection matches the file just written.
    m_config.ReplaceSection->Reload();
}

void TCodeSheet::DeleteButtonClick(QObject *)
{
    const QList<QTreeWidgetItem *> selected = ReplaceListView->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem *row = selected.first();
        const std::string name = S(row->text(0));
        // The ini key is deleted only if it exists, but the row is removed either way.
        if (m_config.ReplaceIni->ValueExists("replace", name)) {
            m_config.ReplaceIni->DeleteKey("replace", name);
            m_config.ReplaceIni->UpdateFile();
        }
        delete row;
    }
    m_config.ReplaceSection->Reload();
}

// ---- Date layouts ---------------------------------------------------------------------

void TCodeSheet::TabSheet3Show(QObject *)
{
    // A stored layout that is not in the box leaves the box with no selection.
    SelectSameText(AdYearComboBox, m_config.CurrentSection->ReadString("adyear"));
    SelectSameText(MkYearComboBox, m_config.CurrentSection->ReadString("mkyear"));
}

void TCodeSheet::AdYearComboBoxChange(QObject *)
{
    // The value is written, reloaded and read back, so the status line shows what is actually
    // stored.
    m_config.CurrentSection->WriteString("adyear", S(AdYearComboBox->currentText()));
    m_config.CurrentSection->Reload();
    m_hooks.Status(m_config.CurrentSection->ReadString("adyear"));
}

void TCodeSheet::MkYearComboBoxChange(QObject *)
{
    m_config.CurrentSection->WriteString("mkyear", S(MkYearComboBox->currentText()));
    m_config.CurrentSection->Reload();
    m_hooks.Status(m_config.CurrentSection->ReadString("mkyear"));
}
