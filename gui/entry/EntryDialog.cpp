/*
 * Routes every accept or reject through the subclass's FormCloseQuery and readies the form through
 * FormShow after each show. Enter or Return in a filtered control becomes a move to the next
 * focusable child.
 */
#include "gui/entry/EntryDialog.h"

#include <QKeyEvent>

void TEntryDialog::done(int result)
{
    bool canClose = false;
    FormCloseQuery(result, canClose);
    if (canClose)
        QDialog::done(result);
}

void TEntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEntryDialog::FilterControls()
{
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}
