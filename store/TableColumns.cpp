/*
 * Checks table and column names that come from configuration against fixed column lists before
 * they enter statements. IsOrderList splits a sort list on commas and checks each item: an
 * optional table prefix, the column through IsTableColumn, and an optional ASC or DESC. Every name
 * comparison goes through SameTextBytes.
 */
#include "TableColumns.h"

#include "WaybillFields.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<std::string_view, 5> kWaybillGroup = {"id", "account_id", "create_time",
                                                           "number", "caption"};
constexpr std::array<std::string_view, 2> kWaybillGroupPrint = {"group_id", "waybill_id"};
constexpr std::array<std::string_view, 9> kCustomers = {
    "id", "code", "name", "address", "phone", "mobile", "email", "created_at", "updated_at"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N> &columns, std::string_view column)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](std::string_view c) { return SameTextBytes(c, column); });
}

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // All-blank text gives an empty view rather than a substring taken from npos.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isOrderItem(std::string_view table, std::string_view item)
{
    item = trim(item);
    // Everything after the first blank must be one direction word, so "id  DESC" passes and "id
    // DESC x" fails.
    const auto blank = item.find_first_of(" \t");
    std::string_view column = item.substr(0, blank);
    if (blank != std::string_view::npos) {
        const std::string_view direction = trim(item.substr(blank));
        if (!SameTextBytes(direction, "ASC") && !SameTextBytes(direction, "DESC"))
            return false;
    }
    const auto dot = column.find('.');
    if (dot != std::string_view::npos) {
        // A prefix must name the table being checked, so "customers.id" fails when the table is
        // waybill.
        if (!SameTextBytes(column.substr(0, dot), table))
            return false;
        column = column.substr(dot + 1);
    }
    return IsTableColumn(table, column);
}

} // namespace

bool IsTableColumn(std::string_view table, std::string_view column)
{
    if (SameTextBytes(table, "waybill"))
        return contains(waybillfields::TableColumns(), column);
    if (SameTextBytes(table, "waybill_group"))
        return contains(kWaybillGroup, column);
    if (SameTextBytes(table, "waybill_group_print"))
        return contains(kWaybillGroupPrint, column);
    if (SameTextBytes(table, "customers"))
        return contains(kCustomers, column);
    // Unknown tables have no columns, so no column of theirs passes.
    return false;
}

bool IsOrderList(std::string_view table, std::string_view list)
{
    if (trim(list).empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        // When no comma remains, comma - start is a length past the end and substr takes the rest.
        // An empty item, such as after the trailing comma of "id,", is checked as a column with an
        // empty name.
        if (!isOrderItem(table, list.substr(start, comma - start)))
            return false;
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}
