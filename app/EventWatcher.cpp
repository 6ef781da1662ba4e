/*
 * Installs itself as an event filter on the object it is parented to and passes one event type to
 * a handler. The void form wraps its handler so that it always answers false.
 */
#include "app/EventWatcher.h"

TEventWatcher::TEventWatcher(QObject *watched, QEvent::Type type, std::function<void()> onEvent)
    : TEventWatcher(watched, type, [onEvent = std::move(onEvent)](QEvent *) {
          onEvent();
          return false;
      })
{
}

TEventWatcher::TEventWatcher(QObject *watched, QEvent::Type type, std::function<bool(QEvent *)> onEvent)
    : QObject(watched), m_watched(watched), m_type(type), m_onEvent(std::move(onEvent))
{
    watched->installEventFilter(this);
}

bool TEventWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The handler runs only for the watched object and the chosen type. Every other event passes
    // through.
    return watched == m_watched && event->type() == m_type && m_onEvent(event);
}
