/*
 * Maps a fixed list of keys to their positions by bucketing them on length and comparing with
 * ASCII letters folded, and finds each key's first line in a record.
 */
#include "KeyIndex.h"

#include "NameValueList.h"

namespace {

inline char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Equal once ASCII letters are folded; the lengths are already equal.
inline bool sameFolded(std::string_view a, std::string_view b)
{
    // Checking the last byte first rejects keys that share a prefix without scanning them; Slot's
    // buckets ensure both lengths match.
    if (!a.empty() && upper(a.back()) != upper(b.back()))
        return false; // many keys share their beginning
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

} // namespace

// Bucket n lists, in key order, the slots of keys of length n; keys "id", "name", "code" give
// bucket 2 = {0} and bucket 4 = {1, 2}.
TKeyIndex::TKeyIndex(std::vector<std::string_view> keys) : m_keys(std::move(keys))
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::size_t length = m_keys[i].size();
        if (m_byLength.size() <= length)
            m_byLength.resize(length + 1);
        m_byLength[length].push_back(int(i));
    }
}

int TKeyIndex::Slot(std::string_view name) const
{
    // A name longer than every key has no bucket.
    if (name.size() >= m_byLength.size())
        return -1;
    // If two keys fold equal, the first slot wins.
    for (int slot : m_byLength[name.size()])
        if (sameFolded(m_keys[slot], name))
            return slot;
    return -1;
}

std::vector<int> TKeyIndex::LinesOf(const TNameValueList &record) const
{
    std::vector<int> lines(m_keys.size(), -1);
    // One IndexOfName per key; -1 where the record has no line of that name.
    for (std::size_t slot = 0; slot < m_keys.size(); ++slot)
        lines[slot] = record.IndexOfName(m_keys[slot]);
    return lines;
}
