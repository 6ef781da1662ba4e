// DatabasePage: one page of the main window's methods, on the window's shared state.
#pragma once
#include <QObject>

class TMainFormCore;

class TDatabasePage : public QObject {
public:
    explicit TDatabasePage(TMainFormCore &form) : m_form(form) {}

private:
    [[maybe_unused]] TMainFormCore &m_form;
};
