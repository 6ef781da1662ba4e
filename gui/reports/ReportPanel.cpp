// The report page's controls, the selection every report and export reads,
// and its print-batch picker.
#include "gui/reports/ReportPanel.h"

#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "platform/Clock.h"
#include "gui/reports/BatchPicker.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using K = form::Kind;

// kDay is the look of the three date pickers. kSpacer makes the Plain bevel rows stretch, which
// pushes the items after them to the right.
constexpr form::Look kDay{.flags = form::DayFormat};
constexpr form::Look kSpacer{.flags = form::Expanding};

} // namespace

TReportPanel::TReportPanel(TReportPanelLinks links, QWidget *parent)
    : QWidget(parent), m_links(std::move(links))
{
    setObjectName("ReportTabSheet");
    // BindControls connects the widget pointers that BuildControls assigns, so it must run second.
    BuildControls();
    BindControls();
}

TReportPanel::~TReportPanel() = default;

void TReportPanel::BuildControls()
{
    // Rows nest up to End markers: the tabs with two horizontal sheets, the hidden account bar,
    // the export group, the detail-list group, the statistics group and a final stretch. The
    // string-prefix check starts ticked.
    const form::Row rows[] = {
        {"ReportTitleLabel", "", K::Label, {}, ReportTitleLabel},
        {"GroupPageControl2", "", K::Tabs, {}, GroupPageControl2},
          {"DateGroupTabSheet2", "出貨日期", K::SheetH, {}, DateGroupTabSheet2},
            {"ReportDateQueryComboBox", "", K::Combo, {}, ReportDateQueryComboBox},
            {"", "從", K::Label},
            {"ReportDatePicker1", "", K::DateTime, {}, ReportDatePicker1, kDay},
            {"", "到", K::Label},
            {"ReportDatePicker2", "", K::DateTime, {}, ReportDatePicker2, kDay},
            {"Button5", "今日", K::Button, {}, Button5},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"PrintGroupTabSheet2", "列印批次", K::SheetH, {}, PrintGroupTabSheet2},
            {"", "日期", K::Label},
            {"PrintGroupDatePicker2", "", K::DateTime, {}, PrintGroupDatePicker2, kDay},
            {"", "批次", K::Label},
            {"PrintGroupComboBox2", "", K::Combo, {}, PrintGroupComboBox2},
            {"PrintGroupTodayButton2", "今日", K::Button, {}, PrintGroupTodayButton2},
            {"", "", K::Stretch},
          {"", "", K::End},
        {"", "", K::End},
        {"ToolBar49", "", K::ToolBar, {}, ToolBar49, {.flags = form::Hidden}},
          {"", "指定契客代號", K::Label},
          {"ReportAccountEdit", "", K::Edit, {}, ReportAccountEdit},
        {"", "", K::End},
        {"GroupBoxExport", "匯出檔案", K::GroupH},
          {"ToolBar34", "", K::ToolBar, {}, ToolBar34},
            {"ExportButton1", "匯出 eod 檔案", K::Button, {}, ExportButton1},
            {"ExportButton2", "匯出 csv 檔案", K::Button, {}, ExportButton2},
            {"ExportButton3", "匯出 xls 檔案", K::Button, {}, ExportButton3},
          {"", "", K::End},
          {"chb_ExpAll", "匯出全部契客資料", K::Check, {}, chb_ExpAll},
          {"cb_AddStrVal", "匯出託運單增加文字符號(ex: '123456)", K::Check, {}, cb_AddStrVal,
           {.flags = form::Checked}},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"GroupBoxList", "出貨明細表", K::GroupV},
          {"ToolBar21", "", K::ToolBar, {}, ToolBar21},
            {"ReportButton1", "列印", K::Button, {}, ReportButton1},
            {"Bevel6", "", K::Plain, {}, {}, kSpacer},
            {"Label38", "出貨明細表用這個欄位排序", K::Label},
            {"ReportOrderbyComboBox", "", K::Combo, {}, ReportOrderbyComboBox},
            {"Label44", "版型", K::Label},
            {"ReportKindComboBox", "", K::Combo, {}, ReportKindComboBox},
          {"", "", K::End},
          {"ReportKindLabel", "", K::Label, {}, ReportKindLabel, {.flags = form::AlignRight}},
        {"", "", K::End},
        {"GroupBoxStatistics", "出貨統計表", K::GroupV},
          {"ToolBar48", "", K::ToolBar, {}, ToolBar48},
            {"ReportButton2", "列印", K::Button, {}, ReportButton2},
            {"Bevel22", "", K::Plain, {}, {}, kSpacer},
          {"", "", K::End},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    form::Build(rows, this, new QVBoxLayout(this));
    StyleGroupTabs(*GroupPageControl2);
    PrintGroupComboBox2->setMinimumContentsLength(24);
    // The batch sheet is current from the start, so CurrentReportSelection reports byBatch until
    // the user switches tabs.
    GroupPageControl2->setCurrentWidget(PrintGroupTabSheet2);
    // The vertical policy is Maximum, so the tab area never grows taller than it needs.
    GroupPageControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ReportAccountEdit->setMaxLength(12);
    // The label gets the text for kind index 0 before ReportTabSheetShow fills the kind combo.
    ReportKindLabel->setText(QString::fromStdString(ReportKindLabelText(0)));
    // The export and detail-list tool bars (ToolBar33 of old) frame their buttons.
    for (QToolBar *bar : {ToolBar21, ToolBar34})
        bar->setStyleSheet("QToolButton { border: 1px solid palette(mid); }");
}

void TReportPanel::BindControls()
{
    // This binds a button to a member handler and passes the button as the sender, the form every
    // handler here takes.
    auto onClick = [this](QPushButton *button, void (TReportPanel::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
    };
    onClick(Button5, &TReportPanel::Button5Click);
    onClick(PrintGroupTodayButton2, &TReportPanel::PrintGroupTodayButton2Click);
    onClick(ExportButton1, &TReportPanel::ExportButton1Click);
    onClick(ExportButton2, &TReportPanel::ExportButton2Click);
    onClick(ExportButton3, &TReportPanel::ExportButton3Click);
    onClick(ReportButton1, &TReportPanel::ReportButton1Click);
    onClick(ReportButton2, &TReportPanel::ReportButton2Click);
    // currentIndexChanged also fires when ReportTabSheetShow clears and refills the combo, so the
    // label follows that refill too.
    connect(ReportKindComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ReportKindComboBoxChange(ReportKindComboBox); });
    // All of these reach eventFilter. For the calendar widgets, Show and Hide mean the picker's
    // popup opened or closed. ReportDatePicker2's calendar is watched only for the Show callback.
    for (QObject *watched : {static_cast<QObject *>(ReportDatePicker1->calendarWidget()),
                             static_cast<QObject *>(ReportDatePicker2->calendarWidget()),
                             static_cast<QObject *>(PrintGroupDatePicker2->calendarWidget()),
                             static_cast<QObject *>(PrintGroupTabSheet2),
                             static_cast<QObject *>(ReportAccountEdit),
                             static_cast<QObject *>(PrintGroupComboBox2)})
        watched->installEventFilter(this);
}

// The callback stored here runs in eventFilter whenever either report date calendar is shown. An
// empty function turns that off.
void TReportPanel::StartDates(std::function<void(QDateTimeEdit *)> onCalendarShow)
{
    m_onCalendarShow = std::move(onCalendarShow);
    const QDate today = platform::Now().date();
    // The end picker starts at 23:59:59.999, so the range covers the whole last day. The start and
    // batch pickers start at midnight.
    const std::pair<QDateTimeEdit *, QTime> pickers[] = {{ReportDatePicker1, QTime(0, 0, 0, 0)},
                                                         {ReportDatePicker2, QTime(23, 59, 59, 999)},
                                                         {PrintGroupDatePicker2, QTime(0, 0, 0, 0)}};
    for (const auto &[picker, time] : pickers) {
        picker->setDisplayFormat("yyyy-MM-dd");
        picker->setDateTime(QDateTime(today, time));
    }
    // Set once: the end picker starts no earlier than the start picker.
    ReportDatePicker2->setMinimumDate(ReportDatePicker1->date());
}

void TReportPanel::ShowAccountTitle(const std::string &name)
{
    // The suffix is appended after the account name. An empty name leaves only the suffix.
    ReportTitleLabel->setText(QString::fromStdString(name + "的報表"));
}

void TReportPanel::ClearAccountTitle() { ReportTitleLabel->clear(); }
void TReportPanel::ClearBatchPicker() { PrintGroupComboBox2->clear(); }

void TReportPanel::showEvent(QShowEvent *event)
{
    // This runs on every showing, so each visit to the page refills the three combos and resets
    // their choices to the first entry.
    ReportTabSheetShow(this);
    QWidget::showEvent(event);
}

bool TReportPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The batch picker is answered here and skips everything below. It swallows the event only
    // when opening input meets a failed fill, and every other event passes on.
    if (watched == PrintGroupComboBox2)
        return OpensDropDown(*event) && !PrintGroupComboBox2DropDown(watched);
    if (watched == ReportDatePicker1->calendarWidget() && type == QEvent::Hide)
        ReportDatePicker1CloseUp(watched);
    else if (watched == PrintGroupDatePicker2->calendarWidget() && type == QEvent::Hide)
        PrintGroupDatePicker2CloseUp(watched);
    else if (watched == PrintGroupTabSheet2 && type == QEvent::Show)
        PrintGroupTabSheet2Show(watched);
    else if (watched == ReportAccountEdit && type == QEvent::FocusOut)
        ReportAccountEditExit(watched);
    // This is a separate check rather than another else-if, so a report date calendar's Show still
    // reaches the callback whatever the branches above did.
    if (type == QEvent::Show && m_onCalendarShow) {
        for (QDateTimeEdit *picker : {ReportDatePicker1, ReportDatePicker2})
            if (watched == picker->calendarWidget())
                m_onCalendarShow(picker);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Handlers of the page -------------------------------------------------------------

void TReportPanel::ReportTabSheetShow(QObject *)
{
    // The account bar is shown only in the station edition.
    ToolBar49->setVisible(m_links.stationEdition);
    // Each combo lists the names of its configuration section. A missing section leaves that combo
    // empty. Example: a section with 3 names gives items 0..2, with 0 chosen.
    const std::pair<QComboBox *, TIniConfig *> combos[] = {
        {ReportOrderbyComboBox, m_links.config.ReportOrderBySection.get()},
        {ReportDateQueryComboBox, m_links.config.ReportDateQuerySection.get()},
        {ReportKindComboBox, m_links.config.ReportKindSection.get()}};
    for (const auto &[combo, section] : combos) {
        combo->clear();
        if (!section)
            continue;
        for (int i = 0; i < section->Count(); ++i)
            combo->addItem(QString::fromStdString(section->NameAt(i)));
        if (section->Count() > 0)
            combo->setCurrentIndex(0);
    }
}

void TReportPanel::ReportDatePicker1CloseUp(QObject *)
{
    // The minimum moves first, so the end date can't lie before the start. setDate changes only
    // the date, so the end keeps its time of day, 23:59:59.999 from StartDates.
    ReportDatePicker2->setMinimumDate(ReportDatePicker1->date());
    ReportDatePicker2->setDate(ReportDatePicker1->date());
}

void TReportPanel::Button5Click(QObject *)
{
    const QDate today = platform::Now().date();
    ReportDatePicker1->setDateTime(QDateTime(today, QTime(0, 0)));
    // As with the close-up handler, the minimum is set before the value, so the end is never
    // refused for lying before the start.
    ReportDatePicker2->setMinimumDate(today);
    ReportDatePicker2->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TReportPanel::PrintGroupTodayButton2Click(QObject *)
{
    PrintGroupDatePicker2->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    // The picker is cleared so the next opening lists the new day's batches.
    PrintGroupComboBox2->clear();
}

void TReportPanel::PrintGroupDatePicker2CloseUp(QObject *) { PrintGroupComboBox2->clear(); }
void TReportPanel::PrintGroupTabSheet2Show(QObject *) { PrintGroupComboBox2->clear(); }
// A change of date or sheet, or leaving the account edit, clears the picker, so the next opening
// fills it afresh.
void TReportPanel::ReportAccountEditExit(QObject *) { PrintGroupComboBox2->clear(); }

bool TReportPanel::PrintGroupComboBox2DropDown(QObject *)
{
    // The account comes from the configuration's account_id, not from the account edit. The
    // station edition passes true for both everyAccount and showAccount.
    return FillBatchPicker(*PrintGroupComboBox2, m_links.database(),
                           m_links.config.CurrentSection->ReadString("account_id"),
                           PrintGroupDatePicker2->date(), m_links.stationEdition, m_links.stationEdition,
                           m_links.services.showBox);
}

void TReportPanel::ReportKindComboBoxChange(QObject *)
{
    const std::string text = ReportKindLabelText(ReportKindComboBox->currentIndex());
    // An empty text for the chosen index keeps whatever the label showed before.
    if (!text.empty())
        ReportKindLabel->setText(QString::fromStdString(text));
}

// ---- What the reports and exports read ------------------------------------------------

TSqlClause TReportPanel::BuildDateRangeWhere() const
{
    // The combo shows names, and the configuration section maps the chosen name to the date column
    // the clause filters on.
    const std::string column =
        m_links.config.ReportDateQuerySection->Values(ReportDateQueryComboBox->currentText().toStdString());
    return ::BuildDateRangeWhere(column, ReportDatePicker1->date(), ReportDatePicker2->date());
}

TReportSelection TReportPanel::CurrentReportSelection() const
{
    TReportSelection s;
    // The report is by batch exactly when the batch sheet is the current tab.
    s.byBatch = GroupPageControl2->currentWidget() == PrintGroupTabSheet2;
    s.dateColumn =
        m_links.config.ReportDateQuerySection->Values(ReportDateQueryComboBox->currentText().toStdString());
    s.firstDay = ReportDatePicker1->date();
    s.lastDay = ReportDatePicker2->date();
    // With no batch chosen (index -1, as after any clear), the number is 0 and batchChosen is
    // false, which tells the two cases apart.
    s.batchNumber = PrintGroupComboBox2->currentIndex() >= 0 ? PrintGroupComboBox2->currentData().toInt() : 0;
    s.batchDay = PrintGroupDatePicker2->date();
    s.batchChosen = PrintGroupComboBox2->currentIndex() >= 0;
    s.stationEdition = m_links.stationEdition;
    s.accountEdit = ReportAccountEdit->text().toStdString();
    // Both the typed account and the configured one are passed, so the reports decide which one
    // applies.
    s.defaultAccount = m_links.config.CurrentSection->ReadString("account_id");
    s.exportAll = chb_ExpAll->isChecked();
    return s;
}

TReportSources TReportPanel::Sources() const
{
    // database() is called each time, so every report works with the connection current at that
    // moment.
    return {m_links.database(), m_links.config, m_links.busy, m_links.maxCount};
}
