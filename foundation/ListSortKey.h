// The order of a list's texts when the user sorts a column: dates and numbers
// by value, numbers before texts, texts by their CP950 bytes.
#pragma once
#include <QtGlobal>

#include <optional>
#include <string>

// A text read once for sorting, so a long list compares keys, not texts.
struct TListSortKey {
    std::optional<qint64> date;
    std::optional<double> number;
    std::string bytes; // CP950
};
TListSortKey ListSortKey(const std::string &text);
// The order of two texts given as keys for a sort on column |sortCode|,
// descending when sortCode is negative (see CompareItem).
int CompareSortKeys(const TListSortKey &key1, const TListSortKey &key2, int sortCode);
