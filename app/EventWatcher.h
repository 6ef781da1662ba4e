// An event filter that calls back when its object receives one type of event.
#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

// Calls back when the watched object receives an event of one type, before
// the object handles it. Owned by the watched object. The window deletes its
// watchers first when it closes, as they call back into it.
class TEventWatcher : public QObject {
    Q_OBJECT

public:
    // The event then goes on as usual.
    TEventWatcher(QObject *watched, QEvent::Type type, std::function<void()> onEvent);
    // The event goes no further when the handler answers true.
    TEventWatcher(QObject *watched, QEvent::Type type, std::function<bool(QEvent *)> onEvent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_watched;
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_onEvent;
};
