/*
 * Builds a small frameless, always-on-top dialog that edits one receiver's code, name, phones,
 * address and default waybill count. The id field and the cbxCancel check box are created hidden
 * and serve only as stored state: cbxCancel records whether the cancel button closed the dialog.
 * Enter, Return or Esc typed in the count field closes the dialog as accepted. Each showing moves
 * the dialog 30 pixels down from where it would appear.
 */
#include "entry/DefaultQtyFrm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmDefaultQty::TfrmDefaultQty(QWidget *owner) : QDialog(owner)
{
    setObjectName("frmDefaultQty");
    // Frameless and kept on top, so the dialog has no title bar of its own and stays over the
    // calling window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *form = new QFormLayout(this);
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    edtCode = edit("edtCode");
    edtName = edit("edtName");
    edtPhone = edit("edtPhone");
    edtMobile = edit("edtMobile");
    edtAddress = edit("edtAddress");
    mktQty = edit("mktQty");
    // Allows at most three digits and also an empty text, so the count runs from empty through
    // 999.
    mktQty->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), mktQty));
    // The id and cancel fields are hidden but still owned by the dialog, so callers can store and
    // read values through them.
    edtId = edit("edtId");
    edtId->hide();
    cbxCancel = new QCheckBox(this);
    cbxCancel->hide();
    form->addRow(QString::fromUtf8("收件人代碼"), edtCode);
    form->addRow(QString::fromUtf8("收件人名稱"), edtName);
    form->addRow(QString::fromUtf8("收件人電話"), edtPhone);
    form->addRow(QString::fromUtf8("收件人手機"), edtMobile);
    form->addRow(QString::fromUtf8("收件人地址"), edtAddress);
    form->addRow(QString::fromUtf8("預設張數"), mktQty);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QString::fromUtf8("確定"), this);
    Button2 = new QPushButton(QString::fromUtf8("取消"), this);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    form->addRow(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The filter lets the count field close the dialog from the keyboard; the other fields are not
    // filtered.
    mktQty->installEventFilter(this);
}

void TfrmDefaultQty::Button1Click()
{
    // The flag is set before accept, so it is already cleared when the caller's exec returns.
    cbxCancel->setChecked(false);
    accept();
}

void TfrmDefaultQty::Button2Click()
{
    // Marks the cancel path before rejecting; a close from the keyboard filter leaves the flag as
    // it was.
    cbxCancel->setChecked(true);
    reject();
}

bool TfrmDefaultQty::eventFilter(QObject *watched, QEvent *event)
{
    // Enter or Esc in the count closes the dialog and keeps the edits.
    if (watched == mktQty && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Esc is also taken as acceptance here, so it never reaches the dialog's own reject
            // handling while the count field has focus.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDefaultQty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base class has placed the dialog, so every showing shifts it another 30
    // pixels down from that position.
    move(pos() + QPoint(0, 30));
}
