/*
 * Keeps an import format as ordered lines, each with a key, a caption and an owned filter holding
 * the expression and conversion code. The constructor seeds the lines from the waybill field
 * catalogue, LoadFromIni overlays the stored sections, and SaveToIni writes them back. The check
 * methods scan the lines for the conditions the format editor tests before saving.
 */
#include "WaybillEx.h"

#include "foundation/IniFile.h"
#include "platform/TextCompare.h"
#include "store/WaybillFields.h"

TWaybillEx::TWaybillEx()
{
    // Each line gets its own filter, starting with the filter's default code and an empty
    // expression.
    m_lines.reserve(waybillfields::ImportCount);
    for (const auto &[key, caption] : waybillfields::ImportFields())
        m_lines.push_back({std::string(key), std::string(caption), std::make_unique<TWaybillFilter>()});
}

TWaybillEx::~TWaybillEx() = default;

std::int32_t TWaybillEx::IndexOfName(std::string_view key) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (SameTextBytes(m_lines[i].key, key))
            return std::int32_t(i);
    return -1;
}

bool TWaybillEx::GetBool(std::string_view key) const
{
    const std::int32_t i = IndexOfName(key);
    return i >= 0 && m_lines[std::size_t(i)].caption.empty();
}

std::string TWaybillEx::GetValue(std::string_view key) const
{
    const std::int32_t i = IndexOfName(key);
    return i < 0 ? std::string() : m_lines[std::size_t(i)].caption;
}

bool TWaybillEx::SetField(std::string_view key, std::string_view caption, std::string_view express,
                          std::string_view code)
{
    // Because an empty caption is refused, a section with an empty "value" in LoadFromIni leaves
    // that line's caption, expression and code unchanged.
    if (caption.empty())
        return false;
    std::int32_t i = IndexOfName(key);
    const bool known = i >= 0;
    if (!known) {
        m_lines.push_back({std::string(key), {}, std::make_unique<TWaybillFilter>()});
        i = Count() - 1;
    }
    Line &line = m_lines[std::size_t(i)];
    line.caption = caption;
    line.filter->express = express;
    line.filter->code = code;
    return known;
}

void TWaybillEx::SetFilter(std::int32_t index, std::string_view express, std::string_view code)
{
    if (index < 0 || index >= Count())
        return;
    m_lines[std::size_t(index)].filter->express = express;
    m_lines[std::size_t(index)].filter->code = code;
}

namespace {
// The getters return references, so an out-of-range index needs an empty string that outlives the
// call.
const std::string kNone;
} // namespace

const std::string &TWaybillEx::GetExpress(std::int32_t index) const
{
    return index < 0 || index >= Count() ? kNone : m_lines[std::size_t(index)].filter->express;
}

const std::string &TWaybillEx::GetCode(std::int32_t index) const
{
    return index < 0 || index >= Count() ? kNone : m_lines[std::size_t(index)].filter->code;
}

void TWaybillEx::LoadFromIni(const TIniFile &ini)
{
    // SetField may append; walk the lines as they were.
    const std::int32_t count = Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = m_lines[std::size_t(i)].key;
        SetField(key, ini.ReadString(key, "value"), ini.ReadString(key, "express"),
                 ini.ReadString(key, "code"));
    }
}

void TWaybillEx::SaveToIni(TIniFile &ini) const
{
    for (const Line &line : m_lines) {
        ini.WriteString(line.key, "value", line.caption);
        ini.WriteString(line.key, "express", line.filter->express);
        ini.WriteString(line.key, "code", line.filter->code);
    }
    ini.UpdateFile();
}

bool TWaybillEx::CheckReceiverFields() const
{
    return !IsFieldUnmapped("receiver_name") && !IsFieldUnmapped("receiver_address");
}

bool TWaybillEx::CheckTrackingQuantity() const
{
    // True when either the tracking number or the quantity has no expression.
    return IsFieldUnmapped("tracking_number") || IsFieldUnmapped("quantity");
}

// Returns false at the first blank-coded line that also has an expression, reporting that line's
// caption and expression through the arguments. Returns true when no such line exists.
bool TWaybillEx::FindBlankWithText(std::string &caption, std::string &express) const
{
    for (const Line &line : m_lines) {
        if (SameTextBytes(line.filter->code, BlankName) && !line.filter->express.empty()) {
            caption = line.caption;
            express = line.filter->express;
            return false;
        }
    }
    return true;
}

// Returns false, with the caption, at the first blank-coded line other than the send and delivery
// dates.
bool TWaybillEx::CheckBlankDates(std::string &caption) const
{
    for (const Line &line : m_lines) {
        if (SameTextBytes(line.filter->code, BlankName) && !SameTextBytes(line.key, "send_date") &&
            !SameTextBytes(line.key, "delivery_date")) {
            caption = line.caption;
            return false;
        }
    }
    return true;
}

bool TWaybillEx::IsFieldUnmapped(std::string_view key) const
{
    const std::int32_t i = IndexOfName(key);
    return i < 0 || m_lines[std::size_t(i)].filter->express.empty();
}
