// The settings tab: what a form description would hold of its sheets, the
// sheets' events, the show sequence's steps on them and the gateway
// address's service.
#include "gui/settings/SettingsTab.h"

#include "app/Connections.h"
#include "app/EventWatcher.h"
#include "app/ExitHooks.h"
#include "app/GatewaySettings.h"
#include "app/MainUnit.h"
#include "app/Settings.h"
#include "app/StartFacts.h"
#include "app/WorkState.h"
#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gui/entry/ReceiverPage.h"
#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/DeliveredPurgeGroup.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/import/CodeSheet.h"
#include "gui/import/FormatPage.h"
#include "gui/print/PrintSettingsPage.h"
#include "gui/settings/DatabasePage.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/widgets/PageHost.h"
#include "platform/Utf8.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using K = form::Kind;

// One "name=value" line in the two columns of the grid; the text after the
// value's last visible character is dropped, as a grid cell shows one line.
void AppendInfoLine(QTableWidget *grid, const std::string &line)
{
    const std::size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    const int row = grid->rowCount();
    grid->insertRow(row);
    // Only newline, carriage return and space characters are removed, one at a time from the back;
    // tabs and line breaks inside the value stay, so "512 MB\r\n" ends as "512 MB".
    grid->setItem(row, 0, new QTableWidgetItem(Q(name)));
    grid->setItem(row, 1, new QTableWidgetItem(Q(value)));
}

} // namespace

TSettingsTab::TSettingsTab(TPageHost &host, TMainFormWidgets &ui, TParts parts, TPages pages,
                           std::vector<std::string> parameters)
    : m_host(host), m_ui(ui), m_parts(parts), m_pages(pages), m_parameters(std::move(parameters))
{
    const form::Row rows[] = {
        {"SettingTabSheet", "", K::SheetV},
          {"PageControl2", "", K::Tabs, {}, m_ui.PageControl2},
        {"", "", K::End},
    };
    m_ui.SettingTabSheet = form::Build(rows);

    BuildDefaultSheet();
    BuildDirectorySheet();
    BuildKestrinSheet();

    // These three sheets take the first tabs in this order, until the accounts sheet is inserted
    // at index 0 ahead of them.
    m_ui.AccountTabSheet = m_pages.gateway.BuildAccountSheet();
    // The accounts sheet comes first: the settings page opens on it.
    m_ui.PageControl2->insertTab(0, m_ui.AccountTabSheet, QString::fromUtf8("契客代號"));

    // The accounts sheet is built by the gateway page; the tab only places it.
    m_pages.print.BuildPrintSheets();

    m_pages.formats.BuildFormatPages(m_ui.PageControl2);
    // The code sheet's rule page change clears the status text just as a PageControl2 tab change
    // does; the lambda captures this, so it refers to the tab for as long as the code sheet can
    // call it.
    m_pages.formats.CodeSheet().OnRulePageChange = [this] { PageControl3Change(&m_pages.formats.CodeSheet()); };

    // The database and system sheets are built after the format pages, so they become the last
    // tabs.
    BuildDatabaseSheet();
    BuildSystemSheet();
    // Binding comes last because it watches SettingTabSheet, SystemTabSheet, PageControl2 and
    // InfoGroupBox, which exist only once the builders above have run.
    BindSheetEvents();
}

TSettingsTab::~TSettingsTab() = default;

QWidget *TSettingsTab::Page() const { return m_ui.SettingTabSheet; }

std::vector<const QObject *> TSettingsTab::Receivers() const
{
    // The sender defaults, folder and gateway address sheets handle their own controls' signals.
    return {this, m_ui.DefaultTabSheet, m_ui.DirectoryTabSheet, m_ui.KestrinTabSheet};
}

// ---- Construction ----------------------------------------------------------------------

// The sender defaults, folder and gateway address sheets own their controls
// and mark their own changes; the tab hands them the configuration and boxes.
void TSettingsTab::BuildDefaultSheet()
{
    // The sheet is made without a parent; the Placed row below puts it on PageControl2.
    m_ui.DefaultTabSheet = new TSenderDefaultsSheet(m_parts.settings.Configuration(), m_host.Boxes());
    TWorkState &work = m_parts.workState;
    // A complete save marks the sender ready in the work state; this is the connection's context,
    // so the link ends when the tab is destroyed, and work refers to the session's work state.
    connect(m_ui.DefaultTabSheet, &TSenderDefaultsSheet::SenderCompleted, this,
            [&work] { work.SetMode(&TBusyState::IsSenderReady, true); });
    const form::Row rows[] = {{"DefaultTabSheet", "託運單預設值", K::Placed, {}, m_ui.DefaultTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TSettingsTab::BuildDirectorySheet()
{
    m_ui.DirectoryTabSheet =
        new TFolderSheet(m_parts.settings.Configuration(), m_parts.facts.EditionName(), m_host.Boxes());
    const form::Row rows[] = {{"DirectoryTabSheet", "檔案目錄", K::Placed, {}, m_ui.DirectoryTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TSettingsTab::BuildKestrinSheet()
{
    m_ui.KestrinTabSheet =
        new TGatewayAddressSheet(m_parts.settings.Configuration(), [this] { return GatewaySettings(); });
    const form::Row rows[] = {{"KestrinTabSheet", "KESTRIN", K::Placed, {}, m_ui.KestrinTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TSettingsTab::BuildDatabaseSheet()
{
    const form::Row sheet[] = {{"DatabaseTabSheet", "資料庫", K::Sheet, {}, m_ui.DatabaseTabSheet}};
    form::Build(sheet, m_ui.PageControl2);
    // The Sheet row sets m_ui.DatabaseTabSheet, which this line reads, so the order of these two
    // steps matters.
    QWidget *page = m_ui.DatabaseTabSheet;
    auto *column = new QVBoxLayout(page);
    QGroupBox *purgeGroup = m_pages.database.BuildDeliveredPurgeGroup();
    const form::Row rows[] = {
        {"", "刪除過期的託運單", K::GroupH},
          {"", "保留從   ", K::Label, {}, {}, {.flags = form::AlignRight}},
          {"DatabaseDatePicker", "", K::DateTime, {}, m_ui.DatabaseDatePicker},
          {"DateToLabel", "到今日 YYYY-MM-DD 的託運單資料", K::Label, {}, m_ui.DateToLabel},
          {"PurgeButton", "確定", K::Button, {}, m_ui.PurgeButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "重送上傳失敗的託運單", K::GroupH},
          {"ReVeskDatePicker_S", "", K::DateTime, {}, m_ui.ReVeskDatePicker_S},
          {"", "到", K::Label},
          {"ReVeskDatePicker_E", "", K::DateTime, {}, m_ui.ReVeskDatePicker_E},
          {"ReVeskButton", "確定", K::Button, {}, m_ui.ReVeskButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Placed, {}, purgeGroup},
    };
    // The rows fill the column top to bottom: the purge-by-date group, the resend group for failed
    // uploads, then the database page's delivered purge group.
    form::Build(rows, page, column);
    m_pages.receivers.BuildReceiverGroups(page, column);
    // The receiver page appends its groups after those; the final stretch keeps all groups at the
    // top of the sheet.
    column->addStretch(1);
}

void TSettingsTab::BuildSystemSheet()
{
    const form::Row rows[] = {
        {"SystemTabSheet", "系統", K::SheetV, {}, m_ui.SystemTabSheet},
          // The grid keeps the place the sheet's resize handler gives it.
          {"InfoGroupBox", "作業系統資訊", K::Group, form::Grow(1), m_ui.InfoGroupBox},
            {"InfoValueListEditor", "", K::Table, form::Loose(), m_ui.InfoValueListEditor},
          {"", "", K::End},
          // The version check's group box takes the label beside its button.
          {"VersionLabel", "", K::Label, form::Loose(), m_ui.VersionLabel},
    };
    form::Build(rows, m_ui.PageControl2);
    QTableWidget *grid = m_ui.InfoValueListEditor;
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QString::fromUtf8("項目"), QString::fromUtf8("內容")});
    grid->setColumnWidth(0, 150);
    // The first column is fixed at 150 pixels; because the last section stretches to the header's
    // width, the 553-pixel width of the second column only holds until the header is resized.
    grid->setColumnWidth(1, 553);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // The grid is read-only, and a click selects the whole name-value row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TSettingsTab::BindSheetEvents()
{
    auto onEvent = [this](QObject *watched, QEvent::Type type, void (TSettingsTab::*handler)(QObject *)) {
        // onEvent wraps a member handler so that the watched object is passed to it as its sender
        // argument; one watcher is made per object and event type.
        new TEventWatcher(watched, type, [this, watched, handler] { (this->*handler)(watched); });
    };
    onEvent(m_ui.SettingTabSheet, QEvent::Show, &TSettingsTab::SettingTabSheetShow);
    onEvent(m_ui.SystemTabSheet, QEvent::Show, &TSettingsTab::SystemTabSheetShow);
    // Any tab change on PageControl2 clears the status text.
    connect(m_ui.PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(m_ui.PageControl2); });
    // The group box follows the sheet through its layout, so its size is
    // known only once the group box itself has been resized.
    onEvent(m_ui.InfoGroupBox, QEvent::Resize, &TSettingsTab::SystemTabSheetResize);
}

// ---- The show sequence's steps ------------------------------------------------------------

void TSettingsTab::ShowFolderSettings() { m_ui.DirectoryTabSheet->Load(); }

void TSettingsTab::ShowSenderDefaults() { m_ui.DefaultTabSheet->Load(); }

void TSettingsTab::FillChoiceLists()
{
    const TConfiguration &config = m_parts.settings.Configuration();
    // The account chooser is filled from the account section, with the entry whose value matches
    // the current section's account_id shown.
    FillByValue(m_pages.gateway.AccountSheet().AccountChooser(), *config.AccountSection,
                config.CurrentSection->ReadString("account_id"));
    m_ui.DefaultTabSheet->FillChoices();
}

void TSettingsTab::ShowGatewayAddress() { m_ui.KestrinTabSheet->Load(); }

void TSettingsTab::FillProductNames() { m_ui.DefaultTabSheet->FillProductNames(); }

// ---- Sheet events ----------------------------------------------------------------------------

void TSettingsTab::SettingTabSheetShow(QObject *) { m_ui.PageControl2->setCurrentWidget(m_ui.AccountTabSheet); }

// Both handlers clear the status text panel, so a message written for one sheet does not stay when
// another sheet or rule page is shown.
void TSettingsTab::PageControl2Change(QObject *) { m_ui.StatusTextPanel->clear(); }
void TSettingsTab::PageControl3Change(QObject *) { m_ui.StatusTextPanel->clear(); }

void TSettingsTab::SystemTabSheetShow(QObject *)
{
    // The grid is emptied first, so each showing of the sheet rebuilds the lines instead of
    // appending them to the previous ones.
    m_ui.InfoValueListEditor->setRowCount(0);
    // Each group into a list of its own, then appended.
    using Adder = void (*)(std::vector<std::string> &);
    // The casts pick the function of each name whose signature takes a vector<string>&; the groups
    // are added in this order, memory first and MAC addresses last.
    const Adder groups[] = {static_cast<Adder>(&AddMemoryStatusLines),
                            static_cast<Adder>(&AddUserLines), static_cast<Adder>(&AddOsVersionLines),
                            static_cast<Adder>(&AddMacAddressLines)};
    for (Adder add : groups) {
        // Each group gets a fresh list, so its lines never include those of the group before.
        std::vector<std::string> lines;
        add(lines);
        for (const std::string &line : lines)
            AppendInfoLine(m_ui.InfoValueListEditor, line);
    }
    // The version is read again on each showing, along with the system lines.
    m_ui.VersionLabel->setText(Q("版本 : " + GetExeVersion()));
}

void TSettingsTab::SystemTabSheetResize(QObject *)
{
    const QRect client = m_ui.InfoGroupBox->contentsRect();
    // The grid sits 24 pixels in from the group box's left edge and 36 from its top, and is 50
    // pixels smaller than the contents rectangle in both directions; a 700 by 400 contents
    // rectangle gives a 650 by 350 grid.
    m_ui.InfoValueListEditor->setGeometry(24, 36, client.width() - 50, client.height() - 50);
}

// ---- The gateway address's service --------------------------------------------------------

std::unique_ptr<TGatewaySettings> TSettingsTab::GatewaySettings()
{
    const TConfiguration &config = m_parts.settings.Configuration();
    // The service works on the host, current and account sections and on two clients, the main
    // gateway and the upload gateway, both taken from the session's connections at this call.
    auto settings = std::make_unique<TGatewaySettings>(
        TGatewaySettings::TSections{*config.HostSection, *config.CurrentSection, *config.AccountSection},
        std::vector<TKestrinApi *>{m_parts.connections.Gateway(), m_parts.connections.UploadGateway()},
        m_parts.workState.Work(), MainLogger(), m_parts.facts.ProcessId(), m_host.Boxes());
    // The program's parameters are passed along so that a restart can start the program with them
    // again.
    settings->Parameters = m_parameters;
    settings->ShowInfo = [this](TKestrinApi &client) { return m_pages.gateway.ShowGatewayInfo(client); };
    settings->Restarter = m_parts.exitHooks.RestartStarter();
    // While the service is busy, the status text is cleared and the status bar is asked to
    // repaint.
    settings->OnBusy = [this] {
        m_ui.StatusTextPanel->clear();
        m_ui.StatusBar->update();
    };
    // After a save, index -1 leaves the account chooser with no current entry, so no account is
    // shown as chosen.
    settings->OnSaved = [this] { m_pages.gateway.AccountSheet().AccountChooser()->setCurrentIndex(-1); };
    return settings;
}
