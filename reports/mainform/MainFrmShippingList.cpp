// The shipping detail list of the report page in its six layouts.
#include "app/MainFrm.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Iniconfig.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "reports/DetailListReport.h"
#include "reports/ReportOpening.h"
#include "reports/ReportRows.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

namespace {
constexpr const char *ListCaption = "報表 - 出貨明細表";
}

void TMainForm::FormatReportAmounts(TWaybill *waybill) { detaillist::FormatReportAmounts(*waybill); }

void TMainForm::ReportButton1Click(QObject *)
{
    StatusTextPanel->setText(QString::fromUtf8("查詢中"));
    if (!CheckReportBatch())
        return;
    const TReportSelection selection = CurrentReportSelection();
    const std::string orderList =
        ReportOrderbyComboBox->currentIndex() >= 0
            ? ReportOrderBySection->Values(ReportOrderbyComboBox->currentText().toStdString())
            : std::string(detaillist::DefaultOrder);
    const TSqlClause clause = detaillist::BuildClause(selection, orderList);
    if (!clause.IsValid()) {
        ShowBox("出貨明細表的排序或日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error,
                ListCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*WaybillDb, rows, [&] { detaillist::SelectRows(*WaybillDb, selection, orderList); },
                       "指定的日期區間內沒有託運單資料。", ReportMaxCount);
    if (opening.Refused()) {
        ShowBox(opening.refusal, opening.icon, ListCaption);
        return;
    }
    const std::int64_t count = opening.count;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    if (!DetailListReport)
        DetailListReport = std::make_unique<TDetailListReport>();
    detaillist::ValueContext &context = DetailListReport->context;
    context.kind = ReportKindSection->Values(ReportKindComboBox->currentText().toStdString());
    context.reportName = detaillist::ReportNameOfKind(context.kind);
    context.stationEdition = IsAccountAgent;
    context.account = CurrentSection->ReadString("account_id");
    context.accountName = AccountSection->NameOfValue(context.account);
    if (!DetailListReport->Load())
        return;
    // Each record lives while its row is read; the list keeps what the layout shows.
    WaybillListPage().ShowGauge(int(count), -1);
    ForEachCursorRow(rows, [this](TWaybill &waybill) {
        PrepareWaybillPrintVars(&waybill);
        detaillist::FinishRecord(waybill);
        DetailListReport->Rows().Add(waybill);
        ProgressGauge->setValue(ProgressGauge->value() + 1);
    });
    ProgressGauge->setValue(0);
    WaybillListPage().HideGauge();
    using Handler = void (TMainForm::*)(const std::string &, std::optional<std::string> &);
    static const std::pair<const char *, Handler> handlers[] = {
        {"frxReportList", &TMainForm::frxReportListGetValue},
        {"frxReport_kind1", &TMainForm::frxReport_kind1GetValue},
        {"frxReport_kind2", &TMainForm::frxReport_kind2GetValue},
        {"frxReport_kind3", &TMainForm::frxReport_kind3GetValue},
        {"frxReport_kind4", &TMainForm::frxReport_kind4GetValue},
        {"frxReport_kind5", &TMainForm::frxReport_kind5GetValue}};
    Handler handler = nullptr;
    for (const auto &[name, member] : handlers)
        if (context.reportName == name)
            handler = member;
    const bool prepared =
        DetailListReport->Prepare([this, handler](const std::string &name, std::optional<std::string> &value) {
            (this->*handler)(name, value);
        });
    if (prepared)
        report::ShowPreview(DetailListReport->Report(), this);
}

void TMainForm::DetailListValue(const char *reportName, const std::string &name,
                                std::optional<std::string> &value)
{
    detaillist::ValueContext context = DetailListReport->context;
    context.reportName = reportName;
    context.now = platform::Now();
    detaillist::GetValue(context, DetailListReport->Rows(), DetailListReport->CurrentRecord(), name, value);
}

void TMainForm::frxReportListGetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReportList", name, value);
}
void TMainForm::frxReport_kind1GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind1", name, value);
}
void TMainForm::frxReport_kind2GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind2", name, value);
}
void TMainForm::frxReport_kind3GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind3", name, value);
}
void TMainForm::frxReport_kind4GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind4", name, value);
}
void TMainForm::frxReport_kind5GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind5", name, value);
}
