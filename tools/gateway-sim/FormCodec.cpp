/*
 * Turns form-encoded request text into an ordered list of name/value fields, and builds answer
 * text as "&"-joined name=value items. Form::Decode splits the body on "&" and on the first "=",
 * then passes each half through FormDecode. Duplicate names are all kept, and lookups return the
 * first one. Answer::add percent-encodes a value's high bytes, "%" and DEL, then wraps the whole
 * item in double quotes when the raw value needs it.
 */
#include "FormCodec.h"

namespace gatewaysim {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool NeedsQuotes(std::string_view value)
{
    for (unsigned char c : value)
        if (c <= 0x20 || c == '&' || c == '"') return true;
    return false;
}

std::string PercentEncode(std::string_view value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        // "&", blanks and quotes are protected by quoting, not here: the
        // client decodes before it splits.
        if (c >= 0x80 || c == '%' || c == 0x7F) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Quoted(std::string_view item)
{
    std::string out = "\"";
    for (char c : item) {
        // An inner quote is doubled, so the item a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

std::string FormDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A "%" is decoded only when two hex digits follow it: "%41" gives "A", while "%zz" or a "%4"
    // at the end is copied as is.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0
                   && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

Form Form::Decode(std::string_view body)
{
    Form form;
    size_t start = 0;
    // The <= bound visits the segment after the last "&" once; empty segments, as in "a=1&&b=2",
    // add nothing.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            // Only the first "=" splits, so "a=b=c" gives the value "b=c"; a pair without "=" gets
            // an empty value.
            if (eq == std::string_view::npos)
                form.add(FormDecode(pair), std::string());
            else
                form.add(FormDecode(pair.substr(0, eq)), FormDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return form;
}

void Form::add(std::string name, std::string value)
{
    fields_.emplace_back(std::move(name), std::move(value));
}

bool Form::has(std::string_view name) const
{
    for (const auto &f : fields_)
        if (f.first == name) return true;
    return false;
}

std::string Form::value(std::string_view name) const
{
    for (const auto &f : fields_)
        if (f.first == name) return f.second;
    return {};
}

Answer Answer::Ok()
{
    Answer a;
    a.add("status", "OK");
    return a;
}

Answer Answer::Refused(const std::string &message)
{
    Answer a;
    a.add("status", "ERROR");
    if (!message.empty()) a.add("message", message);
    return a;
}

Answer &Answer::add(const std::string &name, const std::string &value)
{
    if (!text_.empty()) text_ += '&';
    const std::string item = name + "=" + PercentEncode(value);
    text_ += NeedsQuotes(value) ? Quoted(item) : item;
    return *this;
}

}  // namespace gatewaysim
