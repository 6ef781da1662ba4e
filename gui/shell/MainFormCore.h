// The main window's shared state and the services its pages call: controls, busy state,
// configuration, long-lived objects, message boxes and the log.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gui/widgets/MainFrmWidgets.h"
#include "app/Session.h"
#include "gui/widgets/PageHost.h"
#include "platform/MessageBox.h"
#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

class TCustomer;
class TKestrinApi;
class TMyRegExpr;
class TMyTimer;
namespace platform { class ResourceLibrary; }
class TTimerThread;
class TWaybillListModel;
class TWaybill;
class TWaybillEx;
class TFormatExpression;
template <typename T> class TTypedList;
class TWaybillDb;
namespace platform { class Event; }
struct TPrintServices;
class TAddressLabel;
class TMainForm;
class TWaybillListPage;
class TWaybillTab;
class TDatabasePage;
class TGatewayPage;
class TUploadPage;
class TImportPage;
class TFormatPage;
class TPrintPage;
class TPrintSettingsPage;
class TEntryPage;
class TReceiverPage;
class TReportPage;

// What the main window's pages share. The shell (TMainForm) builds the window
// and runs its start-up; each page holds the methods of one part of it and
// reaches the long-lived state through the session, the controls it is
// handed when it is made, never through the shell.
class TMainFormCore : public QMainWindow, public TPageHost {

public:
    // The program's parameters as the platform lists them; parameter 0 is
    // the program itself.
    using TParameters = std::vector<std::string>;

    TMainFormCore(QWidget *owner, TParameters parameters);
    ~TMainFormCore() override;

    // The long-lived state the window and its pages work on.
    TSession &Session() { return *m_session; }
    const TSession &Session() const { return *m_session; }

    // ---- The window's own objects for tests ------------------------------------
    // Its controls are reached by object name (the widget struct's member names).
    // The rows of the waybill list, owned by the list panel.
    TWaybillListModel *ListModel() const;
    QWidget *Window() override { return this; }
    const TImageList &MenuImages() const { return m_ui.MenuImageList; }
    const TImageList &SpinnerImages() const { return m_ui.SpinImageList; }
    void SetSpinnerFrame(int frame) { m_ui.SpinImageList.Tag = frame; }
    QPointer<QWidget> PrintProgress() const;
    // A watch on the destructor's order.
    void SetDestructionObserver(std::function<void(const char *what)> observer)
    {
        DestructionObserver = std::move(observer);
    }

    // ---- Handlers and methods of this file's subsystem -----------------------

    // ---- The pages --------------------------------------------------------------
    TWaybillListPage &WaybillListPage();
    TDatabasePage &DatabasePage() { return *m_databasePage; }
    TGatewayPage &GatewayPage() { return *m_gatewayPage; }
    TUploadPage &UploadPage() { return *m_uploadPage; }
    TImportPage &ImportPage() { return *m_importPage; }
    TFormatPage &FormatPage() { return *m_formatPage; }
    TPrintPage &PrintPage();
    TPrintSettingsPage &PrintSettingsPage() { return *m_printSettingsPage; }
    TEntryPage &EntryPage();
    TReceiverPage &ReceiverPage() { return *m_receiverPage; }
    TReportPage &ReportPage() { return *m_reportPage; }

    // The pages as the receivers of the controls' signals.
    std::vector<const QObject *> PageObjects() const;

    // ---- Services every page may call ----------------------------------------
    // The window that owns this state.
    TMainForm &Shell();
    // Application-wide handler of exceptions no handler caught.
    void AppException(QObject *sender, const std::string &className, const std::string &message) override;
    void UpdateAccountCaptions() override;
    void ShowWaybillCount();

    // The four do-nothing events of the main database object.
    void WaybillDbBeforeQuery(TWaybillDb *sender) override;
    void WaybillDbAfterQuery(TWaybillDb *sender, bool success) override;
    void WaybillDbBeforeExecute(TWaybillDb *sender) override;
    void WaybillDbAfterExecute(TWaybillDb *sender, bool success) override;

    // The parameters the window was made with.
    const TParameters &Parameters() const { return m_parameters; }

    // Message boxes of the window: owned by it and topmost, the application
    // title as caption unless one is named.
    platform::MsgAnswer ShowBox(const std::string &text, platform::MsgIcon icon,
                                const std::string &caption = {},
                                platform::MsgButtons buttons = platform::MsgButtons::Ok,
                                std::optional<platform::MsgAnswer> defaultButton = std::nullopt) override;

    // A folder of [directory] as the program uses it: a relative setting lies
    // in the application folder; empty when not set.
    std::string FolderSetting(const char *key, const char *fallback = "") const;

    // A line of the window's log, with its process id.
    void Log(const char *level, const char *tag, const std::string &text) override;

    void ShowPrintOffsets();
    std::unique_ptr<TWaybillDb> OpenOwnWaybillDb() override;

private:
    // What one page tells the others.
    void ConnectPages();

protected:
    // Made first and freed last: every page works on it.
    std::unique_ptr<TSession> m_session;
    // The controls, filled by the shell as it builds the window; each page is
    // handed them when it is made.
    TMainFormWidgets m_ui;
    Qt::CursorShape SavedCursor = Qt::ArrowCursor;

    // Tests watch the destructor free the window's objects in order.
    std::function<void(const char *what)> DestructionObserver;

    TParameters m_parameters;
    // The pages, made with the window; each is handed the pages whose services
    // it calls, and tells the others through signals that this class connects.
    // Made after the gateway page, whose look-ups hand entry uses; freed last.
    std::unique_ptr<TWaybillTab> m_waybillTab;
    std::unique_ptr<TDatabasePage> m_databasePage;
    std::unique_ptr<TGatewayPage> m_gatewayPage;
    std::unique_ptr<TUploadPage> m_uploadPage;
    std::unique_ptr<TFormatPage> m_formatPage;
    std::unique_ptr<TImportPage> m_importPage;
    std::unique_ptr<TPrintSettingsPage> m_printSettingsPage;
    std::unique_ptr<TReceiverPage> m_receiverPage;
    std::unique_ptr<TReportPage> m_reportPage;
};

// A new main window made with these parameters, seen as its shared state and
// pages; its shell is reached through Shell().
std::unique_ptr<TMainFormCore> MakeMainWindow(TMainFormCore::TParameters parameters);
