/*
 * Turns a waybill's codes into the words printed on its label: captions from ini sections,
 * vertical-text variants, collect and pay-on-delivery captions, the piece caption and several Y
 * flags. Keys are resolved once into a static table because this runs for every exported row. Text
 * comparisons take a fast path for equal or ASCII values before Unicode case folding.
 * SetWaybillPrintVars calls the helpers in a set order, since later steps overwrite keys set
 * earlier.
 */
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
    // Built once on first call; times before it read the old time-slot table.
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
    // Example: the byte order mark alone gives 0 units.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: "é" (C3 A9) counts 1 unit, and a four-byte character (F0 ...) counts 2.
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
    // The length test runs only when value is valid UTF-8; otherwise the QString comparison alone
    // decides.
    if (IsValidUtf8(value) && Utf16Length(value) != Utf16Length(wanted))
        return false;
    return QString::fromUtf8(value.data(), qsizetype(value.size()))
               .compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0;
}

using TKey = TNameValueList::TKey;

// The keys read and set here, worked out once: this runs for every row of an export.
struct TPrintKeys {
    // Each key is resolved against the waybill key set.
    static TKey Of(std::string_view name) { return TKey(name, TWaybill::KeySet()); }
    TKey isAsap = Of("is_asap"), asapInVert = Of("asap_in_vert");
    TKey deliveryTimezone = Of("delivery_timezone"), deliveryTimezoneCap = Of("delivery_timezone_cap");
    TKey packageSize = Of("package_size"), packageSizeCap = Of("package_size_cap");
    TKey distance = Of("distance"), distanceCap = Of("distance_cap");
    TKey fragileness = Of("fragileness"), fragilenessCap = Of("fragileness_cap");
    TKey fragilenessInVert = Of("fragileness_in_vert");
    TKey precision = Of("precision"), precisionCap = Of("precision_cap");
    TKey precisionInVert = Of("precision_in_vert");
    TKey temperature = Of("temperature"), temperatureCap = Of("temperature_cap");
    TKey temperatureInVert = Of("temperature_in_vert");
    TKey isTempCold = Of("is_tempcold"), isTempFreezer = Of("is_tempfreezer");
    TKey zip = Of("receiver_tovrel5"), isSpecialPostCode = Of("is_special_post_code");
    TKey senderName = Of("sender_name"), senderAddress = Of("sender_address");
    TKey senderMobile = Of("sender_mobile"), senderPhone = Of("sender_phone");
    TKey price = Of("product_price"), priceInVert = Of("price_in_vert");
    TKey priceCap = Of("product_price_cap"), priceCapNoBreak = Of("product_price_cap_nobreak");
    TKey isDelivePay = Of("is_delivepay"), isCollect = Of("is_collect");
    TKey insurance = Of("insurance"), isInsurance = Of("is_insurance");
    TKey pieceCount = Of("piece_count"), pieceIndex = Of("piece_index"), pieceCap = Of("piece_cap");
    TKey isVisa = Of("is_visa"), isPay = Of("is_pay");
};

const TPrintKeys &Keys()
{
    // Built once, on first use.
    static const TPrintKeys keys;
    return keys;
}

std::string TimezoneCaption(const TWaybill &waybill, const TPrintVarSections &sections,
                            const QDateTime &now, bool isAsap)
{
    const std::string &code = waybill.Value(Keys().deliveryTimezone);
    if (isAsap)
        return sections.AsapDeliveryTimezone->NameOfValue(code);
    // Fast slots always use the fast table; otherwise the cut-over decides between the old and the
    // current table.
    if (now < TimezoneCutOver())
        return sections.OldDeliveryTimezone->NameOfValue(code);
    std::string caption = sections.DeliveryTimezone->NameOfValue(code);
    // An empty caption from the current table falls back to the caption of code "2".
    return caption.empty() ? sections.DeliveryTimezone->NameOfValue("2") : caption;
}

// The record fields read more than once per row, looked up once.
struct TPrintFields {
    std::string temperature;
    std::string precision;
    std::string fragileness;
};

// Also stores the temperature, precision and fragileness codes in fields for later checks in
// SetWaybillPrintVars.
void SetCaptions(TWaybill &waybill, const TPrintVarSections &sections, TPrintFields &fields)
{
    const TPrintKeys &keys = Keys();
    waybill.Set(keys.packageSizeCap, sections.PackageSize->NameOfValue(waybill.Value(keys.packageSize)));
    waybill.Set(keys.distanceCap, sections.Distance->NameOfValue(waybill.Value(keys.distance)));
    fields.fragileness = waybill.Value(keys.fragileness);
    waybill.Set(keys.fragilenessCap, sections.Fragileness->NameOfValue(fields.fragileness));
    fields.precision = waybill.Value(keys.precision);
    waybill.Set(keys.precisionCap, sections.Precision->NameOfValue(fields.precision));
    fields.temperature = waybill.Value(keys.temperature);
    const std::string temperatureCap = sections.Temperature->NameOfValue(fields.temperature);
    waybill.Set(keys.temperatureCap, temperatureCap);
    waybill.Set(keys.temperatureInVert, WrapDbcsText(temperatureCap, 1));
}

void BlankSampleSender(TWaybill &waybill)
{
    const TPrintKeys &keys = Keys();
    const std::pair<const TKey &, const char *> fields[] = {
        {keys.senderName, TSampleSender::Name},
        {keys.senderAddress, TSampleSender::Address},
        {keys.senderMobile, TSampleSender::Mobile},
        {keys.senderPhone, TSampleSender::Phone}};
    for (const auto &[key, sample] : fields)
        if (Is(waybill.Value(key), sample))
            waybill.Set(key, "");
}

void SetAmounts(TWaybill &waybill, const std::string &price)
{
    const TPrintKeys &keys = Keys();
    // Pay on delivery wins: it sets "到付" captions and insurance "N", then returns before the
    // collect flag. Setting "Y" again turns a lower-case "y" into "Y".
    if (Is(waybill.Value(keys.isDelivePay), "Y")) {
        waybill.Set(keys.priceInVert, "到\n付");
        waybill.Set(keys.priceCap, "到付");
        waybill.Set(keys.priceCapNoBreak, "到付");
        waybill.Set(keys.isDelivePay, "Y");
        waybill.Set(keys.isInsurance, "N");
        return;
    }
    // A price above 0 sets the collect flag; otherwise is_collect is left as it was.
    if (StringToInt(price) > 0) {
        waybill.Set(keys.priceInVert, "H\na\nl\nv\ne\nx");
        waybill.Set(keys.isCollect, "Y");
    } else {
        waybill.Set(keys.priceInVert, "");
    }
    const std::string caption = CollectAmountCaption(price);
    waybill.Set(keys.priceCap, caption);
    waybill.Set(keys.priceCapNoBreak, caption);
}

} // namespace

std::string CollectAmountCaption(const std::string &amount)
{
    // Only the exact text "0" gets the no-collect caption; any other text, even "00", goes through
    // the number formatting.
    if (amount == "0")
        return "不收款";
    return FormatNumber(StringToInt(amount)) + "元";
}

void SetWaybillPrintVars(TWaybill &waybill, const TPrintVarSections &sections,
                         const QDateTime &now)
{
    const TPrintKeys &keys = Keys();
    // Only "1" counts as fast.
    const bool isAsap = waybill.Value(keys.isAsap) == "1";
    waybill.Set(keys.deliveryTimezoneCap, TimezoneCaption(waybill, sections, now, isAsap));
    TPrintFields fields;
    SetCaptions(waybill, sections, fields);

    if (fields.temperature == "0002")
        waybill.Set(keys.isTempCold, "Y");
    if (fields.temperature == "0003")
        waybill.Set(keys.isTempFreezer, "Y");

    const std::string zip = waybill.Value(keys.zip);
    // "-1" stands for a zip the section lacks, so any listed zip is marked special.
    if (sections.SpecialZip->ReadStringDef(zip, "-1") != "-1")
        waybill.Set(keys.isSpecialPostCode, "Y");

    BlankSampleSender(waybill);
    const std::string price = waybill.Value(keys.price);
    SetAmounts(waybill, price);

    waybill.Set(keys.precisionInVert, Is(fields.precision, "Y") ? "精\n密" : "");
    waybill.Set(keys.fragilenessInVert, Is(fields.fragileness, "Y") ? "易\n碎" : "");

    const std::string &pieceCount = waybill.Value(keys.pieceCount);
    // Example: piece_index 2 and piece_count 3 give "2/3"; a count of "0" gives no caption.
    waybill.Set(keys.pieceCap, pieceCount == "0" ? std::string()
                                                 : waybill.Value(keys.pieceIndex) + "/" + pieceCount);

    // Cleared only after the special-zip lookup has used it.
    if (zip == "00000")
        waybill.Set(keys.zip, "");

    const bool hasAmount = StringToInt(price) > 0;
    // The flag is replaced by its caption, so a second run on the same waybill finds no "1" and
    // blanks it.
    waybill.Set(keys.isVisa, waybill.Value(keys.isVisa) == "1" && hasAmount ? "貨到刷卡" : "");
    waybill.Set(keys.isPay, waybill.Value(keys.isPay) == "1" && hasAmount ? "手機支付" : "");

    // A fast waybill prints the fast mark instead of the temperature's vertical text; otherwise
    // is_asap is cleared.
    if (isAsap) {
        waybill.Set(keys.asapInVert, "快\n速");
        waybill.Set(keys.temperatureInVert, "");
    } else {
        waybill.Set(keys.isAsap, "");
    }

    // Checked last, so insurance set to "N" for pay on delivery becomes "Y" when an insurance
    // amount is above 0.
    if (StringToInt(waybill.Value(keys.insurance)) > 0 && Is(waybill.Value(keys.isInsurance), "N"))
        waybill.Set(keys.isInsurance, "Y");
}
