// The shipping statistics of the report page.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "foundation/Iniconfig.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "reports/ReportOpening.h"
#include "reports/StatisticsReport.h"
#include "store/Waybilldb.h"

#include <QScopeGuard>

namespace {

statistics::CodeLines CodeLinesOf(const TIniConfig &section)
{
    statistics::CodeLines lines;
    for (int i = 0; i < section.Count(); ++i)
        lines.emplace_back(section.NameAt(i), section.ValueAt(i));
    return lines;
}

} // namespace

void TReportPage::ReportButton2Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });
    const TReportSelection selection = CurrentReportSelection();
    if (!selection.byBatch) {
        const TSqlClause clause = BuildDateRangeWhere();
        if (!clause.IsValid()) {
            m_form.ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, "報表 - 出貨統計表");
            return;
        }
    }
    if (!StatisticsReport)
        StatisticsReport = std::make_unique<TStatisticsReport>();
    StatisticsReport->tables =
        statistics::Gather(*m_form.WaybillDb, selection, CodeLinesOf(*m_form.TemperatureSection),
                           CodeLinesOf(*m_form.PackageSizeSection));
    // The tallies have no limit: their rows are sums, not waybills.
    const TReportOpening opening =
        CheckReportCount(StatisticsReport->tables.groups, "指定的日期區間內沒有託運單資料。");
    if (opening.Refused()) {
        m_form.ShowBox(opening.refusal, opening.icon, "報表 - 出貨統計表");
        return;
    }
    statistics::Values &values = StatisticsReport->values;
    values.stationEdition = m_form.IsAccountAgent;
    values.account = m_form.CurrentSection->ReadString("account_id");
    values.accountName = m_form.AccountSection->NameOfValue(values.account);
    if (StatisticsReport->Prepare([this](const std::string &name, std::optional<std::string> &value) {
            frxReport3GetValue(name, value);
        }))
        report::ShowPreview(StatisticsReport->Report(), &m_form);
}

void TReportPage::frxReport3GetValue(const std::string &name, std::optional<std::string> &value)
{
    StatisticsReport->values.now = platform::Now();
    StatisticsReport->values.GetValue(StatisticsReport->CurrentPlain(), StatisticsReport->CurrentCollect(),
                                      name, value);
}
