// The shipping detail list of the report page in its six layouts.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Iniconfig.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "print/mainform/PrintPage.h"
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

void TReportPage::FormatReportAmounts(TWaybill *waybill) { detaillist::FormatReportAmounts(*waybill); }

void TReportPage::ReportButton1Click(QObject *)
{
    m_form.StatusTextPanel->setText(QString::fromUtf8("查詢中"));
    if (!CheckReportBatch())
        return;
    const TReportSelection selection = CurrentReportSelection();
    const std::string orderList =
        m_form.ReportOrderbyComboBox->currentIndex() >= 0
            ? m_form.ReportOrderBySection->Values(m_form.ReportOrderbyComboBox->currentText().toStdString())
            : std::string(detaillist::DefaultOrder);
    const TSqlClause clause = detaillist::BuildClause(selection, orderList);
    if (!clause.IsValid()) {
        m_form.ShowBox("出貨明細表的排序或日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error,
                       ListCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*m_form.WaybillDb, rows,
                       [&] { detaillist::SelectRows(*m_form.WaybillDb, selection, orderList); },
                       "指定的日期區間內沒有託運單資料。", m_form.ReportMaxCount);
    if (opening.Refused()) {
        m_form.ShowBox(opening.refusal, opening.icon, ListCaption);
        return;
    }
    const std::int64_t count = opening.count;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    if (!DetailListReport)
        DetailListReport = std::make_unique<TDetailListReport>();
    detaillist::ValueContext &context = DetailListReport->context;
    context.kind = m_form.ReportKindSection->Values(m_form.ReportKindComboBox->currentText().toStdString());
    context.reportName = detaillist::ReportNameOfKind(context.kind);
    context.stationEdition = m_form.IsAccountAgent;
    context.account = m_form.CurrentSection->ReadString("account_id");
    context.accountName = m_form.AccountSection->NameOfValue(context.account);
    if (!DetailListReport->Load())
        return;
    // Each record lives while its row is read; the list keeps what the layout shows.
    m_form.WaybillListPage().ShowGauge(int(count), -1);
    ForEachCursorRow(rows, [this](TWaybill &waybill) {
        m_form.PrintPage().PrepareWaybillPrintVars(&waybill);
        detaillist::FinishRecord(waybill);
        DetailListReport->Rows().Add(waybill);
        m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1);
    });
    m_form.ProgressGauge->setValue(0);
    m_form.WaybillListPage().HideGauge();
    using Handler = void (TReportPage::*)(const std::string &, std::optional<std::string> &);
    static const std::pair<const char *, Handler> handlers[] = {
        {"frxReportList", &TReportPage::frxReportListGetValue},
        {"frxReport_kind1", &TReportPage::frxReport_kind1GetValue},
        {"frxReport_kind2", &TReportPage::frxReport_kind2GetValue},
        {"frxReport_kind3", &TReportPage::frxReport_kind3GetValue},
        {"frxReport_kind4", &TReportPage::frxReport_kind4GetValue},
        {"frxReport_kind5", &TReportPage::frxReport_kind5GetValue}};
    Handler handler = nullptr;
    for (const auto &[name, member] : handlers)
        if (context.reportName == name)
            handler = member;
    const bool prepared =
        DetailListReport->Prepare([this, handler](const std::string &name, std::optional<std::string> &value) {
            (this->*handler)(name, value);
        });
    if (prepared)
        report::ShowPreview(DetailListReport->Report(), &m_form);
}

void TReportPage::DetailListValue(const char *reportName, const std::string &name,
                                  std::optional<std::string> &value)
{
    detaillist::ValueContext context = DetailListReport->context;
    context.reportName = reportName;
    context.now = platform::Now();
    detaillist::GetValue(context, DetailListReport->Rows(), DetailListReport->CurrentRecord(), name, value);
}

void TReportPage::frxReportListGetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReportList", name, value);
}
void TReportPage::frxReport_kind1GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind1", name, value);
}
void TReportPage::frxReport_kind2GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind2", name, value);
}
void TReportPage::frxReport_kind3GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind3", name, value);
}
void TReportPage::frxReport_kind4GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind4", name, value);
}
void TReportPage::frxReport_kind5GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind5", name, value);
}
