// Closing the main window: the close query and the close.
#include "gui/shell/Application.h"
#include "app/CloseQuery.h"
#include "gui/shell/MainFrm.h"
#include "app/MainUnit.h"

#include "platform/ResourceLibrary.h"
#include "store/Waybilldb.h"

#include <QCloseEvent>

int TMainForm::CountPendingUploads()
{
    return CloseQuery().CountPendingUploads();
}

int TMainForm::CountFailedUploads()
{
    return CloseQuery().CountFailedUploads();
}

TCloseQuery TMainForm::CloseQuery()
{
    // Each call builds a new TCloseQuery from the session's current modes, database, computer name
    // and process id, so no counts are kept between calls.
    return TCloseQuery(Session().Modes(), *Session().Database(), Session().ComputerName(), MainLogger(), Session().ProcessId(), this);
}

void TMainForm::FormCloseQuery(QObject *, bool &canClose)
{
    canClose = CloseQuery().CanClose();
}

void TMainForm::FormClose(QObject *, int &)
{
    try {
        // The release is attempted only when paper resources exist. If it returns false, an error
        // box shows the resource path, and any exception is swallowed so the close goes ahead.
        if (Session().PaperResources() && !Session().PaperResources()->Release()) {
            platform::MessageRequest request;
            request.text = "無法釋放資源檔案 " + Session().PaperResources()->Path();
            request.caption = ApplicationTitle();
            request.icon = platform::MsgIcon::Error;
            platform::ShowMessage(request);
        }
    } catch (...) {
        // A failing release never stops the close.
    }
    // Written after the release attempt, whether or not it succeeded.
    Log("INFO", "4826", "Stop");
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // An application asked to end closes without the query.
    TApplication *app = TApplication::Instance();
    if (app && app->Terminated()) {
        event->accept();
        return;
    }
    bool canClose = true;
    // If the query refuses, ignoring the event keeps the window open and FormClose does not run.
    FormCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    int action = 0;
    FormClose(this, action);
    event->accept();
}
