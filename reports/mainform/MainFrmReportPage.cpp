// The report page: its controls, the report selection every report and
// export reads, the print-batch pickers and the busy state of reports.
#include "app/EventWatcher.h"
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "print/mainform/PrintPage.h"
#include "reports/BatchChoices.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"
#include "reports/ReportServices.h"
#include "store/Waybilldb.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Reads a UTF-8 literal, which is how the layout label texts are stored.
QString U(const char *text) { return QString::fromUtf8(text); }

using K = form::Kind;

// Pickers that show the day only.
constexpr form::Look kDay{.flags = form::DayFormat};
constexpr form::Look kSpacer{.flags = form::Expanding};

// Active tab black, the others grey.
void StyleGroupTabs(QTabWidget *tabs)
{
    tabs->tabBar()->setStyleSheet("QTabBar::tab { color: rgb(128,128,128); padding: 3px 5px; }"
                                  "QTabBar::tab:selected { color: black; }");
}

// Runs the handler before a combo box opens its list; a false answer keeps
// the list closed.
void WatchDropDown(QComboBox *combo, const std::function<bool()> &handler)
{
    // Every mouse press refills the list through the handler, so the batches are read again each
    // time the list opens.
    new TEventWatcher(combo, QEvent::MouseButtonPress, [handler](QEvent *) { return !handler(); });
    new TEventWatcher(combo, QEvent::KeyPress, [handler](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only F4, Space and Alt+Down open the list; any other key passes without running the
        // handler.
        const bool opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        return opens && !handler();
    });
}

} // namespace

// The page holds the form by reference, so the form must outlive it.
TReportPage::TReportPage(TMainFormCore &form) : m_form(form) {}

TReportPage::~TReportPage() = default;

QWidget *TReportPage::BuildReportPage()
{
    // The rows nest: each sheet, tab set, toolbar or group holds the rows up to its End row. The
    // fifth field names the form member that receives the widget, and the lines below use those
    // members right away.
    const form::Row rows[] = {
        {"ReportTabSheet", "", K::SheetV},
          {"ReportTitleLabel", "", K::Label, {}, m_form.ReportTitleLabel},
          {"GroupPageControl2", "", K::Tabs, {}, m_form.GroupPageControl2},
            {"DateGroupTabSheet2", "出貨日期", K::SheetH, {}, m_form.DateGroupTabSheet2},
              {"ReportDateQueryComboBox", "", K::Combo, {}, m_form.ReportDateQueryComboBox},
              {"", "從", K::Label},
              {"ReportDatePicker1", "", K::DateTime, {}, m_form.ReportDatePicker1, kDay},
              {"", "到", K::Label},
              {"ReportDatePicker2", "", K::DateTime, {}, m_form.ReportDatePicker2, kDay},
              {"Button5", "今日", K::Button, {}, m_form.Button5},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"PrintGroupTabSheet2", "列印批次", K::SheetH, {}, m_form.PrintGroupTabSheet2},
              {"", "日期", K::Label},
              {"PrintGroupDatePicker2", "", K::DateTime, {}, m_form.PrintGroupDatePicker2, kDay},
              {"", "批次", K::Label},
              {"PrintGroupComboBox2", "", K::Combo, {}, m_form.PrintGroupComboBox2},
              {"PrintGroupTodayButton2", "今日", K::Button, {}, m_form.PrintGroupTodayButton2},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"ToolBar49", "", K::ToolBar, {}, m_form.ToolBar49, {.flags = form::Hidden}},
            {"", "指定契客代號", K::Label},
            {"ReportAccountEdit", "", K::Edit, {}, m_form.ReportAccountEdit},
          {"", "", K::End},
          {"GroupBoxExport", "匯出檔案", K::GroupH},
            {"ToolBar34", "", K::ToolBar, {}, m_form.ToolBar34},
              {"ExportButton1", "匯出 eod 檔案", K::Button, {}, m_form.ExportButton1},
              {"ExportButton2", "匯出 csv 檔案", K::Button, {}, m_form.ExportButton2},
              {"ExportButton3", "匯出 xls 檔案", K::Button, {}, m_form.ExportButton3},
            {"", "", K::End},
            {"chb_ExpAll", "匯出全部契客資料", K::Check, {}, m_form.chb_ExpAll},
            {"cb_AddStrVal", "匯出託運單增加文字符號(ex: '123456)", K::Check, {}, m_form.cb_AddStrVal,
             {.flags = form::Checked}},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"GroupBoxList", "出貨明細表", K::GroupV},
            {"ToolBar21", "", K::ToolBar, {}, m_form.ToolBar21},
              {"ReportButton1", "列印", K::Button, {}, m_form.ReportButton1},
              {"Bevel6", "", K::Plain, {}, {}, kSpacer},
              {"Label38", "出貨明細表用這個欄位排序", K::Label},
              {"ReportOrderbyComboBox", "", K::Combo, {}, m_form.ReportOrderbyComboBox},
              {"Label44", "版型", K::Label},
              {"ReportKindComboBox", "", K::Combo, {}, m_form.ReportKindComboBox},
            {"", "", K::End},
            {"ReportKindLabel", "", K::Label, {}, m_form.ReportKindLabel, {.flags = form::AlignRight}},
          {"", "", K::End},
          {"GroupBoxStatistics", "出貨統計表", K::GroupV},
            {"ToolBar48", "", K::ToolBar, {}, m_form.ToolBar48},
              {"ReportButton2", "列印", K::Button, {}, m_form.ReportButton2},
              {"Bevel22", "", K::Plain, {}, {}, kSpacer},
            {"", "", K::End},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    QWidget *page = form::Build(rows);
    StyleGroupTabs(m_form.GroupPageControl2);
    m_form.PrintGroupComboBox2->setMinimumContentsLength(24);
    // The print batch tab starts in front, so a selection is by batch until the date tab is
    // chosen.
    m_form.GroupPageControl2->setCurrentWidget(m_form.PrintGroupTabSheet2);
    // The Maximum vertical policy keeps the tab set no taller than it needs to be.
    m_form.GroupPageControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Account codes are at most 12 characters.
    m_form.ReportAccountEdit->setMaxLength(12);
    // The label starts on the text of layout 0, which matches the first kind selected when the
    // page is shown.
    m_form.ReportKindLabel->setText(U(ReportKindLabelText(0).c_str()));

    // The old toolbar names stay for the code that looks them up.
    m_form.ToolBar33 = m_form.ToolBar21;
    // Binding comes after Build because the handlers connect to the widgets that Build created.
    BindReportPage();
    // Each time the page shows, its three combo boxes are refilled from the configuration.
    new TEventWatcher(page, QEvent::Show, [this, page] { ReportTabSheetShow(page); });
    return page;
}

void TReportPage::BindReportPage()
{
    // Each click handler receives its own button as the sender.
    auto onClick = [this](QPushButton *button, void (TReportPage::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
    };
    onClick(m_form.Button5, &TReportPage::Button5Click);
    onClick(m_form.PrintGroupTodayButton2, &TReportPage::PrintGroupTodayButton2Click);
    onClick(m_form.ExportButton1, &TReportPage::ExportButton1Click);
    onClick(m_form.ExportButton2, &TReportPage::ExportButton2Click);
    onClick(m_form.ReportButton1, &TReportPage::ReportButton1Click);
    onClick(m_form.ReportButton2, &TReportPage::ReportButton2Click);
    auto onEvent = [this](QObject *watched, QEvent::Type type, void (TReportPage::*handler)(QObject *)) {
        new TEventWatcher(watched, type, [this, watched, handler] { (this->*handler)(watched); });
    };
    // Closing the calendar clears the batch list, so a batch picked for another day cannot stay
    // selected.
    onEvent(m_form.PrintGroupDatePicker2->calendarWidget(), QEvent::Hide,
            &TReportPage::PrintGroupDatePicker2CloseUp);
    onEvent(m_form.PrintGroupTabSheet2, QEvent::Show, &TReportPage::PrintGroupTabSheet2Show);
    // Leaving the account field drops the chosen batch as well.
    onEvent(m_form.ReportAccountEdit, QEvent::FocusOut, &TReportPage::ReportAccountEditExit);
    WatchDropDown(m_form.PrintGroupComboBox2,
                  [this] { return PrintGroupComboBox2DropDown(m_form.PrintGroupComboBox2); });
    // Picking a layout shows its column list in the label below.
    connect(m_form.ReportKindComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ReportKindComboBoxChange(m_form.ReportKindComboBox); });
    // The report page is built after the waybill page: its twin picker is bound here too.
    if (m_form.PrintGroupComboBox1 && m_form.PrintGroupTabSheet && m_form.PrintGroupDatePicker1) {
        m_form.PrintGroupDatePicker1->setCalendarPopup(true);
        WatchDropDown(m_form.PrintGroupComboBox1,
                      [this] { return PrintGroupComboBox1DropDown(m_form.PrintGroupComboBox1); });
        onEvent(m_form.PrintGroupDatePicker1->calendarWidget(), QEvent::Hide,
                &TReportPage::PrintGroupDatePicker1CloseUp);
        onEvent(m_form.PrintGroupTabSheet, QEvent::Show, &TReportPage::PrintGroupTabSheetShow);
        if (m_form.GroupPageControl1)
            StyleGroupTabs(m_form.GroupPageControl1);
        // The today button is added only when the batch tab is laid out with a form layout.
        if (auto *formLayout = qobject_cast<QFormLayout *>(m_form.PrintGroupTabSheet->layout())) {
            const form::Row today[] = {
                {"PrintGroupTodayButton1", "今日", K::Button, form::Beside(""), m_form.PrintGroupTodayButton1}};
            form::Build(today, m_form.PrintGroupTabSheet, formLayout);
            onClick(m_form.PrintGroupTodayButton1, &TReportPage::PrintGroupTodayButton1Click);
        }
    }
}

// ---- Handlers of the page -------------------------------------------------------------

void TReportPage::ReportTabSheetShow(QObject *)
{
    // The account toolbar shows only on the station edition.
    m_form.ToolBar49->setVisible(m_form.IsAccountAgent);
    const std::pair<QComboBox *, TIniConfig *> combos[] = {
        {m_form.ReportOrderbyComboBox, m_form.ReportOrderBySection.get()},
        {m_form.ReportDateQueryComboBox, m_form.ReportDateQuerySection.get()},
        {m_form.ReportKindComboBox, m_form.ReportKindSection.get()}};
    // A missing section leaves its combo box empty. Clearing the kind combo sends index -1, whose
    // empty label text leaves the label alone; selecting item 0 then sets the label to layout 0.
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

void TReportPage::Button5Click(QObject *)
{
    // The range covers the whole of today, from 00:00 to 23:59:59.999, while the pickers show the
    // date only.
    const QDate today = platform::Now().date();
    m_form.ReportDatePicker1->setDateTime(QDateTime(today, QTime(0, 0)));
    // From then on the end picker cannot be set before today.
    m_form.ReportDatePicker2->setMinimumDate(today);
    m_form.ReportDatePicker2->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TReportPage::PrintGroupTodayButton1Click(QObject *)
{
    // A new day has other batches, so the list is cleared until it is opened again.
    m_form.PrintGroupDatePicker1->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    m_form.PrintGroupComboBox1->clear();
}

void TReportPage::PrintGroupTodayButton2Click(QObject *)
{
    m_form.PrintGroupDatePicker2->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    m_form.PrintGroupComboBox2->clear();
}

// Each of these clears a batch list; for the report page's picker this makes the selection's
// batchChosen false until the picker is filled again.
void TReportPage::PrintGroupDatePicker1CloseUp(QObject *) { m_form.PrintGroupComboBox1->clear(); }
void TReportPage::PrintGroupDatePicker2CloseUp(QObject *) { m_form.PrintGroupComboBox2->clear(); }
void TReportPage::PrintGroupTabSheetShow(QObject *) { m_form.PrintGroupComboBox1->clear(); }
void TReportPage::PrintGroupTabSheet2Show(QObject *) { m_form.PrintGroupComboBox2->clear(); }
void TReportPage::ReportAccountEditExit(QObject *) { m_form.PrintGroupComboBox2->clear(); }

bool TReportPage::PrintGroupComboBox1DropDown(QObject *)
{
    // The waybill page's picker lists the batches of every account on the station edition or when
    // the account-free box is checked, and never shows the account.
    return FillBatchPicker(m_form.PrintGroupComboBox1, m_form.PrintGroupDatePicker1->date(),
                           m_form.IsAccountAgent ||
                               (m_form.chb_IsAccountFree && m_form.chb_IsAccountFree->isChecked()),
                           false);
}

bool TReportPage::PrintGroupComboBox2DropDown(QObject *)
{
    // The report page's picker lists and labels the batches of every account only on the station
    // edition.
    return FillBatchPicker(m_form.PrintGroupComboBox2, m_form.PrintGroupDatePicker2->date(),
                           m_form.IsAccountAgent, m_form.IsAccountAgent);
}

bool TReportPage::FillBatchPicker(QComboBox *picker, const QDate &day, bool everyAccount, bool showAccount)
{
    // The list is cleared first, so a day without batches leaves the picker empty.
    picker->clear();
    // The batches are those of the [current] account_id on the chosen day, or of every account
    // when everyAccount is set.
    const std::vector<TBatchChoice> choices = BatchChoices(
        *m_form.WaybillDb, m_form.CurrentSection->ReadString("account_id"), day, everyAccount, showAccount);
    // With no batches, the popup is hidden, a warning is shown, and false keeps the list from
    // opening.
    if (choices.empty()) {
        picker->hidePopup();
        m_form.ShowBox(reporttext::NoBatchOnDay, platform::MsgIcon::Warning);
        return false;
    }
    for (const TBatchChoice &choice : choices)
        picker->addItem(QString::fromStdString(choice.text), choice.number);
    // The first batch is chosen at once, so an opened picker always holds a selection.
    picker->setCurrentIndex(0);
    return true;
}

void TReportPage::ReportKindComboBoxChange(QObject *)
{
    // An index outside 0 to 5 gives an empty text and leaves the label as it was.
    const std::string text = ReportKindLabelText(m_form.ReportKindComboBox->currentIndex());
    if (!text.empty())
        m_form.ReportKindLabel->setText(QString::fromStdString(text));
}

// ---- What the readers share -------------------------------------------------------

TSqlClause TReportPage::BuildDateRangeWhere()
{
    // The combo box shows a name from [report_date_query], and that name's value is the column
    // compared.
    const std::string column =
        m_form.ReportDateQuerySection->Values(m_form.ReportDateQueryComboBox->currentText().toStdString());
    // The scope prefix calls the free function rather than this member.
    return ::BuildDateRangeWhere(column, m_form.ReportDatePicker1->date(), m_form.ReportDatePicker2->date());
}

TReportSelection TReportPage::CurrentReportSelection()
{
    TReportSelection s;
    // The selection is by batch exactly when the print batch tab is in front.
    s.byBatch = m_form.GroupPageControl2->currentWidget() == m_form.PrintGroupTabSheet2;
    s.dateColumn =
        m_form.ReportDateQuerySection->Values(m_form.ReportDateQueryComboBox->currentText().toStdString());
    s.firstDay = m_form.ReportDatePicker1->date();
    s.lastDay = m_form.ReportDatePicker2->date();
    // With nothing picked the number is 0, meaning every batch, but batchChosen below is false, so
    // CheckReportBatch refuses the selection.
    s.batchNumber = m_form.PrintGroupComboBox2->currentIndex() >= 0
                        ? m_form.PrintGroupComboBox2->currentData().toInt()
                        : 0;
    s.batchDay = m_form.PrintGroupDatePicker2->date();
    s.batchChosen = m_form.PrintGroupComboBox2->currentIndex() >= 0;
    s.stationEdition = m_form.IsAccountAgent;
    // The typed account is read even off the station edition, but Account() ignores it there.
    s.accountEdit = m_form.ReportAccountEdit->text().toStdString();
    // The account is read from the configuration on every call, so a changed account takes effect
    // on the next command.
    s.defaultAccount = m_form.CurrentSection->ReadString("account_id");
    s.exportAll = m_form.chb_ExpAll->isChecked();
    return s;
}

TReportSources TReportPage::Sources()
{
    return {*m_form.WaybillDb, m_form.Configuration(), m_form.ReportMaxCount};
}

TReportServices TReportPage::Services()
{
    // Every function here captures this, so the services must not outlive the page.
    TReportServices services;
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_form.Log(level, tag, text);
    };
    services.setBusy = [this](bool on) { on ? EnterReportBusy() : LeaveReportBusy(); };
    // The gauge is shown with the row count as its maximum.
    services.progress.show = [this](int maximum) { m_form.WaybillListPage().ShowGauge(maximum, -1); };
    // Each step adds one to the gauge's current value.
    services.progress.step = [this] { m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1); };
    services.progress.hide = [this] { m_form.WaybillListPage().HideGauge(); };
    // prepare fills a record's print words through the print page.
    services.prepare = [this](TWaybill &waybill) { m_form.PrintPage().PrepareWaybillPrintVars(&waybill); };
    // The preview opens over the main form.
    services.showPreview = [this](report::Report &shown) { report::ShowPreview(shown, &m_form); };
    return services;
}

void TReportPage::EnterReportBusy()
{
    // While reporting runs, the upload thread is suspended and the gateway is marked busy.
    // LeaveReportBusy undoes both, so each enter needs exactly one leave.
    m_form.IsReporting = true;
    if (m_form.UploadThread)
        m_form.UploadThread->Suspend();
    m_form.IsGatewayIdle = false;
}

void TReportPage::LeaveReportBusy()
{
    m_form.IsReporting = false;
    if (m_form.UploadThread)
        m_form.UploadThread->Resume();
    m_form.IsGatewayIdle = true;
}
