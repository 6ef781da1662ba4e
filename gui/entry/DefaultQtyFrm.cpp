/*
 * A frameless, always-on-top dialog that shows one receiver's code, name, phones and address
 * beside a sheet count, all read back by the caller after exec. The OK button clears cbxCancel and
 * accepts, and Cancel sets it and rejects. Enter, Return or Escape in the count accepts without
 * touching cbxCancel, so the caller sees whatever state it was left in.
 */
#include "gui/entry/DefaultQtyFrm.h"

#include "gui/widgets/FormRows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmDefaultQty::TfrmDefaultQty(QWidget *owner) : QDialog(owner)
{
    setObjectName("frmDefaultQty");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    using K = form::Kind;
    using form::Beside;
    const form::Row rows[] = {
        {"edtCode", "", K::Edit, Beside("收件人代碼"), edtCode},
        {"edtName", "", K::Edit, Beside("收件人名稱"), edtName},
        {"edtPhone", "", K::Edit, Beside("收件人電話"), edtPhone},
        {"edtMobile", "", K::Edit, Beside("收件人手機"), edtMobile},
        {"edtAddress", "", K::Edit, Beside("收件人地址"), edtAddress},
        {"mktQty", "", K::Edit, Beside("預設張數"), mktQty},
        {"edtId", "", K::Edit, form::Loose(), edtId, {.flags = form::Hidden}},
        {"", "", K::Check, form::Loose(), cbxCancel, {.flags = form::Hidden}},
        {"", "", K::NestH},
          {"", "", K::Stretch},
          {"", "確定", K::Button, {}, Button1},
          {"", "取消", K::Button, {}, Button2},
        {"", "", K::End},
    };
    form::Build(rows, this, new QFormLayout(this));
    // The count takes at most three digits and may be empty: "250" is accepted, while "1000"
    // cannot be typed.
    mktQty->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), mktQty));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    mktQty->installEventFilter(this);
}

void TfrmDefaultQty::Button1Click()
{
    cbxCancel->setChecked(false);
    accept();
}

void TfrmDefaultQty::Button2Click()
{
    cbxCancel->setChecked(true);
    reject();
}

bool TfrmDefaultQty::eventFilter(QObject *watched, QEvent *event)
{
    // Enter or Esc in the count closes the dialog and keeps the edits.
    if (watched == mktQty && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            // Consuming the key keeps QDialog from handling it itself, so Escape does not reject
            // and Enter does not press a default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDefaultQty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The move runs only after the base class has placed the dialog, so the dialog lands 30 pixels
    // below that spot each time it is shown.
    move(pos() + QPoint(0, 30));
}
