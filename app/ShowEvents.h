/*
 * Runs a callback each time a widget gets a Show event, through an event filter that the widget
 * owns as its QObject child.
 */
#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

// Runs a page's show handler whenever the page is shown.
class TShowEvents : public QObject {
public:
    TShowEvents(QWidget *page, std::function<void()> onShow)
        : QObject(page), m_onShow(std::move(onShow))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        // Returning false lets the page go on handling the show event normally.
        return false;
    }

private:
    std::function<void()> m_onShow;
};
