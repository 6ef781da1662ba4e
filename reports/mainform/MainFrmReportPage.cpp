// The report page: its controls, the report selection every report and
// export reads, the print-batch pickers and the busy state of reports.
#include "app/EventWatcher.h"
#include "app/MainFrm.h"

#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "platform/Clock.h"
#include "reports/ReportSelection.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

QString U(const char *text) { return QString::fromUtf8(text); }

using K = form::Kind;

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
    new TEventWatcher(combo, QEvent::MouseButtonPress, [handler](QEvent *) { return !handler(); });
    new TEventWatcher(combo, QEvent::KeyPress, [handler](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        return opens && !handler();
    });
}

} // namespace

QWidget *TMainForm::BuildReportPage()
{
    const form::Row rows[] = {
        {"ReportTabSheet", "", K::SheetV},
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
    QWidget *page = form::Build(rows);
    StyleGroupTabs(GroupPageControl2);
    PrintGroupComboBox2->setMinimumContentsLength(24);
    GroupPageControl2->setCurrentWidget(PrintGroupTabSheet2);
    GroupPageControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ReportAccountEdit->setMaxLength(12);
    ReportKindLabel->setText(U(ReportKindLabelText(0).c_str()));

    // The old toolbar names stay for the code that looks them up.
    ToolBar33 = ToolBar21;
    BindReportPage();
    new TEventWatcher(page, QEvent::Show, [this, page] { ReportTabSheetShow(page); });
    return page;
}

void TMainForm::BindReportPage()
{
    auto onClick = [this](QPushButton *button, void (TMainForm::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
    };
    onClick(Button5, &TMainForm::Button5Click);
    onClick(PrintGroupTodayButton2, &TMainForm::PrintGroupTodayButton2Click);
    onClick(ExportButton1, &TMainForm::ExportButton1Click);
    onClick(ExportButton2, &TMainForm::ExportButton2Click);
    onClick(ReportButton1, &TMainForm::ReportButton1Click);
    onClick(ReportButton2, &TMainForm::ReportButton2Click);
    auto onEvent = [this](QObject *watched, QEvent::Type type, void (TMainForm::*handler)(QObject *)) {
        new TEventWatcher(watched, type, [this, watched, handler] { (this->*handler)(watched); });
    };
    onEvent(PrintGroupDatePicker2->calendarWidget(), QEvent::Hide, &TMainForm::PrintGroupDatePicker2CloseUp);
    onEvent(PrintGroupTabSheet2, QEvent::Show, &TMainForm::PrintGroupTabSheet2Show);
    onEvent(ReportAccountEdit, QEvent::FocusOut, &TMainForm::ReportAccountEditExit);
    WatchDropDown(PrintGroupComboBox2, [this] { return PrintGroupComboBox2DropDown(PrintGroupComboBox2); });
    connect(ReportKindComboBox, &QComboBox::currentIndexChanged, this,
            [this] { ReportKindComboBoxChange(ReportKindComboBox); });
    // The report page is built after the waybill page: its twin picker is bound here too.
    if (PrintGroupComboBox1 && PrintGroupTabSheet && PrintGroupDatePicker1) {
        PrintGroupDatePicker1->setCalendarPopup(true);
        WatchDropDown(PrintGroupComboBox1, [this] { return PrintGroupComboBox1DropDown(PrintGroupComboBox1); });
        onEvent(PrintGroupDatePicker1->calendarWidget(), QEvent::Hide,
                &TMainForm::PrintGroupDatePicker1CloseUp);
        onEvent(PrintGroupTabSheet, QEvent::Show, &TMainForm::PrintGroupTabSheetShow);
        if (GroupPageControl1)
            StyleGroupTabs(GroupPageControl1);
        if (auto *formLayout = qobject_cast<QFormLayout *>(PrintGroupTabSheet->layout())) {
            const form::Row today[] = {
                {"PrintGroupTodayButton1", "今日", K::Button, form::Beside(""), PrintGroupTodayButton1}};
            form::Build(today, PrintGroupTabSheet, formLayout);
            onClick(PrintGroupTodayButton1, &TMainForm::PrintGroupTodayButton1Click);
        }
    }
}

// ---- Handlers of the page -------------------------------------------------------------

void TMainForm::ReportTabSheetShow(QObject *)
{
    ToolBar49->setVisible(IsAccountAgent);
    const std::pair<QComboBox *, TIniConfig *> combos[] = {
        {ReportOrderbyComboBox, ReportOrderBySection.get()},
        {ReportDateQueryComboBox, ReportDateQuerySection.get()},
        {ReportKindComboBox, ReportKindSection.get()}};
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

void TMainForm::Button5Click(QObject *)
{
    const QDate today = platform::Now().date();
    ReportDatePicker1->setDateTime(QDateTime(today, QTime(0, 0)));
    ReportDatePicker2->setMinimumDate(today);
    ReportDatePicker2->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TMainForm::PrintGroupTodayButton1Click(QObject *)
{
    PrintGroupDatePicker1->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    PrintGroupComboBox1->clear();
}

void TMainForm::PrintGroupTodayButton2Click(QObject *)
{
    PrintGroupDatePicker2->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    PrintGroupComboBox2->clear();
}

void TMainForm::PrintGroupDatePicker1CloseUp(QObject *) { PrintGroupComboBox1->clear(); }
void TMainForm::PrintGroupDatePicker2CloseUp(QObject *) { PrintGroupComboBox2->clear(); }
void TMainForm::PrintGroupTabSheetShow(QObject *) { PrintGroupComboBox1->clear(); }
void TMainForm::PrintGroupTabSheet2Show(QObject *) { PrintGroupComboBox2->clear(); }
void TMainForm::ReportAccountEditExit(QObject *) { PrintGroupComboBox2->clear(); }

bool TMainForm::PrintGroupComboBox1DropDown(QObject *)
{
    return FillBatchPicker(PrintGroupComboBox1, PrintGroupDatePicker1->date(),
                           IsAccountAgent || (chb_IsAccountFree && chb_IsAccountFree->isChecked()), false);
}

bool TMainForm::PrintGroupComboBox2DropDown(QObject *)
{
    return FillBatchPicker(PrintGroupComboBox2, PrintGroupDatePicker2->date(), IsAccountAgent,
                           IsAccountAgent);
}

bool TMainForm::FillBatchPicker(QComboBox *picker, const QDate &day, bool everyAccount, bool showAccount)
{
    picker->clear();
    const std::string dayText = day.toString("yyyy-MM-dd").toStdString();
    if (everyAccount)
        WaybillDb->SelectBatchesOfDayAll(dayText);
    else
        WaybillDb->SelectBatchesOfDay(CurrentSection->ReadString("account_id"), dayText);
    const int rows = WaybillDb->RowCount() - 1;
    if (rows <= 0) {
        picker->hidePopup();
        ShowBox(reporttext::NoBatchOnDay, platform::MsgIcon::Warning);
        return false;
    }
    picker->addItem(U(reporttext::All), 0);
    for (int row = 1; row <= rows; ++row) {
        const std::string account = WaybillDb->GetField(row, 0);
        const std::string number = WaybillDb->GetField(row, 1);
        const std::string caption = WaybillDb->GetField(row, 2);
        bool ok = false;
        const int value = QString::fromStdString(number).toInt(&ok);
        std::string text = number + " (" + caption + ")";
        if (showAccount)
            text += " 契客代號:" + account;
        picker->addItem(QString::fromStdString(text), ok ? value : 0);
    }
    picker->setCurrentIndex(0);
    return true;
}

void TMainForm::ReportKindComboBoxChange(QObject *)
{
    const std::string text = ReportKindLabelText(ReportKindComboBox->currentIndex());
    if (!text.empty())
        ReportKindLabel->setText(QString::fromStdString(text));
}

// ---- What the readers share -------------------------------------------------------

TSqlClause TMainForm::BuildDateRangeWhere()
{
    const std::string column =
        ReportDateQuerySection->Values(ReportDateQueryComboBox->currentText().toStdString());
    return ::BuildDateRangeWhere(column, ReportDatePicker1->date(), ReportDatePicker2->date());
}

TReportSelection TMainForm::CurrentReportSelection()
{
    TReportSelection s;
    s.byBatch = GroupPageControl2->currentWidget() == PrintGroupTabSheet2;
    s.dateColumn =
        ReportDateQuerySection->Values(ReportDateQueryComboBox->currentText().toStdString());
    s.firstDay = ReportDatePicker1->date();
    s.lastDay = ReportDatePicker2->date();
    s.batchNumber = PrintGroupComboBox2->currentIndex() >= 0 ? PrintGroupComboBox2->currentData().toInt() : 0;
    s.batchDay = PrintGroupDatePicker2->date();
    s.stationEdition = IsAccountAgent;
    s.accountEdit = ReportAccountEdit->text().toStdString();
    s.defaultAccount = CurrentSection->ReadString("account_id");
    s.exportAll = chb_ExpAll->isChecked();
    return s;
}

bool TMainForm::CheckReportBatch()
{
    if (GroupPageControl2->currentWidget() == PrintGroupTabSheet2 && PrintGroupComboBox2->currentIndex() < 0) {
        ShowBox(reporttext::ChooseBatch, platform::MsgIcon::Information);
        return false;
    }
    return true;
}

void TMainForm::EnterReportBusy()
{
    IsReporting = true;
    if (UploadThread)
        UploadThread->Suspend();
    IsGatewayIdle = false;
}

void TMainForm::LeaveReportBusy()
{
    IsReporting = false;
    if (UploadThread)
        UploadThread->Resume();
    IsGatewayIdle = true;
}
