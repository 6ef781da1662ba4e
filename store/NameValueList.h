// TNameValueList: ordered "name=value" lines, the shape of waybill and receiver records.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of "name=value" lines with names compared without regard
// to case: the shape of the waybill and receiver records. The name is the
// text before the first "="; the value may itself hold "=".
class TNameValueList {
public:
    // The keys every record of one kind starts with, in order, and their
    // look-up, shared by all those records: a record keeps only which of them
    // it still holds and their values, so a new one costs no copy of the
    // names and a look-up of one of them touches little of the record.
    class TFixedKeys {
    public:
        static constexpr std::size_t MaxCount = 128;
        template <std::size_t N>
        explicit TFixedKeys(const std::array<std::string_view, N> &keys)
        {
            static_assert(N <= MaxCount);
            init(keys.data(), N);
        }
        std::size_t Count() const { return m_names.size(); }
        const std::string &Name(std::size_t id) const { return m_names[id]; }
        // The id of the key that equals the name with ASCII letters folded; -1 for none.
        int Find(std::string_view name, std::size_t hash) const;

    private:
        void init(const std::string_view *keys, std::size_t count);
        std::vector<std::string> m_names;
        std::vector<int> m_slots; // id + 1 by folded hash, 0 for a free slot
    };

    // A key read from many records: its hash and its place among one kind's
    // fixed keys worked out once.
    class TKey {
    public:
        TKey(std::string_view name, const TFixedKeys &fixed);

        // What the list's look-ups read; nothing else needs them.
        std::string_view Name() const { return m_name; }
        std::size_t Hash() const { return m_hash; }
        bool Ascii() const { return m_ascii; }
        const TFixedKeys *Fixed() const { return m_fixed; }
        int Id() const { return m_id; }
        bool Exact() const { return m_exact; }

    private:
        std::string_view m_name;
        std::size_t m_hash = 0;
        bool m_ascii = false;
        const TFixedKeys *m_fixed = nullptr;
        int m_id = -1;
        bool m_exact = false; // spelt as the fixed key is
    };

    TNameValueList() = default;
    virtual ~TNameValueList() = default;
    TNameValueList(const TNameValueList &) = default;
    TNameValueList &operator=(const TNameValueList &) = default;
    TNameValueList(TNameValueList &&) = default;
    TNameValueList &operator=(TNameValueList &&) = default;

    // Plain list access.
    int Count() const { return m_fixedCount + int(m_lines.size()); }
    std::string Strings(int index) const;
    // The name of a line; a line without "=" has none (the whole text shows here).
    const std::string &Names(int index) const
    {
        if (index >= m_fixedCount)
            return m_lines[std::size_t(index - m_fixedCount)].name;
        return fixedName(fixedIdAt(index));
    }
    bool IsNamed(int index) const { return index < m_fixedCount || m_lines[index - m_fixedCount].hasSeparator; }
    const std::string &ValueFromIndex(int index) const
    {
        if (index >= m_fixedCount)
            return m_lines[std::size_t(index - m_fixedCount)].value;
        const std::string *value = fixedValue(fixedIdAt(index));
        return value ? *value : NoValue();
    }
    // The value of a named line; an empty value keeps the line.
    void SetValueFromIndex(int index, std::string_view value);
    int IndexOfName(std::string_view name) const;
    // The line is there, named, and its name is these very bytes: a quick
    // check that a line found before still holds the name.
    bool NamesLine(int index, std::string_view name) const
    {
        return index >= 0 && index < Count() && IsNamed(index) && Names(index) == name;
    }
    void Add(std::string_view line);
    void Delete(int index);
    void Clear();
    // Every line followed by CR LF.
    std::string Text() const;
    // Lines joined by commas; a line with a blank, comma, double quote or
    // control character goes in double quotes with inner quotes doubled.
    std::string CommaText() const;

    // Record access.
    // The value of the key's first line; null when no line has the key.
    const std::string *Find(std::string_view key) const;
    const std::string *Find(const TKey &key) const
    {
        if (key.Fixed() == m_fixed && key.Id() >= 0 && holds(std::size_t(key.Id()))) {
            const std::string *value = fixedValue(std::size_t(key.Id()));
            return value ? value : &NoValue();
        }
        return findOther(key);
    }
    std::string Get(std::string_view key) const;
    // The same without a copy: valid until the record next changes.
    const std::string &Value(std::string_view key) const
    {
        const std::string *value = Find(key);
        return value ? *value : NoValue();
    }
    const std::string &Value(const TKey &key) const
    {
        const std::string *value = Find(key);
        return value ? *value : NoValue();
    }
    bool IsEmpty(std::string_view key) const;
    // Sets the value (an empty value removes the key's line); true when the
    // key was present before.
    bool Set(std::string_view key, std::string_view value);
    // The same for a key worked out once: a fixed key the record holds is
    // written in place, without a search.
    bool Set(const TKey &key, std::string_view value)
    {
        // The common cases inline: a held fixed key spelt as the keys spell
        // it gets a value in its buffer, or goes.
        if (key.Fixed() == m_fixed && key.Id() >= 0 && holds(std::size_t(key.Id()))) {
            if (value.empty()) {
                deleteFixed(std::size_t(key.Id()));
                return true;
            }
            if (key.Exact() && m_renamed.empty())
                if (std::string *held = fixedValue(std::size_t(key.Id()))) {
                    held->assign(value);
                    return true;
                }
        }
        return setOther(key, value);
    }
    void ClearValue(std::string_view key);
    void ClearAll();
    // Back to the lines of a new record: its fixed keys in order, every value
    // empty, no other line. The values keep their buffers: a reader refills
    // one record row after row.
    void ResetKeys();

protected:
    // A new record's lines: the keys, each with an empty value. The keys
    // outlive every record made with them.
    void AddKeys(const TFixedKeys &keys);

private:
    // The lines are the fixed keys the record still holds, in their order,
    // then the other lines.
    struct Line {
        std::string name;
        std::string value;
        bool hasSeparator = true;
    };
    static const std::string &NoValue();
    void holdAllKeys();
    bool holds(std::size_t id) const { return (m_held[id / 64] >> (id % 64)) & 1u; }
    // Every fixed key still held: a line's place is its key's id.
    bool holdsAll() const { return m_fixedCount == m_fixedTotal; }
    int rank(std::size_t id) const { return holdsAll() ? int(id) : placeOf(id); }
    int placeOf(std::size_t id) const;
    void placeHeld() const;
    std::size_t fixedIdAt(int index) const { return holdsAll() ? std::size_t(index) : idAt(index); }
    std::size_t idAt(int index) const;
    const std::string &fixedName(std::size_t id) const
    {
        return m_renamed.empty() ? m_fixed->Name(id) : renamedName(id);
    }
    const std::string &renamedName(std::size_t id) const;
    std::string *fixedValue(std::size_t id)
    {
        const std::uint8_t slot = m_valueSlot[id];
        return slot ? &m_fixedValues[slot - 1u] : nullptr;
    }
    const std::string *fixedValue(std::size_t id) const
    {
        const std::uint8_t slot = m_valueSlot[id];
        return slot ? &m_fixedValues[slot - 1u] : nullptr;
    }
    void setFixedValue(std::size_t id, std::string_view value);
    void renameFixed(std::size_t id, std::string_view name);
    void deleteFixed(std::size_t id);
    int indexOfOther(std::string_view name, std::size_t hash) const;
    const std::string *findOther(const TKey &key) const;
    bool setOther(const TKey &key, std::string_view value);
    // An ASCII key whose fixed id, when known for this record's keys, is given.
    int indexOfAscii(std::string_view name, std::size_t hash, const TFixedKeys *fixed, int id) const;
    bool setAt(int index, std::string_view key, std::string_view value);
    // An ASCII key whose fixed id, when known for this record's keys, is given.
    const std::string *findAscii(std::string_view name, std::size_t hash, const TFixedKeys *fixed, int id) const;
    void deleteOther(int index);
    void indexLine(int index) const;
    void rebuildIndex() const;

    // The fixed keys: which are held, the slot of each one's value (0 for
    // none: an empty value), and the names given in another letter case.
    const TFixedKeys *m_fixed = nullptr;
    std::array<std::uint64_t, TFixedKeys::MaxCount / 64> m_held{};
    int m_fixedCount = 0;
    int m_fixedTotal = -1; // held by a new record
    std::array<std::uint8_t, TFixedKeys::MaxCount> m_valueSlot{};
    std::vector<std::string> m_fixedValues;
    std::vector<std::pair<std::uint8_t, std::string>> m_renamed;
    // Once one was removed: the id of each held fixed key by its place, and
    // the place of each by its id.
    mutable std::array<std::uint8_t, TFixedKeys::MaxCount> m_order{};
    mutable std::array<std::uint8_t, TFixedKeys::MaxCount> m_place{};
    mutable bool m_orderStale = false;

    // The other lines.
    std::vector<Line> m_lines;
    // The first named line of every name by its ASCII-folded hash, open
    // addressing (line + 1, 0 for a free slot), so a look-up needs no scan;
    // rebuilt when a change moves lines.
    mutable std::vector<int> m_slots;
    mutable int m_indexed = 0;
    mutable bool m_indexStale = true;
};
