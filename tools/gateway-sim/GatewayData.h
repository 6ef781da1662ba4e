// Everything the gateway stand-in knows: accounts, number stock, departments, routing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gatewaysim {

// The tracking-number kinds the gateway hands out.
inline constexpr const char *kKinds = "ABCEGHIN";

enum class Dispatch { Normal, Limited, None };

struct KindStock {
    long long nextSerial = 0;  // 9-digit serial of the next number handed out
    long long stock = 0;       // numbers still available
    Dispatch dispatch = Dispatch::Normal;
};

struct Account {
    std::string code;  // 10-character contract account code
    std::string name;
    bool authorised = true;
    bool halvex = false;  // may draw cash-on-delivery numbers
    bool visa = false;    // card payment
    bool pay = false;     // mobile payment
    std::map<char, KindStock> kinds;
};

struct Department {
    std::string id;
    std::string name;
    std::string closeed = "Y";  // "N": the department accepts no deliveries
};

// Everything the stand-in knows and remembers. Values it derives (routing codes,
// bases, departments) come from fixed rules unless an override names them.
class GatewayData {
public:
    static GatewayData BuiltIn();

    // Merges a data file's text (format in README.md). False with `error` set
    // on a malformed line; nothing is changed then.
    bool merge(const std::string &text, std::string &error);

    std::string setting(const std::string &key) const;

    Account *account(const std::string &code);
    const std::vector<Account> &accounts() const { return accounts_; }

    std::string routingCode(const std::string &address) const;
    std::string base(const std::string &code) const;
    Department department(const std::string &code) const;
    std::string timeSlot(const std::string &code, const std::string &serviceType) const;
    bool fastDelivery(const std::string &code1, const std::string &code2) const;
    bool isSpecialZip(const std::string &code) const;

    // Draws `count` numbers; empty text on success, else the refusal message.
    std::string drawRange(Account &account, char kind, long long count, std::vector<std::string> &numbers);

    void recordUpload(const std::string &trackingNumber);
    bool hasBillStatus(const std::string &trackingNumber) const;

private:
    void setDefaultKinds(Account &account, int index) const;

    std::map<std::string, std::string> settings_;  // [gateway] and [lists]
    std::vector<Account> accounts_;
    std::map<std::string, std::string> routing_;
    std::map<std::string, std::string> bases_;
    std::map<std::string, Department> departments_;
    std::map<std::string, std::string> timeSlots_;
    std::map<std::string, bool> fast_;
    std::set<std::string> bills_;
};

}  // namespace gatewaysim
