// What a page asks of the window it sits in: its boxes, its log and the
// account captions. The shell implements it; pages know no
// more of the window than this.
#pragma once
#include "platform/MessageBox.h"

#include <memory>
#include <optional>
#include <string>

class QObject;
class QWidget;
class TWaybillDb;

class TPageHost {
public:
    // The window as the parent of a page's dialogs and the context of its
    // connections.
    virtual QWidget *Window() = 0;

    // Message boxes of the window: owned by it and topmost, the application
    // title as caption unless one is named.
    virtual platform::MsgAnswer ShowBox(const std::string &text, platform::MsgIcon icon,
                                        const std::string &caption = {},
                                        platform::MsgButtons buttons = platform::MsgButtons::Ok,
                                        std::optional<platform::MsgAnswer> defaultButton = std::nullopt) = 0;
    // The same boxes, as the services the window hands them see them.
    platform::BoxShower Boxes();
    // A line of the window's log, with its process id.
    virtual void Log(const char *level, const char *tag, const std::string &text) = 0;
    // Application-wide handler of exceptions no handler caught.
    virtual void AppException(QObject *sender, const std::string &className,
                              const std::string &message) = 0;

    virtual void UpdateAccountCaptions() = 0;
    // A connection of the page's own on the session's database file.
    virtual std::unique_ptr<TWaybillDb> OpenOwnWaybillDb() = 0;

    // The four do-nothing events of the main database object.
    virtual void WaybillDbBeforeQuery(TWaybillDb *) {}
    virtual void WaybillDbAfterQuery(TWaybillDb *, bool) {}
    virtual void WaybillDbBeforeExecute(TWaybillDb *) {}
    virtual void WaybillDbAfterExecute(TWaybillDb *, bool) {}

protected:
    ~TPageHost() = default;
};
