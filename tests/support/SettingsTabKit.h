// SettingsTabKit: the settings tab on the program's start without the shell,
// for tests of its sheets.
#pragma once
// For the suites that link the desktop and lay out an application folder
// before making a kit; the header names neither the shell nor the session.
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TDatabasePage;
class TFormatPage;
class TSettings;
class TSettingsTab;
class TWorkState;
class TExitHooks;
class TConnections;

class SettingsTabKit {
public:
    // Parameter 0 is the program; none runs the folder's own without options.
    // Makes the session and the tab; Start runs the start and the first showing.
    explicit SettingsTabKit(std::vector<std::string> parameters = {});
    ~SettingsTabKit();
    SettingsTabKit(const SettingsTabKit &) = delete;
    SettingsTabKit &operator=(const SettingsTabKit &) = delete;

    // False when the start stopped early.
    bool Start();

    // The host window named "MainForm": the tab's controls by object name, the
    // parent of its boxes and pickers.
    QWidget &Window();
    TSettingsTab &Tab();
    TFormatPage &FormatPage();
    TDatabasePage &DatabasePage();

    TSettings &Settings();
    TWorkState &WorkState();
    TConnections &Connections();
    TExitHooks &ExitHooks();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
