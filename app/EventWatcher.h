#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

// Calls back when the watched object receives an event of one type, before
// the object handles it; the event then goes on as usual. Owned by the
// watched object.
class TEventWatcher : public QObject {
public:
    TEventWatcher(QObject *watched, QEvent::Type type, std::function<void()> onEvent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_watched;
    QEvent::Type m_type;
    std::function<void()> m_onEvent;
};
