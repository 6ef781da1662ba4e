// The background upload of printed waybills to the gateway, one waybill per tick.
#pragma once
#include "store/UploadState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TKestrinApi;
class TWaybillDb;

// The background upload of printed waybills, without any widget: one call
// of Tick picks at most one waybill, sends it as transfer_waybill and stamps
// the attempt into its row. The caller shows the status texts and arms the
// next tick with the delay Tick returns.
class TWaybillUpload {
public:
    using TStrings = std::vector<std::string>;
    using TLogWriter =
        std::function<void(const char *level, const char *tag, const std::string &text)>;
    using TStatusWriter = std::function<void(const std::string &text)>;
    // Opens the database object the stamps write through.
    using TDbOpener = std::function<std::unique_ptr<TWaybillDb>()>;

    static constexpr int kIdleDelayMs = 10000;

    // db holds the picked row; client carries the upload only.
    TWaybillUpload(TWaybillDb &db, TKestrinApi &client, std::string databasePath,
                   std::uint32_t processId);
    ~TWaybillUpload();
    TWaybillUpload(const TWaybillUpload &) = delete;
    TWaybillUpload &operator=(const TWaybillUpload &) = delete;

    // Steps after the busy checks: the delay of the next tick in ms.
    // accountId is the account chosen in the program.
    int Tick(const std::string &accountId);

    // Sends the row of db's last result and stamps it with success or
    // failure; true when the gateway accepted it.
    bool TransferWaybills(TWaybillDb &db, UploadState success, UploadState failure);
    // One name=value line per column of every result row of db's last query,
    // line feeds in values turned into blanks.
    static void LoadUploadRecord(TWaybillDb &db, TStrings &list);
    // The record's 33 fields in wire order, names matched without regard to case.
    static TStrings BuildUploadRecord(const TStrings &list);
    // Sends the record; true only when the exchange ran and the gateway said OK.
    bool UploadWaybill(const TStrings &list);
    // Stamps one row in a transaction of its own, committed to the file
    // before the next send; false (and logged) when the change did not reach it.
    bool StampWaybill(const std::string &id, UploadState state, bool afterSuccess);

    // True while a tick runs; a tick that comes meanwhile does nothing.
    bool Busy() const { return m_busy; }
    // The account a send names as customer_id; Tick sets it too.
    void SetAccountId(std::string accountId) { m_accountId = std::move(accountId); }

    bool SharedEdition = false;
    std::string PcName;
    // The program's version, major.minor.release.
    std::string ClientVersion;
    int SendDelayMs = 200;
    TLogWriter OnLog;
    TStatusWriter OnStatus;
    TDbOpener OpenStampDb;

private:
    bool HasRow() const;
    // The connection of the stamps, opened once for the run (again only
    // after a failed open).
    TWaybillDb &StampDb();
    // The row's value by name, from the loaded record.
    static std::string ValueOf(const TStrings &list, const std::string &name);
    std::string WaitingCount();
    void Log(const char *level, const char *tag, const std::string &text) const;
    void Status(const std::string &text) const;

    TWaybillDb &m_db;
    TKestrinApi &m_client;
    std::string m_databasePath;
    std::uint32_t m_processId;
    std::string m_accountId;
    std::unique_ptr<TWaybillDb> m_stampDb;
    bool m_busy = false;
};
