// PrintSettingsPage: one page of the main window's methods, on the window's shared state.
#pragma once
#include <QObject>

class TMainFormCore;

class TPrintSettingsPage : public QObject {
public:
    explicit TPrintSettingsPage(TMainFormCore &form) : m_form(form) {}

private:
    [[maybe_unused]] TMainFormCore &m_form;
};
