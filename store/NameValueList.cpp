/*
 * Keeps a record of name=value lines in two parts: the held keys of a shared TFixedKeys set come
 * first, in key order, tracked by the m_held bitmask with values in m_fixedValues and respellings
 * in m_renamed; the other lines follow in m_lines. An index below m_fixedCount is a held fixed key
 * by rank, and any other index is m_lines[index - m_fixedCount]. Look-ups hash the name once with
 * ASCII letters folded; ASCII names go through the fixed key table and then an open-addressing
 * index of the lines, while other names are scanned line by line. The place tables and the line
 * index are rebuilt lazily, when m_orderStale or m_indexStale says they lag behind.
 */
#include "NameValueList.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }


// Hash of the name with ASCII letters folded; sets ascii to whether every byte
// is ASCII. Eight bytes a step: every field of every exported row is looked up.
inline std::size_t foldedHash(std::string_view name, bool &ascii)
{
    // Clearing bit 5 of each byte turns 'a' into 'A'; non-letters such as '@' and '`' also
    // collide, which only costs one comparison.
    constexpr std::uint64_t fold = 0xDFDFDFDFDFDFDFDFull; // folds letters; other bytes only hash alike
    constexpr std::uint64_t mul = 0x9E3779B97F4A7C15ull;
    // Seeding with the length keeps names that differ only by trailing zero bytes apart, since the
    // tail word is zero-padded.
    std::uint64_t hash = name.size() * mul;
    std::uint64_t high = 0;
    const char *p = name.data();
    std::size_t left = name.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        // Every byte's bits are gathered so the top-bit test below finds any non-ASCII byte.
        high |= word;
        hash = (hash ^ (word & fold)) * mul;
        hash ^= hash >> 32;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < left; ++i)
            word |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        high |= word;
        hash = (hash ^ (word & fold)) * mul;
        hash ^= hash >> 32;
    }
    ascii = (high & 0x8080808080808080ull) == 0;
    hash *= mul;
    return std::size_t(hash ^ (hash >> 29));
}

std::size_t foldedHash(std::string_view name)
{
    bool ascii = false;
    return foldedHash(name, ascii);
}

// Equal lengths and bytes once ASCII letters are folded.
inline bool sameFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b) // most look-ups spell the key as the record does
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

} // namespace

void TNameValueList::TFixedKeys::init(const std::string_view *keys, std::size_t count)
{
    m_names.assign(keys, keys + count);
    // A power of two, at least 16 and at least 2 * count + 2, keeps the table under half full; 11
    // keys need 24 and get 32 slots.
    std::size_t size = 16;
    while (size < count * 2 + 2)
        size *= 2;
    m_slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t id = 0; id < count; ++id)
        for (std::size_t slot = foldedHash(m_names[id]) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == 0) {
                // Slots hold id + 1 so that 0 marks an empty slot.
                m_slots[slot] = int(id) + 1;
                break;
            }
            // A later key folding equal to an earlier one gets no slot.
            if (sameFolded(m_names[std::size_t(m_slots[slot] - 1)], m_names[id]))
                break; // the first of a name wins
        }
}

int TNameValueList::TFixedKeys::Find(std::string_view name, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    // Probing ends at an empty slot, which the sizing rule guarantees exists.
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
        if (sameFolded(m_names[std::size_t(m_slots[slot] - 1)], name))
            return m_slots[slot] - 1;
    return -1;
}

void TNameValueList::AddKeys(const TFixedKeys &keys)
{
    // Only a pointer is kept: the key set must outlive the record.
    m_fixed = &keys;
    holdAllKeys();
    // Records gain a few other keys (an import sets several).
    m_lines.reserve(8);
}

void TNameValueList::holdAllKeys()
{
    const std::size_t count = m_fixed ? m_fixed->Count() : 0;
    for (std::size_t word = 0; word < m_held.size(); ++word) {
        const std::size_t first = word * 64;
        const std::size_t bits = count > first ? std::min<std::size_t>(count - first, 64) : 0;
        // Sets the low bits of each word; 11 keys give 0x7FF in word 0 and 0 elsewhere, and the 64
        // case avoids an undefined full-width shift.
        m_held[word] = bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1;
    }
    m_fixedCount = int(count);
    m_fixedTotal = m_fixedCount;
    m_orderStale = false;
}

void TNameValueList::placeHeld() const
{
    // After deletes, held ids {0, 2, 3} get places 0, 1, 2 and order [0, 2, 3]; both tables are
    // bytes, so ids and places stay below 256.
    if (!m_orderStale)
        return;
    int place = 0;
    for (std::size_t id = 0; id < m_fixed->Count(); ++id)
        if (holds(id)) {
            m_place[id] = std::uint8_t(place);
            m_order[std::size_t(place++)] = std::uint8_t(id);
        }
    m_orderStale = false;
}

int TNameValueList::placeOf(std::size_t id) const
{
    placeHeld();
    return m_place[id];
}

std::size_t TNameValueList::idAt(int index) const
{
    placeHeld();
    return m_order[std::size_t(index)];
}

const std::string &TNameValueList::renamedName(std::size_t id) const
{
    // The short rename list is searched linearly; an unrenamed key reads with the shared spelling.
    for (const auto &renamed : m_renamed)
        if (renamed.first == id)
            return renamed.second;
    return m_fixed->Name(id);
}

const std::string &TNameValueList::NoValue()
{
    // Given for a held key with no stored value, so readers get an empty string rather than null.
    static const std::string none;
    return none;
}

void TNameValueList::setFixedValue(std::size_t id, std::string_view value)
{
    // m_valueSlot holds a 1-based index into m_fixedValues; an existing slot is reused.
    if (std::string *held = fixedValue(id)) {
        held->assign(value);
        return;
    }
    // A key with no storage and an empty value keeps no storage and reads as NoValue.
    if (value.empty())
        return;
    // Copied first: the value may lie in another value of this record.
    std::string copy(value);
    if (m_fixedValues.empty())
        m_fixedValues.reserve(16);
    m_fixedValues.push_back(std::move(copy));
    // The size after the push is the new value's index plus one.
    m_valueSlot[id] = std::uint8_t(m_fixedValues.size());
}

void TNameValueList::renameFixed(std::size_t id, std::string_view name)
{
    // No rename entry is kept for the shared spelling.
    if (name == fixedName(id))
        return;
    for (auto &renamed : m_renamed)
        if (renamed.first == id) {
            renamed.second.assign(name);
            return;
        }
    m_renamed.emplace_back(std::uint8_t(id), std::string(name));
}

void TNameValueList::deleteFixed(std::size_t id)
{
    m_held[id / 64] &= ~(std::uint64_t(1) << (id % 64));
    --m_fixedCount;
    m_orderStale = true;
    // A removed key never returns to its place: set again, it is appended.
    if (std::string *value = fixedValue(id))
        value->clear();
    // Dropping the rename lets the key read with the shared spelling if it is held again.
    if (!m_renamed.empty())
        m_renamed.erase(std::remove_if(m_renamed.begin(), m_renamed.end(),
                                       [id](const auto &renamed) { return renamed.first == id; }),
                        m_renamed.end());
}

std::string TNameValueList::Strings(int index) const
{
    // Fixed keys print as name=value; a line without '=' prints its name alone.
    if (index < m_fixedCount)
        return Names(index) + "=" + ValueFromIndex(index);
    const Line &line = m_lines[std::size_t(index - m_fixedCount)];
    return line.hasSeparator ? line.name + "=" + line.value : line.name;
}

void TNameValueList::SetValueFromIndex(int index, std::string_view value)
{
    if (index < m_fixedCount)
        setFixedValue(fixedIdAt(index), value);
    else
        m_lines[std::size_t(index - m_fixedCount)].value.assign(value);
}

void TNameValueList::Clear()
{
    // Unlike ResetKeys, this leaves no fixed key held, though the key set stays attached.
    m_held.fill(0);
    m_fixedCount = 0;
    m_valueSlot.fill(0);
    m_fixedValues.clear();
    m_renamed.clear();
    m_orderStale = false;
    m_lines.clear();
    m_indexStale = true;
}

void TNameValueList::rebuildIndex() const
{
    // Sized as TFixedKeys is, so the index stays under half full.
    std::size_t size = 16;
    while (size < m_lines.size() * 2 + 2)
        size *= 2;
    m_slots.assign(size, 0);
    m_indexed = 0;
    m_indexStale = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        indexLine(int(i));
}

void TNameValueList::indexLine(int index) const
{
    // Lines without '=' never enter the index, so ASCII look-ups cannot find them.
    if (m_indexStale || !m_lines[std::size_t(index)].hasSeparator)
        return;
    // With 16 slots at most 8 lines are indexed; the next marks the index stale, and the next
    // look-up rebuilds a larger table.
    if (std::size_t(m_indexed + 1) * 2 > m_slots.size()) {
        m_indexStale = true; // grown on the next look-up
        return;
    }
    const std::string &name = m_lines[std::size_t(index)].name;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = foldedHash(name) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == 0) {
            m_slots[slot] = index + 1;
            ++m_indexed;
            return;
        }
        if (sameFolded(m_lines[std::size_t(m_slots[slot] - 1)].name, name))
            return; // the first line of a name wins
    }
}

int TNameValueList::indexOfOther(std::string_view name, std::size_t hash) const
{
    // Returns before touching the slot table, which has no entries when no line was indexed.
    if (m_lines.empty())
        return -1;
    if (m_indexStale)
        rebuildIndex();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
        if (sameFolded(m_lines[std::size_t(m_slots[slot] - 1)].name, name))
            return m_slots[slot] - 1;
    return -1;
}

int TNameValueList::indexOfAscii(std::string_view name, std::size_t hash, const TFixedKeys *fixed,
                                 int id) const
{
    // The held fixed keys come first, so one of them is the first line of its name.
    if (m_fixedCount > 0) {
        // An id from another key set, or none as IndexOfName passes, is looked up again in this
        // record's set.
        if (fixed != m_fixed)
            id = m_fixed->Find(name, hash);
        // Held fixed keys precede every line, so a held one is the first line of its name.
        if (id >= 0 && holds(std::size_t(id)))
            return rank(std::size_t(id));
    }
    const int other = indexOfOther(name, hash);
    return other < 0 ? -1 : m_fixedCount + other;
}

int TNameValueList::IndexOfName(std::string_view name) const
{
    // An ASCII name only folds equal to a name of its own length and bytes.
    bool ascii = false;
    const std::size_t hash = foldedHash(name, ascii);
    if (ascii) [[likely]]
        return indexOfAscii(name, hash, nullptr, -1);
    // Folding covers ASCII only, so other names are compared line by line with SameTextList.
    for (int i = 0; i < Count(); ++i)
        if (IsNamed(i) && SameTextList(Names(i), name))
            return i;
    return -1;
}

void TNameValueList::Add(std::string_view text)
{
    const auto eq = text.find('=');
    // The text splits at its first '=': "a=b=c" gives name "a" and value "b=c"; without '=' the
    // whole text is the name.
    if (eq == std::string_view::npos)
        m_lines.push_back({std::string(text), {}, false});
    else
        m_lines.push_back({std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)), true});
    // Not indexed when an earlier line of the same name already is.
    indexLine(int(m_lines.size()) - 1);
}

void TNameValueList::Delete(int index)
{
    if (index < m_fixedCount)
        deleteFixed(fixedIdAt(index));
    else
        deleteOther(index - m_fixedCount);
}

void TNameValueList::deleteOther(int index)
{
    const auto line = m_lines.begin() + index;
    // A stale index or an unindexed line needs no slot repair; the erase marks the index for a
    // full rebuild.
    if (m_indexStale || !line->hasSeparator) {
        m_lines.erase(line);
        m_indexStale = true;
        return;
    }
    const std::size_t mask = m_slots.size() - 1;
    // Probing from the home slot finds this line's slot (index + 1), or an empty slot when an
    // earlier line of the name holds it.
    std::size_t hole = foldedHash(line->name) & mask;
    while (m_slots[hole] != 0 && m_slots[hole] != index + 1)
        hole = (hole + 1) & mask;
    const std::string name = std::move(line->name);
    m_lines.erase(line);
    // Every stored line index after the erased line moves down by one.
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
        const std::size_t home = foldedHash(m_lines[std::size_t(m_slots[next] - 1)].name) & mask;
        // An entry may fill the hole only if its home is not cyclically in (hole, next]; with 16
        // slots, hole 14 and next 1, home 15 stays and home 5 moves.
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            m_slots[hole] = m_slots[next];
            m_slots[next] = 0;
            hole = next;
        }
    }
    // A later line of the same name is now the first.
    for (std::size_t i = std::size_t(index); i < m_lines.size(); ++i)
        if (m_lines[i].hasSeparator && SameTextBytes(m_lines[i].name, name)) {
            indexLine(int(i));
            break;
        }
}

std::string TNameValueList::Text() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        // Every line ends with CR LF, the last included.
        text += "\r\n";
    }
    return text;
}

std::string TNameValueList::CommaText() const
{
    // A single empty item is written as "" so it does not read back as no items.
    if (Count() == 1 && Strings(0).empty())
        return "\"\"";
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        const std::string item = Strings(i);
        bool quote = false;
        // Items holding a space, a control byte, a quote or a comma are quoted and inner quotes
        // doubled: a"b becomes "a""b".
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

TNameValueList::TKey::TKey(std::string_view name, const TFixedKeys &fixed) : m_name(name), m_fixed(&fixed)
{
    // The hash and the fixed id are worked out once, so repeated Get and Set calls with this key
    // skip hashing; m_exact records whether the spelling matches the shared name.
    m_hash = foldedHash(name, m_ascii);
    m_id = m_ascii ? fixed.Find(name, m_hash) : -1;
    m_exact = m_id >= 0 && fixed.Name(std::size_t(m_id)) == name;
}

const std::string *TNameValueList::findAscii(std::string_view name, std::size_t hash, const TFixedKeys *fixed,
                                             int id) const
{
    // As IndexOfName, without counting the place of the line.
    if (m_fixedCount > 0) {
        if (fixed != m_fixed)
            id = m_fixed->Find(name, hash);
        if (id >= 0 && holds(std::size_t(id))) {
            const std::string *value = fixedValue(std::size_t(id));
            // A held key without stored value reads as present and empty, not absent.
            return value ? value : &NoValue();
        }
    }
    const int other = indexOfOther(name, hash);
    return other < 0 ? nullptr : &m_lines[std::size_t(other)].value;
}

const std::string *TNameValueList::Find(std::string_view key) const
{
    bool ascii = false;
    const std::size_t hash = foldedHash(key, ascii);
    if (ascii) [[likely]]
        return findAscii(key, hash, nullptr, -1);
    const int index = IndexOfName(key);
    return index < 0 ? nullptr : &ValueFromIndex(index);
}

const std::string *TNameValueList::findOther(const TKey &key) const
{
    if (key.Ascii()) [[likely]]
        return findAscii(key.Name(), key.Hash(), key.Fixed(), key.Id());
    return Find(key.Name());
}

std::string TNameValueList::Get(std::string_view key) const
{
    const std::string *value = Find(key);
    // An absent key and an empty value both give an empty string.
    return value ? *value : std::string();
}

bool TNameValueList::IsEmpty(std::string_view key) const
{
    const std::string *value = Find(key);
    return !value || value->empty();
}

bool TNameValueList::Set(std::string_view key, std::string_view value)
{
    // Returns whether the key was already present; an empty value deletes it.
    return setAt(IndexOfName(key), key, value);
}

bool TNameValueList::setOther(const TKey &key, std::string_view value)
{
    if (!key.Ascii()) [[unlikely]]
        return Set(key.Name(), value);
    // The fast path serves keys from this record's own key set that are still held.
    if (key.Fixed() == m_fixed && key.Id() >= 0 && holds(std::size_t(key.Id()))) {
        const auto id = std::size_t(key.Id());
        if (value.empty()) {
            deleteFixed(id);
            return true;
        }
        // With the exact spelling and no rename entries the shared name already fits, so renaming
        // is skipped.
        if (!key.Exact() || !m_renamed.empty())
            renameFixed(id, key.Name());
        setFixedValue(id, value);
        return true;
    }
    return setAt(indexOfAscii(key.Name(), key.Hash(), key.Fixed(), key.Id()), key.Name(), value);
}

// Set at the key's first line, index, or -1 when no line has the key.
bool TNameValueList::setAt(int index, std::string_view key, std::string_view value)
{
    const bool present = index >= 0;
    // An empty value deletes the first line of the key and reports whether there was one.
    if (value.empty()) {
        if (present)
            Delete(index);
        return present;
    }
    if (present) {
        // The same name, perhaps in other letter case: the index stays right.
        if (index < m_fixedCount) {
            const std::size_t id = fixedIdAt(index);
            renameFixed(id, key);
            setFixedValue(id, value);
            return true;
        }
        Line &line = m_lines[std::size_t(index - m_fixedCount)];
        line.name.assign(key);
        line.value.assign(value);
        return true;
    }
    // An unheld fixed key name also lands here as an other line: a deleted fixed key is never held
    // again.
    m_lines.push_back({std::string(key), std::string(value), true});
    indexLine(int(m_lines.size()) - 1);
    return false;
}

void TNameValueList::ClearValue(std::string_view key)
{
    const int index = IndexOfName(key);
    if (index < 0)
        return;
    // Unlike Set with an empty value, the line stays and only its value empties.
    if (index >= m_fixedCount)
        m_lines[std::size_t(index - m_fixedCount)].value.clear();
    else if (std::string *value = fixedValue(fixedIdAt(index)))
        value->clear();
}

void TNameValueList::ClearAll()
{
    // Values keep their buffers: a reader refills one record row after row.
    for (std::string &value : m_fixedValues)
        value.clear();
    for (Line &line : m_lines) {
        line.value.clear();
        // A line without '=' gains one so a refill can give it a value; it can now be indexed, so
        // the index is marked stale.
        if (!line.hasSeparator) {
            line.hasSeparator = true;
            m_indexStale = true;
        }
    }
}

void TNameValueList::ResetKeys()
{
    // Every fixed key is held again and every other line dropped; value buffers are emptied but
    // kept for reuse.
    holdAllKeys();
    for (std::string &value : m_fixedValues)
        value.clear();
    m_renamed.clear();
    m_lines.clear();
    m_indexStale = true;
}
