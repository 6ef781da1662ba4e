// The conversion of one order file into stored waybills, all or nothing.
#pragma once
#include "ImportRules.h"

#include "foundation/Elapsedtime.h"
#include "foundation/ProgressHooks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class TIniConfig;
class TWaybill;
class TWaybillDb;
class TWaybillEx;
class TXlsParser;
template <typename T> class TTypedList;

// What the conversion of one order file asks of its owner: the row events,
// the gateway look-ups, the defaults, the database, boxes, log lines and
// progress.
// The gateway's routing look-ups and the entry's defaults a converted row
// takes; each may be empty.
struct TOrderLookups {
    std::function<bool(const std::string &address, const std::string &temperature,
                       const std::string &account, std::string &code, std::string &deptId,
                       std::string &deptName, std::string &closed, std::string &message)>
        resolveTovrel5;
    std::function<bool(const std::string &code, std::string &base, std::string &message)> queryBase;
    std::function<bool(const std::string &senderCode, const std::string &receiverCode)> isAsapArea;
    std::function<void(TWaybill &)> fillDefaults;
};

struct TOrderFileServices {
    std::function<void(TXlsParser &)> convertRow;
    std::function<void(TXlsParser &)> skipBlankRow;
    TOrderLookups lookups;
    std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
    std::function<void(const std::string &text)> showError;
    std::function<void(const char *level, const char *tag, const std::string &text)> log;
    // The gauge, restarted for each pass over the rows.
    TProgressHooks progress;
    // Told the row ids of the file's waybills just before they are committed.
    std::function<void(std::int64_t firstId, std::int64_t lastId, const std::string &lastReceiver)>
        beforeCommit;
};

// The settings a conversion reads; nothing owned.
struct TOrderFileSettings {
    const TWaybillEx *format = nullptr;
    const TIniConfig *current = nullptr;    // main configuration [current]
    const TIniConfig *accounts = nullptr;   // main configuration [account_id]
    const TIniConfig *factor = nullptr;     // default.ini [factor]
    const TIniConfig *specialZips = nullptr; // specialzip.ini [special_zip]
    std::string tallybaseMode;
    bool stationEdition = false;
    TImportRuleContext rules;
};

// Turns one order file into stored waybills, all or nothing: a bad row, a bad
// account, a broken rule or a failed insert or commit stores nothing.
class TOrderFileConverter {
public:
    TOrderFileConverter(TOrderFileSettings settings, TOrderFileServices services);

    // The number of waybills stored and committed; 0 when the file was
    // refused (a file that is no workbook included) or rolled back. The
    // waybills stay in the list. Exceptions of the database pass to the
    // caller.
    std::int32_t Convert(const std::string &path, bool header, bool fastDelivery,
                         TTypedList<TWaybill> &waybills);

    // The time the last conversion took since its walk began.
    std::string ElapsedText() const { return m_stopwatch.ElapsedText(); }

private:
    bool Walk(const std::string &path, bool header);
    bool CheckAccounts(const std::string &path, TTypedList<TWaybill> &waybills);
    bool CheckStationAccount(const std::string &path, const TWaybill &waybill);
    bool IsRegisteredAccount(const std::string &account) const;
    void Route(TWaybill &waybill, bool fastDelivery);
    bool CheckFastAreas(const std::string &path, bool header, TTypedList<TWaybill> &waybills);
    std::int32_t Store(const std::string &path, TTypedList<TWaybill> &waybills);
    bool Insert(TWaybillDb &db, const TWaybill &waybill, bool codesMapped);
    void SaveReceiver(TWaybillDb &db, const TWaybill &waybill);
    void Log(const char *level, const char *tag, const std::string &text) const;
    void Fail(const std::string &text) const;

    // The gateway's routing of one address, temperature and account.
    struct TRouting {
        std::string code, deptId, deptName, closed;
    };
    using TRoutingKey = std::tuple<std::string, std::string, std::string>;
    bool LookUpRouting(const TRoutingKey &key, TRouting &routing);
    bool LookUpBase(const std::string &code, std::string &base);

    TOrderFileSettings m_settings;
    TOrderFileServices m_services;
    TElapsedTime m_stopwatch;
    // Answers of this conversion: an order file repeats its receivers, and the
    // same question gets the same answer, so each is asked once per file.
    std::map<TRoutingKey, TRouting> m_routings;
    std::map<std::string, std::string> m_bases;
};

