#pragma once
#include "ReportSelection.h"

#include <QDateTime>
#include <optional>
#include <string>

class TWaybill;
class TWaybillDb;
template <typename T> class TTypedList;

// The shipping detail list: its selection, its records and the values its
// six layouts ask for.
namespace detaillist {

// The list's title, on its first page and on its preview window.
inline constexpr const char *Title = "TovrelWendrix出貨明細表";

// The sort used when no sort item is chosen.
inline constexpr const char *DefaultOrder = "receiver_name, receiver_address, order_no";

// The date-range clause with the account conditions and " ORDER BY " and
// the sort list (checked against the waybill columns).
TSqlClause BuildClause(const TReportSelection &selection, const std::string &orderList);
// Runs the selection's query; a refused sort list runs nothing.
bool SelectRows(TWaybillDb &db, const TReportSelection &selection, const std::string &orderList);

// frx_product_price and frx_insurance: "$" and the amount as "#,###,###,##0".
void FormatReportAmounts(TWaybill &waybill);
// After the print keys: the amounts and the address without blanks.
void FinishRecord(TWaybill &waybill);

// The template of a layout key ("kind0" .. "kind5"); "" for any other key.
std::string ReportNameOfKind(const std::string &kind);

// The layout's six reports share everything but the names each answers.
struct ValueContext {
    std::string kind;        // the layout key
    std::string reportName;  // frxReportList, frxReport_kind1 .. 5
    bool stationEdition = false;
    std::string account;     // [current] account_id
    std::string accountName; // its name in [account_id]
    QDateTime now;
};

// Answers one bracketed name for the record at index (or nullptr), the list
// giving the totals. Every name ends with a value; "?" for unknown names.
void GetValue(const ValueContext &context, const TTypedList<TWaybill> &records, int index,
              const std::string &name, std::optional<std::string> &value);

// String resources 2101 and 2102.
extern const char *const ReportComment;
std::string SignHere();

} // namespace detaillist
