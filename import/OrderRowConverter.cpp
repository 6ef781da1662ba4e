/*
 * Turns one parsed order row into one waybill. Convert walks the format's fields in their order
 * and hands each field it touches to ConvertField, which evaluates the field's expression into the
 * parser's Value, applies the field's conversion code, then fills configuration defaults or maps
 * product names before storing the value on the waybill. The parser carries the row's state
 * between these steps: Result, Message, FieldKey, Value and the cell reference. Any failing step
 * goes through Fail, which ends the field walk at that field. After the fields, the tracking kind
 * is checked, empty money and flag fields get fixed defaults, and the waybill is appended.
 */
#include "OrderRowConverter.h"

#include "FormatExpression.h"
#include "OrderDates.h"
#include "WaybillEx.h"
#include "XlsParser.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/TrackingNumber.h"
#include "platform/TextCompare.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "store/Waybill.h"

#include <algorithm>

namespace {
bool Is(const std::string &a, const char *b) { return SameTextBytes(a, b); }

void Erase(std::string &text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

// A field of the row's waybill that the conversion writes: one the format maps
// or blanks, and the two it fills itself; the others stay as a new waybill has them.
bool Touches(const std::string &key, const std::string &express, const std::string &code)
{
    return !express.empty() || Is(code, TWaybillEx::BlankName) || Is(key, "account_id") ||
           Is(key, "pc_name");
}
} // namespace

TOrderRowConverter::TOrderRowConverter(TOrderRowSources sources, TMyRegExpr &matcher,
                                       TFormatExpression &evaluator)
    : m_sources(std::move(sources)), m_matcher(matcher), m_evaluator(evaluator)
{
}

// Always returns false, so callers can write "return Fail(...)" or "ok || Fail(...)" and still
// yield false.
bool TOrderRowConverter::Fail(TXlsParser &parser, const char *message)
{
    parser.Result = -1;
    parser.Message = message;
    return false;
}

// The code lists run parallel to the [factor] lines, so the code's position among the [factor]
// names picks its code.ini view. The result is null when either source is missing or the code is
// not a [factor] name, as for the date codes.
const TIniConfig *TOrderRowConverter::CodeListOf(const std::string &code) const
{
    if (!m_sources.factor || !m_sources.codeLists)
        return nullptr;
    const std::int32_t i = m_sources.factor->IndexOfName(code);
    if (i < 0 || i >= std::int32_t(m_sources.codeLists->size()))
        return nullptr;
    return (*m_sources.codeLists)[std::size_t(i)].get();
}

void TOrderRowConverter::Convert(TXlsParser &parser, TTypedList<TWaybill> &waybills)
{
    // Reset so that a -1 left by an earlier row does not carry over into this one.
    parser.Result = 0;
    if (OnRowStart)
        OnRowStart();
    auto waybill = std::make_unique<TWaybill>();
    const TWaybillEx &format = *m_sources.format;
    for (std::int32_t i = 0; i < format.Count(); ++i) {
        const std::string &key = format.Names(i);
        if (key.empty())
            continue;
        // A field the conversion does not touch keeps the new waybill's value, but FieldKey still
        // follows the walk.
        if (!Touches(key, format.GetExpress(i), format.GetCode(i))) {
            parser.FieldKey = key;
            continue;
        }
        // The first failing field stops the walk, and no later field of the row is converted.
        if (!ConvertField(parser, *waybill, key, format.GetExpress(i), format.GetCode(i)))
            break;
    }
    // An empty kind skips both checks. Any kind other than C is refused. A C row is refused when
    // its price is non-empty and not exactly "0", so "0.00" is refused too. A refused waybill is
    // never appended.
    const std::string kind = waybill->Get("tracking_type");
    if (!kind.empty()) {
        if (!Is(kind, "C")) {
            Fail(parser, "目前僅支援 [C] 單!");
            return;
        }
        const std::string price = waybill->Get("product_price");
        if (!price.empty() && price != "0") {
            Fail(parser, "有代收貨款不得使用 [C] 單!");
            return;
        }
    }
    // These defaults go only to fields the conversion left empty.
    for (const char *key : {"product_price", "taxin", "taxout", "insurance"})
        if (waybill->IsEmpty(key))
            waybill->Set(key, "0");
    for (const char *key : {"is_delivepay", "is_insurance"})
        if (waybill->IsEmpty(key))
            waybill->Set(key, "N");
    waybills.Add(std::move(waybill));
}

bool TOrderRowConverter::ConvertField(TXlsParser &parser, TWaybill &waybill, const std::string &key,
                                      const std::string &express, const std::string &code)
{
    // Set first so that any Fail below names this field.
    parser.FieldKey = key;
    // With an expression, this value is overwritten by the evaluated one at the end.
    if (Is(key, "pc_name"))
        waybill.Set("pc_name", m_sources.pcName);
    if (Is(code, TWaybillEx::BlankName))
        waybill.Set(key, ExplicitBlank);
    // Without an expression, only account_id gets a value here, from [current]. Under an account
    // agent the account must come from the row, so the row fails instead.
    if (express.empty()) {
        if (Is(key, "account_id")) {
            if (m_sources.accountAgent)
                return Fail(parser, "一定要指定契客代號");
            waybill.Set("account_id", m_sources.current->ReadString("account_id"));
        }
        return true;
    }
    const TIniConfig *codeList = CodeListOf(code);
    // When the expression does not evaluate, the field keeps what it had and the row goes on.
    if (!EvaluateExpression(m_matcher, m_evaluator, parser, express))
        return true;
    if (!m_evaluator.UnreadableCell().empty()) {
        // Named as the failing cell, never taken as an empty value.
        parser.CellReference = m_evaluator.UnreadableCell();
        parser.CellValue.clear();
        return Fail(parser, "儲存格內容無法讀取");
    }
    // Conversion runs before defaults, so a value the conversion clears can still take a
    // configured default.
    if (!Convert(parser, key, code, codeList) || !ApplyDefaults(parser, key))
        return false;
    waybill.Set(key, parser.Value);
    return true;
}

bool TOrderRowConverter::ConvertDate(TXlsParser &parser, const std::string &key, bool roc)
{
    std::string &value = parser.Value;
    // The explicit blank keeps ApplyDefaults from filling a default date into an empty cell.
    if (value.empty()) {
        value = ExplicitBlank;
        return true;
    }
    // The layout is read from [current] "mkyear" or "adyear", and falls back to the built-in
    // layout when absent.
    const char *layoutKey = roc ? "mkyear" : "adyear";
    const std::string layout =
        m_sources.current->ReadStringDef(layoutKey, roc ? "YYY-MM-DD" : "YYYY-MM-DD");
    // The separator change belongs to the hyphen and compact layouts only, so
    // the slash layouts read the date as it was written.
    if ((Is(key, "send_date") || Is(key, "delivery_date")) && !IsSlashDateLayout(layout))
        std::replace(value.begin(), value.end(), '/', '-');
    if (!roc)
        return (YearFitsLayout(layout, value) && ConvertGregorianDate(layout, value)) ||
               Fail(parser, "西元紀年格式轉換錯誤");
    // The first three characters must be digits. For example, "105" gives 105, which becomes 105 +
    // 1911 = 2016 and replaces those three characters before ConvertRocDate reads the layout.
    int year = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i >= value.size() || value[i] < '0' || value[i] > '9')
            return Fail(parser, "民國年無法轉換");
        year = year * 10 + (value[i] - '0');
    }
    // A Western year would otherwise lose three of its digits to the change.
    if (!YearFitsLayout(layout, value))
        return Fail(parser, "民國紀年格式轉換錯誤");
    value.replace(0, 3, std::to_string(year + 1911));
    return ConvertRocDate(layout, value) || Fail(parser, "民國紀年格式轉換錯誤");
}

bool TOrderRowConverter::Convert(TXlsParser &parser, const std::string &key, const std::string &code,
                                 const TIniConfig *codeList)
{
    std::string &value = parser.Value;
    const bool dateCode = Is(code, "西元紀年") || Is(code, "民國紀年");
    // Date codes leave the separator to ConvertDate, which changes it according to the layout.
    if (!dateCode && (Is(key, "send_date") || Is(key, "delivery_date")))
        std::replace(value.begin(), value.end(), '/', '-');
    if (Is(code, "不轉換")) {
        // Keys listed as [factor] values must match an entry of the default.ini section named by
        // the key. A value not listed is cleared, so ApplyDefaults may fill it.
        if (m_sources.factor && m_sources.factor->IndexOfValue(key) >= 0) {
            const TIniConfig options(m_sources.defaultIni, key);
            if (options.IndexOfValue(value) < 0)
                value.clear();
            return true;
        }
        // Leading apostrophes that keep numbers as text are stripped, e.g. "'0123" becomes "0123",
        // before the tracking number is validated.
        if (Is(key, "tracking_number") || Is(key, "receiver_tovrel5") || Is(key, "account_id"))
            Erase(value, '\'');
        if (Is(key, "tracking_number") && !IsValidTrackingNumber(value))
            return Fail(parser, "託運單號碼錯誤");
        return true;
    }
    // A code list converts only the field whose key names the list's section.
    if (codeList && SameTextBytes(codeList->Section(), key) && !LookupCodeConversion(codeList, value))
        return Fail(parser, "代碼轉換錯誤");
    if (Is(code, "文字取代")) {
        // An unmatched text keeps its value; only a message is set, and the row does not fail.
        if (m_sources.replace && m_sources.replace->IndexOfName(value) >= 0)
            value = m_sources.replace->Values(value);
        else
            parser.Message = "找不到可取代的文字";
    } else if (Is(code, "西元紀年")) {
        return ConvertDate(parser, key, false);
    } else if (Is(code, "民國紀年")) {
        return ConvertDate(parser, key, true);
    } else if (Is(code, TWaybillEx::BlankName)) {
        value = ExplicitBlank;
    }
    return true;
}

bool TOrderRowConverter::ApplyDefaults(TXlsParser &parser, const std::string &key)
{
    std::string &value = parser.Value;
    if (value.empty()) {
        // An empty product name takes its default from "product_name_no". Any key present in
        // [current] supplies its default, even an empty one, before the receiver checks run.
        const std::string defaultKey = Is(key, "product_name") ? "product_name_no" : key;
        if (m_sources.current->Ini()->ValueExists(m_sources.current->Section(), defaultKey)) {
            value = m_sources.current->ReadString(defaultKey);
            return true;
        }
        if (Is(key, "receiver_name"))
            return Fail(parser, "收件人姓名不能空白");
        if (Is(key, "receiver_address"))
            return Fail(parser, "收件人地址不能空白");
        return true;
    }
    if (Is(key, "product_name")) {
        // A non-empty product name is looked up among the [product_name] values and replaced by
        // the name of the entry found.
        const std::int32_t i = m_sources.productNames ? m_sources.productNames->IndexOfValue(value) : -1;
        if (i < 0)
            return Fail(parser, "品名轉換錯誤");
        value = m_sources.productNames->NameAt(i);
    }
    return true;
}

// Written with tag "948" and the parser's current row number.
void LogBlankOrderRow(const TXlsParser &parser, TLogger &logger, std::uint32_t processId)
{
    logger.Write("WARNING", processId, "948",
                 "第 " + FormatNumber(parser.CurrentRow) + " 行不轉換，因為所有儲存格都是空白");
}
