// ReceiverFileImport: the import of a receiver file the user picks into the receiver book.
#pragma once
#include "ReceiverBookServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TCustomer;
class TFormatExpression;
class TLogger;
class TBusyCoordinator;
class TMyRegExpr;
class TWaybillDb;
class TXlsParser;
struct TReceiverWriteResult;
template <typename T> class TTypedList;

// What the import reads and writes; nothing owned.
struct TReceiverImportSources {
    TMyRegExpr &matcher;
    TFormatExpression &evaluator;
    // Filled with the receivers of the file, in file order.
    TTypedList<TCustomer> &receivers;
    // A connection of the program's own to the book, for one import.
    std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
    TLogger &logger;
    std::uint32_t processId = 0;
    // Holds importing while an import runs (the upload kept away); a
    // request meanwhile starts none.
    TBusyCoordinator &busy;
};

// Asks for a receiver file, reads its rows and writes them into the book in
// one transaction, telling the user and the log how it went.
class TReceiverFileImport {
public:
    TReceiverFileImport(TReceiverImportSources sources, TReceiverBookServices services);

    // The whole command: the file picker (starting in the folder of the file
    // chosen last, parent its owner), the import and the box that tells the count.
    void Run(QWidget *parent);
    // Imports one file; the number of receivers stored.
    std::int32_t ImportFile(const std::string &path);
    // The parser's row event: the row read into the receivers.
    void ConvertRow(TXlsParser &parser);

private:
    TReceiverWriteResult Store();
    void Log(const char *level, const char *tag, const std::string &text) const;
    void ShowBox(const std::string &text, platform::MsgIcon icon) const;

    TReceiverImportSources m_sources;
    TReceiverBookServices m_services;
    // The file rows of the receivers, in the same order.
    std::vector<std::int32_t> m_rows;
    // The folder of the last file chosen; empty until the first.
    std::string m_folder;
};
