// The shipping detail list: its selection, its rows and the values its layouts ask for.
#pragma once
#include "ReportSelection.h"

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TWaybill;
class TWaybillDb;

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

// The rows of the list as the layout reads them: for every record only the
// values of the names the layout asks for, and the running totals, so the
// list's memory does not hold whole records.
class TListRows {
public:
    explicit TListRows(std::vector<std::string> names = {}) : m_names(std::move(names)) {}

    // Forgets the rows and the totals; names become the kept ones.
    void Reset(std::vector<std::string> names);
    // Keeps the record's values of the names it holds; adds its amounts to the totals.
    void Add(const TWaybill &record);
    int Count() const { return m_count; }
    // The value the record of row held under the name (letter case aside);
    // nullptr when it held none or the name is not kept.
    const std::string *Value(int row, std::string_view name) const;
    // The totals of product_price and insurance, each read as a whole number.
    std::uint32_t PriceTotal() const { return m_priceTotal; }
    std::uint32_t InsuranceTotal() const { return m_insuranceTotal; }

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_values; // row * names + name
    std::vector<bool> m_held;
    int m_count = 0;
    std::uint32_t m_priceTotal = 0, m_insuranceTotal = 0;
};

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

// Answers one bracketed name for the row at index (none outside the rows),
// the rows giving the totals. Every name ends with a value; "?" for unknown names.
void GetValue(const ValueContext &context, const TListRows &rows, int index, const std::string &name,
              std::optional<std::string> &value);

// String resources 2101 and 2102.
extern const char *const ReportComment;
std::string SignHere();

} // namespace detaillist
