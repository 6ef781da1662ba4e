// PrintPage: one page of the main window's methods, on the window's shared state.
#pragma once
#include <QObject>

class TMainFormCore;

class TPrintPage : public QObject {
public:
    explicit TPrintPage(TMainFormCore &form) : m_form(form) {}

private:
    [[maybe_unused]] TMainFormCore &m_form;
};
