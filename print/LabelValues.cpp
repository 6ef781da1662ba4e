/*
 * Computes the text that each label report variable gets for one waybill. Fixed names map to
 * barcode texts, version texts or formatted forms of waybill fields. Any other name takes the
 * waybill field of the same name. The formatting helpers cut fields into groups with Piece, which
 * counts bytes from 1 and stops where the text ends.
 */
#include "LabelValues.h"
#include "foundation/utils.h"
#include "store/Waybill.h"
#include <QString>
#include <cstdio>
#include <stdexcept>

namespace {

// Characters from..to (1-based, bytes), cut where the text ends.
std::string Piece(std::string_view text, std::size_t from, std::size_t to)
{
    // A start past the end gives empty text, and substr clamps the end, so Piece("abc", 2, 5)
    // gives "bc". The start must be 1 or more.
    if (from > text.size())
        return {};
    return std::string(text.substr(from - 1, to - from + 1));
}

bool SameName(std::string_view a, std::string_view b)
{
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

bool HasKey(const TWaybill &waybill, std::string_view key)
{
    return waybill.IndexOfName(key) >= 0;
}

bool ReadsAsInt32(const std::string &text)
{
    bool ok = false;
    // Only whether the whole text parses as a 32-bit int matters. So "0912345678" passes, but
    // "9912345678" does not fit and is left unformatted.
    QString::fromStdString(text).toInt(&ok);
    return ok;
}

} // namespace

std::string BarcodeText(const std::string &text)
{
    return text.empty() ? std::string(8, ' ') : text;
}

std::string Tovrel5InfoText(std::string_view tovrel5Version)
{
    const std::string_view v = tovrel5Version.substr(0, 6);
    // The first six characters are read as a two-digit year, month and day, so "231127" gives year
    // 2023, month "11" and day "27".
    const std::string year = "20" + Piece(v, 1, 2);
    std::string month = Piece(v, 3, 4);
    const std::string day = Piece(v, 5, 6);
    // The day is compared as text. From day "25" on, the month moves to the next one, so month
    // "11" gives "12", while month "12" wraps to "01" and the year stays.
    if (!(day < "25")) {
        if (month == "12") {
            month = "01";
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d", StringToInt(month) + 1);
            month = buffer;
        }
    }
    std::string last;
    try {
        // When this throws, last stays empty and the text ends with the month and a slash.
        last = DaysInMonthText(month, year);
    } catch (const std::invalid_argument &) {
        // A version text that names no year: the label still prints.
    }
    // Each character sits on its own line. The range runs from the first to the last day of the
    // month.
    return "此\n郵\n碼\n版\n本\n適\n用\n於\n" + month + "/01\n" + "至\n" + month + "/" + last;
}

std::string Tovrel5SpecText(const TWaybill &waybill)
{
    const std::string r = waybill.Get("receiver_tovrel5");
    const std::string b = waybill.Get("delivery_base");
    if (r.empty())
        return {};
    // An x routing code prints as a bare X, without the delivery base.
    if (r == "x" || r == "X")
        return "X";
    // Other lengths give empty text. For example, base "12" with code "123456" gives
    // "12-123-45-6".
    switch (r.size()) {
    case 3: return b + "-" + r;
    case 5: return b + "-" + Piece(r, 1, 3) + "-" + Piece(r, 4, 5);
    case 6: return b + "-" + Piece(r, 1, 3) + "-" + Piece(r, 4, 5) + "-" + Piece(r, 6, 6);
    default: return {};
    }
}

std::string TrackingNumberSpecText(std::string_view number)
{
    if (number.empty())
        return {};
    // A short number gives short or empty groups, so "12345" gives "12-345-".
    return Piece(number, 1, 2) + "-" + Piece(number, 3, 6) + "-" + Piece(number, 7, 10);
}

std::string MobileSpecText(const std::string &mobile)
{
    if (mobile.size() != 10 || !ReadsAsInt32(mobile))
        return mobile;
    // For example, "0912345678" gives "0912-345-678".
    return Piece(mobile, 1, 4) + "-" + Piece(mobile, 5, 7) + "-" + Piece(mobile, 8, 10);
}

void GetLabelValue(const TWaybill &waybill, const std::string &name,
                   std::optional<std::string> &value, const std::string &programVersion)
{
    // Names are compared without case. The fixed names are checked before the waybill's own keys,
    // so a waybill field named tovrel5_info cannot replace the computed text. The names from
    // <ReceiverTovrel5_barcode> on are reached only when the waybill has no key of that name.
    if (SameName(name, "<tracking_number_barcode>")) {
        if (HasKey(waybill, "tracking_number"))
            value = BarcodeText(waybill.Get("tracking_number"));
    } else if (SameName(name, "<account_id_barcode>")) {
        if (HasKey(waybill, "account_id"))
            value = BarcodeText(waybill.Get("account_id"));
    } else if (SameName(name, "<order_no_barcode>")) {
        if (HasKey(waybill, "order_no"))
            value = waybill.Get("order_no");
    } else if (SameName(name, "pellix_version")) {
        value = "P" + programVersion;
    } else if (SameName(name, "tovrel5_version")) {
        // Only the first eight characters print.
        value = waybill.Get("tovrel5_version").substr(0, 8);
    } else if (SameName(name, "tovrel5_info")) {
        value = Tovrel5InfoText(waybill.Get("tovrel5_version"));
    } else if (SameName(name, "left_senderAddr")) {
        value = waybill.Get("sender_address");
    } else if (SameName(name, "left_receiverAddr")) {
        value = waybill.Get("receiver_address");
    } else if (HasKey(waybill, name)) {
        value = waybill.Get(name);
    } else if (SameName(name, "<ReceiverTovrel5_barcode>")) {
        // For example, base "12" with routing code "345" gives "+12345".
        value = waybill.IsEmpty("receiver_tovrel5")
                    ? std::string()
                    : "+" + waybill.Get("delivery_base") + waybill.Get("receiver_tovrel5");
    } else if (SameName(name, "receiver_tovrel5_spec")) {
        value = Tovrel5SpecText(waybill);
    } else if (SameName(name, "tracking_number_spec")) {
        value = TrackingNumberSpecText(waybill.Get("tracking_number"));
    } else if (SameName(name, "sender_mobile_spec")) {
        value = MobileSpecText(waybill.Get("sender_mobile"));
    } else if (SameName(name, "receiver_mobile_spec")) {
        value = MobileSpecText(waybill.Get("receiver_mobile"));
    } else {
        // Unknown names get empty text rather than an unset value.
        value = std::string();
    }
}
