#include "WaybillPrintVars.h"
#include "foundation/Iniconfig.h"
#include "platform/Cp950.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "store/Waybill.h"
#include <QString>
#include <string_view>
#include <utility>

namespace {

const QDateTime &TimezoneCutOver()
{
    static const QDateTime value(QDate(2017, 8, 28), QTime(0, 0));
    return value;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// UTF-16 code units of valid UTF-8 text as QString takes it in: every byte
// but the trailing ones, one more for each character beyond the Basic
// Multilingual Plane, and none for a leading byte order mark (dropped).
std::size_t Utf16Length(std::string_view utf8)
{
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

// Equal without regard to case; equal bytes and ASCII texts need no Unicode
// folding, and this runs for every row of an export. Folding keeps the
// number of UTF-16 units, so texts of other lengths differ.
bool Is(std::string_view value, const char *text)
{
    const std::string_view wanted(text);
    if (value == wanted)
        return true;
    if (value.empty() || wanted.empty())
        return false;
    if (IsAscii(value) && IsAscii(wanted))
        return SameTextBytes(value, wanted);
    if (IsValidUtf8(value) && Utf16Length(value) != Utf16Length(wanted))
        return false;
    return QString::fromUtf8(value.data(), qsizetype(value.size()))
               .compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0;
}

std::string TimezoneCaption(const TWaybill &waybill, const TPrintVarSections &sections,
                            const QDateTime &now, bool isAsap)
{
    const std::string &code = waybill.Value("delivery_timezone");
    if (isAsap)
        return sections.AsapDeliveryTimezone->NameOfValue(code);
    if (now < TimezoneCutOver())
        return sections.OldDeliveryTimezone->NameOfValue(code);
    std::string caption = sections.DeliveryTimezone->NameOfValue(code);
    return caption.empty() ? sections.DeliveryTimezone->NameOfValue("2") : caption;
}

// The record fields read more than once per row, looked up once.
struct TPrintFields {
    std::string temperature;
    std::string precision;
    std::string fragileness;
};

void SetCaptions(TWaybill &waybill, const TPrintVarSections &sections, TPrintFields &fields)
{
    waybill.Set("package_size_cap", sections.PackageSize->NameOfValue(waybill.Value("package_size")));
    waybill.Set("distance_cap", sections.Distance->NameOfValue(waybill.Value("distance")));
    fields.fragileness = waybill.Value("fragileness");
    waybill.Set("fragileness_cap", sections.Fragileness->NameOfValue(fields.fragileness));
    fields.precision = waybill.Value("precision");
    waybill.Set("precision_cap", sections.Precision->NameOfValue(fields.precision));
    fields.temperature = waybill.Value("temperature");
    const std::string temperatureCap = sections.Temperature->NameOfValue(fields.temperature);
    waybill.Set("temperature_cap", temperatureCap);
    waybill.Set("temperature_in_vert", WrapDbcsText(temperatureCap, 1));
}

void BlankSampleSender(TWaybill &waybill)
{
    const std::pair<const char *, const char *> fields[] = {
        {"sender_name", TSampleSender::Name},
        {"sender_address", TSampleSender::Address},
        {"sender_mobile", TSampleSender::Mobile},
        {"sender_phone", TSampleSender::Phone}};
    for (const auto &[key, sample] : fields)
        if (Is(waybill.Value(key), sample))
            waybill.Set(key, "");
}

void SetAmounts(TWaybill &waybill, const std::string &price)
{
    if (Is(waybill.Value("is_delivepay"), "Y")) {
        waybill.Set("price_in_vert", "到\n付");
        waybill.Set("product_price_cap", "到付");
        waybill.Set("product_price_cap_nobreak", "到付");
        waybill.Set("is_delivepay", "Y");
        waybill.Set("is_insurance", "N");
        return;
    }
    if (StringToInt(price) > 0) {
        waybill.Set("price_in_vert", "H\na\nl\nv\ne\nx");
        waybill.Set("is_collect", "Y");
    } else {
        waybill.Set("price_in_vert", "");
    }
    const std::string caption = CollectAmountCaption(price);
    waybill.Set("product_price_cap", caption);
    waybill.Set("product_price_cap_nobreak", caption);
}

} // namespace

std::string CollectAmountCaption(const std::string &amount)
{
    if (amount == "0")
        return "不收款";
    return FormatNumber(StringToInt(amount)) + "元";
}

void SetWaybillPrintVars(TWaybill &waybill, const TPrintVarSections &sections,
                         const QDateTime &now)
{
    const bool isAsap = waybill.Value("is_asap") == "1";
    waybill.Set("delivery_timezone_cap", TimezoneCaption(waybill, sections, now, isAsap));
    TPrintFields fields;
    SetCaptions(waybill, sections, fields);

    if (fields.temperature == "0002")
        waybill.Set("is_tempcold", "Y");
    if (fields.temperature == "0003")
        waybill.Set("is_tempfreezer", "Y");

    const std::string zip = waybill.Get("receiver_tovrel5");
    if (sections.SpecialZip->ReadStringDef(zip, "-1") != "-1")
        waybill.Set("is_special_post_code", "Y");

    BlankSampleSender(waybill);
    const std::string price = waybill.Get("product_price");
    SetAmounts(waybill, price);

    waybill.Set("precision_in_vert", Is(fields.precision, "Y") ? "精\n密" : "");
    waybill.Set("fragileness_in_vert", Is(fields.fragileness, "Y") ? "易\n碎" : "");

    const std::string pieceCount = waybill.Get("piece_count");
    waybill.Set("piece_cap", pieceCount == "0" ? std::string()
                                               : waybill.Get("piece_index") + "/" + pieceCount);

    if (zip == "00000")
        waybill.Set("receiver_tovrel5", "");

    const bool hasAmount = StringToInt(price) > 0;
    waybill.Set("is_visa", waybill.Value("is_visa") == "1" && hasAmount ? "貨到刷卡" : "");
    waybill.Set("is_pay", waybill.Value("is_pay") == "1" && hasAmount ? "手機支付" : "");

    if (isAsap) {
        waybill.Set("asap_in_vert", "快\n速");
        waybill.Set("temperature_in_vert", "");
    } else {
        waybill.Set("is_asap", "");
    }

    if (StringToInt(waybill.Value("insurance")) > 0 && Is(waybill.Value("is_insurance"), "N"))
        waybill.Set("is_insurance", "Y");
}
