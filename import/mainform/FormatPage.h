// FormatPage: one page of the main window's methods, on the window's shared state.
#pragma once
#include <QObject>

class TMainFormCore;

class TFormatPage : public QObject {
public:
    explicit TFormatPage(TMainFormCore &form) : m_form(form) {}

private:
    [[maybe_unused]] TMainFormCore &m_form;
};
