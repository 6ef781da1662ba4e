// What the report page hands every report and export: dates or batch, and accounts.
#pragma once
#include "store/SqlClause.h"

#include <QDate>
#include <cstdint>
#include <string>

// What the report page hands every report and export: a date range on a date
// column or one print batch of one day, and the account inputs.
struct TReportSelection {
    bool byBatch = false;
    // Date range.
    std::string dateColumn; // from [report_date_query]; checked before use
    QDate firstDay, lastDay;
    // Print batch: 0 stands for every batch of the day.
    int batchNumber = 0;
    QDate batchDay;
    // False while the batch picker holds no batch to choose.
    bool batchChosen = true;
    // Accounts.
    bool stationEdition = false;
    std::string accountEdit;    // the station edition's typed account
    std::string defaultAccount; // [current] account_id
    bool exportAll = false;     // "匯出全部契客資料"

    // The account a station edition names, else the default one.
    const std::string &Account() const { return stationEdition ? accountEdit : defaultAccount; }
    // Every account: the station edition with no account typed.
    bool EveryAccount() const { return stationEdition && accountEdit.empty(); }
};

// A text value for a clause's placeholder.
inline TSqlValue SqlText(std::string text)
{
    return TSqlValue(std::in_place_type<std::string>, std::move(text));
}

// "WHERE <column> BETWEEN ? AND ? " with the two bounds bound; send_date is
// compared as dates, any other column as date and time (00:00:00 to
// 23:59:59). A column the waybill table lacks spoils the clause.
TSqlClause BuildDateRangeWhere(const std::string &column, const QDate &first, const QDate &last);

// The selection limit: more than maxCount waybills are refused.
bool ExceedsReportLimit(int count, std::int32_t maxCount);
std::string ReportLimitMessage(std::int32_t maxCount);

// The layout labels of the report page by position 0 to 5; "" elsewhere.
std::string ReportKindLabelText(int position);

namespace reporttext {
inline constexpr const char *ChooseBatch = "請選擇批次編號。";
inline constexpr const char *NoBatchOnDay = "選擇的日期內沒有列印批次。";
inline constexpr const char *All = "所有";
} // namespace reporttext
