/*
 * Answers the gateway's POST commands from GatewayData. A table built once maps each cmd to a
 * handler that reads the request Form and returns an Answer; Dispatch looks up the form's "cmd"
 * and refuses names not in it. Many handlers copy settings into named items through WithSettings.
 * Batch handlers read fields prefix_1, prefix_2, ... up to the first gap and answer numbered items
 * in the same order, and account handlers look accounts up by customer id. Known also accepts
 * gen_qrcode, which has no entry in the table.
 */
#include "Commands.h"

#include <map>
#include <sstream>

#include "TrackingNumber.h"

namespace gatewaysim {

namespace {

// Any byte at or below 0x20 counts as blank; casting to unsigned char keeps UTF-8 bytes from
// counting. Example: "  A\t" gives "A"; an all-blank text gives "".
std::string Trim(const std::string &text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

// Indexes 1, 2, ... as long as a field `prefix` + index exists.
int CountIndexed(const Form &form, const std::string &prefix)
{
    // Counting stops at the first gap: address_1, address_2 and address_4 give 2, and address_4 is
    // never read; without address_1 the count is 0.
    int n = 0;
    while (form.has(prefix + std::to_string(n + 1))) ++n;
    return n;
}

std::string Field(const Form &form, const std::string &prefix, int index)
{
    return form.value(prefix + std::to_string(index));
}

// Each pair is the answer item's name and then the settings key whose value it carries.
Answer WithSettings(const GatewayData &data, std::initializer_list<std::pair<const char *, const char *>> items)
{
    Answer a = Answer::Ok();
    for (const auto &[name, key] : items) a.add(name, data.setting(key));
    return a;
}

Answer QueryKestrinInfo(const Form &, GatewayData &data)
{
    return WithSettings(data, {{"kestrin_version", "kestrin_version"},
                               {"address_db_version", "address_db_version"},
                               {"sandbox_mode", "sandbox_mode"},
                               {"internet_online", "internet_online"}});
}

Answer QueryAddressVersion(const Form &, GatewayData &data)
{
    return WithSettings(data, {{"DBVer", "address_version"}});
}

Answer QueryAddressVersionServer(const Form &, GatewayData &data)
{
    return WithSettings(data, {{"DBVer", "address_version_server"}});
}

Answer QueryPellixVersion(const Form &, GatewayData &data)
{
    return WithSettings(data, {{"major_version", "pellix_major"},
                               {"minor_version", "pellix_minor"},
                               {"tiny_version", "pellix_tiny"},
                               {"url", "pellix_url"}});
}

Answer PellixConnections(const Form &form, GatewayData &)
{
    // product_name must equal "pellix" exactly, without trimming, or the request is refused.
    if (form.value("product_name") != "pellix") return Answer::Refused("未知的產品");
    return Answer::Ok();
}

Answer SpecialZip(const Form &, GatewayData &data) { return WithSettings(data, {{"SpecialZip", "specialzip"}}); }
Answer QueryOffDate(const Form &, GatewayData &data) { return WithSettings(data, {{"offdate", "offdate"}}); }
Answer SubBase(const Form &, GatewayData &data) { return WithSettings(data, {{"data", "subbase"}}); }
Answer ProductName(const Form &, GatewayData &data) { return WithSettings(data, {{"ProductName", "product_name"}}); }

Answer QueryTovrel5(const Form &form, GatewayData &data)
{
    Answer a = Answer::Ok();
    const int n = CountIndexed(form, "address_");
    // Example: address_1 and address_2 give tovrel5_1 and tovrel5_2, the routing code of each
    // address by its index.
    for (int i = 1; i <= n; ++i) a.add("tovrel5_" + std::to_string(i), data.routingCode(Field(form, "address_", i)));
    return a;
}

Answer QueryTovrel5V3(const Form &form, GatewayData &data)
{
    Answer a = Answer::Ok();
    const int n = CountIndexed(form, "address_");
    // Four items per address: the routing code and the id, name and closeed of the department that
    // code maps to.
    for (int i = 1; i <= n; ++i) {
        const std::string index = std::to_string(i);
        const std::string code = data.routingCode(Field(form, "address_", i));
        const Department dept = data.department(code);
        a.add("tovrel5_" + index, code);
        a.add("dept_id_" + index, dept.id);
        a.add("dept_name_" + index, dept.name);
        a.add("closeed_" + index, dept.closeed);
    }
    return a;
}

Answer QueryBase(const Form &form, GatewayData &data)
{
    Answer a = Answer::Ok();
    // The codes come in as tovrel5_ fields, the same names the routing answers use, and base_i
    // answers tovrel5_i.
    const int n = CountIndexed(form, "tovrel5_");
    for (int i = 1; i <= n; ++i) a.add("base_" + std::to_string(i), data.base(Field(form, "tovrel5_", i)));
    return a;
}

Answer TestDeliveryTimezone(const Form &form, GatewayData &data)
{
    // service_type is trimmed, and a blank one is refused before any code is looked up.
    const std::string service = Trim(form.value("service_type"));
    if (service.empty()) return Answer::Refused("缺少配達時段");
    Answer a = Answer::Ok();
    const int n = CountIndexed(form, "tovrel5_");
    for (int i = 1; i <= n; ++i)
        a.add("delivery_timezone_" + std::to_string(i), data.timeSlot(Field(form, "tovrel5_", i), service));
    return a;
}

Answer Is4h(const Form &form, GatewayData &data)
{
    // The answer is "1" or "0" from the two postcodes together.
    const bool fast = data.fastDelivery(form.value("postcode1"), form.value("postcode2"));
    return Answer::Ok().add("is4h", fast ? "1" : "0");
}

Answer QueryCustomers(const Form &, GatewayData &data)
{
    Answer a = Answer::Ok();
    int n = 0;
    // Items are numbered from 1 in the order accounts() gives; example value "A1,Shop,1,0" for an
    // authorised account without halvex.
    for (const Account &acc : data.accounts())
        a.add("customer_" + std::to_string(++n),
              acc.code + "," + acc.name + "," + (acc.authorised ? "1" : "0") + "," + (acc.halvex ? "1" : "0"));
    return a;
}

// "code1|code2|" -> one answer item per code, named by the code.
Answer PermissionList(const Form &form, GatewayData &data, bool Account::*flag)
{
    // The flag member picks visa or pay; empty segments from "||" or a trailing "|" are skipped,
    // and an unknown code answers "0". Example: "A|B|" gives items A and B.
    Answer a = Answer::Ok();
    std::istringstream codes(form.value("qry_customer_id"));
    for (std::string code; std::getline(codes, code, '|');) {
        if (code.empty()) continue;
        const Account *acc = data.account(code);
        a.add(code, acc && acc->*flag ? "1" : "0");
    }
    return a;
}

Answer QueryCustomersServer(const Form &form, GatewayData &data) { return PermissionList(form, data, &Account::visa); }
Answer QueryCustomersIsPay(const Form &form, GatewayData &data) { return PermissionList(form, data, &Account::pay); }

Answer DispatchInfo(const Form &form, GatewayData &data)
{
    const Account *acc = data.account(form.value("customer_id"));
    const std::string code = form.value("code");
    if (!acc || code.size() != 1 || !acc->kinds.count(code[0])) return Answer::Ok();  // no flag: no numbers
    // Normal answers "false" and Limited "true"; None, like the unmatched cases above, answers
    // without a dispatchflag item.
    switch (acc->kinds.at(code[0]).dispatch) {
    case Dispatch::Normal: return Answer::Ok().add("dispatchflag", "false");
    case Dispatch::Limited: return Answer::Ok().add("dispatchflag", "true");
    case Dispatch::None: break;
    }
    return Answer::Ok();
}

Answer InternetOnline(const Form &, GatewayData &data) { return WithSettings(data, {{"online", "internetonline"}}); }
Answer VeskOnline(const Form &, GatewayData &data) { return WithSettings(data, {{"online", "veskonline"}}); }

Answer QueryWaybillIdRange(const Form &form, GatewayData &data)
{
    Account *acc = data.account(form.value("customer_id"));
    if (!acc) return Answer::Refused("查無契客代號 " + form.value("customer_id"));
    const std::string kind = form.value("waybill_type");
    const std::string countText = form.value("count");
    long long count = 0;
    // The whole text must be a number: "12" gives 12, while "12x", an empty text or an overflowing
    // one give 0.
    try {
        size_t used = 0;
        count = std::stoll(countText, &used);
        if (used != countText.size()) count = 0;
    } catch (...) {
        count = 0;
    }
    std::vector<std::string> numbers;
    // A waybill_type of more than one character is passed as '\0'; a non-empty text from drawRange
    // refuses the request, else the drawn numbers are joined by commas, as "A,B,C".
    const std::string refusal = data.drawRange(*acc, kind.size() == 1 ? kind[0] : '\0', count, numbers);
    if (!refusal.empty()) return Answer::Refused(refusal);
    std::string joined;
    for (const std::string &n : numbers) joined += (joined.empty() ? "" : ",") + n;
    return Answer::Ok().add("waybill_id", joined);
}

Answer QueryWaybillIdRemain(const Form &form, GatewayData &data)
{
    const Account *acc = data.account(form.value("customer_id"));
    if (!acc) return Answer::Refused("查無契客代號 " + form.value("customer_id"));
    const std::string kind = form.value("waybill_type");
    // The type must be a single character the account holds; the answer is that type's stock
    // count.
    if (kind.size() != 1 || !acc->kinds.count(kind[0])) return Answer::Refused("單號種類錯誤");
    return Answer::Ok().add("waybill_id_remain", std::to_string(acc->kinds.at(kind[0]).stock));
}

Answer QueryBillStatus(const Form &form, GatewayData &data)
{
    Answer a = Answer::Ok();
    const int n = CountIndexed(form, "BILL_");
    // result_i is "Y" when a status exists for BILL_i and "N" otherwise.
    for (int i = 1; i <= n; ++i)
        a.add("result_" + std::to_string(i), data.hasBillStatus(Field(form, "BILL_", i)) ? "Y" : "N");
    return a;
}

Answer TransferWaybill(const Form &form, GatewayData &data)
{
    const std::string number = form.value("tracking_number");
    // A missing customer id is refused before the number is checked, and the upload is recorded
    // only after both checks pass.
    if (form.value("customer_id").empty()) return Answer::Refused("缺少契客代號");
    if (!IsValidTrackingNumber(number)) return Answer::Refused("託運單號碼錯誤 " + number);
    data.recordUpload(number);
    return Answer::Ok();
}

const std::map<std::string, Commands::Handler> &Table()
{
    // Built once on first use; two command names share QueryTovrel5.
    static const std::map<std::string, Commands::Handler> table = {
        {"query_kestrin_info", QueryKestrinInfo},
        {"query_address_version", QueryAddressVersion},
        {"query_address_version_server", QueryAddressVersionServer},
        {"query_pellix_version", QueryPellixVersion},
        {"pellix_connections", PellixConnections},
        {"specialzip", SpecialZip},
        {"query_offdate", QueryOffDate},
        {"subbase", SubBase},
        {"product_name", ProductName},
        {"query_tovrel5", QueryTovrel5},
        {"query_tovrel5_undispatch_tempcodev2", QueryTovrel5},
        {"query_tovrel5_utf8_undispatch_tempcodev3", QueryTovrel5V3},
        {"query_base", QueryBase},
        {"test_delivery_timezone", TestDeliveryTimezone},
        {"is4h", Is4h},
        {"query_customers", QueryCustomers},
        {"query_customers_server", QueryCustomersServer},
        {"query_customers_ispay_server", QueryCustomersIsPay},
        {"dispatchinfo", DispatchInfo},
        {"internetonline", InternetOnline},
        {"veskonline", VeskOnline},
        {"query_waybill_id_range", QueryWaybillIdRange},
        {"query_waybill_id_remain", QueryWaybillIdRemain},
        {"query_billstatus", QueryBillStatus},
        {"transfer_waybill", TransferWaybill},
    };
    return table;
}

}  // namespace

bool Commands::Known(const std::string &cmd)
{
    return cmd == "gen_qrcode" || Table().count(cmd) != 0;
}

Answer Commands::Dispatch(const Form &form, GatewayData &data)
{
    const std::string cmd = form.value("cmd");
    auto it = Table().find(cmd);
    // The refusal message ends with the command name as received.
    if (it == Table().end()) return Answer::Refused("不支援的指令 " + cmd);
    return it->second(form, data);
}

}  // namespace gatewaysim
