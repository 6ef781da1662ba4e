// FormatPage: the main window's import format sheets, embedded in the settings page and bound to the window.
#pragma once
#include <QObject>

#include <string>
#include <vector>

class QTabWidget;
class TCodeSheet;
class TFormatCommands;
class TFormatSheet;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TImportWorkspace;
class TWaybillListPage;
struct TMainFormWidgets;

class TFormatPage : public QObject {
public:
    // list: its all-accounts option is stored beside the formats.
    TFormatPage(TPageHost &form, TMainFormWidgets &ui, TSettings &settings, const TWorkState &workState,
                const TStartFacts &facts, const TImportWorkspace &imports, TWaybillListPage &list)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
          m_imports(imports), m_list(list)
    {
    }

    // Makes the format sheet and the code-conversion sheet as pages of the
    // settings page's sheets, with the window's services (construction).
    void BuildFormatPages(QTabWidget *pages);

    TFormatSheet &Sheet() { return *m_sheet; }
    TCodeSheet &CodeSheet() { return *m_codeSheet; }

    // The format list filled by the show sequence.
    void LoadFormatList();
    // The names the format list holds, in its order.
    std::vector<std::string> ListedFormats() const;
    // The choices and help texts of the sheets, filled by the show sequence.
    void ShowRuleTabTexts();

    // The sheets hear nothing more: the window is going.
    void Detach();

    // The waybill page's all-accounts option, stored beside the formats.
    void chb_IsAccountFreeClick(QObject *sender);

private:
    // The file commands of the format sheet, bound to the window.
    TFormatCommands FormatCommands() const;

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    TSettings &m_settings;
    const TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TImportWorkspace &m_imports;
    TWaybillListPage &m_list;
    // Owned by the settings page's sheets.
    TFormatSheet *m_sheet = nullptr;
    TCodeSheet *m_codeSheet = nullptr;
};
