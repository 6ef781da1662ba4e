#include "NameValueList.h"

#include "foundation/TextCompare.h"

#include <algorithm>

std::string TNameValueList::Strings(int index) const
{
    const Line &line = m_lines[index];
    return line.hasSeparator ? line.name + "=" + line.value : line.name;
}

int TNameValueList::IndexOfName(std::string_view name) const
{
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (!line.hasSeparator)
            continue;
        // An ASCII name only folds equal to a name of its own length.
        if (ascii) {
            if (line.name.size() == name.size() && SameTextBytes(line.name, name))
                return int(i);
        } else if (SameTextList(line.name, name)) {
            return int(i);
        }
    }
    return -1;
}

void TNameValueList::Add(std::string_view text)
{
    const auto eq = text.find('=');
    if (eq == std::string_view::npos)
        m_lines.push_back({std::string(text), {}, false});
    else
        m_lines.push_back({std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)), true});
}

void TNameValueList::Delete(int index) { m_lines.erase(m_lines.begin() + index); }

void TNameValueList::AddKeys(const std::string_view *keys, std::size_t count)
{
    m_lines.reserve(m_lines.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        m_lines.push_back({std::string(keys[i]), {}, true});
}

std::string TNameValueList::Text() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

std::string TNameValueList::CommaText() const
{
    if (m_lines.size() == 1 && Strings(0).empty())
        return "\"\"";
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        const std::string item = Strings(i);
        bool quote = false;
        for (unsigned char c : item)
            if (c <= ' ' || c == '"' || c == ',')
                quote = true;
        if (i)
            text += ',';
        if (!quote) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            text += c;
            if (c == '"')
                text += '"';
        }
        text += '"';
    }
    return text;
}

std::string TNameValueList::Get(std::string_view key) const
{
    const int index = IndexOfName(key);
    return index < 0 ? std::string() : m_lines[index].value;
}

bool TNameValueList::IsEmpty(std::string_view key) const
{
    const int index = IndexOfName(key);
    return index < 0 || m_lines[index].value.empty();
}

bool TNameValueList::Set(std::string_view key, std::string_view value)
{
    const int index = IndexOfName(key);
    const bool present = index >= 0;
    if (value.empty()) {
        if (present)
            Delete(index);
        return present;
    }
    Line line{std::string(key), std::string(value), true};
    if (present)
        m_lines[index] = std::move(line);
    else
        m_lines.push_back(std::move(line));
    return present;
}

void TNameValueList::ClearValue(std::string_view key)
{
    const int index = IndexOfName(key);
    if (index >= 0)
        m_lines[index].value.clear();
}

void TNameValueList::ClearAll()
{
    for (Line &line : m_lines) {
        line.value.clear();
        line.hasSeparator = true;
    }
}
