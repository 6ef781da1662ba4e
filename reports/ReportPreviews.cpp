/*
 * Shows the detail list and statistics previews. Each checks the batch and its clause, then opens
 * or gathers its rows and fills the report's values from the configuration. The report's layout
 * then pulls each value through a callback. The report objects are made on first use and kept
 * between previews, so their contexts and values carry over from call to call until overwritten.
 * During Prepare, the callbacks read the current record or tallies from the kept report.
 */
#include "ReportPreviews.h"

#include "DetailListReport.h"
#include "ReportOpening.h"
#include "ReportRows.h"
#include "StatisticsReport.h"

#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "platform/Clock.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

namespace {

constexpr const char *ListCaption = "報表 - 出貨明細表";
constexpr const char *StatisticsCaption = "報表 - 出貨統計表";

statistics::CodeLines CodeLinesOf(const TIniConfig &section)
{
    statistics::CodeLines lines;
    for (int i = 0; i < section.Count(); ++i)
        lines.emplace_back(section.NameAt(i), section.ValueAt(i));
    return lines;
}

} // namespace

TReportPreviews::TReportPreviews(TReportSources sources, TReportServices services)
    : m_sources(sources), m_services(std::move(services))
{
}

TReportPreviews::~TReportPreviews() = default;

void TReportPreviews::ShowDetailList(const TReportSelection &selection,
                                     const std::optional<std::string> &orderName, const std::string &kindName)
{
    if (!CheckReportBatch(selection, m_services))
        return;
    const TConfiguration &config = m_sources.config;
    // orderName picks an order list from the order-by section; without it, the default order is
    // used.
    const std::string orderList =
        orderName ? config.ReportOrderBySection->Values(*orderName) : std::string(detaillist::DefaultOrder);
    const TSqlClause clause = detaillist::BuildClause(selection, orderList);
    if (!clause.IsValid()) {
        m_services.showBox("出貨明細表的排序或日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error,
                           ListCaption);
        return;
    }
    TRowCursor rows;
    // The rows are opened and counted before the busy hold, so a refused count returns without
    // ever entering the busy state.
    const TReportOpening opening =
        OpenReportRows(m_sources.db, rows,
                       [&] { detaillist::SelectRows(m_sources.db, selection, orderList); },
                       "指定的日期區間內沒有託運單資料。", m_sources.maxCount);
    if (opening.Refused()) {
        m_services.showBox(opening.refusal, opening.icon, ListCaption);
        return;
    }
    const std::int64_t count = opening.count;
    // The report state is busy from here until the function returns.
    const TBusyHold busy = m_sources.busy.Hold(TBusy::Reporting);

    // The report object is made once and reused by later previews.
    if (!m_detailList)
        m_detailList = std::make_unique<TDetailListReport>();
    detaillist::ValueContext &context = m_detailList->context;
    // The kind's value from the kind section decides the report name that the layout's values use.
    context.kind = config.ReportKindSection->Values(kindName);
    context.reportName = detaillist::ReportNameOfKind(context.kind);
    context.stationEdition = selection.stationEdition;
    context.account = config.CurrentSection->ReadString("account_id");
    context.accountName = config.AccountSection->NameOfValue(context.account);
    // A failed layout load ends the preview here with nothing shown.
    if (!m_detailList->Load())
        return;
    // Each record lives while its row is read; the list keeps what the layout shows.
    m_services.progress.Show(int(count));
    ForEachCursorRow(rows, [this](TWaybill &waybill) {
        m_services.prepare(waybill);
        detaillist::FinishRecord(waybill);
        m_detailList->AddRow(waybill);
        m_services.progress.Step();
    });
    m_services.progress.Hide();
    // The name is copied into the callback, and DetailListValue puts it into its own copy of the
    // context.
    const std::string reportName = context.reportName;
    const bool prepared =
        m_detailList->Prepare([this, reportName](const std::string &name, std::optional<std::string> &value) {
            DetailListValue(reportName.c_str(), name, value);
        });
    // The preview is shown only when Prepare succeeds.
    if (prepared)
        m_detailList->ShowIn(m_services.showPreview);
}

void TReportPreviews::DetailListValue(const char *reportName, const std::string &name,
                                      std::optional<std::string> &value)
{
    // Works on a copy of the kept context, so setting the report name and the current time here
    // leaves the kept context unchanged; the time is read anew for each value.
    detaillist::ValueContext context = m_detailList->context;
    context.reportName = reportName;
    context.now = platform::Now();
    detaillist::GetValue(context, m_detailList->Rows(), m_detailList->CurrentRecord(), name, value);
}

void TReportPreviews::ShowStatistics(const TReportSelection &selection)
{
    if (!CheckReportBatch(selection, m_services))
        return;
    // Here the busy hold starts before the clause check, unlike in the detail list.
    const TBusyHold busy = m_sources.busy.Hold(TBusy::Reporting);
    // Only a date selection has a clause to check, and the clause is used for nothing but this
    // check.
    if (!selection.byBatch) {
        const TSqlClause clause = BuildDateRangeWhere(selection.dateColumn, selection.firstDay, selection.lastDay);
        if (!clause.IsValid()) {
            m_services.showBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error,
                               StatisticsCaption);
            return;
        }
    }
    const TConfiguration &config = m_sources.config;
    if (!m_statistics)
        m_statistics = std::make_unique<TStatisticsReport>();
    // The temperature and package-size sections each become code lines for the tallies.
    m_statistics->tables = statistics::Gather(m_sources.db, selection, CodeLinesOf(*config.TemperatureSection),
                                              CodeLinesOf(*config.PackageSizeSection));
    // The tallies have no limit: their rows are sums, not waybills.
    const TReportOpening opening =
        CheckReportCount(m_statistics->tables.groups, "指定的日期區間內沒有託運單資料。");
    // The count checked is the number of groups, and with no maxCount there is no limit.
    if (opening.Refused()) {
        m_services.showBox(opening.refusal, opening.icon, StatisticsCaption);
        return;
    }
    statistics::Values &values = m_statistics->values;
    values.stationEdition = selection.stationEdition;
    values.account = config.CurrentSection->ReadString("account_id");
    values.accountName = config.AccountSection->NameOfValue(values.account);
    if (m_statistics->Prepare(
            [this](const std::string &name, std::optional<std::string> &value) { StatisticsValue(name, value); }))
        m_statistics->ShowIn(m_services.showPreview);
}

void TReportPreviews::StatisticsValue(const std::string &name, std::optional<std::string> &value)
{
    // The time is refreshed at each value request, so each value sees the current time.
    m_statistics->values.now = platform::Now();
    m_statistics->values.GetValue(m_statistics->CurrentPlain(), m_statistics->CurrentCollect(), name, value);
}
