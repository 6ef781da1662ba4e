/*
 * Builds the receiver-pick dialog, which has a search box over a list of receivers, a count line,
 * and import and close buttons. A search clears the list, then refills it from DatabasePath under
 * ProcessId using a clause made from the chosen field and the typed text, and logs the row count.
 * A mouse release that leaves two or more rows checked unchecks them all. Import copies the
 * checked row's name, phone, mobile and address into the public fields and accepts the dialog,
 * while close clears those fields and rejects it.
 */
#include "gui/entry/InputOrderReceiverQueryFrm.h"

#include "gui/widgets/FormRows.h"

#include "entry/ReceiverList.h"
#include "gui/entry/ReceiverListView.h"
#include "entry/ReceiverSearch.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/Logger.h"
#include "gui/widgets/ScreenFit.h"
#include "platform/Utf8.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

Tfrm_InputOrderReceiverQuery::Tfrm_InputOrderReceiverQuery(QWidget *owner) : TReceiverLookup(owner)
{
    setObjectName("frm_InputOrderReceiverQuery");
    setWindowTitle(QString::fromUtf8("帶入收件人查詢"));
    using K = form::Kind;
    // In a Qt dialog, auto-default buttons can be pressed by Enter; turning this off for the
    // bottom buttons and the query button keeps Enter from firing them.
    constexpr form::Look kButton{.flags = form::NoAutoDefault};
    BuildSearchBox()->setObjectName("GroupBox1");
    btnReceiverQuery->setAutoDefault(false);
    const form::Row rows[] = {
        {"", "", K::Placed, {}, GroupBox1},
        {"GroupBox2", "", K::GroupV, form::Grow(1), GroupBox2},
        {"", "", K::End},
    };
    auto *outer = new QVBoxLayout(this);
    form::Build(rows, this, outer);
    BuildReceiverList(GroupBox2);
    ReceiverListView->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
    // A width of zero hides this column from view.
    ReceiverListView->setColumnWidth(RcSheets, 0);
    GroupBox2->layout()->addWidget(ReceiverListView);

    const form::Row bottom[] = {
        {"", "", K::NestH},
          {"", "已勾選 0 筆 / 共 0 筆", K::Label, {}, lblCount},
          {"", "", K::Stretch},
          {"", "帶入已勾選資料", K::Button, {}, btnImport, kButton},
          {"", "關        閉", K::Button, {}, btnClose, kButton},
        {"", "", K::End},
    };
    form::Build(bottom, this, outer);

    connect(btnReceiverQuery, &QPushButton::clicked, this, [this] { btnReceiverQueryClick(); });
    // The fields are filled before accept, so they already hold the receiver when the opener reads
    // them after the dialog returns.
    connect(btnImport, &QPushButton::clicked, this, [this] {
        btnImportClick();
        accept();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] {
        btnCloseClick();
        reject();
    });
    connect(ReceiverListView, &QTreeWidget::itemClicked, this, [this] { ReceiverListViewClick(); });
    // Item views deliver mouse events to their viewport, not to the view itself, so the filter has
    // to sit on the viewport.
    ReceiverListView->viewport()->installEventFilter(this);

    screenfit::FitAndCentre(*this, {760, 480});
}

Tfrm_InputOrderReceiverQuery::~Tfrm_InputOrderReceiverQuery() = default;

bool Tfrm_InputOrderReceiverQuery::eventFilter(QObject *watched, QEvent *event)
{
    // The check box changes on the release itself, so the rule looks after it.
    if (watched == ReceiverListView->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] { ReceiverListViewMouseUp(); });
    return QDialog::eventFilter(watched, event);
}

void Tfrm_InputOrderReceiverQuery::btnReceiverQueryClick()
{
    ReceiverListView->clear();
    // The clause combines the field chosen in the search box with the typed text.
    const TSqlClause clause = ReceiverSearchClause(ChosenField(), S(edtQueryData->text()));

    m_total = FillReceiverList(ReceiverListView, DatabasePath, ProcessId, clause);
    TLogger::ForUnit<Tfrm_InputOrderReceiverQuery>().Write(
        "INFO", ProcessId, "56", "收件人資料帶入查詢結果，筆數=" + std::to_string(m_total));
    // The width is set again after the fill so the column stays hidden.
    ReceiverListView->setColumnWidth(RcSheets, 0);
    // A freshly filled list has nothing checked, so the count starts from zero.
    ShowCount(0);
    if (m_total == 0)
        Inform("沒有符合條件的查詢結果。");
}

void Tfrm_InputOrderReceiverQuery::ReceiverListViewMouseUp()
{
    // One checked row is allowed. With two or more, for example two, the message shows, every row
    // is unchecked and the count resets.
    if (CountCheckedItems(ReceiverListView) < 2)
        return;
    Inform("僅可勾選一筆收件人資料，請重新勾選！");
    for (int i = 0; i < ReceiverListView->topLevelItemCount(); ++i)
        SetItemChecked(ReceiverListView->topLevelItem(i), false);
    ShowCount(0);
}

void Tfrm_InputOrderReceiverQuery::ReceiverListViewClick()
{
    ShowCount(CountCheckedItems(ReceiverListView));
}

void Tfrm_InputOrderReceiverQuery::btnImportClick()
{
    // Each checked row overwrites the fields, so if several were checked the last one wins; with
    // none checked, the fields keep whatever they held before.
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

void Tfrm_InputOrderReceiverQuery::btnCloseClick()
{
    // Clearing these tells the opener that no receiver was picked.
    ReceiverName.clear();
    ReceiverAddress.clear();
    ReceiverPhone.clear();
    ReceiverMobile.clear();
}
