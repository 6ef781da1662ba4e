/*
 * Reads and normalizes the dates of a waybill record. ReadWaybillDate parses the year, month and
 * day parts. The TWaybill methods fall back to today or tomorrow, move delivery off Sunday, and
 * write the date back in ISO form into the date field and its companion fields. The key set is
 * built once and shared by every record; the remaining methods hand the record's text to the
 * clipboard or a message box.
 */
#include "Waybill.h"

#include "WaybillFields.h"

#include "foundation/Datetimeex.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <charconv>

namespace {

// The record key list must be exactly KeyCount long, or the build fails.
static_assert(waybillfields::RecordCount == TWaybill::KeyCount);

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readNumber(std::string_view part, std::size_t minDigits, std::size_t maxDigits, int &out)
{
    // Digit counts are bounded before parsing, and from_chars must consume the whole part, so "7x"
    // fails.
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
    // The year takes exactly four digits, the month and day one or two. QDate then rejects
    // impossible days, such as the 31st of a 30-day month.
    int year = 0, month = 0, day = 0;
    if (!readNumber(text.substr(0, first), 4, 4, year)
        || !readNumber(text.substr(first + 1, second - first - 1), 1, 2, month)
        || !readNumber(text.substr(second + 1), 1, 2, day))
        return {};
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

const std::string_view *TWaybill::Keys() { return waybillfields::RecordKeys().data(); }

const TNameValueList::TFixedKeys &TWaybill::KeySet()
{
    static const TFixedKeys keys(waybillfields::RecordKeys());
    return keys;
}

TWaybill::TWaybill() { AddKeys(KeySet()); }

bool TWaybill::GetSendDate(QDate &date)
{
    bool ok = true;
    date = platform::Now().date();
    // An unreadable date keeps today and returns false, and today's date is still written back.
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
    // Returns true without changes when send_date is empty, so this never fills in today's date
    // the way GetSendDate does.
    if (IsEmpty("send_date"))
        return true;
    QDate date;
    return GetSendDate(date);
}

bool TWaybill::GetDeliveryDate(QDate &date)
{
    bool ok = true;
    // The default is tomorrow, moved past Sunday.
    date = SkipSundays(platform::Now().date().addDays(1));
    if (!IsEmpty("delivery_date")) {
        const std::string given = Get("delivery_date");
        QDate read = ReadWaybillDate(given, '-');
        // The slash form is tried only after the dash form fails.
        if (!read.isValid())
            read = ReadWaybillDate(given, '/');
        if (read.isValid())
            date = read;
        else
            ok = false;
    }
    // A given date is moved too: a Sunday becomes the Monday after it.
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
    // Returns true without changes when delivery_date is empty, so this never fills in a default
    // date.
    if (IsEmpty("delivery_date"))
        return true;
    QDate date;
    return GetDeliveryDate(date);
}

void TWaybill::CopyToClipboard() const
{
    // Only a GUI application has a clipboard; in any other application nothing is copied.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->clipboard()->setText(QString::fromStdString(Text()));
}

void TWaybill::ShowText() const
{
    platform::ShowMessage(Text(), {}, platform::MsgIcon::None, platform::MsgButtons::Ok);
}
