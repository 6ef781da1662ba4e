/*
 * Builds the main window's core. One session is made, each page gets the session parts it works
 * on, and the pages are built in an order where every page is made after the pages it takes by
 * reference. The waybill tab reads the entry forms' choice lists from the sender defaults sheet
 * through a callback at each call. After construction, ConnectPages links signals between the
 * pages. The core also passes boxes, logging and folder settings on to the session, and opens
 * separate database connections carrying the window's query hooks.
 */
#include "gui/shell/MainFormCore.h"

#include "app/ConfigFiles.h"
#include "app/MainUnit.h"
#include "app/ProgramBox.h"
#include "app/WaybillListModel.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/settings/DatabasePage.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gui/list/WaybillListPage.h"
#include "gui/entry/EntryPage.h"
#include "gui/entry/ReceiverPage.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/MyTimer.h"
#include "foundation/Myregexpr.h"
#include "foundation/TimerThread.h"
#include "foundation/TypedList.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/gateway/UploadPage.h"
#include "import/FormatExpression.h"
#include "import/WaybillEx.h"
#include "gui/import/FormatPage.h"
#include "gui/import/ImportPage.h"
#include "platform/Event.h"
#include "platform/ResourceLibrary.h"
#include "print/PrintServices.h"
#include "gui/print/PrintPage.h"
#include "gui/print/PrintSettingsPage.h"
#include "reports/DetailListReport.h"
#include "reports/StatisticsReport.h"
#include "gui/reports/ReportPanel.h"
#include "gui/reports/ReportPage.h"
#include "gui/waybill/WaybillTab.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QComboBox>

namespace {

// What the sender defaults sheet shows now, saved or not.
TEntryChoices SheetChoices(const TSenderDefaultsSheet &sheet)
{
    using Sheet = TSenderDefaultsSheet;
    TEntryChoices choices;
    // There is one field per TChoice value, and all seven lists are read on every call.
    choices.temperature = sheet.Choice(Sheet::Temperature);
    choices.distance = sheet.Choice(Sheet::Distance);
    choices.packageSize = sheet.Choice(Sheet::PackageSize);
    choices.fragileness = sheet.Choice(Sheet::Fragileness);
    choices.precision = sheet.Choice(Sheet::Precision);
    choices.deliveryTimezone = sheet.Choice(Sheet::DeliveryTimezone);
    choices.productName = sheet.Choice(Sheet::ProductName);
    return choices;
}

} // namespace

TMainFormCore::TMainFormCore(QWidget *owner, TParameters parameters)
    : QMainWindow(owner), m_session(std::make_unique<TSession>()), m_parameters(std::move(parameters))
{
    // Each page is handed the parts of the session it works on.
    TSession &s = *m_session;
    // The gateway page is built first, because the waybill tab and the import page take references
    // to it.
    m_gatewayPage = std::make_unique<TGatewayPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                   s.Connections(), s.Printing(), s.ExitHooks());
    m_waybillTab = std::make_unique<TWaybillTab>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                 s.Connections(), s.Printing(), *m_gatewayPage,
                                                 [this] { return SheetChoices(*m_ui.DefaultTabSheet); });
    // The list page belongs to the waybill tab; the pages built after it share this one list.
    TWaybillListPage &list = m_waybillTab->List();
    m_databasePage = std::make_unique<TDatabasePage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                     s.Connections(), list);
    m_uploadPage =
        std::make_unique<TUploadPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(), s.Connections());
    m_formatPage = std::make_unique<TFormatPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                 s.Imports(), list);
    // The import page is built after the format page because it holds a reference to it.
    m_importPage = std::make_unique<TImportPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                 s.Imports(), list, *m_gatewayPage, *m_formatPage);
    m_printSettingsPage = std::make_unique<TPrintSettingsPage>(*this, m_ui, s.Settings(), s.WorkState(),
                                                               s.Facts(), list);
    m_receiverPage = std::make_unique<TReceiverPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                     s.Connections(), s.Imports());
    // The report page uses the waybill tab's print page.
    m_reportPage = std::make_unique<TReportPage>(*this, m_ui, s.Settings(), s.WorkState(), s.Facts(),
                                                 s.Connections(), list, m_waybillTab->Print());
    // Links are made only after every page they join exists.
    ConnectPages();
}

void TMainFormCore::ConnectPages()
{
    TWaybillListPage *list = &WaybillListPage();
    TPrintPage *print = &PrintPage();
    // The print settings page's request for a custom tally order goes to the print page's handler,
    // with the print page as context, so the link ends when that page is destroyed.
    QObject::connect(m_printSettingsPage.get(), &TPrintSettingsPage::CustomTallyOrderAsked, print,
                     [print](QObject *sender) { print->btn_SetCustomClick(sender); });
    // The waybill page's batch picker first, then the report page's.
    QObject::connect(m_gatewayPage.get(), &TGatewayPage::AccountChosen, list,
                     [list] { list->Panel().BatchBox()->clear(); });
    QObject::connect(m_gatewayPage.get(), &TGatewayPage::AccountChosen, m_reportPage.get(),
                     [report = m_reportPage.get()] { report->Panel().ClearBatchPicker(); });
}

TWaybillListPage &TMainFormCore::WaybillListPage() { return m_waybillTab->List(); }
TPrintPage &TMainFormCore::PrintPage() { return m_waybillTab->Print(); }
TEntryPage &TMainFormCore::EntryPage() { return m_waybillTab->Entry(); }

TWaybillListModel *TMainFormCore::ListModel() const { return m_waybillTab->List().Rows(); }

QPointer<QWidget> TMainFormCore::PrintProgress() const
{
    return m_waybillTab->Print().ProgressWindow();
}

std::vector<const QObject *> TMainFormCore::PageObjects() const
{
    // The waybill tab's page objects come first, followed by the other eight pages in a fixed
    // order.
    std::vector<const QObject *> pages = m_waybillTab->PageObjects();
    const QObject *const others[] = {m_databasePage.get(), m_gatewayPage.get(), m_uploadPage.get(),
                                     m_importPage.get(),   m_formatPage.get(),  m_printSettingsPage.get(),
                                     m_receiverPage.get(), m_reportPage.get()};
    pages.insert(pages.end(), std::begin(others), std::end(others));
    return pages;
}

// The shell's destructor frees the shared objects in their order; the pages go
// with the rest.
TMainFormCore::~TMainFormCore() = default;

std::string TMainFormCore::FolderSetting(const char *key, const char *fallback) const
{
    return m_session->FolderSetting(key, fallback);
}

void TMainFormCore::Log(const char *level, const char *tag, const std::string &text)
{
    m_session->Log(level, tag, text);
}

// The four hooks do nothing; they are called by every connection that OpenOwnWaybillDb opens.
void TMainFormCore::WaybillDbBeforeQuery(TWaybillDb *) {}
void TMainFormCore::WaybillDbAfterQuery(TWaybillDb *, bool) {}
void TMainFormCore::WaybillDbBeforeExecute(TWaybillDb *) {}
void TMainFormCore::WaybillDbAfterExecute(TWaybillDb *, bool) {}

platform::MsgAnswer TMainFormCore::ShowBox(const std::string &text, platform::MsgIcon icon,
                                           const std::string &caption, platform::MsgButtons buttons,
                                           std::optional<platform::MsgAnswer> defaultButton)
{
    // Every box is shown with the main window as its parent.
    return ShowProgramBox(this, text, icon, caption, buttons, defaultButton);
}

// A connection of its own for the writes of a command.
std::unique_ptr<TWaybillDb> TMainFormCore::OpenOwnWaybillDb()
{
    // Each call opens a new connection on the session's database file, tagged with the process id,
    // and the caller owns it. The hooks capture this, so the connection must not be used after the
    // window is gone.
    auto db = std::make_unique<TWaybillDb>(Session().DatabaseFile(), Session().ProcessId());
    db->OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db->OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    return db;
}
