#include "Waybill.h"

#include "foundation/Datetimeex.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, TWaybill::KeyCount> kKeys = {
    "account_id", "tracking_number", "paper_type", "paper_id", "waybill_type", "order_no",
    "receiver_name", "receiver_address", "receiver_tovrel5", "receiver_mobile", "receiver_phone",
    "receiver_email", "sender_name", "sender_address", "sender_tovrel5", "sender_mobile",
    "sender_phone", "sender_email", "product_price", "product_name", "comment", "package_size",
    "temperature", "distance", "fragileness", "precision", "sender_base", "send_date",
    "delivery_date", "delivery_timezone", "create_time", "print_time", "transfer_time",
    "modify_time", "print_count", "delivery_base", "tovrel5_version", "notify_sms",
    "notify_email", "member_no", "shipment_id", "package_id", "cancelled", "quantity",
    "piece_count", "piece_index", "last_error", "ignore_parse", "pc_name", "customer_code",
    "delivery_timezone_cap", "package_size_cap", "product_price_cap", "temperature_cap",
    "is_tempcold", "is_tempfreezer", "is_special_post_code", "is_collect", "distance_cap",
    "send_date_cap", "fragileness_cap", "precision_cap", "delivery_date_cap", "delivery_date_mm",
    "delivery_date_dd", "piece_cap", "is_visa", "temperature_in_vert", "price_in_vert",
    "precision_in_vert", "fragileness_in_vert", "taxin", "taxout", "tracking_type", "insurance",
    "frx_product_price", "frx_insurance", "visa_print", "temp_column2", "temp_column4",
    "temp_column5", "breakable_flag", "percision_flag", "is_barcode_mode", "order_type", "id",
    "is_delivepay"};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readNumber(std::string_view part, std::size_t minDigits, std::size_t maxDigits, int &out)
{
    if (part.size() < minDigits || part.size() > maxDigits)
        return false;
    const auto result = std::from_chars(part.data(), part.data() + part.size(), out);
    return result.ec == std::errc() && result.ptr == part.data() + part.size();
}

} // namespace

QDate SkipSundays(QDate date)
{
    while (date.dayOfWeek() == Qt::Sunday)
        date = date.addDays(1);
    return date;
}

QDate ReadWaybillDate(std::string_view text, char separator)
{
    text = trimmed(text);
    const auto first = text.find(separator);
    if (first == std::string_view::npos)
        return {};
    const auto second = text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return {};
    int year = 0, month = 0, day = 0;
    if (!readNumber(text.substr(0, first), 4, 4, year)
        || !readNumber(text.substr(first + 1, second - first - 1), 1, 2, month)
        || !readNumber(text.substr(second + 1), 1, 2, day))
        return {};
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

const std::string_view *TWaybill::Keys() { return kKeys.data(); }

const TNameValueList::TFixedKeys &TWaybill::KeySet()
{
    static const TFixedKeys keys(kKeys);
    return keys;
}

TWaybill::TWaybill() { AddKeys(KeySet()); }

bool TWaybill::GetSendDate(QDate &date)
{
    bool ok = true;
    date = platform::Now().date();
    if (!IsEmpty("send_date")) {
        const QDate read = ReadWaybillDate(Get("send_date"));
        if (read.isValid())
            date = read;
        else
            ok = false;
    }
    const std::string text = IsoDateText(date);
    Set("send_date", text);
    Set("send_date_cap", text);
    return ok;
}

bool TWaybill::FormatSendDate()
{
    if (IsEmpty("send_date"))
        return true;
    QDate date;
    return GetSendDate(date);
}

bool TWaybill::GetDeliveryDate(QDate &date)
{
    bool ok = true;
    date = SkipSundays(platform::Now().date().addDays(1));
    if (!IsEmpty("delivery_date")) {
        const std::string given = Get("delivery_date");
        QDate read = ReadWaybillDate(given, '-');
        if (!read.isValid())
            read = ReadWaybillDate(given, '/');
        if (read.isValid())
            date = read;
        else
            ok = false;
    }
    date = SkipSundays(date);
    const std::string text = IsoDateText(date);
    Set("delivery_date", text);
    Set("delivery_date_cap", text);
    Set("delivery_date_mm", date.toString("MM").toStdString());
    Set("delivery_date_dd", date.toString("dd").toStdString());
    return ok;
}

bool TWaybill::FormatDeliveryDate()
{
    if (IsEmpty("delivery_date"))
        return true;
    QDate date;
    return GetDeliveryDate(date);
}

void TWaybill::CopyToClipboard() const
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->clipboard()->setText(QString::fromStdString(Text()));
}

void TWaybill::ShowText() const
{
    platform::ShowMessage(Text(), {}, platform::MsgIcon::None, platform::MsgButtons::Ok);
}
