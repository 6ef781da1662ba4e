// The dialog that edits one listed receiver and its sheet count.
#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Edits one receiver of the query list and its sheet count; cbxCancel tells
// the caller whether the edit was cancelled.
class TfrmDefaultQty : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefaultQty(QWidget *owner);

    QLineEdit *edtCode = nullptr, *edtName = nullptr, *edtPhone = nullptr, *edtMobile = nullptr,
              *edtAddress = nullptr, *mktQty = nullptr, *edtId = nullptr;
    QCheckBox *cbxCancel = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
