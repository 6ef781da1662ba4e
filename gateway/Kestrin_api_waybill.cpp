// Waybill upload, tracking-number ranges and stock, bill status, QR images.
#include "gateway/Kestrin_api_a.h"

#include "foundation/NameValueLine.h"
#include "gateway/KestrinTransport.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using kestrin::TKestrinAnswer;

namespace {

// QueryBillStatus refuses larger batches before sending anything.
constexpr std::size_t kMaxBills = 1000;

// A decimal integer with optional leading blanks and sign, nothing after it.
bool ParseInteger(std::string_view text, long &value)
{
    // Skips every byte up to 0x20, so leading tabs and line breaks count as blanks too.
    std::size_t p = 0;
    while (p < text.size() && static_cast<unsigned char>(text[p]) <= 0x20)
        ++p;
    std::size_t d = p;
    if (d < text.size() && (text[d] == '-' || text[d] == '+'))
        ++d;
    // Needs at least one digit: "", "  " and "+" fail, while " -42" parses to -42.
    if (d == text.size())
        return false;
    // Any trailing character fails the parse, including blanks, so "12 " is refused.
    for (std::size_t i = d; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // errno is reset so an ERANGE from strtol is seen; the bounds check limits a wider long to the
    // 32-bit range.
    errno = 0;
    // The text from the sign onward is copied because strtol needs a terminated string.
    value = std::strtol(std::string(text.substr(p)).c_str(), nullptr, 10);
    return errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// Letters and digits, with an optional extension of letters and digits.
bool IsPlainFileName(std::string_view name)
{
    auto plain = [](std::string_view part) {
        if (part.empty())
            return false;
        for (char c : part)
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return false;
        return true;
    };
    // Only the first dot splits, so "a.b.c" fails because "b.c" holds a dot; "A123.png" passes,
    // ".png" and "abc." fail.
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return plain(name);
    return plain(name.substr(0, dot)) && plain(name.substr(dot + 1));
}

} // namespace

bool TKestrinApi::TransferWaybill(const TStrings &record)
{
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "transfer_waybill", "1704",
        [&](std::string &body) {
            // The client's account goes first, then the record's fields, then the fixed upload
            // fields.
            AddParam(body, "customer_id", customer_id);
            for (const std::string &line : record) {
                // Each line's name is sent with the value ValueOfLine gives for that name, so a
                // name on two lines is sent twice.
                const std::string name = LineName(line);
                AddParam(body, name, kestrin::ValueOfLine(record, name));
            }
            AddParam(body, "upload_type", "PellixWaybill");
            // The version goes out prefixed with "P", so "1.2" is sent as "P1.2".
            AddParam(body, "client_version", "P" + client_version);
            AddParam(body, "client_ip", GetLocalAddress());
            return std::string();
        },
        answer);
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryWaybillIdRange(const std::string &kind, int count, TStrings &numbers)
{
    // Cleared first, so any failure or an answer without waybill_id leaves no numbers.
    numbers.clear();
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "query_waybill_id_range", "1322",
        [&](std::string &body) {
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "waybill_type", kind);
            AddParam(body, "count", std::to_string(count));
            return std::string();
        },
        answer);
    if (verdict == Verdict::Ok && answer.Has("waybill_id"))
        numbers = kestrin::SplitDelimited(answer.Value("waybill_id"), ',');
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryWaybillIdRemain(const std::string &kind, int &remain)
{
    // Zero on any failure, on a missing item or on text that is not a whole integer: "  350" gives
    // 350, "350abc" gives 0.
    remain = 0;
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "query_waybill_id_remain", "1469",
        [&](std::string &body) {
            AddParam(body, "customer_id", customer_id);
            AddParam(body, "waybill_type", kind);
            return std::string();
        },
        answer);
    long value = 0;
    if (verdict == Verdict::Ok && answer.Has("waybill_id_remain") &&
        ParseInteger(answer.Value("waybill_id_remain"), value))
        remain = int(value);
    return verdict != Verdict::NoExchange;
}

bool TKestrinApi::QueryBillStatus(const std::string &account, const TStrings &bills,
                                  TStrings &withStatus)
{
    // Checked before clearing, so a too-large batch leaves `withStatus` as it was.
    if (bills.size() > kMaxBills)
        return false;
    withStatus.clear();
    TKestrinAnswer answer;
    const Verdict verdict = Exchange(
        "query_billstatus", "2471",
        [&](std::string &body) {
            // The account argument is sent as customer_id in place of the client's own field.
            AddParam(body, "customer_id", account);
            for (std::size_t i = 0; i < bills.size(); ++i)
                AddParam(body, "BILL_" + std::to_string(i + 1), kestrin::Trim(bills[i]));
            return std::string();
        },
        answer, "Request：");
    if (verdict == Verdict::NoExchange) {
        LogTagged("EXCP", "2478", exception_text);
        return false;
    }
    // The raw response is logged after a refusal or no status as well.
    LogTagged("INFO", "2489", "Response：" + response);
    if (verdict == Verdict::Ok)
        for (std::size_t i = 0; i < bills.size(); ++i)
            if (answer.Value("result_" + std::to_string(i + 1)) == "Y")
                withStatus.push_back(bills[i]);
    return true;
}

bool TKestrinApi::GenQrCode(const TStrings &waybillLines, const std::string &folder,
                            const std::string &fileName)
{
    // Line-based records are read through ValueOfLine, and the same QR path serves both kinds of
    // record.
    return GenQrCode(
        [&waybillLines](std::string_view name) { return kestrin::ValueOfLine(waybillLines, name); },
        folder, fileName);
}

bool TKestrinApi::GenQrCode(const TRecordReader &waybill, const std::string &folder,
                            const std::string &fileName)
{
    // Only the first bad number is kept, though every field is still read so the whole query can
    // be logged.
    std::string badNumber;
    // Two-digit codes; an empty value stays empty.
    auto twoDigits = [&](std::string_view name) {
        const std::string text = waybill(name);
        long value = 0;
        // "7" becomes "07", while "123" and "-3" keep their own width.
        if (text.empty())
            return std::string();
        if (!ParseInteger(text, value)) {
            if (badNumber.empty())
                badNumber = "'" + text + "' is not a valid integer value";
            return std::string();
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02ld", value);
        return std::string(buffer);
    };
    auto value = [&](std::string_view name) { return kestrin::EscapeSeparators(waybill(name)); };
    std::string date = waybill("delivery_date");
    // Dashes are removed, so a date written YYYY-MM-DD is sent as YYYYMMDD.
    std::erase(date, '-');

    // Four trailing fields are always sent empty; the query is built before any check so the log
    // shows what would have gone out.
    const std::string query =
        "cmd=gen_qrcode&customer_id=" + value("account_id") +
        "&tracking_number=" + value("tracking_number") +
        "&product_price=" + value("product_price") +
        "&temperature=" + twoDigits("temperature") +
        "&package_size=" + twoDigits("package_size") +
        "&receiver_tovrel5=" + value("receiver_tovrel5") +
        "&delivery_date=" + kestrin::EscapeSeparators(date) +
        "&delivery_timezone=" + twoDigits("delivery_timezone") +
        "&insurance=" + value("insurance") +
        "&print_invoice=&print_donation=&invoice_uni=&common=";
    LogTagged("INFO", "2574", query);

    // Number errors are reported before the file name check, so a record with both problems
    // reports the number.
    if (!badNumber.empty()) {
        exception_text = badNumber;
        Log("ERROR", "2604", exception_text);
        return false;
    }
    // The name comes from a tracking number; only a plain name may touch the disk.
    if (!IsPlainFileName(fileName)) {
        LogTagged("ERROR", "2580", "QR image file name refused: " + fileName);
        return false;
    }
    // A folder that cannot be made returns false without setting exception_text.
    if (!QDir().mkpath(QString::fromStdString(folder)))
        return false;

    // The full query URL is kept in `url` for callers to inspect after the call.
    url = host + ":" + std::to_string(port) + "/kestrin?" + query;
    // Folder and name are joined directly, so the folder must end with a path separator.
    QSaveFile file(QString::fromStdString(folder + fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        exception_text = file.errorString().toStdString();
        Log("ERROR", "2604", exception_text);
        return false;
    }
    // Time-outs are applied before every download, so changes to the fields take effect on the
    // next request.
    ApplyTimeouts();
    std::string error;
    const bool fetched = m_transport->Get(
        url, kImageBytes,
        [&file](std::string_view chunk) {
            // A short write returns false to the transport.
            return file.write(chunk.data(), qint64(chunk.size())) == qint64(chunk.size());
        },
        error);
    // A failed download leaves an earlier image of the same name in place.
    if (!fetched || !file.commit()) {
        // When the download worked but the commit failed, the file's own error replaces the
        // transport's empty one.
        if (fetched)
            error = file.errorString().toStdString();
        // Cancelling drops the partly written temporary file.
        file.cancelWriting();
        exception_text = error;
        Log("ERROR", "2604", exception_text);
        return false;
    }
    return true;
}
