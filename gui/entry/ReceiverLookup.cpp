/*
 * Builds and reads back the parts both receiver dialogs share: the search box, whose radio buttons
 * choose the field searched, the receiver list with its Id column hidden, and the count line.
 * BuildSearchBox and BuildReceiverList fill the member pointers, so they must run before anything
 * uses those widgets. ShowCount reads m_total, which the dialog sets after each search.
 */
#include "gui/entry/ReceiverLookup.h"

#include "entry/ReceiverList.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/Listviewex.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>


TReceiverLookup::TReceiverLookup(QWidget *owner) : QDialog(owner) {}

QGroupBox *TReceiverLookup::BuildSearchBox()
{
    using K = form::Kind;
    // Rows between GroupH and End go inside the group box. Phone is the one radio checked at
    // start, so a search made without changing the choice looks up phone numbers.
    const form::Row rows[] = {
        {"", "資料查詢條件", K::GroupH, {}, GroupBox1},
          {"", "代碼", K::Radio, {}, rbnCode},
          {"", "名稱", K::Radio, {}, rbnName},
          {"", "電話或手機", K::Radio, {}, rbnPhone, {.flags = form::Checked}},
          {"", "地址", K::Radio, {}, rbnAddress},
          {"", "", K::Edit, {}, edtQueryData},
          {"", "查　　詢", K::Button, {}, btnReceiverQuery},
        {"", "", K::End},
    };
    form::Build(rows, this);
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
    ReceiverListView->setColumnWidth(RcId, 0);
    return ReceiverListView;
}

// Phone is the fallback: it is returned whenever Code, Name and Address are all unchecked, which
// also covers the starting state.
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
    // Shows checked rows against m_total; for example, 3 checked of 12 found fills in 3 and 12.
    lblCount->setText(QString::fromUtf8("已勾選 %1 筆 / 共 %2 筆").arg(checked).arg(m_total));
}

void TReceiverLookup::Inform(const std::string &text, const std::string &caption)
{
    platform::MessageRequest request{text, caption, platform::MsgIcon::Information,
                                     platform::MsgButtons::Ok, true, this, std::nullopt};
    platform::ShowMessage(request);
}
