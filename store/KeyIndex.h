// A fixed list of keys for collecting a record's values in one pass.
#pragma once
#include <string_view>
#include <vector>

class TNameValueList;

// A fixed list of ASCII keys, looked up the way records compare names (ASCII
// case folded), so a statement can collect all its values from a record in
// one pass over the record's lines instead of one search per key.
class TKeyIndex {
public:
    explicit TKeyIndex(std::vector<std::string_view> keys);

    std::size_t Size() const { return m_keys.size(); }
    std::string_view Key(std::size_t slot) const { return m_keys[slot]; }
    // The position of the key in the list, -1 when it is not one of them.
    int Slot(std::string_view name) const;
    // For every key, the index of the record's first line with that name (-1 when absent).
    std::vector<int> LinesOf(const TNameValueList &record) const;

private:
    std::vector<std::string_view> m_keys;
    std::vector<std::vector<int>> m_byLength;
};
