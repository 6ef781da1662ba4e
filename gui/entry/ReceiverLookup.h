// The base of both receiver dialogs: the search row, the receiver list and its count.
#pragma once
#include "entry/ReceiverSearch.h"

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// What both receiver dialogs share: the search row, the receiver list and
// the count under it. Each dialog lays the parts out and wires them itself.
class TReceiverLookup : public QDialog {
public:
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *rbnCode = nullptr, *rbnName = nullptr, *rbnPhone = nullptr,
                 *rbnAddress = nullptr;
    QLineEdit *edtQueryData = nullptr;
    QPushButton *btnReceiverQuery = nullptr;
    QTreeWidget *ReceiverListView = nullptr;
    QLabel *lblCount = nullptr;

protected:
    explicit TReceiverLookup(QWidget *owner);

    // The search box: field choice (phone first), the text and the button.
    QGroupBox *BuildSearchBox();
    // The receiver list under parent, its columns set and the Id hidden.
    QTreeWidget *BuildReceiverList(QWidget *parent);

    TReceiverField ChosenField() const;
    void ShowCount(int checked);
    void Inform(const std::string &text, const std::string &caption = {});

    int m_total = 0;
};
