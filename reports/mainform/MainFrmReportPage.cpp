// The report page: its controls, the report selection every report and
// export reads, the print-batch pickers and the busy state of reports.
#include "app/EventWatcher.h"
#include "app/MainFrm.h"
#include "app/NamedWidget.h"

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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString U(const char *text) { return QString::fromUtf8(text); }

QDateTimeEdit *NewPicker(const char *name, QWidget *parent)
{
    auto *picker = Named(new QDateTimeEdit(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat("yyyy-MM-dd");
    return picker;
}

QPushButton *NewButton(const char *caption, const char *name, QWidget *parent)
{
    return Named(new QPushButton(U(caption), parent), name);
}

QWidget *Spacer(const char *name, QWidget *parent)
{
    auto *spacer = Named(new QWidget(parent), name);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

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
    auto *page = Named(new QWidget, "ReportTabSheet");
    auto *layout = new QVBoxLayout(page);
    ReportTitleLabel = Named(new QLabel(page), "ReportTitleLabel");
    layout->addWidget(ReportTitleLabel);

    GroupPageControl2 = Named(new QTabWidget(page), "GroupPageControl2");
    StyleGroupTabs(GroupPageControl2);
    DateGroupTabSheet2 = Named(new QWidget, "DateGroupTabSheet2");
    auto *byDate = new QHBoxLayout(DateGroupTabSheet2);
    ReportDateQueryComboBox = Named(new QComboBox(DateGroupTabSheet2), "ReportDateQueryComboBox");
    ReportDatePicker1 = NewPicker("ReportDatePicker1", DateGroupTabSheet2);
    ReportDatePicker2 = NewPicker("ReportDatePicker2", DateGroupTabSheet2);
    Button5 = NewButton("今日", "Button5", DateGroupTabSheet2);
    byDate->addWidget(ReportDateQueryComboBox);
    byDate->addWidget(new QLabel(U("從"), DateGroupTabSheet2));
    byDate->addWidget(ReportDatePicker1);
    byDate->addWidget(new QLabel(U("到"), DateGroupTabSheet2));
    byDate->addWidget(ReportDatePicker2);
    byDate->addWidget(Button5);
    byDate->addStretch(1);
    GroupPageControl2->addTab(DateGroupTabSheet2, U("出貨日期"));

    PrintGroupTabSheet2 = Named(new QWidget, "PrintGroupTabSheet2");
    auto *byBatch = new QHBoxLayout(PrintGroupTabSheet2);
    PrintGroupDatePicker2 = NewPicker("PrintGroupDatePicker2", PrintGroupTabSheet2);
    PrintGroupComboBox2 = Named(new QComboBox(PrintGroupTabSheet2), "PrintGroupComboBox2");
    PrintGroupComboBox2->setMinimumContentsLength(24);
    PrintGroupTodayButton2 = NewButton("今日", "PrintGroupTodayButton2", PrintGroupTabSheet2);
    byBatch->addWidget(new QLabel(U("日期"), PrintGroupTabSheet2));
    byBatch->addWidget(PrintGroupDatePicker2);
    byBatch->addWidget(new QLabel(U("批次"), PrintGroupTabSheet2));
    byBatch->addWidget(PrintGroupComboBox2);
    byBatch->addWidget(PrintGroupTodayButton2);
    byBatch->addStretch(1);
    GroupPageControl2->addTab(PrintGroupTabSheet2, U("列印批次"));
    GroupPageControl2->setCurrentWidget(PrintGroupTabSheet2);
    GroupPageControl2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(GroupPageControl2);

    ToolBar49 = Named(new QToolBar(page), "ToolBar49");
    ToolBar49->addWidget(new QLabel(U("指定契客代號"), ToolBar49));
    ReportAccountEdit = Named(new QLineEdit(ToolBar49), "ReportAccountEdit");
    ReportAccountEdit->setMaxLength(12);
    ToolBar49->addWidget(ReportAccountEdit);
    ToolBar49->setVisible(false);
    layout->addWidget(ToolBar49);

    auto *exportGroup = Named(new QGroupBox(U("匯出檔案"), page), "GroupBoxExport");
    auto *exportRow = new QHBoxLayout(exportGroup);
    ToolBar34 = Named(new QToolBar(exportGroup), "ToolBar34");
    ExportButton1 = NewButton("匯出 eod 檔案", "ExportButton1", ToolBar34);
    ExportButton2 = NewButton("匯出 csv 檔案", "ExportButton2", ToolBar34);
    ExportButton3 = NewButton("匯出 xls 檔案", "ExportButton3", ToolBar34);
    for (QPushButton *button : {ExportButton1, ExportButton2, ExportButton3})
        ToolBar34->addWidget(button);
    chb_ExpAll = Named(new QCheckBox(U("匯出全部契客資料"), exportGroup), "chb_ExpAll");
    cb_AddStrVal = Named(new QCheckBox(U("匯出託運單增加文字符號(ex: '123456)"), exportGroup), "cb_AddStrVal");
    cb_AddStrVal->setChecked(true);
    exportRow->addWidget(ToolBar34);
    exportRow->addWidget(chb_ExpAll);
    exportRow->addWidget(cb_AddStrVal);
    exportRow->addStretch(1);
    layout->addWidget(exportGroup);

    auto *listGroup = Named(new QGroupBox(U("出貨明細表"), page), "GroupBoxList");
    auto *listColumn = new QVBoxLayout(listGroup);
    ToolBar21 = Named(new QToolBar(listGroup), "ToolBar21");
    ReportButton1 = NewButton("列印", "ReportButton1", ToolBar21);
    ReportOrderbyComboBox = Named(new QComboBox(ToolBar21), "ReportOrderbyComboBox");
    ReportKindComboBox = Named(new QComboBox(ToolBar21), "ReportKindComboBox");
    ToolBar21->addWidget(ReportButton1);
    ToolBar21->addWidget(Spacer("Bevel6", ToolBar21));
    ToolBar21->addWidget(Named(new QLabel(U("出貨明細表用這個欄位排序"), ToolBar21), "Label38"));
    ToolBar21->addWidget(ReportOrderbyComboBox);
    ToolBar21->addWidget(Named(new QLabel(U("版型"), ToolBar21), "Label44"));
    ToolBar21->addWidget(ReportKindComboBox);
    ReportKindLabel = Named(new QLabel(U(ReportKindLabelText(0).c_str()), listGroup), "ReportKindLabel");
    ReportKindLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    listColumn->addWidget(ToolBar21);
    listColumn->addWidget(ReportKindLabel);
    layout->addWidget(listGroup);

    auto *statGroup = Named(new QGroupBox(U("出貨統計表"), page), "GroupBoxStatistics");
    auto *statRow = new QVBoxLayout(statGroup);
    ToolBar48 = Named(new QToolBar(statGroup), "ToolBar48");
    ReportButton2 = NewButton("列印", "ReportButton2", ToolBar48);
    ToolBar48->addWidget(ReportButton2);
    ToolBar48->addWidget(Spacer("Bevel22", ToolBar48));
    statRow->addWidget(ToolBar48);
    layout->addWidget(statGroup);
    layout->addStretch(1);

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
        if (auto *form = qobject_cast<QFormLayout *>(PrintGroupTabSheet->layout())) {
            PrintGroupTodayButton1 = NewButton("今日", "PrintGroupTodayButton1", PrintGroupTabSheet);
            form->addRow(QString(), PrintGroupTodayButton1);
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
