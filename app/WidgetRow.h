#pragma once
#include <initializer_list>

class QWidget;

// A row of controls in a widget of its own, so the row can be placed, shown
// and hidden as one.
QWidget *MakeWidgetRow(QWidget *parent, std::initializer_list<QWidget *> widgets,
                       bool stretchAtEnd = false);
