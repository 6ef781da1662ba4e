// A view on one section of an ini file, with name=value lookups from a cached copy.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniFile;

// A view on one section of an ini file. Key reads and writes go straight to
// the ini file (every write saved at once); the lookups answer from a copy of
// the section's name=value lines taken at construction and refreshed only by
// Reload and EraseSection.
//
// The ini file is not owned and must outlive every view on it.
class TIniConfig {
public:
    TIniConfig(TIniFile *ini, std::string section);
    virtual ~TIniConfig();
    TIniConfig(const TIniConfig &) = delete;
    TIniConfig &operator=(const TIniConfig &) = delete;

    TIniFile *Ini() const { return m_ini; }
    const std::string &Section() const { return m_section; }

    // Key access; the cache is neither read nor changed.
    std::string ReadString(std::string_view key) const;
    std::string ReadStringDef(std::string_view key, std::string_view def) const;
    std::int32_t ReadInteger(std::string_view key) const;
    // False when the ini file refuses a text that would not read back
    // (TIniFile::IsWritableName); nothing is written then. A failed save throws
    // EIniFileError with the change kept in memory.
    bool WriteString(std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view key, std::int32_t value);

    // Refills the cache; the number of lines.
    std::int32_t Reload();
    void EraseSection();
    // Deletes the key only when the cache has a line of that name.
    bool DeleteKey(std::string_view key);

    // Cache lookups.
    std::int32_t Count() const;
    // Throws std::out_of_range outside 0..Count-1.
    std::string Names(std::int32_t index) const;
    // Empty from Count on; throws std::out_of_range below 0.
    std::string NameAt(std::int32_t index) const;
    std::string ValueAt(std::int32_t index) const;
    std::string Values(std::string_view name) const;
    std::int32_t IndexOfName(std::string_view name) const;
    // Display=code lookups: ASCII letters compared without regard to case.
    std::string ValueOfName(std::string_view name) const;
    std::string NameOfValue(std::string_view value) const;
    std::string NameOfValuePrefix(std::string_view value, std::string_view separator) const;
    std::int32_t IndexOfValue(std::string_view value) const;

    // The cache lines as they are.
    const std::vector<std::string> &Lines() const { return m_lines; }
    // The cache lines, each followed by CR LF.
    std::string Text() const;

private:
    struct Entry {
        std::string name;
        std::string value;
        bool hasSeparator = false;
        // The value of the first line of this name: what a lookup by the
        // name finds (empty when the line has no name to find).
        std::string firstValue;
    };
    void fillCache();
    const Entry *firstByName(std::string_view name) const;
    void checkIndex(std::int32_t index, bool allowPastEnd) const;
    void save();

    TIniFile *const m_ini;
    const std::string m_section;
    std::vector<std::string> m_lines;
    std::vector<Entry> m_entries;
    // Folded name -> index of the first line of that name.
    std::unordered_map<std::string, std::size_t> m_firstByName;
};
