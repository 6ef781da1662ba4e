/*
 * Serves one ini section two ways. Key reads and writes pass straight to TIniFile, and each
 * accepted write or delete is saved at once. The lookups answer from m_lines and m_entries, a
 * parsed copy of the section that fillCache builds at construction, Reload and EraseSection.
 * m_firstByName points each folded name at its first line, so a by-name lookup is one hash probe
 * and a by-value lookup one pass. Writes and deletes leave the copy as it is until the next
 * Reload.
 */
#include "Iniconfig.h"
#include "IniFile.h"
#include "platform/TextCompare.h"

#include <stdexcept>

TIniConfig::TIniConfig(TIniFile *ini, std::string section)
    : m_ini(ini), m_section(std::move(section))
{
    fillCache();
}

TIniConfig::~TIniConfig() = default;

void TIniConfig::fillCache()
{
    m_lines = m_ini->ReadSectionValues(m_section);
    m_entries.clear();
    m_firstByName.clear();
    m_entries.reserve(m_lines.size());
    for (const std::string &line : m_lines) {
        Entry e;
        // Splits at the first "=", so "a=b=c" gives name "a" and value "b=c". A line without one
        // keeps an empty name and value, with hasSeparator false.
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            e.hasSeparator = true;
            e.name = line.substr(0, eq);
            e.value = line.substr(eq + 1);
        }
        if (e.hasSeparator)
            m_firstByName.emplace(FoldTextList(e.name), m_entries.size());
        m_entries.push_back(std::move(e));
    }
    // Lookups through a name see the first line of that name; fixed once here
    // so every search stays one pass. A line without "=" has no name to look
    // up, so it never borrows the value of a line "=value".
    for (Entry &e : m_entries)
        if (const Entry *first = e.hasSeparator ? firstByName(e.name) : nullptr)
            e.firstValue = first->value;
}

const TIniConfig::Entry *TIniConfig::firstByName(std::string_view name) const
{
    const auto it = m_firstByName.find(FoldTextList(name));
    return it == m_firstByName.end() ? nullptr : &m_entries[it->second];
}

void TIniConfig::checkIndex(std::int32_t index, bool allowPastEnd) const
{
    // With allowPastEnd any index from Count on passes, so NameAt and ValueAt answer empty there;
    // a negative index always throws.
    if (index < 0 || (!allowPastEnd && index >= Count()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

void TIniConfig::save() { m_ini->UpdateFile(); }

std::string TIniConfig::ReadString(std::string_view key) const
{
    return m_ini->ReadString(m_section, key);
}

std::string TIniConfig::ReadStringDef(std::string_view key, std::string_view def) const
{
    return m_ini->ReadString(m_section, key, def);
}

std::int32_t TIniConfig::ReadInteger(std::string_view key) const
{
    return m_ini->ReadInteger(m_section, key, 0);
}

bool TIniConfig::WriteString(std::string_view key, std::string_view value)
{
    if (!m_ini->WriteString(m_section, key, value))
        return false;
    save();
    return true;
}

bool TIniConfig::WriteInteger(std::string_view key, std::int32_t value)
{
    if (!m_ini->WriteInteger(m_section, key, value))
        return false;
    save();
    return true;
}

std::int32_t TIniConfig::Reload()
{
    fillCache();
    return Count();
}

void TIniConfig::EraseSection()
{
    m_ini->EraseSection(m_section);
    save();
    // Refilling after the save makes the lookups see the erased section rather than the lines read
    // before.
    fillCache();
}

bool TIniConfig::DeleteKey(std::string_view key)
{
    // The check goes through the cache, so a key written since the last Reload is not found and
    // not deleted.
    if (IndexOfName(key) < 0)
        return false;
    m_ini->DeleteKey(m_section, key);
    save();
    return true;
}

std::int32_t TIniConfig::Count() const { return std::int32_t(m_lines.size()); }

std::string TIniConfig::Names(std::int32_t index) const
{
    checkIndex(index, false);
    return m_entries[std::size_t(index)].name;
}

std::string TIniConfig::NameAt(std::int32_t index) const
{
    checkIndex(index, true);
    return index < Count() ? m_entries[std::size_t(index)].name : std::string();
}

std::string TIniConfig::ValueAt(std::int32_t index) const
{
    checkIndex(index, true);
    // Returns firstValue, not value: with lines "a=1" and "a=2", ValueAt(1) gives "1".
    return index < Count() ? m_entries[std::size_t(index)].firstValue : std::string();
}

std::string TIniConfig::Values(std::string_view name) const
{
    const Entry *e = firstByName(name);
    return e ? e->value : std::string();
}

std::int32_t TIniConfig::IndexOfName(std::string_view name) const
{
    const Entry *e = firstByName(name);
    return e ? std::int32_t(e - m_entries.data()) : -1;
}

std::string TIniConfig::ValueOfName(std::string_view name) const
{
    // A linear scan with SameTextBytes instead of the folded map; the own value of the first
    // matching line is returned.
    for (const Entry &e : m_entries)
        if (SameTextBytes(e.name, name))
            return e.value;
    return {};
}

std::string TIniConfig::NameOfValue(std::string_view value) const
{
    const std::int32_t i = IndexOfValue(value);
    return i < 0 ? std::string() : m_entries[std::size_t(i)].name;
}

std::string TIniConfig::NameOfValuePrefix(std::string_view value, std::string_view separator) const
{
    for (const Entry &e : m_entries) {
        const std::string_view v = e.firstValue;
        const std::size_t at = v.find(separator);
        // The prefix is the part of firstValue before the first separator, and empty when there is
        // no separator; with "01|North" and "|" the prefix is "01".
        const std::string_view prefix = at == std::string_view::npos ? std::string_view() : v.substr(0, at);
        if (SameTextBytes(prefix, value))
            return e.name;
    }
    return {};
}

std::int32_t TIniConfig::IndexOfValue(std::string_view value) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (SameTextBytes(m_entries[i].firstValue, value))
            return std::int32_t(i);
    return -1;
}

std::string TIniConfig::Text() const
{
    std::string text;
    for (const std::string &line : m_lines) {
        // Every line, the last included, ends in CR LF; an empty cache gives an empty text.
        text += line;
        text += "\r\n";
    }
    return text;
}
