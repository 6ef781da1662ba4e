// ReceiverPage: the main window's receiver book: the import of a receiver file and its workbooks.
#pragma once
#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class QVBoxLayout;
class QWidget;
class TPageHost;
class TSession;
struct TMainFormWidgets;
class TReceiverFileImport;
class TReceiverWorkbooks;
class TXlsParser;
struct TReceiverBookServices;

class TReceiverPage : public QObject {
public:
    TReceiverPage(TPageHost &form, TMainFormWidgets &ui, TSession &session);
    ~TReceiverPage() override;

    // Adds the import and export groups to the database tab and binds their buttons.
    void BuildReceiverGroups(QWidget *page, QVBoxLayout *column);
    void CustomerImportButtonClick(QObject *sender);
    std::int32_t ImportReceiverFile(const std::string &path);
    void ConvertReceiverRow(TXlsParser *Sender);
    void btnExportReceiverSampleClick(QObject *sender);
    void btnExportReceiverDataClick(QObject *sender);

private:
    // The import, made at its first use; it keeps the folder of the file chosen last.
    TReceiverFileImport &ReceiverImport();
    // The workbooks, with the csv folder and account as they are set now.
    TReceiverWorkbooks ReceiverWorkbooks();
    // The window's gauge, status line, boxes and upload pause for the commands.
    TReceiverBookServices WindowServices();

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    TSession &m_session;
    std::unique_ptr<TReceiverFileImport> m_import;
};
