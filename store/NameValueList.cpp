#include "NameValueList.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

std::string TNameValueList::Strings(int index) const
{
    const Line &line = m_lines[index];
    return line.hasSeparator ? line.name + "=" + line.value : line.name;
}

namespace {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }


// The name's bytes as (possibly overlapping) words: all of them for names of
// eight bytes and more, the last word ending at the name's end.
inline std::uint64_t word8(const char *p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    return word;
}

inline std::uint64_t word4(const char *p)
{
    std::uint32_t word = 0;
    std::memcpy(&word, p, 4);
    return word;
}

inline std::uint64_t mix(std::uint64_t hash, std::uint64_t word)
{
    constexpr std::uint64_t mul = 0x9E3779B97F4A7C15ull;
    hash = (hash ^ word) * mul;
    return hash ^ (hash >> 32);
}

// Hash of the name with ASCII letters folded; sets ascii to whether every byte
// is ASCII. Whole words at a time: every field of every exported row is looked up.
inline std::size_t foldedHash(std::string_view name, bool &ascii)
{
    constexpr std::uint64_t fold = 0xDFDFDFDFDFDFDFDFull; // folds letters; other bytes only hash alike
    constexpr std::uint64_t high = 0x8080808080808080ull;
    const char *p = name.data();
    const std::size_t size = name.size();
    std::uint64_t hash = size * 0x9E3779B97F4A7C15ull;
    std::uint64_t seen = 0;
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            const std::uint64_t word = word8(p + at);
            seen |= word;
            hash = mix(hash, word & fold);
        }
        if (at < size) {
            const std::uint64_t word = word8(p + size - 8);
            seen |= word;
            hash = mix(hash, word & fold);
        }
    } else if (size >= 4) {
        const std::uint64_t word = word4(p) | word4(p + size - 4) << 32;
        seen = word;
        hash = mix(hash, word & fold);
    } else if (size > 0) {
        const auto byte = [&](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(p[i])); };
        const std::uint64_t word = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
        seen = word;
        hash = mix(hash, word & fold);
    }
    ascii = (seen & high) == 0;
    hash *= 0x9E3779B97F4A7C15ull;
    return std::size_t(hash ^ (hash >> 29));
}

std::size_t foldedHash(std::string_view name)
{
    bool ascii = false;
    return foldedHash(name, ascii);
}

inline bool sameFoldedBytes(const char *a, const char *b, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i] && upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

// Equal bytes, a word at a time (the last word overlapping the one before).
inline bool sameBytes(const char *a, const char *b, std::size_t size)
{
    if (size < 8) {
        if (size < 4)
            return std::memcmp(a, b, size) == 0;
        return word4(a) == word4(b) && word4(a + size - 4) == word4(b + size - 4);
    }
    if (size <= 16) // most names
        return word8(a) == word8(b) && word8(a + size - 8) == word8(b + size - 8);
    for (std::size_t at = 0; at + 8 < size; at += 8)
        if (word8(a + at) != word8(b + at))
            return false;
    return word8(a + size - 8) == word8(b + size - 8);
}

// Equal lengths and bytes once ASCII letters are folded; names mostly come
// in the letters they were stored in, so equal bytes are tried first.
inline bool sameFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           (sameBytes(a.data(), b.data(), a.size()) || sameFoldedBytes(a.data(), b.data(), a.size()));
}

} // namespace

void TNameValueList::rebuildIndex() const
{
    std::size_t size = 16;
    while (size < m_lines.size() * 2 + 2)
        size *= 2;
    m_slots.assign(size, 0);
    m_indexed = 0;
    m_indexStale = false;
    for (int i = 0; i < Count(); ++i)
        indexLine(i);
}

void TNameValueList::indexLine(int index) const
{
    if (m_indexStale || !m_lines[index].hasSeparator)
        return;
    if (std::size_t(m_indexed + 1) * 2 > m_slots.size()) {
        m_indexStale = true; // grown on the next look-up
        return;
    }
    const std::string &name = m_lines[index].name;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = foldedHash(name) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == 0) {
            m_slots[slot] = index + 1;
            ++m_indexed;
            return;
        }
        if (sameFolded(m_lines[m_slots[slot] - 1].name, name))
            return; // the first line of a name wins
    }
}

int TNameValueList::IndexOfName(std::string_view name) const
{
    // An ASCII name only folds equal to a name of its own length and bytes.
    bool ascii = false;
    const std::size_t hash = foldedHash(name, ascii);
    if (!ascii || m_indexStale) [[unlikely]]
        return lookUpSlowly(name, ascii);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
        if (sameFolded(m_lines[std::size_t(m_slots[slot] - 1)].name, name))
            return m_slots[slot] - 1;
    return -1;
}

int TNameValueList::lookUpSlowly(std::string_view name, bool ascii) const
{
    if (ascii) {
        rebuildIndex();
        return IndexOfName(name);
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].hasSeparator && SameTextList(m_lines[i].name, name))
            return int(i);
    return -1;
}

bool TNameValueList::NamesLine(int index, std::string_view name) const
{
    if (index < 0 || index >= Count())
        return false;
    const Line &line = m_lines[std::size_t(index)];
    return line.hasSeparator && line.name.size() == name.size() &&
           sameBytes(line.name.data(), name.data(), name.size());
}

void TNameValueList::Add(std::string_view text)
{
    const auto eq = text.find('=');
    if (eq == std::string_view::npos)
        m_lines.push_back({std::string(text), {}, false});
    else
        m_lines.push_back({std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)), true});
    indexLine(Count() - 1);
}

void TNameValueList::SetValueFromIndex(int index, std::string_view value) { m_lines[index].value.assign(value); }

void TNameValueList::Delete(int index)
{
    if (m_indexStale || !m_lines[index].hasSeparator) {
        m_lines.erase(m_lines.begin() + index);
        m_indexStale = true;
        return;
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = foldedHash(m_lines[index].name) & mask;
    while (m_slots[hole] != 0 && m_slots[hole] != index + 1)
        hole = (hole + 1) & mask;
    const std::string name = std::move(m_lines[index].name);
    m_lines.erase(m_lines.begin() + index);
    for (int &slot : m_slots)
        if (slot > index + 1)
            --slot;
    if (m_slots[hole] == 0) { // not indexed: a later line of the same name
        return;
    }
    // Linear probing: later entries of the cluster move up into the hole.
    m_slots[hole] = 0;
    --m_indexed;
    for (std::size_t next = (hole + 1) & mask; m_slots[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = foldedHash(m_lines[m_slots[next] - 1].name) & mask;
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            m_slots[hole] = m_slots[next];
            m_slots[next] = 0;
            hole = next;
        }
    }
    // A later line of the same name is now the first.
    for (int i = index; i < Count(); ++i)
        if (m_lines[i].hasSeparator && SameTextBytes(m_lines[i].name, name)) {
            indexLine(i);
            break;
        }
}

void TNameValueList::AddKeys(const std::string_view *keys, std::size_t count)
{
    m_lines.reserve(m_lines.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        m_lines.push_back({std::string(keys[i]), {}, true});
        indexLine(Count() - 1);
    }
}

std::string TNameValueList::Text() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

std::string TNameValueList::CommaText() const
{
    if (m_lines.size() == 1 && Strings(0).empty())
        return "\"\"";
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        const std::string item = Strings(i);
        bool quote = false;
        for (unsigned char c : item)
            if (c <= ' ' || c == '"' || c == ',')
                quote = true;
        if (i)
            text += ',';
        if (!quote) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            text += c;
            if (c == '"')
                text += '"';
        }
        text += '"';
    }
    return text;
}

std::string TNameValueList::Get(std::string_view key) const
{
    const int index = IndexOfName(key);
    return index < 0 ? std::string() : m_lines[index].value;
}

const std::string &TNameValueList::Value(std::string_view key) const
{
    static const std::string none;
    const int index = IndexOfName(key);
    return index < 0 ? none : m_lines[std::size_t(index)].value;
}

bool TNameValueList::IsEmpty(std::string_view key) const
{
    const int index = IndexOfName(key);
    return index < 0 || m_lines[index].value.empty();
}

bool TNameValueList::Set(std::string_view key, std::string_view value)
{
    const int index = IndexOfName(key);
    const bool present = index >= 0;
    if (value.empty()) {
        if (present)
            Delete(index);
        return present;
    }
    if (present) {
        // The same name, perhaps in other letter case: the index stays right.
        Line &line = m_lines[index];
        if (line.name.size() != key.size() || !sameBytes(line.name.data(), key.data(), key.size()))
            line.name.assign(key);
        line.value.assign(value);
        return true;
    }
    m_lines.push_back({std::string(key), std::string(value), true});
    indexLine(Count() - 1);
    return false;
}

void TNameValueList::ClearValue(std::string_view key)
{
    const int index = IndexOfName(key);
    if (index >= 0)
        m_lines[index].value.clear();
}

void TNameValueList::ClearAll()
{
    for (Line &line : m_lines) {
        line.value.clear();
        if (!line.hasSeparator) {
            line.hasSeparator = true;
            m_indexStale = true;
        }
    }
}
