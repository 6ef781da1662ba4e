/*
 * Holds the target ini as a list of lines, each with its own line break, plus the byte-order mark,
 * so Bytes() gives back the file exactly until WriteKey changes it. Lookups scan the lines: a
 * section runs from its first matching header to the next header, and a key is the first line in
 * it whose trimmed text before '=' matches. WriteKey replaces a key's line, inserts after the
 * section's last non-blank line or appends a new section; Save writes the result through
 * ReplaceFileBytes.
 */
#include "ProfileFile.h"

#include "FileBytes.h"
#include "IniText.h"

namespace {
std::optional<std::string_view> headerName(std::string_view line)
{
    line = TrimIni(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // The last ']' closes the header, so text after it is ignored; a '[' without any ']' makes no
    // header.
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    return TrimIni(line.substr(1, close - 1));
}

std::optional<std::string_view> keyName(std::string_view line)
{
    line = TrimIni(line);
    if (line.empty() || line.front() == ';')
        return std::nullopt;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return TrimIni(line.substr(0, eq));
}

bool terminated(const std::string &line) { return !line.empty() && line.back() == '\n'; }

// New lines follow the file's own line breaks; a new file gets CR LF, as
// Windows installations write them.
std::string lineBreakOf(std::string_view text)
{
    const size_t lf = text.find('\n');
    // A file with no line break, an empty one included, gets CR LF; otherwise the first break
    // decides for the whole file.
    if (lf == std::string_view::npos || (lf > 0 && text[lf - 1] == '\r'))
        return "\r\n";
    return "\n";
}
} // namespace

TProfileFile::TProfileFile(std::string path)
    : TProfileFile(path, ReadFileBytes(path).value_or(std::string()))
{
}

TProfileFile::TProfileFile(std::string path, std::string_view bytes) : path_(std::move(path))
{
    const std::string_view text = WithoutByteOrderMark(bytes);
    // The removed prefix is either the three mark bytes or empty, and Bytes() puts it back in
    // front.
    byteOrderMark_ = bytes.substr(0, bytes.size() - text.size());
    lineBreak_ = lineBreakOf(text);
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        // Each line keeps its '\n'; only the last can lack one, and an empty file gives no lines.
        const size_t end = lf == std::string::npos ? text.size() : lf + 1;
        lines_.emplace_back(text.substr(start, end - start));
        start = end;
    }
}

std::optional<size_t> TProfileFile::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i]);
        if (name && SameIniText(*name, section))
            return i;
    }
    return std::nullopt;
}

bool TProfileFile::CanHold(std::string_view key, std::string_view value)
{
    const std::string line = std::string(key) + "=" + std::string(value);
    if (line.find('\n') != std::string::npos)
        return false;
    const auto name = keyName(line);
    // The joined line must not be a header and must read back as exactly this key: key "a=b" with
    // value "c" reads back as key "a", and key " x" is trimmed to "x", so both are refused.
    return !headerName(line) && name && *name == key;
}

size_t TProfileFile::sectionEnd(size_t header) const
{
    size_t i = header + 1;
    // Only a header ends a section; blank and comment lines belong to the section before them.
    while (i < lines_.size() && !headerName(lines_[i]))
        ++i;
    return i;
}

std::optional<size_t> TProfileFile::findKey(size_t header, std::string_view key) const
{
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const auto name = keyName(lines_[i]);
        if (name && SameIniText(*name, key))
            return i;
    }
    return std::nullopt;
}

bool TProfileFile::HasSection(std::string_view section) const
{
    const auto header = findSection(section);
    if (!header)
        return false;
    const size_t end = sectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i)
        if (keyName(lines_[i]))
            return true;
    return false;
}

bool TProfileFile::HasKey(std::string_view section, std::string_view key) const
{
    const auto header = findSection(section);
    return header && findKey(*header, key);
}

std::optional<std::string> TProfileFile::Value(std::string_view section,
                                               std::string_view key) const
{
    const auto header = findSection(section);
    const auto line = header ? findKey(*header, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    const std::string_view text = lines_[*line];
    // findKey matched this line through keyName, so it holds a '='; trimming also drops the line
    // break, whose bytes are below ' '.
    return std::string(TrimIni(text.substr(text.find('=') + 1)));
}

void TProfileFile::terminate(size_t line)
{
    // Needed before anything is added after a line that ends the file without a break, or the new
    // line would join it.
    if (!terminated(lines_[line]))
        lines_[line] += lineBreak_;
}

std::string TProfileFile::keyLine(std::string_view key, std::string_view value) const
{
    return std::string(key) + "=" + std::string(value) + lineBreak_;
}

void TProfileFile::WriteKey(std::string_view section, std::string_view key, std::string_view value)
{
    // Set before any change, also when a key is rewritten with the value it already had.
    modified_ = true;
    const auto header = findSection(section);
    if (!header) {
        // A new section goes after the last line, which first gets a line break if it lacks one.
        if (!lines_.empty())
            terminate(lines_.size() - 1);
        lines_.push_back("[" + std::string(section) + "]" + lineBreak_);
        lines_.push_back(keyLine(key, value));
        return;
    }
    if (const auto existing = findKey(*header, key)) {
        // The whole line becomes key=value with the file's break, so the old spelling and spacing
        // of the key are lost and the key is written as given.
        lines_[*existing] = keyLine(key, value);
        return;
    }
    // After the section's last non-blank line, so the blank lines that part
    // it from the next section stay between them.
    size_t last = sectionEnd(*header) - 1;
    // With lines "[a]", "x=1", "", "[b]", sectionEnd is 3 and last steps back from the blank to
    // "x=1", so the new key goes between "x=1" and the blank; a section holding only its header
    // gets the key right after it.
    while (last > *header && TrimIni(lines_[last]).empty())
        --last;
    terminate(last);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), keyLine(key, value));
}

std::string TProfileFile::Bytes() const
{
    std::string bytes = byteOrderMark_;
    for (const auto &line : lines_)
        bytes += line;
    return bytes;
}

void TProfileFile::Save() const
{
    // Writes whatever Bytes() returns, whether or not anything was modified.
    ReplaceFileBytes(path_, Bytes());
}
