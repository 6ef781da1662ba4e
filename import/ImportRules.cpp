/*
 * Checks each waybill of an import against the shipping rules in one fixed order, rewriting some
 * fields along the way. It fills defaults for quantity, insurance, temperature, package size and
 * the print flags, moves the delivery date past listed off days and upper-cases the card flag.
 * TImportRules holds a context of limits, lookup tables and switches; whether the delivery rule
 * applies is fixed at construction from the context's time. The first failing check ends the run
 * with a message that begins with the file's path, and earlier waybills keep their changes.
 */
#include "ImportRules.h"

#include "platform/Cp950.h"
#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "store/Waybill.h"

#include <algorithm>
#include <array>

namespace {

// Delivery dates are moved only when the context's time is not earlier than the start of this day.
const QDate kDeliveryRuleDate(2017, 8, 28);

// The same words are listed in the refusal message of CheckWaybill.
constexpr std::array<const char *, 20> kDocumentWords = {
    "文件", "標單", "明信片", "郵簡", "信函", "資料", "發票", "訴訟文件", "公文", "身分證明文件",
    "報名表", "申請書", "帳單", "訂單", "報價單", "繳費單", "通知單", "保險單", "文書", "檢體"};

bool Is(const std::string &a, const char *b) { return SameTextBytes(a, b); }

std::string Amount(std::uint32_t value) { return FormatNumber(std::int64_t(value)); }

// Every body starts with a line break, so the path stands alone on the first line.
std::string Refusal(const std::string &path, const std::string &body)
{
    return "檔案 : " + path + body;
}

} // namespace

std::uint32_t LeadingAmount(const std::string &text) { return std::uint32_t(StringToInt(text)); }

bool IsDocumentProduct(const std::string &text)
{
    std::string compact = text;
    // Spaces are removed first, so a word broken by spaces still matches.
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    // The words are matched as bytes of the Big5 text, as the carrier does.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        for (const char *word : kDocumentWords)
            list.push_back(Utf8ToCp950(word));
        return list;
    }();
    const std::string bytes = Utf8ToCp950(compact);
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string &word) { return bytes.find(word) != std::string::npos; });
}

// The flag is true when the context's time equals or follows midnight of the rule day.
TImportRules::TImportRules(TImportRuleContext context)
    : m_context(std::move(context)),
      m_deliveryRuleActive(!(m_context.now < QDateTime(kDeliveryRuleDate, QTime(0, 0))))
{
}

bool TImportRules::Check(TTypedList<TWaybill> &waybills, const std::string &path, bool fastDelivery,
                         std::string &message, const std::function<void()> &onPassed) const
{
    // Stops at the first refused waybill; onPassed runs once after each waybill that passes.
    for (std::int32_t i = 0; i < waybills.Count(); ++i) {
        if (!CheckWaybill(*waybills.Items(i), path, fastDelivery, message))
            return false;
        if (onPassed)
            onPassed();
    }
    return true;
}

bool TImportRules::CheckWaybill(TWaybill &waybill, const std::string &path, bool fastDelivery,
                                std::string &message) const
{
    const std::uint32_t amount = LeadingAmount(waybill.Get("product_price"));
    auto refuse = [&](const std::string &body) {
        message = Refusal(path, body);
        return false;
    };
    // CheckCollect may write "1" into quantity before anything else reads it.
    if (!CheckCollect(waybill, amount, message))
        return refuse(message);
    // The date is moved before the comparison, so the moved date is the one checked against
    // sending.
    MoveDeliveryDate(waybill);
    if (!CheckDeliveryAfterSending(waybill))
        return refuse("\n\n有一筆訂單的[配達日期] 早於 [出貨日期]，\n\n請修改日期後重新匯入。");
    if (fastDelivery && !CheckFastDelivery(waybill, message))
        return refuse(message);
    // Read before CheckDeclaredValue, which may overwrite the insurance field; declared keeps the
    // value as imported.
    const std::uint32_t declared = LeadingAmount(waybill.Get("insurance"));
    // A waybill with is_delivepay "Y" may carry neither a product price amount nor insurance.
    if (Is(waybill.Get("is_delivepay"), "Y")) {
        if (amount > 0)
            return refuse("\n\n有一筆到付訂單，不符合到付服務規定，\n\n到付訂單不可有代收金額，請修改後重新匯入。");
        if (Is(waybill.Get("is_insurance"), "Y") || declared > 0)
            return refuse("\n\n有一筆到付訂單，不符合到付服務規定，\n\n到付訂單不可報值，請修改後重新匯入。");
    }
    if (!CheckDeclaredValue(waybill, amount, declared, message))
        return refuse(message);
    const std::string temperature = TemperatureName(waybill);
    // Without a temperature or size table, the names are empty and this never refuses.
    if ((Is(temperature, "冷藏") || Is(temperature, "冷凍")) && Is(PackageSizeName(waybill), "150cm"))
        return refuse("\n訂單指定的溫層若為冷藏或冷凍則尺寸不可為150cm。\n\n請修改檔案內容後重新匯入。");
    if (!CheckPayments(waybill, message))
        return refuse(message);
    const std::string description = waybill.Get("product_desc");
    if (!description.empty() && IsDocumentProduct(description))
        return refuse("\n\n有一筆訂單的[品名描述]含有文件、標單、明信片、郵簡、信函、資料、發票、訴訟文件、公文、"
                      "身分證明文件、報名表、申請書、帳單、訂單、報價單、繳費單、通知單、保險單、文書、檢體，"
                      "\n\n請修改內容後重新匯入。");
    return true;
}

bool TImportRules::CheckCollect(TWaybill &waybill, std::uint32_t amount, std::string &message) const
{
    const std::uint32_t limit = m_context.collectLimit;
    // Example: limit 20000, amount 30000, quantity "2" gives 15000 per piece and passes; quantity
    // "0" becomes "1", and 30000 is refused with pieces 1.
    if (amount <= limit)
        return true;
    std::uint32_t pieces = LeadingAmount(waybill.Get("quantity"));
    if (pieces == 0) {
        pieces = 1;
        waybill.Set("quantity", "1");
    }
    if (amount / pieces <= limit)
        return true;
    message = "\n\n有一筆訂單的代收金額 " + Amount(amount) + " 元(複數件 " + std::to_string(pieces) +
              ") 超過代收金額上限，\n\n單筆代收金額上限 " + Amount(limit) + " 元，請修改金額後重新匯入。";
    return false;
}

void TImportRules::MoveDeliveryDate(TWaybill &waybill) const
{
    const std::string text = waybill.Get("delivery_date");
    if (!m_deliveryRuleActive || text.empty())
        return;
    char separator = '-';
    // Tries "-" and then "/" as the separator; the one that reads is kept for writing back.
    QDate date = ReadWaybillDate(text, '-');
    if (!date.isValid()) {
        separator = '/';
        date = ReadWaybillDate(text, '/');
    }
    if (!date.isValid()) {
        // An unreadable date is replaced by the text '' (two single quotes).
        waybill.Set("delivery_date", "''");
        return;
    }
    if (m_context.offDates) {
        const auto &days = *m_context.offDates;
        // Steps one day at a time while the date, as yyyyMMdd, is an off day, so a run of off days
        // is skipped whole.
        while (std::find(days.begin(), days.end(), date.toString("yyyyMMdd").toStdString()) != days.end())
            date = date.addDays(1);
    }
    const QString layout = separator == '-' ? "yyyy-MM-dd" : "yyyy/MM/dd";
    waybill.Set("delivery_date", date.toString(layout).toStdString());
}

bool TImportRules::CheckDeliveryAfterSending(const TWaybill &waybill) const
{
    const std::string sendText = waybill.Get("send_date");
    const std::string deliveryText = waybill.Get("delivery_date");
    // A missing date on either side passes.
    if (sendText.empty() || deliveryText.empty())
        return true;
    QDate send = ReadWaybillDate(sendText, '-');
    // Reads with "-" only: a send date that does not read counts as today, and a delivery date
    // that does not read counts as the next day, which passes.
    if (!send.isValid())
        send = m_context.now.date();
    QDate delivery = ReadWaybillDate(deliveryText, '-');
    if (!delivery.isValid())
        delivery = send.addDays(1);
    return delivery >= send;
}

bool TImportRules::CheckFastDelivery(TWaybill &waybill, std::string &message) const
{
    // A given temperature must name "常溫"; an empty one is filled with that name's value when the
    // table exists.
    if (!waybill.Get("temperature").empty()) {
        if (!Is(TemperatureName(waybill), "常溫")) {
            message = "\n\n有一筆快速到貨訂單的[溫層]非[常溫]，\n\n請修改溫層後重新匯入。";
            return false;
        }
    } else if (m_context.temperatures) {
        waybill.Set("temperature", m_context.temperatures->ValueOfName("常溫"));
    }
    // A given size must be "60cm" or "90cm"; an empty one is filled with the "60cm" value.
    if (!waybill.Get("package_size").empty()) {
        const std::string size = PackageSizeName(waybill);
        if (!Is(size, "60cm") && !Is(size, "90cm")) {
            message = "\n\n有一筆快速到貨訂單的[包裹尺寸]非[60cm 或 90cm]，\n\n請修改尺寸後重新匯入。";
            return false;
        }
    } else if (m_context.packageSizes) {
        waybill.Set("package_size", m_context.packageSizes->ValueOfName("60cm"));
    }
    return true;
}

bool TImportRules::CheckDeclaredValue(TWaybill &waybill, std::uint32_t amount, std::uint32_t declared,
                                      std::string &message) const
{
    const std::uint32_t max = m_context.insuranceMax;
    const std::uint32_t min = m_context.insuranceMin;
    // Example with min 100 and max 20000: flag "Y", amount 5000, declared 0 sets insurance "5000".
    // Because declared stays 0, the range check below is skipped. An amount of 50 is refused. An
    // amount of 30000 passes here, leaving only the declared value to be checked.
    if (Is(waybill.Get("is_insurance"), "Y")) {
        if (min <= amount && amount <= max) {
            if (declared == 0) {
                waybill.Set("insurance", std::to_string(amount));
            } else if (declared != amount) {
                message = "\n\n有一筆代收貨款訂單，不符合報值服務規定，\n\n訂單報值金額需等於代收貨款金額，請修改後重新匯入。";
                return false;
            }
        } else if (amount > 0 && amount < min) {
            message = "\n\n有一筆代收貨款訂單，不符合報值服務規定，\n\n代收貨款訂單金額上限 " + Amount(max) +
                      " 元、下限 " + Amount(min) + " 元，才可申請報值，請修改後重新匯入。";
            return false;
        }
    } else if (declared > 0) {
        message = "\n\n有一筆訂單，不符合報值服務規定，\n\n有報值金額，但未設定是否報值，請修改後重新匯入。";
        return false;
    } else {
        // Without the flag and with no declared value, insurance is set to "0".
        waybill.Set("insurance", "0");
    }
    // Applies to any declared value given in the file, flagged or not.
    if (declared > 0 && (declared > max || declared < min)) {
        message = "\n\n有一筆訂單的報值金額 " + Amount(declared) + " 元 不符合報值服務規定，\n\n單筆報值金額上限 " +
                  Amount(max) + " 元、下限 " + Amount(min) + " 元，請修改金額後重新匯入。";
        return false;
    }
    return true;
}

bool TImportRules::CheckPayments(TWaybill &waybill, std::string &message) const
{
    std::string visa = waybill.Get("visa_print");
    if (!visa.empty()) {
        // Upper-cased and written back, so "y" is stored as "Y" before the check.
        visa = QString::fromStdString(visa).toUpper().toStdString();
        waybill.Set("visa_print", visa);
    }
    if (!visa.empty() && !Is(visa, "Y") && !Is(visa, "N")) {
        message = "\n貨到刷卡欄位值僅能輸入 Y、N 或 留空。\n\n請修改檔案內容後重新匯入。";
        return false;
    }
    const std::string tail = m_context.hotline + "\n\n請修改檔案內容後重新匯入。";
    // With cards disabled, "Y" is refused and an empty flag becomes "N". With them enabled, the
    // flag is kept as given.
    if (!m_context.visaEnabled) {
        if (Is(visa, "Y")) {
            message = "\n此客代無法使用貨到刷卡功能，若要使用列印『貨到刷卡』請洽叫修專線：" + tail;
            return false;
        }
        if (visa.empty())
            waybill.Set("visa_print", "N");
    }
    // pay_print is not checked for Y or N; only "Y" is refused when disabled, and an empty value
    // becomes "N".
    if (!m_context.payEnabled) {
        const std::string pay = waybill.Get("pay_print");
        if (Is(pay, "Y")) {
            message = "\n此客代無法使用OmbrioPay功能，若要使用列印『手機支付』請洽叫修專線：" + tail;
            return false;
        }
        if (pay.empty())
            waybill.Set("pay_print", "N");
    }
    return true;
}

std::string TImportRules::TemperatureName(const TWaybill &waybill) const
{
    // Empty when the context has no temperature table; PackageSizeName does the same for sizes.
    return m_context.temperatures ? m_context.temperatures->NameOfValue(waybill.Get("temperature")) : std::string();
}

std::string TImportRules::PackageSizeName(const TWaybill &waybill) const
{
    return m_context.packageSizes ? m_context.packageSizes->NameOfValue(waybill.Get("package_size"))
                                  : std::string();
}
