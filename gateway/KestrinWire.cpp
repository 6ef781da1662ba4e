/*
 * Converts between the gateway's form encoding and strings. Requests are built with AppendField,
 * whose values pass through EncodeValue, or with EscapeSeparators for values placed in an address.
 * An answer passes through DecodeAnswer and then SplitDelimited on "&" to give the name=value
 * items that TKestrinAnswer and the line helpers search. The search uses SameTextBytes and returns
 * the first item whose name matches.
 */
#include "gateway/KestrinWire.h"

#include "platform/Cp950.h"
#include "platform/TextCompare.h"

#include <algorithm>
#include <cstring>

namespace kestrin {

namespace {

// Bytes from 0x21 to 0x80 outside the listed set pass raw; blanks, control bytes and bytes above
// 0x80 are escaped.
bool NeedsEscape(unsigned char b)
{
    // 0x80 itself passes: the gateway has always been sent it raw.
    if (b < 0x21 || b > 0x80)
        return true;
    return std::strchr(" #%*<>[]&=+", b) != nullptr;
}

// Removes every occurrence of what, scanning left to right. An empty what is never passed here.
void ReplaceAll(std::string &text, std::string_view what)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(what, pos)) != std::string::npos; pos = hit + what.size())
        out.append(text, pos, hit - pos);
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsBlank(unsigned char b) { return b >= 0x01 && b <= 0x20; }

// The first "name=value" item of that name, case ignored.
const std::string *FindLine(const std::vector<std::string> &lines, std::string_view name)
{
    for (const std::string &item : lines) {
        const auto eq = item.find('=');
        if (eq != std::string::npos && SameTextBytes(std::string_view(item).substr(0, eq), name))
            return &item;
    }
    return nullptr;
}

} // namespace

std::string EncodeValue(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Each escaped byte takes three characters, hence the reserve of three times the input size.
    for (unsigned char b : value) {
        if (NeedsEscape(b)) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        } else {
            out += char(b);
        }
    }
    // Quote, backslash and slash passed raw and tab became "%09", so these four removals drop them
    // from the value. Example: "a/b\tc" becomes "abc".
    ReplaceAll(out, "\"");
    ReplaceAll(out, "\\");
    ReplaceAll(out, "/");
    ReplaceAll(out, "%09");
    return out;
}

std::string EscapeSeparators(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char b : value) {
        // A blank or control byte would end the request line, "#" the query.
        if (b <= 0x20 || b == 0x7F || std::strchr("&=+#", b)) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        } else {
            out += char(b);
        }
    }
    return out;
}

void AppendField(std::string &body, std::string_view name, std::string_view value)
{
    // Example: an empty body gets "cmd=x", and a further field makes "cmd=x&id=7".
    if (!body.empty())
        body += '&';
    body.append(name);
    body += '=';
    body += EncodeValue(value);
}

std::string DecodeAnswer(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            out += raw[i];
            continue;
        }
        // Consumes up to two characters after "%". A "%" with fewer than two left is dropped, and
        // so is a pair that is not hex or is "%00". Example: "a%41%zz%00b" decodes to "aAb".
        const std::string_view pair = raw.substr(i + 1, 2);
        i += pair.size();
        if (pair.size() < 2)
            continue;
        const int hi = HexDigit(pair[0]);
        const int lo = HexDigit(pair[1]);
        if (hi >= 0 && lo >= 0 && (hi | lo) != 0)
            out += char(hi * 16 + lo);
    }
    // The check runs before the CP950 round trip, so non-UTF-8 bytes empty the whole answer.
    if (!IsValidUtf8(out))
        return {};
    // Answers live on as CP950 text: a character CP950 lacks becomes "?".
    const bool ascii = std::all_of(out.begin(), out.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // A pure ASCII answer skips the round trip, since it would come back unchanged.
    if (!ascii)
        out = Cp950ToUtf8(Utf8ToCp950(out));
    return out;
}

// Example with ',': ` a , "b""c" ,` gives {"a", `b"c`, ""}, and ",," gives three empty items.
// Empty text gives no items.
std::vector<std::string> SplitDelimited(std::string_view text, char delimiter)
{
    // A NUL ends the text, as it always has for the gateway's answers.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> items;
    const std::size_t n = text.size();
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < n && IsBlank(static_cast<unsigned char>(text[p])))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            // An unquoted item also stops at a blank or control byte, so "a b" splits into two
            // items.
            while (p < n && static_cast<unsigned char>(text[p]) > 0x20 && text[p] != delimiter)
                ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            // A delimiter at the very end adds one empty item. A delimiter followed by blanks only
            // adds none.
            if (p + 1 == n)
                items.emplace_back();
            ++p;
            skipBlanks();
        }
    }
    return items;
}

std::string Trim(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    // Treats every byte up to 0x20 as blank, so NUL and other control bytes are trimmed too.
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20)
        --e;
    return std::string(text.substr(b, e - b));
}

std::string OneLine(std::string_view text)
{
    std::string result;
    std::size_t pos = 0;
    // Only the CR LF pair is replaced; a lone CR or LF stays in the result.
    for (std::size_t hit; (hit = text.find("\r\n", pos)) != std::string_view::npos; pos = hit + 2) {
        result.append(text.substr(pos, hit - pos));
        result += ',';
    }
    result.append(text.substr(pos));
    return result;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t p = 0;
    const std::size_t n = text.size();
    // Stops at the first NUL. An empty line between two breaks stays: "a\n\nb" gives {"a", "",
    // "b"}.
    while (p < n && text[p] != '\0') {
        const std::size_t start = p;
        while (p < n && text[p] != '\0' && text[p] != '\r' && text[p] != '\n')
            ++p;
        lines.emplace_back(text.substr(start, p - start));
        if (p < n && text[p] == '\r')
            ++p;
        if (p < n && text[p] == '\n')
            ++p;
    }
    return lines;
}

std::string ValueOfLine(const std::vector<std::string> &lines, std::string_view name)
{
    const std::string *item = FindLine(lines, name);
    // A missing name and an empty value both give an empty string. The value is everything after
    // the first "=", so it may itself hold "=".
    return item ? item->substr(item->find('=') + 1) : std::string();
}

std::string TrimmedValueOfLine(const std::vector<std::string> &lines, std::string_view name)
{
    return Trim(ValueOfLine(lines, name));
}

const std::string *TKestrinAnswer::Find(std::string_view name) const { return FindLine(m_items, name); }

bool TKestrinAnswer::Has(std::string_view name) const { return Find(name) != nullptr; }

std::string TKestrinAnswer::Value(std::string_view name) const { return ValueOfLine(m_items, name); }

} // namespace kestrin
