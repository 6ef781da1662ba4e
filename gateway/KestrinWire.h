// The gateway's form encoding: request values written, answers read into name=value items.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The gateway's form encoding: how a request value is written and how an
// answer is read back into name=value items.

namespace kestrin {

// One request value, encoded for the body. "&", "=" and "+" are escaped too,
// so a value can never add or replace a field.
std::string EncodeValue(std::string_view value);
// Appends "name=value" to the body, with "&" before it when the body is not empty.
void AppendField(std::string &body, std::string_view name, std::string_view value);

// A value put into an address as it is, but with "&", "=", "+", "#", blanks
// and control bytes escaped, so it stays one field of one request.
std::string EscapeSeparators(std::string_view value);

// Percent-decodes an answer ("+" stays); empty when the result is not UTF-8.
// Characters that CP950 lacks become "?".
std::string DecodeAnswer(std::string_view raw);
// Splits delimited text as the gateway's answers and comma lists are split:
// blanks and control bytes separate too, double quotes group.
std::vector<std::string> SplitDelimited(std::string_view text, char delimiter);

// Blanks and control characters removed at both ends.
std::string Trim(std::string_view text);
// Every CR LF replaced by ",".
std::string OneLine(std::string_view text);
// Lines of a text broken at CR LF, CR or LF; a final line break adds no line.
std::vector<std::string> SplitLines(std::string_view text);
// The value of the first "name=value" line of that name (case ignored).
std::string ValueOfLine(const std::vector<std::string> &lines, std::string_view name);
// The same with blanks and control characters removed at both ends.
std::string TrimmedValueOfLine(const std::vector<std::string> &lines, std::string_view name);

// The name=value items of one answer. A name is matched without regard to
// case; the first match wins.
class TKestrinAnswer {
public:
    TKestrinAnswer() = default;
    explicit TKestrinAnswer(std::vector<std::string> items) : m_items(std::move(items)) {}

    bool Has(std::string_view name) const;
    std::string Value(std::string_view name) const;
    std::size_t Count() const { return m_items.size(); }
    const std::vector<std::string> &Items() const { return m_items; }

private:
    const std::string *Find(std::string_view name) const;
    std::vector<std::string> m_items;
};

} // namespace kestrin
