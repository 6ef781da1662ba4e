/*
 * Turns the waybill list's filter into the WHERE and ORDER BY text of the list query, with every
 * value bound as a parameter. BuildWaybillListClause appends the pieces in a fixed order: account,
 * state, collect and temperature, paper, delivery base, dates, field, then ordering. The account
 * piece opens the WHERE, and later pieces start with AND, so any combination of them joins up. The
 * field column and the tally positions come from configuration and are checked; one that fails is
 * left out and its reason is pushed onto refused.
 */
#include "app/WaybillListClause.h"

#include "foundation/Datetimeex.h"
#include "platform/TextCompare.h"
#include "store/TableColumns.h"

#include <QString>
#include <charconv>

namespace {

const char *const kSharedAccount = "0000000000";

// A text value owned by the clause.
TSqlValue Text(std::string text) { return TSqlValue(std::in_place_type<std::string>, std::move(text)); }

void AddAccount(TSqlClause &clause, const TWaybillListFilter &f)
{
    // The shared account counts only when freight collect is both enabled and checked. With
    // anyAccount, that decides whether the shared account is excluded. Otherwise it adds the
    // shared account beside the user's, limited to rows with a price of zero or more.
    const bool withShared = f.freightCollectEnabled && f.freightCollectChecked;
    if (f.anyAccount) {
        clause.Add(withShared ? "WHERE account_id IS NOT NULL "
                              : "WHERE account_id IS NOT NULL AND account_id != '0000000000' ");
    } else if (withShared) {
        clause.Add("WHERE account_id in(?,?) AND product_price >= 0 ", kSharedAccount, Text(f.account));
    } else {
        clause.Add("WHERE account_id = ? ", Text(f.account));
    }
}

void AddState(TSqlClause &clause, const TWaybillListFilter &f)
{
    clause.Add(f.cancelled ? "AND cancelled=1 " : "AND cancelled=0 ");
    if (f.printed)
        clause.Add("AND print_time IS NOT NULL ");
    else if (f.sharedEdition)
        clause.Add("AND print_time IS NULL AND pc_name=?", Text(f.pcName)); // no blank, as the next piece starts
    else
        clause.Add("AND print_time IS NULL ");
}

void AddCollectAndTemperature(TSqlClause &clause, const TWaybillListFilter &f)
{
    // Collect filtering applies only when freight collect is offered but unchecked: checked lists
    // prices above zero, unchecked lists prices of exactly zero.
    if (f.collectEnabled && f.freightCollectEnabled && !f.freightCollectChecked)
        clause.Add(f.collectChecked ? "AND product_price >0 " : "AND product_price =0 ");
    // With both temperature options on, standard wins over cool. Neither checked gives an empty IN
    // list, which SQLite accepts and which matches no row.
    if (f.standardTempEnabled && f.coolTempEnabled) {
        if (f.standardTempChecked)
            clause.Add("AND temperature IN (?) ", Text(f.standardCode));
        else if (f.coolTempChecked)
            clause.Add("AND temperature IN (?,?) ", Text(f.chilledCode), Text(f.frozenCode));
        else
            clause.Add("AND temperature IN () ");
    } else if (f.standardTempEnabled) {
        clause.Add("AND temperature=? ", Text(f.standardCode));
    }
}

void AddPaper(TSqlClause &clause, const TWaybillListFilter &f)
{
    // With the paper filter, type 0 means every type. Without it, rows that already have a
    // tracking number are left out unless the tab needs tracking numbers.
    if (f.paperFilter) {
        if (f.paperType != 0)
            clause.Add("AND paper_type=? ", f.paperType);
    } else if (!f.needsTrackingNumbers) {
        clause.Add("AND tracking_number IS NULL ");
    }
}

void AddDates(TSqlClause &clause, const TWaybillListFilter &f)
{
    if (!f.dateOn)
        return;
    // The end date gets 23:59:59 so the whole last day is in range: from D to D covers D through D
    // 23:59:59.
    clause.Add(f.bySendDate ? "AND send_date BETWEEN ? AND ? " : "AND print_time BETWEEN ? AND ? ",
               Text(IsoDateText(f.fromDate)), Text(IsoDateText(f.toDate) + " 23:59:59"));
}

void AddField(TSqlClause &clause, const TWaybillListFilter &f, std::vector<std::string> &refused)
{
    if (!f.fieldOn || f.fieldText.empty())
        return;
    // The column is checked against the waybill table's columns because a column name cannot be
    // bound, and AddColumn writes it into the SQL text.
    if (!IsTableColumn("waybill", f.fieldColumn)) {
        refused.push_back("查詢欄位不是託運單欄位:" + f.fieldColumn);
        return;
    }
    // Wrapping the text in % makes a contains match; a % or _ typed by the user still acts as a
    // wildcard.
    clause.Add("AND ").AddColumn(f.fieldColumn).Add(" LIKE ? ", Text("%" + f.fieldText + "%"));
}

// The first two characters of a name; area names start with their code.
std::string FirstTwoCharacters(const std::string &text)
{
    // QString counts UTF-16 units, so two CJK characters are taken whole rather than two bytes of
    // one.
    return QString::fromStdString(text).left(2).toStdString();
}

bool ReadWholeNumber(const std::string &text, std::int64_t &number)
{
    const char *end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    // Only a whole, non-empty decimal integer passes: "12" does, while "", "1a", " 3" and "+3"
    // fail, because from_chars takes no sign or blank.
    return !text.empty() && error == std::errc() && at == end;
}

// The user's own order of the areas. A CASE without a WHEN is not SQL, so
// with no usable area line the list stays in id order.
void AddOwnOrder(TSqlClause &clause, const TWaybillListFilter &f, std::vector<std::string> &refused)
{
    TSqlClause cases;
    for (const auto &[name, value] : f.tallyAreas) {
        if (SameTextBytes(name, "所有理貨區"))
            continue;
        const std::size_t bar = value.find('|');
        // The position is read after the first |. For example, name "N1 area" with value "x|2"
        // adds WHEN 'N1' THEN 2, and a value without | is refused.
        const std::string position = bar == std::string::npos ? std::string() : value.substr(bar + 1);
        std::int64_t number = 0;
        if (!ReadWholeNumber(position, number)) {
            refused.push_back("理貨區順序不是整數:" + name + "=" + value);
            continue;
        }
        cases.Add("WHEN ? THEN ? ", Text(FirstTwoCharacters(name)), number);
    }
    if (cases.IsEmpty()) {
        clause.Add("ORDER BY id ASC");
        return;
    }
    clause.Add("ORDER BY CASE delivery_base ").Add(cases).Add("END, id ASC");
}

void AddOrder(TSqlClause &clause, const TWaybillListFilter &f, std::vector<std::string> &refused)
{
    if (!f.tallyOn) {
        clause.Add("ORDER BY id ASC");
        return;
    }
    // Mode 1 sorts areas ascending, 2 descending and 3 in the user's order; any other mode adds no
    // ORDER BY.
    if (SameTextBytes(f.tallyMode, "1")) {
        clause.Add("ORDER BY delivery_base ASC, id ASC");
    } else if (SameTextBytes(f.tallyMode, "2")) {
        clause.Add("ORDER BY delivery_base DESC, id ASC");
    } else if (SameTextBytes(f.tallyMode, "3")) {
        AddOwnOrder(clause, f, refused);
    }
}

} // namespace

TSqlClause BuildWaybillListClause(const TWaybillListFilter &filter,
                                  std::vector<std::string> &refused)
{
    TSqlClause clause;
    AddAccount(clause, filter);
    AddState(clause, filter);
    AddCollectAndTemperature(clause, filter);
    AddPaper(clause, filter);
    // ALL selects every delivery base, so no condition is added.
    if (filter.tallyOn && !SameTextBytes(filter.deliveryBase, "ALL"))
        clause.Add("AND delivery_base=? ", Text(filter.deliveryBase));
    AddDates(clause, filter);
    AddField(clause, filter, refused);
    AddOrder(clause, filter, refused);
    return clause;
}
