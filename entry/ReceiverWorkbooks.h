// ReceiverWorkbooks: the sample workbook and the export of the receiver book, written into the csv folder.
#pragma once
#include "ReceiverBookServices.h"

#include <cstdint>
#include <string>

class TBusyCoordinator;
class TLogger;
class TWaybillDb;

// What the workbook commands read and hold; nothing owned.
struct TReceiverWorkbookSources {
    // The book, read by the export.
    TWaybillDb &db;
    // The csv folder as the program resolves it, and the current account code.
    std::string folder;
    std::string account;
    TLogger &logger;
    std::uint32_t processId = 0;
    // Holds reporting while a workbook is written, so the upload keeps away.
    TBusyCoordinator &busy;
};

// Writes "<account>_收件人資料.xls" and "<account>_匯出收件人資料.xls" into
// the csv folder, telling the user and the log where they went.
class TReceiverWorkbooks {
public:
    TReceiverWorkbooks(TReceiverWorkbookSources sources, TReceiverBookServices services);

    void ExportSample();
    void ExportBook();

private:
    // The path of a workbook, or empty after telling the user why not.
    std::string WorkbookPath(const std::string &suffix, const std::string &caption) const;
    void Log(const char *level, const char *tag, const std::string &text) const;
    void ShowBox(const std::string &text, platform::MsgIcon icon, const std::string &caption = {}) const;

    TReceiverWorkbookSources m_sources;
    TReceiverBookServices m_services;
};
