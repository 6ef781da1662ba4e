#include "WaybillEx.h"

#include "foundation/IniFile.h"
#include "platform/TextCompare.h"

namespace {
struct CatalogueField {
    const char *key;
    const char *caption;
};

constexpr CatalogueField kCatalogue[] = {
    {"account_id", "契客代號"}, {"tracking_number", "託運單號"}, {"paper_type", ""},
    {"paper_id", ""}, {"waybill_type", ""}, {"order_no", "訂單編號"},
    {"receiver_name", "收件人姓名"}, {"receiver_address", "收件人地址"},
    {"receiver_tovrel5", "收件人五碼郵號"}, {"receiver_mobile", "收件人行動電話"},
    {"receiver_phone", "收件人電話"}, {"receiver_email", ""}, {"sender_name", "寄件人姓名"},
    {"sender_address", "寄件人地址"}, {"sender_tovrel5", ""}, {"sender_mobile", "寄件人行動電話"},
    {"sender_phone", "寄件人電話"}, {"sender_email", ""}, {"product_price", "代收貨款"},
    {"product_name", "品名"}, {"comment", "備註"}, {"member_no", "會員編號"},
    {"package_size", "尺寸"}, {"temperature", "溫層"}, {"distance", "距離"},
    {"fragileness", "易碎"}, {"precision", "精密儀器"}, {"sender_base", ""},
    {"send_date", "出貨日期"}, {"delivery_date", "預定配達日"}, {"delivery_timezone", "配達時段"},
    {"create_time", ""}, {"print_time", ""}, {"transfer_time", ""}, {"modify_time", ""},
    {"print_count", ""}, {"delivery_base", ""}, {"tovrel5_version", ""}, {"notify_sms", ""},
    {"notify_email", ""}, {"shipment_id", ""}, {"package_id", ""}, {"cancelled", ""},
    {"quantity", "複數件"}, {"piece_index", ""}, {"last_error", ""}, {"ignore_parse", ""},
    {"pc_name", ""}, {"delivery_timezone_cap", ""}, {"package_size_cap", ""},
    {"product_price_cap", ""}, {"temperature_cap", ""}, {"is_tempcold", ""},
    {"is_tempfreezer", ""}, {"is_special_post_code", ""}, {"is_collect", ""},
    {"distance_cap", ""}, {"fragileness_cap", ""}, {"precision_cap", ""}, {"send_date_cap", ""},
    {"delivery_date_cap", ""}, {"delivery_date_mm", ""}, {"delivery_date_dd", ""},
    {"piece_cap", ""}, {"temp_in_vert", ""}, {"price_in_vert", ""}, {"taxin", ""},
    {"taxout", ""}, {"tracking_type", "單號種類"}, {"insurance", "報值金額"},
    {"visa_print", "貨到刷卡"}, {"pay_print", "OmbrioPay"}, {"asap_print", "快速到貨"},
    {"breakable_flag", "易碎Vesk"}, {"percision_flag", "精密Vesk"}, {"is_delivepay", "到付"},
    {"is_insurance", "報值"}, {"product_desc", "品名描述"},
};
static_assert(std::size(kCatalogue) == 78);
} // namespace

TWaybillEx::TWaybillEx()
{
    m_lines.reserve(std::size(kCatalogue));
    for (const auto &field : kCatalogue)
        m_lines.push_back({field.key, field.caption, std::make_unique<TWaybillFilter>()});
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
    return IsFieldUnmapped("tracking_number") || IsFieldUnmapped("quantity");
}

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
