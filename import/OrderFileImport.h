// One order file into stored waybills as the commands run it: busy flags, progress hooks and its log lines.
#pragma once
#include "ImportRules.h"
#include "OrderFileConverter.h"
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

class TBusyCoordinator;
class TFormatExpression;
class TImportLedger;
class TLogger;
class TMyRegExpr;
class TWaybill;
class TWaybillDb;
class TWaybillEx;
class TXlsParser;
struct TConfiguration;
template <typename T> class TTypedList;

// What the import reads and fills; nothing owned.
struct TOrderFileImportSources {
    const TConfiguration &config;
    const TWaybillEx &format;
    TMyRegExpr &matcher;
    TFormatExpression &evaluator;
    // Emptied and filled with the file's waybills, which stay until the next file.
    TTypedList<TWaybill> &waybills;
    std::string databasePath;
    std::string pcName;
    TLogger &logger;
    std::uint32_t processId = 0;
    // The window's message boxes.
    platform::BoxShower box;
};

// The window's modes the import reads, and where it holds importing while it
// runs (the upload held, the gateway in use).
struct TOrderFileImportModes {
    TBusyCoordinator &busy;
    bool stationEdition = false;
    // The limits and permissions of the service rules; the rest of the rules'
    // context comes from the configuration at each import.
    TImportRuleContext rules;
};

// The look-ups and defaults of the gateway and the entry, and what the window
// shows of a running import; each hook may be empty.
struct TOrderFileImportLinks {
    TOrderLookups lookups;
    std::function<void()> begin;
    // Stepped for each row read and restarted for each later pass; hidden at
    // the end, with the time taken on the status line.
    TProgressHooks progress;
    std::function<void(TWaybillDb &)> databaseOpened;
};

// Converts and stores one order file, all or nothing, holding importing
// meanwhile.
class TOrderFileImport {
public:
    TOrderFileImport(TOrderFileImportSources sources, TOrderFileImportModes modes,
                     TOrderFileImportLinks links);

    // The number of waybills stored. A ledger, when given, records the file's
    // rows just before they are committed.
    std::int32_t Convert(const std::string &path, bool header, bool fastDelivery,
                         TImportLedger *ledger = nullptr);
    // Converts the parser's current row into a waybill of the list.
    void ConvertRow(TXlsParser &parser);

private:
    void Log(const char *level, const char *tag, const std::string &text) const;

    TOrderFileImportSources m_sources;
    TOrderFileImportModes m_modes;
    TOrderFileImportLinks m_links;
};
