/*
 * Holds an ini file as a list of parsed lines, each keeping its raw text. Reads search the list,
 * and writes replace, insert or erase lines, while every other line, the byte order mark and the
 * line ending go back out as read. Lookups find the first header of a section name and the first
 * key with "=" in it, matching names without regard to case. UpdateFile writes the whole list
 * through QSaveFile.
 */
#include "IniFile.h"
#include "Logger.h"
#include "platform/TextCompare.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>

namespace {
constexpr auto npos = std::string::npos;
// The UTF-8 byte order mark, remembered on load and written again on save.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks and control characters count as white space at either end.
std::string_view trimmed(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    // Any byte up to the space counts, so the bytes of a UTF-8 character, all above 0x7F, are
    // never trimmed.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != npos;
}

// Splits at CR LF, LF or a lone CR; a final line break gives no empty line.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t brk = text.find_first_of("\r\n", start);
        if (brk == npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, brk - start));
        // A CR followed by LF counts as one break: "a\r\n\r\nb\n" gives "a", "" and "b".
        start = brk + 1;
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}
} // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) { load(); }

void TIniFile::load()
{
    QFile file(QString::fromStdString(m_fileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    // The mark is stripped before splitting so the first line parses as usual.
    if (text.starts_with(kBom)) {
        m_bom = true;
        text.remove_prefix(kBom.size());
    }
    const std::size_t brk = text.find_first_of("\r\n");
    // The first line break decides the ending used on save; a file with none keeps the default CR
    // LF.
    if (brk != npos)
        m_eol = (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ? "\r\n"
              : std::string(1, text[brk]);
    for (std::string &raw : splitLines(text))
        m_lines.push_back(parse(std::move(raw)));
}

TIniFile::Line TIniFile::parse(std::string raw)
{
    Line line;
    const std::string_view t = trimmed(raw);
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[' && t.back() == ']' && t.size() >= 2) {
        // Both brackets are needed, and the name inside is trimmed, so "[ Main ]" names the
        // section "Main".
        line.kind = Kind::Header;
        line.name = trimmed(t.substr(1, t.size() - 2));
    } else {
        line.kind = Kind::Entry;
        const std::size_t eq = t.find('=');
        if (eq == npos) {
            line.name = t; // a line without "=": its whole text, found by no key
        } else {
            line.hasSeparator = true;
            line.name = trimmed(t.substr(0, eq));
            line.value = trimmed(t.substr(eq + 1));
        }
    }
    line.raw = std::move(raw);
    return line;
}

std::size_t TIniFile::findHeader(std::string_view section) const
{
    // Only the first header of a name is found, so keys under a later duplicate header are never
    // read.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Header && SameTextList(m_lines[i].name, section))
            return i;
    return npos;
}

std::size_t TIniFile::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    // A section runs to the next header or the end of the file, so comments and blank lines before
    // the next header belong to it.
    while (i < m_lines.size() && m_lines[i].kind != Kind::Header)
        ++i;
    return i;
}

std::size_t TIniFile::findKey(std::size_t header, std::string_view key) const
{
    if (header == npos)
        return npos;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line &l = m_lines[i];
        // Lines without "=" are skipped, so a bare word never matches a key, and the first of
        // duplicate keys wins.
        if (l.kind == Kind::Entry && l.hasSeparator && SameTextList(l.name, key))
            return i;
    }
    return npos;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const
{
    const std::size_t i = findKey(findHeader(section), key);
    return i == npos ? std::string(def) : m_lines[i].value;
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const
{
    const std::size_t i = findKey(findHeader(section), key);
    if (i == npos)
        return def;
    std::string_view text = m_lines[i].value;
    // from_chars does not take a leading plus, so one is dropped here: "+5" reads 5, while "+-5"
    // and "5x" give def, and a value outside the 32-bit range fails with result_out_of_range and
    // gives def too.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return def; // two signs
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return def;
    return value;
}

bool TIniFile::IsWritableName(std::string_view key)
{
    // The reader trims blanks, splits at the first "=" and takes ";" and "["
    // as a comment or a section: such a key would never read back.
    return IsWritableValue(key) && key.find('=') == npos && !key.starts_with(';')
        && !key.starts_with('[');
}

bool TIniFile::IsWritableSection(std::string_view section)
{
    return IsWritableValue(section) && !section.starts_with('[');
}

bool TIniFile::IsWritableValue(std::string_view value)
{
    // An empty text passes, since it has no break and trims to itself.
    return !hasLineBreak(value) && trimmed(value) == value;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Text from the gateway ends up here: a line break or a leading "[" could
    // add sections or keys of its own, and any text that reads back otherwise
    // would be written again at every save.
    if (!IsWritableSection(section) || !IsWritableName(key) || !IsWritableValue(value)) {
        TLogger::ForUnit<TIniFile>().Write("ERROR", 0, "150",
                                           "拒絕寫入讀不回的設定 (換行、前後空白、鍵含 = 或以 ; [ 開頭): " + m_fileName);
        return false;
    }
    std::string raw = std::string(key) + "=" + std::string(value);
    std::size_t header = findHeader(section);
    if (header == npos) {
        // A new section goes at the end of the file, after one blank line unless the file is empty
        // or already ends with one.
        if (!m_lines.empty() && m_lines.back().kind != Kind::Blank)
            m_lines.push_back(parse(""));
        m_lines.push_back(parse("[" + std::string(section) + "]"));
        m_lines.push_back(parse(std::move(raw)));
        return true;
    }
    const std::size_t at = findKey(header, key);
    if (at != npos) {
        // The whole line is rebuilt as key=value, so any spacing around "=" on that line is not
        // kept.
        m_lines[at] = parse(std::move(raw));
        return true;
    }
    // At the end of the section, ahead of the blank lines that part it from the next.
    std::size_t insert = sectionEnd(header);
    // For [S], a=1, a blank line and [T], the insert index steps back from 3 to 2, right after
    // a=1.
    while (insert > header + 1 && m_lines[insert - 1].kind == Kind::Blank)
        --insert;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(insert), parse(std::move(raw)));
    return true;
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::SectionExists(std::string_view section) const
{
    return findHeader(section) != npos;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return findKey(findHeader(section), key) != npos;
}

std::vector<std::string> TIniFile::ReadSections() const
{
    std::vector<std::string> names;
    // A header counts only when findHeader returns its own index, so a name repeated in any case
    // is listed once.
    for (const Line &l : m_lines)
        if (l.kind == Kind::Header && findHeader(l.name) == std::size_t(&l - m_lines.data()))
            names.push_back(l.name);
    return names;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    const std::size_t header = findHeader(section);
    if (header == npos)
        return keys;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Entry && m_lines[i].hasSeparator)
            keys.push_back(m_lines[i].name);
    return keys;
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const
{
    std::vector<std::string> out;
    const std::size_t header = findHeader(section);
    if (header == npos)
        return out;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line &l = m_lines[i];
        if (l.kind != Kind::Entry)
            continue;
        out.push_back(l.hasSeparator ? l.name + "=" + l.value : l.name);
    }
    return out;
}

void TIniFile::EraseSection(std::string_view section)
{
    // Every section of that name goes, so no older duplicate shows through.
    for (std::size_t header = findHeader(section); header != npos; header = findHeader(section)) {
        std::size_t end = sectionEnd(header);
        // The blank lines that parted it from the next section go with it.
        const bool last = end == m_lines.size();
        if (last)
            while (header > 0 && m_lines[header - 1].kind == Kind::Blank)
                --header;
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(header),
                      m_lines.begin() + std::ptrdiff_t(end));
    }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    // Only the first line with that key goes; a duplicate further down stays.
    const std::size_t i = findKey(findHeader(section), key);
    if (i != npos)
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
}

void TIniFile::UpdateFile() const
{
    std::string text;
    if (m_bom)
        text += kBom;
    for (const Line &l : m_lines) {
        // Each line, the last one too, is followed by the remembered ending, so the saved file
        // always ends with a line break.
        text += l.raw;
        text += m_eol;
    }
    QSaveFile file(QString::fromStdString(m_fileName));
    // A failed open, a short write or a failed commit all land in the error branch with Qt's error
    // text.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit()) {
        const std::string reason = file.errorString().toStdString();
        if (!OnWriteError)
            throw EIniFileError("cannot write " + m_fileName + ": " + reason);
        OnWriteError(m_fileName, reason);
    }
}
