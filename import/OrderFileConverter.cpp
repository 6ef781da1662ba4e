/*
 * Converts one order file in a fixed order of passes. First the workbook rows go to the owner's
 * row callback, then accounts are checked, then the carrier rules run, each waybill is routed
 * through the gateway look-ups, fast-delivery areas are checked when asked, and everything is
 * inserted in one transaction. A refusal before Store returns 0 before any database is opened.
 * Store commits only when every insert succeeded and rolls back otherwise. Routing and base
 * answers are cached per file, and the progress gauge restarts for each pass.
 */
#include "OrderFileConverter.h"

#include "ImportWorkbook.h"
#include "WaybillEx.h"
#include "XlsParser.h"

#include "foundation/Iniconfig.h"
#include "platform/TextCompare.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include <algorithm>

namespace {

bool Is(const std::string &a, const char *b) { return SameTextBytes(a, b); }

// Exactly ten characters, each an ASCII digit.
bool IsAccountCode(const std::string &account)
{
    return account.size() == 10 &&
           std::all_of(account.begin(), account.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TOrderFileConverter::TOrderFileConverter(TOrderFileSettings settings, TOrderFileServices services)
    : m_settings(std::move(settings)), m_services(std::move(services))
{
}

void TOrderFileConverter::Log(const char *level, const char *tag, const std::string &text) const
{
    if (m_services.log)
        m_services.log(level, tag, text);
}

void TOrderFileConverter::Fail(const std::string &text) const
{
    if (m_services.showError)
        m_services.showError(text);
}

std::int32_t TOrderFileConverter::Convert(const std::string &path, bool header, bool fastDelivery,
                                          TTypedList<TWaybill> &waybills)
{
    // The list and both caches are cleared first, so nothing from a previous file is reused.
    waybills.Clear();
    m_routings.clear();
    m_bases.clear();
    if (!Walk(path, header) || !CheckAccounts(path, waybills))
        return 0;
    std::string message;
    const TImportRules rules(m_settings.rules);
    // The rules step the gauge once for each waybill that passes, through the callback handed to
    // Check.
    m_services.progress.Restart(waybills.Count());
    if (!rules.Check(waybills, path, fastDelivery, message, m_services.progress.step)) {
        Fail(message);
        return 0;
    }
    // A routing look-up that fails leaves that waybill's routing fields as they were; the waybill
    // is still stored.
    for (std::int32_t i = 0; i < waybills.Count(); ++i)
        Route(*waybills.Items(i), fastDelivery);
    // The area check needs receiver_tovrel5, so it can only run after routing.
    if (fastDelivery && !CheckFastAreas(path, header, waybills))
        return 0;
    return Store(path, waybills);
}

bool TOrderFileConverter::Walk(const std::string &path, bool header)
{
    // The reader is freed (workbook closed) before anything else happens.
    std::string failure;
    const auto parser = OpenImportWorkbook(path, header, failure);
    if (!parser) {
        Fail(ImportWorkbookFailureText(path, failure));
        Log("ERROR", "1448", "轉換檔案 " + path + " 發生錯誤 - 儲存格:'' 內容:'' 訊息:" + QuotedStr(failure));
        return false;
    }
    // The callbacks capture this; they only run inside Parse while the parser is alive.
    parser->OnRow = [this](TXlsParser *sender) { m_services.convertRow(*sender); };
    parser->OnBlankRow = [this](TXlsParser *sender) {
        if (m_services.skipBlankRow)
            m_services.skipBlankRow(*sender);
    };
    m_services.progress.Restart(parser->GetRowCount());
    m_stopwatch.Start();
    // A parse result of -1 means a cell was refused. The box then names the cell, its content, the
    // message and the field key together with its name.
    if (parser->Parse() != -1)
        return true;
    const std::string key = parser->FieldKey;
    // Looks the field key up as a value of the factor list to find its name; the name is empty
    // when there is no list.
    const std::string name = m_settings.factor ? m_settings.factor->NameOfValue(key) : std::string();
    Fail("檔案 : " + path + "\n儲存格 : " + parser->CellReference + "\n儲存格內容 : " + parser->CellValue +
         "\n\n轉換結果 :\n\t訊息 : " + parser->Message + "\n\t資料表欄位 : " + name + " (" + key +
         ")\n\n解決方式 :\n\t請修改檔案內容後重新匯入。");
    Log("ERROR", "1448",
        "轉換檔案 " + path + " 發生錯誤 - 儲存格:" + QuotedStr(parser->CellReference) + " 內容:" +
            QuotedStr(parser->CellValue) + " 訊息:" + QuotedStr(parser->Message));
    return false;
}

bool TOrderFileConverter::IsRegisteredAccount(const std::string &account) const
{
    const TIniConfig *accounts = m_settings.accounts;
    // With no registered accounts, every account fails, "0000000000" included.
    if (!accounts || accounts->Count() == 0)
        return false;
    if (Is(account, "0000000000"))
        return true;
    // The account is compared with the values of the list, not its names.
    for (std::int32_t i = 0; i < accounts->Count(); ++i)
        if (Is(accounts->ValueAt(i), account.c_str()))
            return true;
    return false;
}

bool TOrderFileConverter::CheckStationAccount(const std::string &path, const TWaybill &waybill)
{
    const std::string account = waybill.Get("account_id");
    if (account.empty()) {
        Fail("檔案 : " + path + "\n必須指定託運單的契客代號。\n\n請修改檔案內容後重新匯入。");
        Log("ERROR", "1532", "檔案:" + path + " 必須指定託運單的契客代號");
        return false;
    }
    // Ten digits and nothing else reaches the gateway, the database or the log.
    if (!IsAccountCode(account)) {
        Fail("檔案 : " + path + "\n訂單指定契客代號必須是10個字元長度。\n\n請修改檔案內容後重新匯入。");
        Log("ERROR", "1520", "檔案:" + path + " 指定契客代號必須是10個字元長度");
        return false;
    }
    return true;
}

bool TOrderFileConverter::CheckAccounts(const std::string &path, TTypedList<TWaybill> &waybills)
{
    m_services.progress.Restart(waybills.Count());
    for (std::int32_t i = 0; i < waybills.Count(); ++i) {
        const TWaybill &waybill = *waybills.Items(i);
        // The station edition requires a ten-digit account on every waybill. The other edition
        // checks only non-empty accounts against the registered list, so an empty account passes.
        if (m_settings.stationEdition) {
            if (!CheckStationAccount(path, waybill))
                return false;
        } else {
            const std::string account = waybill.Get("account_id");
            if (!account.empty() && !IsRegisteredAccount(account)) {
                Fail("檔案 : " + path + "\n訂單指定的契客代號 " + QuotedStr(account) +
                     " 不是系統登記的有效帳號。\n\n請修改檔案內容後重新匯入。");
                Log("ERROR", "1491", "檔案:" + path + " 指定的契客代號 " + QuotedStr(account) + " 不是系統登記的有效帳號");
                return false;
            }
        }
        m_services.progress.Step();
    }
    // An empty list passes only in the station edition, where Store then rolls back and returns 0.
    // In the other edition it fails with no box shown.
    return m_settings.stationEdition || waybills.Count() > 0;
}

bool TOrderFileConverter::LookUpRouting(const TRoutingKey &key, TRouting &routing)
{
    if (const auto known = m_routings.find(key); known != m_routings.end()) {
        routing = known->second;
        return true;
    }
    std::string message;
    const auto &[address, temperature, account] = key;
    // With no resolver, or a failed call, the caller discards whatever the callback wrote into
    // routing.
    if (!m_services.lookups.resolveTovrel5 ||
        !m_services.lookups.resolveTovrel5(address, temperature, account, routing.code, routing.deptId,
                                   routing.deptName, routing.closed, message))
        return false;
    // A failed look-up is not kept: the next row asks again.
    m_routings.emplace(key, routing);
    return true;
}

bool TOrderFileConverter::LookUpBase(const std::string &code, std::string &base)
{
    if (const auto known = m_bases.find(code); known != m_bases.end()) {
        base = known->second;
        return true;
    }
    std::string message;
    // As with routing, a failed base look-up is not cached.
    if (!m_services.lookups.queryBase || !m_services.lookups.queryBase(code, base, message))
        return false;
    m_bases.emplace(code, base);
    return true;
}

void TOrderFileConverter::Route(TWaybill &waybill, bool fastDelivery)
{
    std::string temperature = waybill.Get("temperature");
    // A waybill without a temperature is routed under the [current] temperature, but its own field
    // is not filled in.
    if (temperature.empty() && m_settings.current)
        temperature = m_settings.current->ReadString("temperature");
    TRouting routing;
    if (!LookUpRouting({waybill.Get("receiver_address"), temperature, waybill.Get("account_id")},
                       routing))
        return;
    std::string &code = routing.code;
    // An empty gateway code becomes "00000" and skips the base look-up. Otherwise a base is asked
    // for when the tallybase mode is anything but "0" (any letter case), an empty mode included,
    // or when the delivery is fast.
    if (code.empty()) {
        code = "00000";
    } else if (!Is(m_settings.tallybaseMode, "0") || fastDelivery) {
        std::string base;
        if (LookUpBase(code, base))
            waybill.Set("delivery_base", base);
    }
    waybill.Set("receiver_tovrel5", code);
    waybill.Set("dept_id", routing.deptId);
    waybill.Set("dept_name", routing.deptName);
    // "dept_closeed" is the field name as the waybill uses it.
    waybill.Set("dept_closeed", routing.closed);
}

bool TOrderFileConverter::CheckFastAreas(const std::string &path, bool header, TTypedList<TWaybill> &waybills)
{
    const std::string sender = m_settings.current ? m_settings.current->ReadString("sender_tovrel5") : std::string();
    for (std::int32_t i = 0; i < waybills.Count(); ++i) {
        TWaybill &waybill = *waybills.Items(i);
        // Without an isAsapArea callback, the first waybill is already refused.
        if (m_services.lookups.isAsapArea && m_services.lookups.isAsapArea(sender, waybill.Get("receiver_tovrel5"))) {
            waybill.Set("asap_print", "Y");
            continue;
        }
        // The row number adds one when the file has a header: the third waybill (i = 2) of a file
        // with a header is reported as row 3.
        Fail("檔案 : " + path + "\n第 " + FormatNumber(i + (header ? 1 : 0)) +
             " 列資料的收件人地址不支援快速到貨服務。\n\n請修改檔案內容後重新匯入。");
        return false;
    }
    return true;
}

bool TOrderFileConverter::Insert(TWaybillDb &db, const TWaybill &waybill, bool codesMapped)
{
    bool special = false;
    if (codesMapped && m_settings.specialZips) {
        const std::string code = waybill.Get("receiver_tovrel5");
        // A code counts as special when specialZips has it as a name, unless its value is "-1";
        // the default "-1" marks codes that are not listed. This is decided only when the file
        // maps receiver_tovrel5.
        special = !code.empty() && !Is(m_settings.specialZips->ReadStringDef(code, "-1"), "-1");
    }
    return special ? db.InsertWaybillIgnoreParse(waybill) : db.InsertWaybill(waybill);
}

void TOrderFileConverter::SaveReceiver(TWaybillDb &db, const TWaybill &waybill)
{
    const TCustomer customer = ReceiverOf(waybill);
    // A failed receiver save only logs a warning; the waybill and the file still go on.
    if (!db.InsertCustomerIfNew(customer))
        Log("WARNING", "2178", "儲存收件人到資料庫時發生錯誤 : " + customer.CommaText());
}

std::int32_t TOrderFileConverter::Store(const std::string &path, TTypedList<TWaybill> &waybills)
{
    std::unique_ptr<TWaybillDb> db = m_services.openDatabase();
    db->BeginTransaction();
    m_services.progress.Restart(waybills.Count());
    const bool saveReceivers =
        m_settings.current && Is(m_settings.current->ReadString("is_autosave_receiver"), "1");
    // Whether the file gives the postal codes: the same for every row.
    const bool codesMapped = m_settings.format && !m_settings.format->IsFieldUnmapped("receiver_tovrel5");
    std::int32_t count = 0;
    std::int64_t firstId = 0, lastId = 0;
    // False for an empty list, so an empty list ends in a rollback and 0.
    bool allInserted = waybills.Count() > 0;
    for (std::int32_t i = 0; i < waybills.Count(); ++i) {
        TWaybill &waybill = *waybills.Items(i);
        // Defaults are filled only now, after the rules and routing have run, so the rules never
        // see them.
        if (m_services.lookups.fillDefaults)
            m_services.lookups.fillDefaults(waybill);
        if (!Insert(*db, waybill, codesMapped)) {
            Log("ERROR", "2156", "儲存到資料庫時發生錯誤 : " + waybill.CommaText());
            Fail(path + "\n\n儲存第 " + std::to_string(i + 1) + " 筆託運單到資料庫時發生錯誤，\n請檢視log檔案。");
            allInserted = false;
            break;
        }
        lastId = db->LastInsertRowId();
        // The first successful insert gives firstId; lastId follows every insert.
        if (count++ == 0)
            firstId = lastId;
        if (saveReceivers)
            SaveReceiver(*db, waybill);
        m_services.progress.Step();
    }
    // Runs only when all inserts succeeded, so count is at least 1 and Items(count - 1) is the
    // last waybill. It runs even when the commit that follows fails.
    if (allInserted && m_services.beforeCommit)
        m_services.beforeCommit(firstId, lastId, waybills.Items(count - 1)->Get("receiver_name"));
    // A commit that fails leaves the transaction open: it is rolled back too.
    if (allInserted && db->Commit()) {
        Log("INFO", "2193", FormatNumber(count) + " 筆資料 commit");
        return count;
    }
    db->Rollback();
    // On a failed insert, count is the number of waybills inserted before it, all of them rolled
    // back.
    Log("ERROR", "2199", FormatNumber(count) + " 筆資料 rollback");
    return 0;
}
