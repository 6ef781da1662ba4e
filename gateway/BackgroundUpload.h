// BackgroundUpload: the upload thread's ticks as the program runs them: held while the user works, shown and logged.
#pragma once
#include "foundation/ProgressHooks.h"

#include <cstdint>
#include <memory>
#include <string>

class TBusyCoordinator;
class TIniConfig;
class TKestrinApi;
class TLogger;
class TTimerThread;
class TWaybillDb;
class TWaybillUpload;

// Owns the upload on the database and the upload client; each tick sends for
// the "current" settings' account. Holds references to what it is handed,
// which outlive it.
class TBackgroundUpload {
public:
    // The modes and the work that hold the upload back, read at each tick.
    struct THolds {
        const bool &noAutoUpload;
        const bool &scanMode;
        // Printing, importing and reporting keep it away too.
        const TBusyCoordinator &busy;
    };
    struct TLink {
        TWaybillDb &db;
        TKestrinApi &client;
        std::string databasePath;
        const TIniConfig &current;
        TLogger &logger;
        std::uint32_t processId;
    };

    // progress: only its status line is used, for the upload's status texts.
    TBackgroundUpload(const TLink &link, THolds holds, TProgressHooks progress);
    ~TBackgroundUpload();
    TBackgroundUpload(const TBackgroundUpload &) = delete;
    TBackgroundUpload &operator=(const TBackgroundUpload &) = delete;

    // One tick of the thread, which waits suspended: nothing while a hold is
    // on; else at most one waybill sent and the thread armed for the next.
    void Tick(TTimerThread *thread);
    // The thread's end in the log, with its id; the upload need not exist.
    static void LogThreadEnd(TLogger &logger, std::uint32_t processId, const TTimerThread *thread);
    // The account of the "current" settings.
    std::string Account() const;
    TWaybillUpload &Upload() { return *m_upload; }

private:
    const THolds m_holds;
    const TIniConfig &m_current;
    TLogger &m_logger;
    const std::uint32_t m_processId;
    const std::unique_ptr<TWaybillUpload> m_upload;
};
