/*
 * Builds the parts of the receiver lookup dialog and answers small questions about them: the
 * search group with its four field radio buttons, text box and query button, the receiver list
 * with the shared column set, the chosen field, the checked and total count label and an
 * information box. The constructor creates no widgets, so the Build methods must run before
 * ChosenField or ShowCount use the pointers they set. ShowCount also reads m_total, which none of
 * these methods sets.
 */
#include "entry/ReceiverLookup.h"

#include "entry/ReceiverList.h"
#include "foundation/Listviewex.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <initializer_list>

TReceiverLookup::TReceiverLookup(QWidget *owner) : QDialog(owner) {}

QGroupBox *TReceiverLookup::BuildSearchBox()
{
    GroupBox1 = new QGroupBox(QString::fromUtf8("資料查詢條件"), this);
    auto *search = new QHBoxLayout(GroupBox1);
    rbnCode = new QRadioButton(QString::fromUtf8("代碼"), GroupBox1);
    rbnName = new QRadioButton(QString::fromUtf8("名稱"), GroupBox1);
    rbnPhone = new QRadioButton(QString::fromUtf8("電話或手機"), GroupBox1);
    rbnAddress = new QRadioButton(QString::fromUtf8("地址"), GroupBox1);
    // Phone is the preselected field.
    rbnPhone->setChecked(true);
    edtQueryData = new QLineEdit(GroupBox1);
    btnReceiverQuery = new QPushButton(QString::fromUtf8("查　　詢"), GroupBox1);
    for (QWidget *w : std::initializer_list<QWidget *>{rbnCode, rbnName, rbnPhone, rbnAddress,
                                                      edtQueryData, btnReceiverQuery})
        search->addWidget(w);
    return GroupBox1;
}

QTreeWidget *TReceiverLookup::BuildReceiverList(QWidget *parent)
{
    ReceiverListView = new QTreeWidget(parent);
    ReceiverListView->setObjectName("ReceiverListView");
    ReceiverListView->setRootIsDecorated(false);
    ReceiverListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReceiverListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddListColumns(ReceiverListView, kReceiverColumns);
    // Width 0 keeps the Id column in the item data but hidden from view.
    ReceiverListView->setColumnWidth(RcId, 0);
    return ReceiverListView;
}

// Checks Code, Name and Address in turn; when none of them is checked the result is Phone.
TReceiverField TReceiverLookup::ChosenField() const
{
    if (rbnCode->isChecked())
        return TReceiverField::Code;
    if (rbnName->isChecked())
        return TReceiverField::Name;
    if (rbnAddress->isChecked())
        return TReceiverField::Address;
    return TReceiverField::Phone;
}

void TReceiverLookup::ShowCount(int checked)
{
    // Example: 2 checked of m_total 15 gives "已勾選 2 筆 / 共 15 筆".
    lblCount->setText(QString::fromUtf8("已勾選 %1 筆 / 共 %2 筆").arg(checked).arg(m_total));
}

void TReceiverLookup::Inform(const std::string &text, const std::string &caption)
{
    platform::MessageRequest request{text, caption, platform::MsgIcon::Information,
                                     platform::MsgButtons::Ok, true, this, std::nullopt};
    platform::ShowMessage(request);
}
