// The waybill list panel: its controls, their binding and drawing, what the
// show sequence fills in, and the tabs and query controls' handlers.
#include "gui/list/WaybillListPanel.h"

#include "app/EventWatcher.h"
#include "app/MainUnit.h"
#include "app/WaybillListModel.h"
#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/Listviewex.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;
using form::Beside;

// Text colour of rows whose collect amount is a positive whole number.
const QColor kCollectColour(0, 0, 255);

// The whole text as a whole number, as the platform's strict conversion reads it.
bool WholeNumber(const std::string &text, std::int64_t &number)
{
    // Qt's conversion runs on the trimmed text before the space checks, so padded text such as "2
    // " returns false yet leaves 2 in number; text that does not convert leaves 0.
    bool ok = false;
    number = QString::fromStdString(text).trimmed().toLongLong(&ok);
    return ok && !text.empty() && text.front() != ' ' && text.back() != ' ';
}

// Draws the rows: every second row in the tab's colour (report style only),
// rows with a collect amount in blue.
class TWaybillRowDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a pointer to the panel's report-style flag and reads it at each paint, so
    // a style change shows on the next repaint.
    TWaybillRowDelegate(QObject *parent, const QTabBar *tabs, const bool *reportStyle)
        : QStyledItemDelegate(parent), m_tabs(tabs), m_reportStyle(reportStyle)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only odd rows, the second, fourth and so on, take the current tab's colour, and only in
        // report style.
        if (*m_reportStyle && index.row() % 2 == 1)
            option->backgroundBrush = TWaybillListPanel::TabColour(m_tabs->currentIndex());
        const QVariant text = index.data(TWaybillListModel::PriceRole);
        std::int64_t price = 0;
        // The price must read as a whole number above 0: "150" turns the row blue, while "0", ""
        // or "1.5" leave the default colour.
        if (text.isValid() && WholeNumber(text.toString().toStdString(), price) && price > 0)
            option->palette.setColor(QPalette::Text, kCollectColour);
    }

private:
    const QTabBar *m_tabs;
    const bool *m_reportStyle;
};

QAction *NamedAction(QMenu *menu, const char *caption, const char *name)
{
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Build must come before Bind, because Bind connects the widgets that Build creates.
TWaybillListPanel::TWaybillListPanel(const TConfiguration &config, const TBusyState &busy, TBusyCoordinator &work,
                                     TServices services,
                                     QWidget *parent)
    : QWidget(parent), m_config(config), m_busy(busy), m_work(work), m_services(std::move(services))
{
    setObjectName("WaybillListPanel");
    Build();
    Bind();
}

TWaybillListPanel::~TWaybillListPanel() = default;

QColor TWaybillListPanel::TabColour(int kind)
{
    // Row colours of the three tabs.
    static const QColor colours[] = {QColor(199, 237, 204), QColor(204, 255, 255),
                                     QColor(255, 204, 204)};
    // Any kind outside 0 to 2, such as -1, falls back to the first colour.
    return colours[kind >= 0 && kind < 3 ? kind : 0];
}

void TWaybillListPanel::Build()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The rows are laid out in order. Each toolbar, strip, tab set and sheet is followed later by
    // an End row, and the members named in the fifth field are used after form::Build, so they are
    // valid only once it has run.
    const form::Row rows[] = {
        {"ToolBar29", "", K::ToolBar, {}, m_queryBar},
          {"", "", K::Strip},
            {"WaybillQueryButton", "查詢", K::Button, {}, m_query},
            {"ResetQueryButton", "重置", K::Button, {}, m_reset},
            {"chb_IsAccountFree", "顯示全部客代資料", K::Check, {}, m_allAccounts},
            {"lbl_TallyBase", "理貨區  ", K::Label, {}, m_tallyLabel},
            {"cb_TallyBase", "", K::Combo, {}, m_tallyArea, {.minWidth = 120, .flags = form::Editable}},
          {"", "", K::End},
        {"", "", K::End},
        {"GroupPageControl1", "", K::Tabs, {}, m_sheets},
          {"DateGroupTabSheet", "設定條件", K::SheetGrid, {}, m_conditionSheet},
            {"", "", K::Strip, At(0, 0, 1, 1, Qt::AlignLeft)},
              {"QueryCheckBox1", "指定", K::Check, {}, m_dateOn},
              {"DateFieldComboBox", "出貨日期\n列印日期", K::Combo, {}, m_dateField},
              {"WaybillBeginDatePicker1", "", K::DateTime, {}, m_begin},
              {"", "到", K::Label},
              {"WaybillEndDatePicker1", "", K::DateTime, {}, m_end},
              {"TodayButton2", "今日", K::Button, {}, m_today},
            {"", "", K::End},
            {"", "", K::Strip, At(1, 0, 1, 1, Qt::AlignLeft)},
              {"QueryCheckBox2", "指定這個欄位", K::Check, {}, m_fieldOn},
              {"OptionComboBox", "", K::Combo, {}, m_field},
              {"", "欄位內的資料是    ", K::Label},
              {"QueryValueEdit", "", K::Edit, {}, m_fieldValue, {.minWidth = 160}},
            {"", "", K::End},
            {"", "", K::Strip, At(2, 0, 1, 1, Qt::AlignLeft)},
              {"", "託運單紙張分類", K::Label},
              {"PaperTypeComboBox", "", K::Combo, {}, m_paperType},
              {"StandardTempRadioButton", "常溫", K::Radio, {}, m_standard, {.flags = form::Checked}},
              {"CoolTempRadioButton", "低溫", K::Radio, {}, m_cool},
              {"CollectCheckBox", "代收", K::Check, {}, m_collect},
              {"chb_All_0", "到付", K::Check, {}, m_freightCollect},
              {"BarcodeCheckBox", "掃描列印模式", K::Check, {}, m_scanPrint},
            {"", "", K::End},
          {"", "", K::End},
          {"PrintGroupTabSheet", "列印批次", K::SheetForm, {}, m_batchSheet},
            {"PrintGroupDatePicker1", "", K::DateTime, Beside("列印日期"), m_batchDate},
            {"PrintGroupComboBox1", "", K::Combo, Beside("批次"), m_batch},
          {"", "", K::End},
        {"", "", K::End},
        {"TabControl1", "未列印\n已列印\n已取消", K::TabBar, {}, m_tabs},
        {"WaybillListView", "", K::TreeView, form::Grow(1), m_list},
    };
    form::Build(rows, this, m_layout);
    m_sheets->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    // The model is parented to the view, which also displays it.
    m_rows = new TWaybillListModel(m_list);
    m_list->setModel(m_rows);
    // Rows are chosen by their check boxes.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The popup is parented to the list; its delete action is connected in Bind.
    m_popup = form::Named(new QMenu(m_list), "WaybillPopupMenu");
    m_deleteChecked = NamedAction(m_popup, "刪除勾選的託運單", "DeleteWaybillMenu");
    // The view-style entries live in the window's menu; the panel owns them.
    auto *viewMenu = new QMenu(this);
    m_listStyle = NamedAction(viewMenu, "清單", "ViewStyleListMenu");
    m_reportStyle = NamedAction(viewMenu, "詳細資料", "ViewStyleReportMenu");
    m_first = NamedAction(viewMenu, "第一筆", "WaybillFirstMenu");
    m_last = NamedAction(viewMenu, "最後一筆", "WaybillLastMenu");
    // QMenu::addAction parents each action to the temporary menu, so the actions are moved to the
    // panel before that menu is deleted; otherwise they would be destroyed with it.
    for (QAction *action : {m_listStyle, m_reportStyle, m_first, m_last})
        action->setParent(this);
    delete viewMenu;
}

// Inserts the bar just before the tab bar in the panel's own layout.
void TWaybillListPanel::PlaceAboveTabs(QWidget *bar) { m_layout->insertWidget(m_layout->indexOf(m_tabs), bar); }

// Adds the panel's actions to the window's menu without passing ownership.
void TWaybillListPanel::FillViewMenu(QMenu *menu)
{
    menu->addAction(m_listStyle);
    menu->addAction(m_reportStyle);
    menu->addSeparator();
    menu->addAction(m_first);
    menu->addAction(m_last);
}

void TWaybillListPanel::Bind()
{
    // The delegate reads m_listReportStyle through its address, so its value at paint time decides
    // the striping.
    m_list->setItemDelegate(new TWaybillRowDelegate(m_list, m_tabs, &m_listReportStyle));
    m_list->setToolTip(QString::fromUtf8("藍色託運單有代收金額"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The menu entries are prepared first, then the menu opens at the click point mapped from
        // the viewport to the screen.
        WaybillPopupMenuPopup();
        m_popup->popup(m_list->viewport()->mapToGlobal(at));
    });
    // The list's keys and size changes reach its handlers.
    new TEventWatcher(m_list, QEvent::KeyPress, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key handler's result is returned to the watcher.
        return WaybillListViewKeyDown(key->key(), key->modifiers());
    });
    new TEventWatcher(m_list, QEvent::Resize, [this] {
        // Updates stay off during the refit, so the columns are resized without a repaint after
        // each one.
        m_list->setUpdatesEnabled(false);
        AutoResizeColumns(m_list, kFitSample);
        m_list->setUpdatesEnabled(true);
    });
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    connect(m_deleteChecked, &QAction::triggered, this, [this] { DeleteWaybillMenuClick(); });
    connect(m_listStyle, &QAction::triggered, this, [this] { ViewStyleListMenuClick(); });
    connect(m_reportStyle, &QAction::triggered, this, [this] { ViewStyleReportMenuClick(); });
    connect(m_first, &QAction::triggered, this, [this] { WaybillFirstMenuClick(); });
    connect(m_last, &QAction::triggered, this, [this] { WaybillLastMenuClick(); });
    connect(m_query, &QPushButton::clicked, this, [this] { WaybillQueryButtonClick(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { ResetQueryButtonClick(); });
    connect(m_today, &QPushButton::clicked, this, [this] { TodayButton2Click(); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    // Check changes run the boxes' handlers, also when code changes them.
    connect(m_dateOn, &QCheckBox::toggled, this, [this] { QueryCheckBox1Click(); });
    connect(m_fieldOn, &QCheckBox::toggled, this, [this] { QueryCheckBox2Click(); });
    connect(m_collect, &QCheckBox::toggled, this, [this] { CollectCheckBoxClick(); });
    connect(m_freightCollect, &QCheckBox::toggled, this, [this] { chb_All_0Click(); });
    // The radio buttons react to clicked, not toggled, so setChecked calls elsewhere do not clear
    // the list through them.
    connect(m_standard, &QRadioButton::clicked, this, [this] { ClearWaybillListIfFilled(); });
    connect(m_cool, &QRadioButton::clicked, this, [this] { ClearWaybillListIfFilled(); });
    // activated fires only on a user's choice, so code that fills the combo calls
    // PaperTypeComboBoxChange itself.
    connect(m_paperType, &QComboBox::activated, this, [this] { PaperTypeComboBoxChange(); });
    // A click on the begin date's calendar counts as its close-up.
    connect(m_begin->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { WaybillBeginDatePicker1CloseUp(); });
    m_list->setIconSize(QSize(12, 12));
}

// ---- Filled by the show sequence -------------------------------------------------

void TWaybillListPanel::SetUpColumns()
{
    m_rows->SetCaptions(TWaybillListModel::Captions());
    // Fits the columns to the new captions; 0 is passed here, where the resize watcher passes
    // kFitSample.
    AutoResizeColumns(m_list, 0);
}

void TWaybillListPanel::SetUpQueryOptions()
{
    const TIniConfig &options = *m_config.QuerySection;
    // Appends one entry per name of the query section without clearing, so a second call would
    // list them twice.
    for (std::int32_t i = 0; i < options.Count(); ++i)
        m_field->addItem(Q(options.Names(i)));
    // The enabled states are set from the boxes directly, because the toggled handlers run only
    // when a box changes.
    m_field->setEnabled(m_fieldOn->isChecked());
    m_fieldValue->setEnabled(m_fieldOn->isChecked());
    m_begin->setEnabled(m_dateOn->isChecked());
    m_end->setEnabled(m_dateOn->isChecked());
}

// Appends the paper kinds and selects the current one; no match leaves the
// selection alone.
void TWaybillListPanel::ShowPaperTypes()
{
    const TIniConfig &kinds = *m_config.PaperTypeSection;
    const std::string reference = m_config.CurrentSection->ReadString("paper_type");
    for (std::int32_t i = 0; i < kinds.Count(); ++i) {
        m_paperType->addItem(Q(kinds.Names(i)));
        // Compares each kind's value with the current paper_type; if several match, the last one
        // stays selected.
        if (SameTextBytes(kinds.ValueAt(i), reference))
            m_paperType->setCurrentIndex(m_paperType->count() - 1);
    }
    PaperTypeComboBoxChange();
}

void TWaybillListPanel::ShowTallyAreas()
{
    // Clears first, then selects the first area, or none when the section is empty.
    m_tallyArea->clear();
    for (std::int32_t i = 0; i < m_config.TallyBaseSection->Count(); ++i)
        m_tallyArea->addItem(Q(m_config.TallyBaseSection->Names(i)));
    m_tallyArea->setCurrentIndex(m_tallyArea->count() > 0 ? 0 : -1);
}

void TWaybillListPanel::ShowTallyMode()
{
    // The tally-area choice is shown whenever an order is on.
    const std::string mode = m_config.TallyBaseModeSection->ReadString("tallybase_mode");
    // Any mode other than "0", an empty one included, counts as on.
    const bool on = !SameTextBytes(mode, "0");
    m_tallyLabel->setVisible(on);
    m_tallyArea->setVisible(on);
}

void TWaybillListPanel::SetUpDatePickers(std::function<void(QDateTimeEdit *)> onCalendarShow)
{
    const QDate today = platform::Now().date();
    const std::pair<QDateTimeEdit *, QTime> pickers[] = {
        {m_begin, QTime(0, 0, 0, 0)}, {m_end, QTime(23, 59, 59, 999)}, {m_batchDate, QTime(0, 0, 0, 0)}};
    // The begin and batch pickers start at midnight today and the end picker at 23:59:59.999
    // today.
    for (const auto &[picker, time] : pickers) {
        picker->setDisplayFormat("yyyy-MM-dd");
        picker->setDateTime(QDateTime(today, time));
    }
    // Set once: the end picker starts no earlier than the start picker.
    m_end->setMinimumDate(m_begin->date());
    // Without a callback, no calendar watchers are added.
    if (!onCalendarShow)
        return;
    // Each calendar gets its own watcher holding a copy of the callback, which is called with that
    // picker whenever its calendar is shown.
    for (QDateTimeEdit *picker : {m_begin, m_end})
        new TEventWatcher(picker->calendarWidget(), QEvent::Show,
                          [picker, onCalendarShow] { onCalendarShow(picker); });
}

// ---- What others read --------------------------------------------------------------

int TWaybillListPanel::Tab() const { return m_tabs->currentIndex(); }
bool TWaybillListPanel::IsCool() const { return m_cool->isChecked(); }
bool TWaybillListPanel::IsCollect() const { return m_collect->isChecked(); }

void TWaybillListPanel::ChooseTemperature(bool standard)
{
    m_standard->setChecked(standard);
    m_cool->setChecked(!standard);
}

void TWaybillListPanel::ChooseDateFilter(bool on) { m_dateOn->setChecked(on); }

// Without an allAccounts service, the answer is false.
bool TWaybillListPanel::IsAccountFree() const { return m_services.allAccounts && m_services.allAccounts(); }

void TWaybillListPanel::Counted() const
{
    // Does nothing when no rowsCounted service was given.
    if (m_services.rowsCounted)
        m_services.rowsCounted();
}

// ---- Tabs and query controls ---------------------------------------------------------

void TWaybillListPanel::TabControl1Change()
{
    const int tab = m_tabs->currentIndex();
    // Clears the list and turns the date filter on; the toggle then runs QueryCheckBox1Click,
    // which enables the pickers.
    ClearWaybillList();
    m_dateOn->setChecked(true);
    // Tab 2 picks the second date entry and the other tabs the first; on tab 0 the date field
    // cannot be changed.
    m_dateField->setCurrentIndex(tab == 2 ? 1 : 0);
    m_dateField->setEnabled(tab != 0);
    if (tab == 0) {
        std::int64_t code = 0;
        const int index = m_paperType->currentIndex();
        // Out-of-range or missing selections leave code at 0. The scan-print box appears only on
        // tab 0 and only for paper code 2.
        if (index >= 0 && index < m_config.PaperTypeSection->Count())
            WholeNumber(m_config.PaperTypeSection->ValueAt(index), code);
        m_scanPrint->setVisible(code == 2);
    } else {
        m_scanPrint->setVisible(false);
    }
    // The batch sheet exists only on tab 1; if it was the current sheet, the condition sheet takes
    // its place. For example, tab 2 hides the batch sheet, column 1 and the scan-print box.
    m_sheets->setTabVisible(m_sheets->indexOf(m_batchSheet), tab == 1);
    if (tab != 1 && m_sheets->currentWidget() == m_batchSheet)
        m_sheets->setCurrentWidget(m_conditionSheet);

    m_list->setUpdatesEnabled(false);
    if (tab == 0) {
        m_list->setColumnHidden(1, false);
        m_list->setColumnWidth(1, 70);
    } else {
        m_list->setColumnHidden(1, true);
    }
    m_list->setUpdatesEnabled(true);
    if (m_services.tabChosen)
        m_services.tabChosen(tab);
    // The missing-account error is shown again on every tab change until an account id is set.
    if (m_config.CurrentSection->ReadString("account_id").empty())
        m_services.showBox("請指定預設契客代號。", platform::MsgIcon::Error);
}

void TWaybillListPanel::TodayButton2Click()
{
    const QDate today = platform::Now().date();
    m_begin->setDateTime(QDateTime(today, QTime(0, 0)));
    // The minimum is set to today before the end date, so a later minimum left by an earlier begin
    // date cannot push the end date away from today.
    m_end->setMinimumDate(today);
    m_end->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TWaybillListPanel::QueryCheckBox1Click()
{
    const bool on = m_dateOn->isChecked();
    m_begin->setEnabled(on);
    m_end->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TWaybillListPanel::QueryCheckBox2Click()
{
    const bool on = m_fieldOn->isChecked();
    m_field->setEnabled(on);
    m_fieldValue->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TWaybillListPanel::ResetQueryButtonClick()
{
    // Unchecking the filter boxes fires their toggled handlers, which disable the controls they
    // govern.
    m_field->setCurrentIndex(-1);
    m_fieldValue->clear();
    m_dateOn->setChecked(false);
    m_fieldOn->setChecked(false);
    m_collect->setChecked(false);
    m_freightCollect->setChecked(false);
    m_standard->setChecked(true);
    ClearWaybillListIfFilled();
    m_paperType->clear();
    const std::string reference = m_config.CurrentSection->ReadString("paper_type");
    // Unlike ShowPaperTypes, the list is rebuilt from scratch, and no match leaves the selection
    // at -1. Code then reads as 0 and every option is shown.
    int chosen = -1;
    for (std::int32_t i = 0; i < m_config.PaperTypeSection->Count(); ++i) {
        m_paperType->addItem(Q(m_config.PaperTypeSection->Names(i)));
        if (SameTextBytes(m_config.PaperTypeSection->ValueAt(i), reference))
            chosen = i;
    }
    m_paperType->setCurrentIndex(chosen);
    PaperTypeComboBoxChange();
}

void TWaybillListPanel::WaybillBeginDatePicker1CloseUp()
{
    // The end date is moved to the begin date and cannot go earlier than it.
    const QDate begin = m_begin->date();
    m_end->setMinimumDate(begin);
    m_end->setDate(begin);
}

void TWaybillListPanel::PaperTypeComboBoxChange()
{
    std::int64_t code = 0;
    const int index = m_paperType->currentIndex();
    const TIniConfig &kinds = *m_config.PaperTypeSection;
    if (index >= 0 && index < kinds.Count())
        WholeNumber(kinds.Values(kinds.Names(index)), code);
    const auto show = [](QWidget *widget, bool on) {
        widget->setVisible(on);
        widget->setEnabled(on);
    };
    // Codes 1, 4 and 5 show only the temperature choice.
    if (code == 1 || code == 4 || code == 5) {
        show(m_standard, true);
        show(m_cool, true);
        show(m_collect, false);
        show(m_freightCollect, false);
        m_scanPrint->setVisible(false);
    } else if (code == 2) {
        // Code 2 forces standard temperature and hides cool; the scan-print box appears only on
        // tab 0.
        m_standard->setChecked(true);
        show(m_standard, true);
        m_cool->setChecked(false);
        show(m_cool, false);
        show(m_collect, false);
        show(m_freightCollect, false);
        m_scanPrint->setVisible(m_tabs->currentIndex() == 0);
    } else {
        show(m_standard, true);
        show(m_cool, true);
        show(m_collect, true);
        show(m_freightCollect, true);
        m_scanPrint->setVisible(false);
    }
    // Whatever the code, the scan-print box is unchecked afterwards and the list is cleared if it
    // holds rows.
    m_scanPrint->setChecked(false);
    ClearWaybillListIfFilled();
}
