// TNameValueList: ordered "name=value" lines, the shape of waybill and receiver records.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// An ordered list of "name=value" lines with names compared without regard
// to case: the shape of the waybill and receiver records. The name is the
// text before the first "="; the value may itself hold "=".
class TNameValueList {
public:
    TNameValueList() = default;
    virtual ~TNameValueList() = default;
    TNameValueList(const TNameValueList &) = default;
    TNameValueList &operator=(const TNameValueList &) = default;
    TNameValueList(TNameValueList &&) = default;
    TNameValueList &operator=(TNameValueList &&) = default;

    // Plain list access.
    int Count() const { return int(m_lines.size()); }
    std::string Strings(int index) const;
    // The name of a line; a line without "=" has none (the whole text shows here).
    const std::string &Names(int index) const { return m_lines[index].name; }
    bool IsNamed(int index) const { return m_lines[index].hasSeparator; }
    const std::string &ValueFromIndex(int index) const { return m_lines[index].value; }
    // The value of a named line; an empty value keeps the line.
    void SetValueFromIndex(int index, std::string_view value);
    int IndexOfName(std::string_view name) const;
    // The line is there, named, and its name is these very bytes: a quick
    // check that a line found before still holds the name.
    bool NamesLine(int index, std::string_view name) const;
    void Add(std::string_view line);
    void Delete(int index);
    void Clear()
    {
        m_lines.clear();
        m_indexStale = true;
    }
    // Every line followed by CR LF.
    std::string Text() const;
    // Lines joined by commas; a line with a blank, comma, double quote or
    // control character goes in double quotes with inner quotes doubled.
    std::string CommaText() const;

    // Record access.
    std::string Get(std::string_view key) const;
    // The same without a copy: valid until the record next changes.
    const std::string &Value(std::string_view key) const;
    bool IsEmpty(std::string_view key) const;
    // Sets the value (an empty value removes the key's line); true when the
    // key was present before.
    bool Set(std::string_view key, std::string_view value);
    void ClearValue(std::string_view key);
    void ClearAll();

protected:
    void AddKeys(const std::string_view *keys, std::size_t count);

private:
    struct Line {
        std::string name;
        std::string value;
        bool hasSeparator = true;
    };
    int lookUpSlowly(std::string_view name, bool ascii) const;
    void indexLine(int index) const;
    void rebuildIndex() const;

    std::vector<Line> m_lines;
    // The first named line of every name by its ASCII-folded hash, open
    // addressing (line + 1, 0 for a free slot), so a look-up needs no scan;
    // rebuilt when a change moves lines.
    mutable std::vector<int> m_slots;
    mutable int m_indexed = 0;
    mutable bool m_indexStale = true;
};
