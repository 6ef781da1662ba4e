/*
 * Builds a dialog that searches the receiver book by code, name, phone or address, lists the
 * matches with check boxes and hands back the fields of the one checked receiver. The query button
 * turns the chosen radio button and the typed text into a search clause, fills the list and keeps
 * the total for the count label. Mouse releases on the list are watched so that checking a second
 * row clears every check, while clicks refresh the checked count. Import copies the checked row
 * into the public Receiver fields and accepts; Close empties them and rejects, so the caller reads
 * them after the dialog returns.
 */
#include "entry/InputOrderReceiverQueryFrm.h"

#include "entry/ReceiverList.h"
#include "entry/ReceiverSearch.h"
#include "foundation/Listviewex.h"
#include "foundation/Logger.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One logger shared by every dialog of this kind, built on the first call.
TLogger &PickLogger()
{
    static TLogger logger;
    return logger;
}


// Shows the text in a topmost information box owned by parent.
void Inform(QWidget *parent, const std::string &text)
{
    platform::MessageRequest request;
    request.text = text;
    request.icon = platform::MsgIcon::Information;
    request.topmost = true;
    request.parent = parent;
    platform::ShowMessage(request);
}

// QString::toStdString gives the text as UTF-8 bytes.
std::string S(const QString &text) { return text.toStdString(); }

} // namespace

Tfrm_InputOrderReceiverQuery::Tfrm_InputOrderReceiverQuery(QWidget *owner) : QDialog(owner)
{
    setObjectName("frm_InputOrderReceiverQuery");
    setWindowTitle(QString::fromUtf8("帶入收件人查詢"));
    auto *outer = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QString::fromUtf8("資料查詢條件"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto *search = new QHBoxLayout(GroupBox1);
    rbnCode = new QRadioButton(QString::fromUtf8("代碼"), GroupBox1);
    rbnName = new QRadioButton(QString::fromUtf8("名稱"), GroupBox1);
    rbnPhone = new QRadioButton(QString::fromUtf8("電話或手機"), GroupBox1);
    rbnAddress = new QRadioButton(QString::fromUtf8("地址"), GroupBox1);
    // Phone is searched until the user picks another field, and btnReceiverQueryClick also falls
    // back to it when no other button is checked.
    rbnPhone->setChecked(true);
    edtQueryData = new QLineEdit(GroupBox1);
    btnReceiverQuery = new QPushButton(QString::fromUtf8("查　　詢"), GroupBox1);
    for (QWidget *w : std::initializer_list<QWidget *>{rbnCode, rbnName, rbnPhone, rbnAddress,
                                                      edtQueryData, btnReceiverQuery})
        search->addWidget(w);
    outer->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName("GroupBox2");
    auto *list = new QVBoxLayout(GroupBox2);
    ReceiverListView = new QTreeWidget(GroupBox2);
    ReceiverListView->setObjectName("ReceiverListView");
    ReceiverListView->setRootIsDecorated(false);
    ReceiverListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReceiverListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReceiverListView->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
    AddListColumns(ReceiverListView, kReceiverColumns);
    // The sheets and id columns stay in the row data but get zero width, so they are not seen.
    ReceiverListView->setColumnWidth(RcSheets, 0);
    ReceiverListView->setColumnWidth(RcId, 0);
    list->addWidget(ReceiverListView);
    outer->addWidget(GroupBox2, 1);

    auto *bottom = new QHBoxLayout;
    lblCount = new QLabel(QString::fromUtf8("已勾選 0 筆 / 共 0 筆"), this);
    btnImport = new QPushButton(QString::fromUtf8("帶入已勾選資料"), this);
    btnClose = new QPushButton(QString::fromUtf8("關        閉"), this);
    bottom->addWidget(lblCount);
    bottom->addStretch(1);
    bottom->addWidget(btnImport);
    bottom->addWidget(btnClose);
    outer->addLayout(bottom);
    // With no auto-default button, Enter in the query box presses none of the three buttons.
    for (QPushButton *button : {btnReceiverQuery, btnImport, btnClose})
        button->setAutoDefault(false);

    connect(btnReceiverQuery, &QPushButton::clicked, this, [this] { btnReceiverQueryClick(); });
    // The checked row is copied before accept closes the dialog, so the caller finds the fields
    // set.
    connect(btnImport, &QPushButton::clicked, this, [this] {
        btnImportClick();
        accept();
    });
    // The fields are emptied first, so a rejected dialog hands back empty strings.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        btnCloseClick();
        reject();
    });
    connect(ReceiverListView, &QTreeWidget::itemClicked, this, [this] { ReceiverListViewClick(); });
    // Mouse releases on rows arrive at the viewport, not at the tree widget itself.
    ReceiverListView->viewport()->installEventFilter(this);

    resize(760, 480);
    // Centres the dialog on the available area of its screen; without a screen it stays where Qt
    // placed it.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

Tfrm_InputOrderReceiverQuery::~Tfrm_InputOrderReceiverQuery() = default;

// The zero-delay timer runs ReceiverListViewMouseUp from the event loop after the release has been
// handled, so the check state it counts is current. The event itself is passed on unchanged.
bool Tfrm_InputOrderReceiverQuery::eventFilter(QObject *watched, QEvent *event)
{
    // The check box changes on the release itself, so the rule looks after it.
    if (watched == ReceiverListView->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] { ReceiverListViewMouseUp(); });
    return QDialog::eventFilter(watched, event);
}

// m_total is the row count of the last query and checked comes from the caller: one checked row of
// 12 shows 1 and 12.
void Tfrm_InputOrderReceiverQuery::ShowCount(int checked)
{
    lblCount->setText(QString::fromUtf8("已勾選 %1 筆 / 共 %2 筆").arg(checked).arg(m_total));
}

// Clears the list first, so a query that finds nothing leaves no old rows. The radio buttons are
// tested in the order code, name, address, and phone is used when none of these is checked.
void Tfrm_InputOrderReceiverQuery::btnReceiverQueryClick()
{
    ReceiverListView->clear();
    TReceiverField field = TReceiverField::Phone;
    if (rbnCode->isChecked())
        field = TReceiverField::Code;
    else if (rbnName->isChecked())
        field = TReceiverField::Name;
    else if (rbnAddress->isChecked())
        field = TReceiverField::Address;
    const TSqlClause clause = ReceiverSearchClause(field, S(edtQueryData->text()));

    // The value the fill returns is the total shown in the label and tested below.
    m_total = FillReceiverList(ReceiverListView, DatabasePath, ProcessId, clause);
    PickLogger().Write("INFO", ProcessId, "56",
                       "收件人資料帶入查詢結果，筆數=" + std::to_string(m_total));
    // Set again after filling, so the sheets column keeps zero width.
    ReceiverListView->setColumnWidth(RcSheets, 0);
    // A freshly filled list starts the label at zero checked.
    ShowCount(0);
    if (m_total == 0)
        Inform(this, "沒有符合條件的查詢結果。");
}

// Runs after each release on the list. Only one checked row is allowed, so at two or more every
// row is unchecked, not only the newest, and the label drops to zero.
void Tfrm_InputOrderReceiverQuery::ReceiverListViewMouseUp()
{
    if (CountCheckedItems(ReceiverListView) < 2)
        return;
    Inform(this, "僅可勾選一筆收件人資料，請重新勾選！");
    for (int i = 0; i < ReceiverListView->topLevelItemCount(); ++i)
        SetItemChecked(ReceiverListView->topLevelItem(i), false);
    ShowCount(0);
}

void Tfrm_InputOrderReceiverQuery::ReceiverListViewClick()
{
    ShowCount(CountCheckedItems(ReceiverListView));
}

// Walks every row, so a later checked row overwrites an earlier one. With no row checked, the
// fields keep what they held. The mouse-up rule normally leaves at most one row checked.
void Tfrm_InputOrderReceiverQuery::btnImportClick()
{
    for (int i = 0; i < ReceiverListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ReceiverListView->topLevelItem(i);
        if (!IsItemChecked(item))
            continue;
        ReceiverName = S(item->text(RcName));
        ReceiverPhone = S(item->text(RcPhone));
        ReceiverMobile = S(item->text(RcMobile));
        ReceiverAddress = S(item->text(RcAddress));
    }
}

// Only the four receiver fields are cleared; the query settings and the list stay as they are.
void Tfrm_InputOrderReceiverQuery::btnCloseClick()
{
    ReceiverName.clear();
    ReceiverAddress.clear();
    ReceiverPhone.clear();
    ReceiverMobile.clear();
}
