// SessionKit: the program's start as the window runs it, without the shell, for
// tests that build one tab on the session.
#pragma once
// For the suites that link the desktop (pellix_gui) and lay out an application
// folder (AppFolderFixture) before making a kit. The header names neither the
// shell nor the session class, so a suite built on it does not depend on them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class TBusyCoordinator;
class TBusyState;
class TConfiguration;
class TConnections;
class TExitHooks;
class TGatewayPage;
class TImportWorkspace;
class TPageHost;
class TPrintWorkspace;
class TSettings;
class TStartFacts;
class TWorkState;
struct TMainFormWidgets;

class SessionKit {
public:
    // Where the tab under test joins the start; each runs at the window's point.
    struct Stages {
        // Its controls: made before the database opens, so they exist even when
        // the start stops early.
        std::function<void()> build;
        // Once the print services exist, before the gateway's look-ups copy them.
        std::function<void()> printServices;
        // Once the database opened: its signals.
        std::function<void()> bind;
        // The start done: the tab's share of the first showing, before the
        // upload is resumed.
        std::function<void()> show;
        // The import format's matcher bound by the tab that evaluates it; by
        // default the format is made unbound.
        std::function<void()> importFormat;
        // The window-wide update the shell does on the tab's controls.
        std::function<void()> updateAccountCaptions;
        // Before the state is freed: what reads through the connection lets go.
        std::function<void()> release;
    };

    // Parameter 0 is the program; none runs the folder's own without options.
    // Makes the session, the host window and the gateway page; Start runs the start.
    explicit SessionKit(std::vector<std::string> parameters = {});
    ~SessionKit();
    SessionKit(const SessionKit &) = delete;
    SessionKit &operator=(const SessionKit &) = delete;

    // The start, then the window-free first showing: the gateway's address,
    // check and tables, and the upload resumed. False when it stopped early.
    bool Start(Stages stages = {});
    // Start in its two halves, for a test that works between them: the start
    // alone, as the window is once made (false when it stopped early), then
    // the first showing.
    bool Construct(Stages stages = {});
    void Show();
    // Frees the session's state as the window's destructor does, once; a tab
    // built on the kit calls it before it goes, the destructor otherwise.
    void Release();

    // The host: a main window named "MainForm" that records its boxes through
    // the program's box and writes the program's log.
    TPageHost &Host();
    QMainWindow &Window();
    // The controls; the window's chrome (StatusBar, StatusTextPanel,
    // ProgressGauge, MenuToolBar) is there as stand-ins with those names.
    TMainFormWidgets &Ui();
    TGatewayPage &GatewayPage();

    TSettings &Settings();
    TWorkState &WorkState();
    const TStartFacts &Facts();
    TConnections &Connections();
    TImportWorkspace &Imports();
    TPrintWorkspace &Printing();
    TExitHooks &ExitHooks();

    const TConfiguration &Configuration();
    const TBusyState &Modes();
    TBusyCoordinator &Work();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
