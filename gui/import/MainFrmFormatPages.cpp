// The format sheets as pages of the main window: made with the window's
// configuration, boxes, log and status line; the all-accounts option.
#include "gui/import/FormatPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/ImportWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "app/MainUnit.h"
#include "app/StringResources.h"
#include "gui/list/WaybillListPage.h"

#include "foundation/SHA1.h"
#include "gui/import/CodeSheet.h"
#include "import/FormatCommands.h"
#include "import/FormatFiles.h"
#include "gui/import/FormatSheet.h"
#include "platform/AppFolder.h"
#include "platform/Utf8.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

void TFormatPage::BuildFormatPages(QTabWidget *pages)
{
    // The lambdas capture the page, and format dereferences ImportFormat's pointer, so the import
    // format must exist whenever the sheet asks for it.
    TFormatSheetServices services{
        .config = m_settings.Configuration(),
        .box = m_form.Boxes(),
        .commands = [this] { return FormatCommands(); },
        .format = [this]() -> TWaybillEx & { return *m_imports.ImportFormat(); },
        .fieldTable = [this] { return std::span<const ImportFieldRow>(m_settings.ImportFieldTable()); },
        .keepFieldTable =
            [this](std::span<const ImportFieldRow> rows) { m_settings.SetImportFieldTable(rows); },
        .firstRowHeader = [this](bool on) { m_settings.SetFirstRowHeader(on); },
        .cardPayment = [this] { return m_workState.Modes().IsVisaEnabled; },
        .blankFormatFile = platform::AppFolder() + TemplateIniName,
    };
    m_sheet = new TFormatSheet(std::move(services));
    // addTab gives the sheet to the tab widget as its parent.
    pages->addTab(m_sheet, QString::fromUtf8("欄位轉換"));

    // The code sheet gets only a status hook, which writes to the window's status line.
    TProgressHooks hooks;
    hooks.status = [this](const std::string &text) { m_ui.StatusTextPanel->setText(Q(text)); };
    m_codeSheet = new TCodeSheet(m_settings.Configuration(), m_form.Boxes(), &LoadStr, std::move(hooks));
    pages->addTab(m_codeSheet, QString::fromUtf8("代碼轉換"));

    // The window is the connection's context, so the link goes when the window does; the box
    // itself is passed as the sender.
    connect(m_list.Panel().AllAccountsBox(), &QCheckBox::clicked, m_form.Window(),
            [this] { chb_IsAccountFreeClick(m_list.Panel().AllAccountsBox()); });
}

TFormatCommands TFormatPage::FormatCommands() const
{
    // A new command object is made on each call, with the template folder and process id as they
    // are now.
    return TFormatCommands(m_settings.Configuration(), m_facts.TemplateFolder(), MainLogger(),
                           m_facts.ProcessId(), m_form.Boxes());
}

void TFormatPage::Detach()
{
    // Only the sheets that have been made are detached.
    if (m_sheet)
        m_sheet->Detach();
    if (m_codeSheet)
        m_codeSheet->Detach();
}

void TFormatPage::LoadFormatList()
{
    m_sheet->LoadFormatList();
}

std::vector<std::string> TFormatPage::ListedFormats() const
{
    return m_sheet->ListedFormats();
}

void TFormatPage::ShowRuleTabTexts()
{
    // Refreshes the conversion choices of both sheets.
    m_sheet->ShowConversionChoices();
    m_codeSheet->ShowRuleTabTexts();
}

void TFormatPage::chb_IsAccountFreeClick(QObject *)
{
    const bool on = m_list.Panel().AllAccountsBox()->isChecked();
    // The on or off state goes into the header side file of the format file named by the SHA-1 of
    // "IsAccountFree" in the template folder.
    WriteHeaderSideFile(
        HeaderSideFilePath(FormatFilePath(m_facts.TemplateFolder(), Sha1Hex("IsAccountFree"))), on);
    // The log records -1 for on and 0 for off.
    m_facts.Log("INFO", "12417", std::string("格式檔存檔，將顯示全部客代資料設定為 ") + (on ? "-1" : "0"));
    m_settings.SetShowAllAccounts(on);
    // After the setting is stored, a filled waybill list is cleared.
    m_list.ClearWaybillListIfFilled();
}
