// What both order-entry forms share: showing, closing and the Enter key.
#pragma once
#include <QDialog>

// An order-entry form: it readies itself in FormShow whenever it is shown,
// closes only when FormCloseQuery agrees, and Enter on any of its controls
// moves on to the next one instead of closing it, as people typing a stack
// of orders expect.
class TEntryDialog : public QDialog {
public:
    explicit TEntryDialog(QWidget *owner) : QDialog(owner) {}

    virtual void FormShow() = 0;
    virtual void FormCloseQuery(int modalResult, bool &canClose) = 0;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Forms that watch more of their controls handle that first and hand on here.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Passes every control's events through the form's filter; call once the controls exist.
    void FilterControls();
};
