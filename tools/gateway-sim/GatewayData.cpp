#include "GatewayData.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "TrackingNumber.h"

namespace gatewaysim {

namespace {

// Ten station names, indexed by a routing code's first digit in department().
const char *const kStations[] = {"基隆營業所", "台北營業所", "新北營業所", "桃園營業所", "新竹營業所",
                                 "台中營業所", "彰化營業所", "嘉義營業所", "台南營業所", "高雄營業所"};

// This map also lists the keys that [gateway] and [lists] may set: merge rejects any key not
// present here.
const std::map<std::string, std::string> &DefaultSettings()
{
    static const std::map<std::string, std::string> defaults = {
        {"kestrin_version", "3.2.1"},
        {"address_db_version", "240601"},
        {"sandbox_mode", "0"},
        {"internet_online", "1"},
        {"address_version", "240601"},
        {"address_version_server", "240715"},
        {"internetonline", "0"},
        {"veskonline", "1"},
        {"pellix_major", "2"},
        {"pellix_minor", "1"},
        {"pellix_tiny", "0"},
        {"pellix_url", "http://127.0.0.1/pellix/PellixSetup.exe"},
        {"specialzip", "88010,88020,89010,95110,95210"},
        {"offdate", "20250101,20250128,20250129,20250130,20250131,20250228,20250404,20251006,20251010,20260101"},
        {"subbase", "01北一區,02北二區,03桃竹區,04中部區,05南部區"},
        {"product_name", "0001-其它,0002-食品,0003-書籍,0004-服飾,0005-3C產品,0006-生鮮"},
    };
    return defaults;
}

long long DefaultStock(char kind)
{
    switch (kind) {
    case 'A': return 5000;
    case 'B': return 3000;
    case 'G': return 200;
    case 'H':
    case 'I': return 1000;
    default: return 500;
    }
}

// Only bytes up to 0x20 count as blanks, so UTF-8 multibyte text is never trimmed.
std::string Trim(const std::string &text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

// A comment runs from a ";" or "#" at the start or after a blank to the end.
std::string StripComment(const std::string &line)
{
    // A ";" or "#" with no blank before it stays in the value: "a=b#c" keeps "#c", while "a=b #c"
    // becomes "a=b ".
    for (size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == ';' || line[i] == '#') && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

bool IsRoutingCode(const std::string &code)
{
    // Exactly five ASCII digits, not all zeros: "10023" passes, while "1002" and "00000" fail.
    if (code.size() != 5 || code == "00000") return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

// 32-bit FNV-1a, which gives routingCode a fixed pseudo-code for an address without an override.
uint32_t Fnv1a(const std::string &text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool ParseFlag(const std::string &value, bool &flag)
{
    if (value != "0" && value != "1") return false;
    flag = value == "1";
    return true;
}

bool ParseNumber(const std::string &value, long long &number)
{
    // At most twelve digits, so std::stoll cannot overflow; signs and blanks are refused.
    if (value.empty() || value.size() > 12) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    number = std::stoll(value);
    return true;
}

bool ParseDispatch(const std::string &value, Dispatch &dispatch)
{
    if (value == "normal") dispatch = Dispatch::Normal;
    else if (value == "limited") dispatch = Dispatch::Limited;
    else if (value == "none") dispatch = Dispatch::None;
    else return false;
    return true;
}

bool IsKind(char kind)
{
    return kind != '\0' && std::string(kKinds).find(kind) != std::string::npos;
}

// "dispatch_G" -> 'G' when the key has that prefix and a known kind.
char KindOfKey(const std::string &key, const std::string &prefix)
{
    // The key must be the prefix plus exactly one kind from kKinds: "stock_A" gives 'A', while
    // "stock_Z" and "stock_AB" give '\0'.
    if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) return '\0';
    return IsKind(key.back()) ? key.back() : '\0';
}

// Returns true when the key is known and its value parses. The '\0' from KindOfKey tests false, so
// each prefixed test falls through on a mismatch. Writing kinds[k] creates the entry if the
// account lacks it.
bool ApplyAccountKey(Account &account, const std::string &key, const std::string &value)
{
    if (key == "name") {
        account.name = value;
        return true;
    }
    if (key == "authorised") return ParseFlag(value, account.authorised);
    if (key == "halvex") return ParseFlag(value, account.halvex);
    if (key == "visa") return ParseFlag(value, account.visa);
    if (key == "pay") return ParseFlag(value, account.pay);
    if (char k = KindOfKey(key, "dispatch_")) return ParseDispatch(value, account.kinds[k].dispatch);
    if (char k = KindOfKey(key, "stock_")) return ParseNumber(value, account.kinds[k].stock);
    if (char k = KindOfKey(key, "first_")) {
        long long serial = 0;
        // A first serial must fit nine digits, 1 to 999999999, the same ceiling that drawRange
        // enforces.
        if (!ParseNumber(value, serial) || serial < 1 || serial > 999999999) return false;
        account.kinds[k].nextSerial = serial;
        return true;
    }
    return false;
}

}  // namespace

GatewayData GatewayData::BuiltIn()
{
    GatewayData data;
    data.settings_ = DefaultSettings();
    struct Seed {
        const char *code, *name;
        bool authorised, halvex, visa, pay;
        Dispatch declaredValue;
    };
    const Seed seeds[] = {
        {"8012345678", "測試商店", true, true, true, true, Dispatch::Limited},
        {"8023456789", "示範企業", true, false, false, true, Dispatch::None},
        {"8034567890", "", true, true, true, false, Dispatch::Normal},
        {"8045678901", "停用帳號", false, false, false, false, Dispatch::None},
    };
    int index = 0;
    for (const Seed &s : seeds) {
        Account a{s.code, s.name, s.authorised, s.halvex, s.visa, s.pay, {}};
        // Seeds are numbered from 1 in order, and that number picks each account's serial block;
        // the kind G dispatch then comes from the seed.
        data.setDefaultKinds(a, ++index);
        a.kinds['G'].dispatch = s.declaredValue;
        data.accounts_.push_back(a);
    }
    data.bills_ = {"9000000013"};
    return data;
}

void GatewayData::setDefaultKinds(Account &account, int index) const
{
    const std::string kinds = kKinds;
    for (size_t k = 0; k < kinds.size(); ++k) {
        KindStock &stock = account.kinds[kinds[k]];
        // The start serial is (k+1)*100000000 + (index%100)*1000000 + 1. For example, kind 'C'
        // (k=2) of account 1 starts at 301000001. With eight kinds the highest start is 899000001,
        // still within nine digits.
        stock.nextSerial = static_cast<long long>(k + 1) * 100000000LL + (index % 100) * 1000000LL + 1;
        stock.stock = DefaultStock(kinds[k]);
    }
}

bool GatewayData::merge(const std::string &text, std::string &error)
{
    // All edits go to a copy, and every failure returns before the final assignment, so a bad line
    // leaves the data as it was.
    GatewayData next = *this;
    std::vector<Account> fileAccounts;
    std::istringstream in(text);
    std::string line, section;
    int lineNo = 0;
    auto fail = [&](const std::string &why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A UTF-8 byte order mark is dropped from the first line only.
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        line = Trim(StripComment(line));
        if (line.empty()) continue;
        if (line[0] == '[') {
            if (line.back() != ']') return fail("unclosed section");
            section = Trim(line.substr(1, line.size() - 2));
            if (section.compare(0, 8, "account ") == 0) {
                const std::string code = Trim(section.substr(8));
                if (code.empty()) return fail("account without code");
                Account a;
                a.code = code;
                // File accounts are numbered 1, 2, ... in file order, so their default serial
                // blocks match those of the built-in accounts at the same position.
                next.setDefaultKinds(a, static_cast<int>(fileAccounts.size()) + 1);
                fileAccounts.push_back(a);
            } else if (section != "gateway" && section != "lists" && section != "routing" && section != "base"
                       && section != "department" && section != "timezone" && section != "fast"
                       && section != "bills") {
                return fail("unknown section [" + section + "]");
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return fail("expected key=value");
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (section == "gateway" || section == "lists") {
            if (!DefaultSettings().count(key)) return fail("unknown key " + key);
            next.settings_[key] = value;
        } else if (section.compare(0, 8, "account ") == 0) {
            if (!ApplyAccountKey(fileAccounts.back(), key, value)) return fail("bad account key " + key);
        } else if (section == "routing") {
            next.routing_[key] = value;
        } else if (section == "base") {
            next.bases_[key] = value;
        } else if (section == "department") {
            std::vector<std::string> parts;
            std::istringstream fields(value);
            for (std::string part; std::getline(fields, part, ',');) parts.push_back(Trim(part));
            if (parts.size() != 3) return fail("department needs id,name,closeed");
            next.departments_[key] = Department{parts[0], parts[1], parts[2]};
        } else if (section == "timezone") {
            next.timeSlots_[key] = value;
        } else if (section == "fast") {
            bool flag = false;
            if (!ParseFlag(value, flag)) return fail("fast needs 0 or 1");
            next.fast_[key] = flag;
        } else if (section == "bills") {
            // "Y" adds the tracking number to the bill-status set; any other value removes it,
            // built-in entries included.
            if (value == "Y") next.bills_.insert(key);
            else next.bills_.erase(key);
        } else {
            // Reached for a key=value line before any section header, since section is still empty
            // then.
            return fail("key outside a section");
        }
    }
    // Any account section replaces the whole account list, dropping accounts not named in this
    // file; with no account section the current accounts stay.
    if (!fileAccounts.empty()) next.accounts_ = std::move(fileAccounts);
    *this = std::move(next);
    return true;
}

std::string GatewayData::setting(const std::string &key) const
{
    auto it = settings_.find(key);
    return it == settings_.end() ? std::string() : it->second;
}

Account *GatewayData::account(const std::string &code)
{
    for (Account &a : accounts_)
        if (a.code == code) return &a;
    return nullptr;
}

std::string GatewayData::routingCode(const std::string &address) const
{
    const std::string trimmed = Trim(address);
    if (auto it = routing_.find(trimmed); it != routing_.end()) return it->second;
    if (trimmed.empty() || trimmed == "無地址") return {};
    char code[8];
    // Derived codes span 10000 to 99999: the hash mod 90000, plus 10000, printed as five digits.
    std::snprintf(code, sizeof code, "%05u", 10000u + Fnv1a(trimmed) % 90000u);
    return code;
}

std::string GatewayData::base(const std::string &code) const
{
    const std::string trimmed = Trim(code);
    if (auto it = bases_.find(trimmed); it != bases_.end()) return it->second;
    if (!IsRoutingCode(trimmed)) return {};
    // Each pair of digits picks a letter mod 26: for "23456", 23 gives 'X' and 45 % 26 = 19 gives
    // 'T', so the result is "XT".
    const int first = (trimmed[0] - '0') * 10 + (trimmed[1] - '0');
    const int second = (trimmed[2] - '0') * 10 + (trimmed[3] - '0');
    return std::string{static_cast<char>('A' + first % 26), static_cast<char>('A' + second % 26)};
}

Department GatewayData::department(const std::string &code) const
{
    const std::string trimmed = Trim(code);
    if (auto it = departments_.find(trimmed); it != departments_.end()) return it->second;
    if (!IsRoutingCode(trimmed)) return Department{"", "", ""};
    // A derived department has id "D" plus the first three digits, the station chosen by the first
    // digit, and closeed "Y"; "23456" gives id "D234" and the third station name.
    return Department{"D" + trimmed.substr(0, 3), kStations[trimmed[0] - '0'], "Y"};
}

std::string GatewayData::timeSlot(const std::string &code, const std::string &serviceType) const
{
    const std::string trimmed = Trim(code);
    if (auto it = timeSlots_.find(trimmed); it != timeSlots_.end()) return it->second;
    // No time slots for the outlying islands: "any time" instead.
    if (isSpecialZip(trimmed)) return "4";
    return serviceType;
}

bool GatewayData::fastDelivery(const std::string &code1, const std::string &code2) const
{
    // Overrides are keyed by the ordered pair "code1|code2" with the codes untrimmed, so
    // "10023|20045" does not cover "20045|10023".
    if (auto it = fast_.find(code1 + "|" + code2); it != fast_.end()) return it->second;
    if (!IsRoutingCode(code1) || !IsRoutingCode(code2)) return false;
    if (isSpecialZip(code1) || isSpecialZip(code2)) return false;
    // Otherwise delivery is fast only between two ordinary codes that share their first two
    // digits, such as "10023" and "10987".
    return code1.compare(0, 2, code2, 0, 2) == 0;
}

bool GatewayData::isSpecialZip(const std::string &code) const
{
    std::istringstream list(setting("specialzip"));
    for (std::string item; std::getline(list, item, ',');)
        if (Trim(item) == code) return true;
    return false;
}

std::string GatewayData::drawRange(Account &account, char kind, long long count, std::vector<std::string> &numbers)
{
    // The checks run in this order, and the first failure's message is returned; nothing changes
    // on any refusal.
    if (!account.authorised) return "契客代號 " + account.code + " 未授權";
    if (!IsKind(kind)) return "單號種類錯誤";
    if (count <= 0) return "申請數量錯誤";
    if ((kind == 'B' || kind == 'I') && !account.halvex) return account.code + " 不是Halvex簽約契客，無法申請代收單號";
    KindStock &stock = account.kinds[kind];
    if (stock.dispatch == Dispatch::None) return "不可配號";
    if (stock.stock < count) return "單號存量不足";
    // The last serial drawn must fit nine digits: from 999999998, a count of 2 passes and a count
    // of 3 is refused.
    if (stock.nextSerial + count - 1 > 999999999) return "單號已用盡";
    // Numbers are appended to `numbers`, then serial and stock move by the same count. For
    // example, nextSerial 301000001 with count 3 draws serials 301000001 to 301000003 and leaves
    // nextSerial at 301000004.
    for (long long i = 0; i < count; ++i) numbers.push_back(MakeTrackingNumber(stock.nextSerial + i));
    stock.nextSerial += count;
    stock.stock -= count;
    return {};
}

void GatewayData::recordUpload(const std::string &trackingNumber)
{
    bills_.insert(trackingNumber);
}

bool GatewayData::hasBillStatus(const std::string &trackingNumber) const
{
    return bills_.count(trackingNumber) != 0;
}

}  // namespace gatewaysim
