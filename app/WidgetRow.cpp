/*
 * Builds a child widget of parent that lays the given widgets out left to right in a horizontal
 * layout with no margins, optionally followed by a stretch that keeps them packed to the left.
 */
#include "app/WidgetRow.h"

#include <QHBoxLayout>
#include <QWidget>

QWidget *MakeWidgetRow(QWidget *parent, std::initializer_list<QWidget *> widgets,
                       bool stretchAtEnd)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    if (stretchAtEnd)
        layout->addStretch();
    return row;
}
