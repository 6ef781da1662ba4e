/*
 * A fixed-size status-bar widget that paints nothing itself: each paint hands its whole rect and a
 * painter to OnDrawPanel, if one is set.
 */
#include "gui/shell/SpinnerPanel.h"
#include <QPainter>

TSpinnerPanel::TSpinnerPanel(QWidget *parent) : QWidget(parent) {}

QSize TSpinnerPanel::sizeHint() const { return m_size; }

void TSpinnerPanel::SetPanelSize(QSize size)
{
    m_size = size;
    setFixedSize(size);
}

void TSpinnerPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnDrawPanel)
        OnDrawPanel(rect(), painter);
}
