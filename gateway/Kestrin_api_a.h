// TKestrinApi, the client of the Kestrin gateway: one method per command.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/KestrinWire.h"
#include "gateway/TrackingNumber.h"

class TKestrinTransport;

// The client of the Kestrin gateway. Each command is one method: it posts a
// form-encoded body that begins with "cmd", splits the answer into name=value
// items and reads what it needs. A command returns true when the exchange
// ran to its end, whatever the gateway answered; the gateway's verdict is
// `result` (1 accepted, 0 refused with `message`, -1 no status or no
// exchange), and after false `exception_text` tells why.
//
// Text is UTF-8 throughout. Lists are lines of text; result lists hold
// "name=value" lines.
class TKestrinApi {
public:
    using TStrings = std::vector<std::string>;
    // Reads one named value of a waybill record (empty when it has none).
    using TRecordReader = std::function<std::string(std::string_view name)>;

    explicit TKestrinApi(std::int32_t processId);
    virtual ~TKestrinApi();
    TKestrinApi(const TKestrinApi &) = delete;
    TKestrinApi &operator=(const TKestrinApi &) = delete;

    // Sets host and port from kestrin.ini [host] Ip and Port beside the
    // executable (a missing key gives an empty host or port 0).
    void LoadHostFromIni();

    static void AddParam(std::string &body, std::string_view name, std::string_view value);
    static std::string GetLocalAddress();
    void Disconnect();

    // Account, version and connection.
    bool QueryKestrinInfo();
    bool QueryAddressVersion();
    bool QueryAddressVersionServer();
    bool QueryPellixVersion(std::string &major, std::string &minor, std::string &tiny,
                            std::string &updateUrl);
    bool PellixConnections();
    bool QueryIsOfflineMode();
    bool QueryIsVeskEnabled();

    // Reference tables.
    bool QuerySpecialZip(TStrings &list);
    bool QueryOffDate(TStrings &list);
    bool QuerySubBase(TStrings &list);
    bool QueryProductName(TStrings &list);

    // Routing codes, bases, time slots and fast delivery.
    bool QueryTovrel5(const TStrings &addresses, TStrings &codes);
    bool QueryTovrel5UndispatchTempcodeV2(const TStrings &addresses, const TStrings &tempCodes,
                                          TStrings &codes);
    bool QueryTovrel5Utf8UndispatchTempcodeV3(const TStrings &addresses, const TStrings &tempCodes,
                                              const TStrings &accounts, TStrings &codes,
                                              TStrings &deptIds, TStrings &deptNames,
                                              TStrings &closedFlags);
    bool QueryBase(TStrings &codes, TStrings &bases);
    bool TestDeliveryTimezone(std::int32_t serviceType, TStrings &codes, TStrings &timezones);
    bool QueryIs4h(const std::string &postcode1, const std::string &postcode2);

    // Accounts and permissions.
    bool QueryCustomers();
    int GetCustomerCount() const;
    bool GetCustomer(int index, std::string &code, std::string &name, bool &authorised,
                     bool &halvexContract) const;
    bool QueryCustomersServer(const TStrings &accounts, TStrings &permissions);
    bool QueryIsVisa(const std::string &account);
    bool QueryCustomersIsPayServer(const TStrings &accounts, TStrings &permissions);
    bool QueryIsPay(const std::string &account);
    bool QueryDispatchInfo(const std::string &kind, std::string &state);

    // Waybills: upload, tracking-number ranges, bill status, QR images.
    bool TransferWaybill(const TStrings &record);
    bool QueryWaybillIdRange(const std::string &kind, int count, TStrings &numbers);
    bool QueryWaybillIdRemain(const std::string &kind, int &remain);
    // More than 1000 numbers: false at once, nothing sent, nothing changed.
    bool QueryBillStatus(const std::string &account, const TStrings &bills, TStrings &withStatus);
    // The file name must be letters and digits with an optional extension.
    bool GenQrCode(const TRecordReader &waybill, const std::string &folder,
                   const std::string &fileName);
    bool GenQrCode(const TStrings &waybillLines, const std::string &folder,
                   const std::string &fileName);
    // Any record with Get(name), such as a waybill.
    template <class Record>
        requires requires(const Record &r) { std::string(r.Get(std::string_view())); }
    bool GenQrCode(const Record &waybill, const std::string &folder, const std::string &fileName)
    {
        return GenQrCode(
            TRecordReader([&waybill](std::string_view name) { return std::string(waybill.Get(name)); }),
            folder, fileName);
    }

    // Fields, as callers and tests read and set them.
    std::string url;
    std::string host;
    std::int32_t port = 8800;
    std::string status;
    std::string message;
    std::string exception_text;
    std::int32_t result = 0;
    std::string customer_id;
    std::string request;
    std::string client_version;
    std::string kestrin_version;
    std::string browser;
    std::string major_version, minor_version, tiny_version;
    std::string product_number;
    std::string address_db_version;
    std::string local_address_version, server_address_version;
    bool sandbox_mode = false;
    bool internet_online = false;
    TStrings account_entries;
    std::string response;
    std::int32_t pid = 0;
    // Time-outs of every request, in milliseconds: the connect time-out, the
    // longest silence, and their sum as the longest a whole request may last.
    int connect_timeout_ms = 60000;
    int read_timeout_ms = 60000;

    // The largest answer each kind of exchange takes; a longer one fails the
    // request with a log line. A status with a few values:
    static constexpr std::size_t kShortAnswerBytes = 64 * 1024;
    // One item per address, account, number or reference-table line:
    static constexpr std::size_t kListAnswerBytes = 16 * 1024 * 1024;
    // A QR image, written to its file as it arrives:
    static constexpr std::size_t kImageBytes = 2 * 1024 * 1024;

private:
    enum class Verdict { NoExchange, NoStatus, Ok, Refused };
    // Adds the command's own fields; a non-empty return is the error that
    // ends the exchange before anything is sent.
    using FieldWriter = std::function<std::string(std::string &body)>;

    // The common exchange: fields, POST, decoding, splitting, request log
    // line, `request`, then `status`, `result` and `message`.
    Verdict Exchange(std::string_view cmd, std::string_view tag, const FieldWriter &fields,
                     kestrin::TKestrinAnswer &answer, std::string_view logPrefix = {});
    Verdict Exchange(std::string_view cmd, std::string_view tag, kestrin::TKestrinAnswer &answer);
    bool QueryList(std::string_view cmd, std::string_view tag, std::string_view key,
                   TStrings &list);
    bool QueryRouting(int variant, const TStrings &addresses, const TStrings *tempCodes,
                      const TStrings *accounts, TStrings &codes, TStrings *deptIds,
                      TStrings *deptNames, TStrings *closedFlags);
    bool QueryCodeList(std::string_view cmd, std::string_view tag, std::string_view prefix,
                       const std::int32_t *serviceType, TStrings &codes, TStrings &out);
    bool QueryPermissions(std::string_view cmd, std::string_view tag, const TStrings &accounts,
                          TStrings &permissions);
    bool QueryOnePermission(std::string_view cmd, std::string_view name, const std::string &account,
                            const char *tags[4]);
    bool QueryOnline(std::string_view cmd, std::string_view tag, bool offlineAnswer);

    void Log(std::string_view level, std::string_view tag, std::string_view text) const;
    // "[TKestrinApi]text"
    void LogTagged(std::string_view level, std::string_view tag, std::string_view text) const;

    // Hands the client's time-outs to the transport.
    void ApplyTimeouts();

    std::unique_ptr<TKestrinTransport> m_transport;
};
