// WaybillTabKit: the waybill tab built on the program's start without the shell,
// for tests of the list, print and entry commands.
#pragma once
// On an application folder laid out before the kit is made (AppFolderFixture).
// The header names neither the shell nor the session class, so a suite built
// on it does not depend on them.
#include <memory>
#include <string>
#include <vector>

class QMainWindow;
class SessionKit;
class TEntryPage;
class TPrintPage;
class TWaybillListModel;
class TWaybillListPage;
class TWaybillTab;

class WaybillTabKit {
public:
    // Parameter 0 is the program; none runs the folder's own without options.
    explicit WaybillTabKit(std::vector<std::string> parameters = {});
    ~WaybillTabKit();
    WaybillTabKit(const WaybillTabKit &) = delete;
    WaybillTabKit &operator=(const WaybillTabKit &) = delete;

    // The start and the first showing, the tab's steps at the window's
    // points; false when the start stopped early.
    bool Start();
    // The start alone: the tab built and bound, not yet shown the first time.
    bool Construct();
    // The tab comes into view, as when the user switches to it.
    void ShowTab();

    // The host window: named "MainForm", the tab its central widget; a key
    // pressed on it reaches the tab's scan keys.
    QMainWindow &Window();
    // The session's parts and the host.
    SessionKit &Parts();

    TWaybillTab &Tab();
    TWaybillListPage &List();
    TPrintPage &Print();
    TEntryPage &Entry();
    // The list's rows.
    TWaybillListModel *ListModel();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

namespace driver {
// Every collected amount passes the limit, labels are written as PDF files
// of the application folder, and the print form fetches no QR code.
void PrintToFiles(WaybillTabKit &kit);
// The list's query button.
void RunListQuery(WaybillTabKit &kit);
} // namespace driver
