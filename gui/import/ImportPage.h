// ImportPage: the main window's order import: row conversion, the file conversion and the import commands.
#pragma once
#include <QObject>

#include <cstdint>
#include <string>

class TIniConfig;
class TFolderImportCommand;
class TFormatPage;
class TGatewayPage;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TImportWorkspace;
class TWaybillListPage;
struct TMainFormWidgets;
class TXlsParser;
class TOrderFileImport;

class TImportPage : public QObject {
public:
    // list: cleared before an import; gateway: the address look-ups; format:
    // the formats to choose from.
    TImportPage(TPageHost &form, TMainFormWidgets &ui, TSettings &settings, TWorkState &workState,
                const TStartFacts &facts, TImportWorkspace &imports, TWaybillListPage &list,
                TGatewayPage &gateway, TFormatPage &format)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
          m_imports(imports), m_list(list), m_gateway(gateway), m_format(format)
    {
    }

    void ConvertOrderRow(TXlsParser *Sender);
    void SkipBlankOrderRow(TXlsParser *Sender);
    void EvalFormatExpression(std::int32_t position, std::int32_t length, const std::string &token,
                              const std::string &expression, TXlsParser *Sender, std::string &result);
    bool LookupCodeConversion(const TIniConfig *list, std::string &value);
    bool ConvertGregorianDate(const std::string &pattern, std::string &value);
    bool ConvertRocDate(const std::string &pattern, std::string &value);
    std::string GetFormatFilePath(const std::string &fileName) const;
    // Converts and stores one order file; the number of waybills stored.
    std::int32_t ConvertOrderFile(const std::string &path, bool header, bool fastDelivery);
    void ShortcutToolButton2Click(QObject *sender);
    void OpenFileButtonClick(QObject *sender);
    void OpenOrderFile(QObject *sender);
    void CountImportableFiles();
    // Makes the import format objects and binds the import buttons (construction).
    void CreateImportFormat();

private:
    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    TImportWorkspace &m_imports;
    TWaybillListPage &m_list;
    TGatewayPage &m_gateway;
    TFormatPage &m_format;
    // The file import bound to the window's state, gauge and status line.
    TOrderFileImport OrderFileImport();
    // The folder import and the format loading of the commands, bound to the window.
    TFolderImportCommand FolderImportCommand();
    void ImportSingleFile(bool checkSender, const char *formatTag, const char *fileTag,
                          std::string &folder);
    // The folders the two single-file commands remember.
    std::string m_openFileFolder, m_openOrderFolder;
};
