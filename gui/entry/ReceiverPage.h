// ReceiverPage: the main window's receiver book: the import of a receiver file and its workbooks.
#pragma once
#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class QVBoxLayout;
class QWidget;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
class TImportWorkspace;
struct TMainFormWidgets;
class TReceiverFileImport;
class TReceiverWorkbooks;
class TXlsParser;
struct TReceiverBookServices;

class TReceiverPage : public QObject {
public:
    TReceiverPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                  const TStartFacts &facts, const TConnections &connections, const TImportWorkspace &imports);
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
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    const TImportWorkspace &m_imports;
    std::unique_ptr<TReceiverFileImport> m_import;
};
