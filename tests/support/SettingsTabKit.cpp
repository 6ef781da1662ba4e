/*
 * Builds the settings tab on a SessionKit. The constructor makes the pages whose sheets the tab
 * hosts, the kit's build stage makes the tab, its bind stage binds the database page, and its show
 * stage fills the tab. Impl owns the kit and the pages. Members are destroyed in reverse order:
 * the tab goes first, then the pages, and the kit, with the session's release, goes last. The
 * destructor first removes the window's event watchers and detaches the format page while
 * everything still exists.
 */
#include "SettingsTabKit.h"
#include "SessionKit.h"

#include "app/EventWatcher.h"
#include "gui/entry/ReceiverPage.h"
#include "gui/gateway/AccountSheet.h"
#include "gui/gateway/GatewayPage.h"
#include "gui/import/FormatPage.h"
#include "gui/list/WaybillListPage.h"
#include "gui/print/PrintSettingsPage.h"
#include "gui/settings/DatabasePage.h"
#include "gui/settings/SettingsTab.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "platform/AppFolder.h"

#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

struct SettingsTabKit::Impl {
    // Inside these initialisers, parameters names the argument, which may be moved from; the kit
    // therefore takes this->parameters, the member already filled.
    explicit Impl(std::vector<std::string> parameters)
        : parameters(parameters.empty() ? std::vector<std::string>{platform::AppFolder() + platform::ExeBaseName()}
                                        : std::move(parameters)),
          kit(this->parameters)
    {
        // The pages whose sheets the tab places, each on the parts the window hands it.
        TPageHost &host = kit.Host();
        TMainFormWidgets &ui = kit.Ui();
        list = std::make_unique<TWaybillListPage>(host, ui, kit.Settings(), kit.WorkState(), kit.Facts(),
                                                  kit.Connections());
        // The print, format and database pages are given the list page, so list is made first and,
        // by member order, outlives them.
        print = std::make_unique<TPrintSettingsPage>(host, ui, kit.Settings(), kit.WorkState(), kit.Facts(), *list);
        formats = std::make_unique<TFormatPage>(host, ui, kit.Settings(), kit.WorkState(), kit.Facts(),
                                                kit.Imports(), *list);
        database = std::make_unique<TDatabasePage>(host, ui, kit.Settings(), kit.WorkState(), kit.Facts(),
                                                   kit.Connections(), *list);
        receivers = std::make_unique<TReceiverPage>(host, ui, kit.Settings(), kit.WorkState(), kit.Facts(),
                                                    kit.Connections(), kit.Imports());
    }

    ~Impl()
    {
        // As the window goes: nothing calls back into the tab or its sheets.
        qDeleteAll(kit.Window().findChildren<TEventWatcher *>());
        // The format page detaches while the tab and all pages still exist.
        formats->Detach();
    }

    void Build();
    void Show();

    const std::vector<std::string> parameters;
    SessionKit kit;
    std::unique_ptr<TWaybillListPage> list;
    std::unique_ptr<TPrintSettingsPage> print;
    std::unique_ptr<TFormatPage> formats;
    std::unique_ptr<TDatabasePage> database;
    std::unique_ptr<TReceiverPage> receivers;
    std::unique_ptr<TSettingsTab> tab;
};

void SettingsTabKit::Impl::Build()
{
    TMainFormWidgets &ui = kit.Ui();
    QMainWindow &window = kit.Window();
    // The tab widget is parented to the window here and becomes its central widget once both tabs
    // are added.
    ui.PageControl1 = form::Named(new QTabWidget(&window), "PageControl1");
    // The waybill tab's list and label: the sheets store the all-accounts
    // option shown there and show the saved paper and barcode choices there.
    auto *waybillPage = form::Named(new QWidget, "WaybillTabSheet");
    list->BuildListPanel(waybillPage, new QVBoxLayout(waybillPage));
    ui.BarcodeLabel = form::Named(new QLabel(waybillPage), "BarcodeLabel");
    ui.WaybillTabSheet = waybillPage;

    // The tab places an account sheet of its own in the place of the kit's.
    TAccountSheet *const kitAccounts = &kit.GatewayPage().AccountSheet();
    tab = std::make_unique<TSettingsTab>(
        kit.Host(), ui,
        TSettingsTab::TParts{kit.Settings(), kit.WorkState(), kit.Facts(), kit.Connections(), kit.ExitHooks()},
        TSettingsTab::TPages{kit.GatewayPage(), *print, *formats, *database, *receivers}, parameters);
    // The kit's sheet is deleted only after the tab has put its own in its place; its pointer was
    // read before the tab was made.
    delete kitAccounts;
    ui.PageControl1->addTab(waybillPage, QString::fromUtf8("託運單"));
    ui.PageControl1->addTab(tab->Page(), QString::fromUtf8("設定"));
    window.setCentralWidget(ui.PageControl1);
}

// The tab's share of the first showing, in the window's order.
void SettingsTabKit::Impl::Show()
{
    tab->ShowFolderSettings();
    tab->ShowSenderDefaults();
    tab->FillChoiceLists();
    print->LoadPrintSheets();
    formats->LoadFormatList();
    tab->ShowGatewayAddress();
    tab->FillProductNames();
    formats->ShowRuleTabTexts();
}

SettingsTabKit::SettingsTabKit(std::vector<std::string> parameters)
    : m_impl(std::make_unique<Impl>(std::move(parameters)))
{
}

SettingsTabKit::~SettingsTabKit() = default;

bool SettingsTabKit::Start()
{
    Impl &impl = *m_impl;
    SessionKit::Stages stages;
    // The lambdas capture Impl by reference. Impl owns the kit that runs them, so it outlives
    // every call.
    stages.build = [&impl] { impl.Build(); };
    // Only build, bind and show are set; the other stages stay empty, so the session's defaults
    // apply, such as an unbound import format.
    stages.bind = [&impl] { impl.database->BindDatabasePage(); };
    stages.show = [&impl] { impl.Show(); };
    return impl.kit.Start(std::move(stages));
}

QWidget &SettingsTabKit::Window() { return m_impl->kit.Window(); }
// Valid only after Start has run the build stage; until then tab is empty.
TSettingsTab &SettingsTabKit::Tab() { return *m_impl->tab; }
TFormatPage &SettingsTabKit::FormatPage() { return *m_impl->formats; }
TDatabasePage &SettingsTabKit::DatabasePage() { return *m_impl->database; }
TSettings &SettingsTabKit::Settings() { return m_impl->kit.Settings(); }
TWorkState &SettingsTabKit::WorkState() { return m_impl->kit.WorkState(); }
TConnections &SettingsTabKit::Connections() { return m_impl->kit.Connections(); }
TExitHooks &SettingsTabKit::ExitHooks() { return m_impl->kit.ExitHooks(); }
