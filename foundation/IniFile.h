// An ini file held whole in memory, written back keeping its order and comments.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when the whole file cannot be written back; the memory copy keeps
// the change.
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An ini file held whole in memory. Reads and writes act on the memory copy;
// UpdateFile writes the whole copy back. Section and key names match without
// regard to case; the file's order, comments and blank lines are kept, so a
// file written back differs only in the lines that changed.
class TIniFile {
public:
    // A missing or unreadable file reads as empty.
    explicit TIniFile(std::string fileName);
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const std::string &FileName() const { return m_fileName; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def = {}) const;
    // The value as a decimal 32-bit integer; def when missing or no integer.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def = 0) const;
    // Sets the first key of that name, else appends it to the section (and
    // the section to the file). Refuses a text that would not read back (see
    // IsWritableName): logs it, returns false and changes nothing.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Section names in file order.
    std::vector<std::string> ReadSections() const;
    // Key names of a section in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // The section's lines as name=value (a line without "=" as it stands),
    // in file order; comments and blank lines left out.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the whole memory copy through a temporary file renamed over the
    // file, so a failed save never leaves half a file. Throws EIniFileError,
    // unless OnWriteError is set: then that is told and the memory copy stays.
    void UpdateFile() const;
    std::function<void(const std::string &fileName, const std::string &reason)> OnWriteError;

    // Whether a text may be written as a key, section name or value: it reads
    // back as the same text (no line break, no blank at either end; a key
    // holds no "=" and starts with neither ";" nor "[", a section not with "[").
    static bool IsWritableName(std::string_view key);
    static bool IsWritableSection(std::string_view section);
    static bool IsWritableValue(std::string_view value);

private:
    enum class Kind { Blank, Comment, Header, Entry };
    struct Line {
        std::string raw;   // as read, or as last written
        Kind kind = Kind::Blank;
        std::string name;  // section name of a header, key of an entry
        std::string value; // value of an entry
        bool hasSeparator = false;
    };
    static Line parse(std::string raw);
    void load();
    // Index of the header line of the section, or npos.
    std::size_t findHeader(std::string_view section) const;
    // One past the last line of the section whose header is at index.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, std::string_view key) const;

    std::string m_fileName;
    std::vector<Line> m_lines;
    std::string m_eol = "\r\n";
    bool m_bom = false;
};
