/*
 * Runs the receiver book dialog of the per-receiver order window. A search fills the list, clicks
 * check rows and stamp the default sheet count onto them, and the user can edit a row in a second
 * dialog, delete checked rows, or turn every checked row into a stored waybill. Each database step
 * opens its own TWaybillDb on DatabasePath and ProcessId, which the owner sets before the dialog
 * runs, together with OrderForm, AccountId and PcName. Waybill creation walks the checked rows in
 * list order, each in its own transaction, and a refused row ends the walk while the rows stored
 * before it stay stored.
 */
#include "gui/entry/ReceiverQueryFrm.h"

#include "gui/widgets/FormRows.h"

#include "gui/entry/DefaultQtyFrm.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "entry/InputOrderRules.h"
#include "entry/ReceiverList.h"
#include "gui/entry/ReceiverListView.h"
#include "entry/ReceiverSearch.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/Logger.h"
#include "gui/widgets/ScreenFit.h"
#include "foundation/SystemInfo.h"
#include "gateway/AddressLookUps.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"
#include "platform/MessageBox.h"
#include "platform/Utf8.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char *const kCaption = "收件人資料帶入";

std::string Cell(const QTreeWidgetItem *item, int column) { return S(item->text(column)); }

} // namespace

// A fixed-size dialog kept above other windows; the controls are built first, then 820 by 520 is
// handed to the fit and centring.
TfrmReceiverQuery::TfrmReceiverQuery(QWidget *owner) : TReceiverLookup(owner)
{
    setObjectName("frmReceiverQuery");
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    BuildControls();
    screenfit::FitAndCentre(*this, {820, 520});
}

TfrmReceiverQuery::~TfrmReceiverQuery() = default;

void TfrmReceiverQuery::BuildControls()
{
    using K = form::Kind;
    constexpr form::Look kButton{.flags = form::NoAutoDefault};
    // GroupBox1 must exist before the top rows, which place it beside the sheet-count box.
    BuildSearchBox();
    const form::Row top[] = {
        {"", "", K::NestH},
          {"", "", K::Placed, form::Grow(1), GroupBox1},
          {"", "設定收件人預設張數", K::GroupH, {}, GroupBox3},
            {"", "預設張數", K::Label},
            {"", "", K::Edit, {}, mkeWaybillQty, {.fixedWidth = 60}},
          {"", "", K::End},
        {"", "", K::End},
        {"", "", K::NestH},
          {"", "全選", K::Button, {}, btnSelectAll, kButton},
          {"", "反向全選", K::Button, {}, btnUnSelect, kButton},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    auto *outer = new QVBoxLayout(this);
    form::Build(top, this, outer);
    // The default sheet count starts at 1; the validator accepts only digits but still lets the
    // text go empty.
    mkeWaybillQty->setText("1");
    mkeWaybillQty->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), mkeWaybillQty));
    btnReceiverQuery->setAutoDefault(false);

    // The list is built before the bottom rows, which place it above the count line; both row sets
    // go into the same outer layout, top first.
    BuildReceiverList(this);
    ReceiverListView->setContextMenuPolicy(Qt::CustomContextMenu);
    const form::Row bottom[] = {
        {"", "", K::Placed, form::Grow(1), ReceiverListView},
        {"", "", K::NestH},
          {"", "已勾選 0 筆 / 共 0 筆", K::Label, {}, lblCount},
          {"", "", K::Stretch},
          {"", "帶入已勾選資料", K::Button, {}, btnImport, kButton},
          {"", "勾選以進行資料刪除", K::Check, {}, cbxDelete},
          {"", "刪除已勾選資料", K::Button, {}, btnDelete, kButton},
        {"", "", K::End},
    };
    form::Build(bottom, this, outer);
    ReceiverPopupMenu = new QMenu(this);
    DeleteWaybillMenu = ReceiverPopupMenu->addAction(QString::fromUtf8("刪除選取的收件人資料"));

    connect(btnReceiverQuery, &QPushButton::clicked, this, [this] { btnReceiverQueryClick(); });
    connect(ReceiverListView, &QTreeWidget::itemClicked, this, [this] { ReceiverListViewClick(); });
    connect(ReceiverListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ReceiverListViewColumnClick(column); });
    connect(ReceiverListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { ReceiverListViewDblClick(); });
    // The position comes in viewport coordinates and is mapped to the screen for the popup.
    connect(ReceiverListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        ReceiverPopupMenu->popup(ReceiverListView->viewport()->mapToGlobal(at));
    });
    connect(DeleteWaybillMenu, &QAction::triggered, this, [this] { DeleteWaybillMenuClick(); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
    connect(btnUnSelect, &QPushButton::clicked, this, [this] { btnUnSelectClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
}

void TfrmReceiverQuery::Log(const char *level, const char *tag, const std::string &text) const
{
    TLogger::ForUnit<TfrmReceiverQuery>().Write(level, ProcessId, tag, text);
}

void TfrmReceiverQuery::Refuse(const std::string &text, const std::string &caption)
{
    platform::MessageRequest request{text, caption, platform::MsgIcon::Error,
                                     platform::MsgButtons::Ok, true, this, std::nullopt};
    platform::ShowMessage(request);
}

// ---- Query and checks ------------------------------------------------------------------------------

void TfrmReceiverQuery::btnReceiverQueryClick()
{
    // The list is cleared before the empty-text check, so a refused search also leaves the list
    // empty.
    ReceiverListView->clear();
    const std::string text = S(edtQueryData->text());
    if (text.empty()) {
        Inform("請輸入查詢條件。");
        return;
    }
    // The count found becomes m_total, and the count line restarts at zero checked because the
    // refill leaves every row unchecked.
    m_total = FillReceiverList(ReceiverListView, DatabasePath, ProcessId,
                               ReceiverSearchClause(ChosenField(), text));
    Log("INFO", "69", "收件人資料帶入查詢結果，筆數=" + std::to_string(m_total));
    ShowCount(0);
    if (m_total == 0)
        Inform("沒有符合條件的查詢結果。");
}

void TfrmReceiverQuery::ReceiverListViewClick()
{
    // Each click stamps the current default count onto every checked row, so rows checked earlier
    // also take a changed default; for example, default 3 with rows 2 and 5 checked sets both to
    // 3.
    for (int i = 0; i < ReceiverListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ReceiverListView->topLevelItem(i);
        if (IsItemChecked(item))
            item->setText(RcSheets, mkeWaybillQty->text());
    }
    ShowCount(CountCheckedItems(ReceiverListView));
}

void TfrmReceiverQuery::ReceiverListViewColumnClick(int column)
{
    // A click on the number column's header checks every row; the other headers do nothing.
    if (column == RcNumber)
        CheckAllItems(ReceiverListView);
}

void TfrmReceiverQuery::btnSelectAllClick() { CheckAllItems(ReceiverListView); }
void TfrmReceiverQuery::btnUnSelectClick() { InvertItemChecks(ReceiverListView); }

// ---- Deleting and editing ----------------------------------------------------------------------------

// Deletes the row's receiver by its id and drops the row; false when the
// book no longer held it.
bool TfrmReceiverQuery::DeleteRow(QTreeWidgetItem *item)
{
    // The receiver counts as removed only when the delete ran and changed at least one row; the
    // list row is deleted in both cases.
    TWaybillDb db(DatabasePath, ProcessId);
    const bool removed = db.DeleteCustomer(Cell(item, RcId)) && db.Changes() > 0;
    delete item;
    return removed;
}

void TfrmReceiverQuery::btnDeleteClick()
{
    // The check box must be ticked first, so a press of the delete button alone never deletes.
    if (!cbxDelete->isChecked()) {
        Inform("請勾選以進行資料刪除。");
        return;
    }
    bool allRemoved = true;
    // Walks from the end because deleting an item shifts the rows after it; DeleteRow is written
    // first so that && never skips a delete after an earlier failure.
    for (int i = ReceiverListView->topLevelItemCount() - 1; i >= 0; --i)
        if (IsItemChecked(ReceiverListView->topLevelItem(i)))
            allRemoved = DeleteRow(ReceiverListView->topLevelItem(i)) && allRemoved;
    if (!allRemoved)
        Inform("有收件人資料已不在收件人資料庫中，沒有刪除。");
}

void TfrmReceiverQuery::DeleteWaybillMenuClick()
{
    const QList<QTreeWidgetItem *> selected = ReceiverListView->selectedItems();
    // The context menu deletes only the first selected row, whether or not it is checked.
    if (selected.isEmpty())
        return;
    if (!DeleteRow(selected.first()))
        Inform("有收件人資料已不在收件人資料庫中，沒有刪除。");
}

void TfrmReceiverQuery::ReceiverListViewDblClick()
{
    const QList<QTreeWidgetItem *> selected = ReceiverListView->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    // The edit dialog gets the row's sheet count and fields; a ticked cbxCancel after it closes
    // means nothing changes.
    TfrmDefaultQty edit(this);
    edit.mktQty->setText(item->text(RcSheets));
    edit.edtCode->setText(item->text(RcCode));
    edit.edtName->setText(item->text(RcName));
    edit.edtPhone->setText(item->text(RcPhone));
    edit.edtMobile->setText(item->text(RcMobile));
    edit.edtAddress->setText(item->text(RcAddress));
    edit.edtId->setText(item->text(RcId));
    edit.exec();
    if (edit.cbxCancel->isChecked())
        return;
    TWaybillDb db(DatabasePath, ProcessId);
    // The book is updated by id first; when that fails, the row keeps its old texts.
    if (!db.UpdateCustomerById(S(edit.edtCode->text()), S(edit.edtName->text()),
                               S(edit.edtPhone->text()), S(edit.edtMobile->text()),
                               S(edit.edtAddress->text()), S(edit.edtId->text())))
        return;
    // The sheet count lives only in the list, so it is set here without going to the book; the id
    // is not written back.
    item->setText(RcSheets, edit.mktQty->text());
    item->setText(RcCode, edit.edtCode->text());
    item->setText(RcName, edit.edtName->text());
    item->setText(RcPhone, edit.edtPhone->text());
    item->setText(RcMobile, edit.edtMobile->text());
    item->setText(RcAddress, edit.edtAddress->text());
}

// ---- Creating waybills -----------------------------------------------------------------------------

bool TfrmReceiverQuery::CreateWaybill(const QTreeWidgetItem *item, int &stored)
{
    const std::string quantity = S(item->text(RcSheets).trimmed());
    // Checks run in this order, before any database work: name, address, then the trimmed sheet
    // count. A row with both name and address empty is therefore refused for its name.
    if (item->text(RcName).isEmpty()) {
        Refuse("[收件人姓名] 不能空白。", kCaption);
        return false;
    }
    if (item->text(RcAddress).isEmpty()) {
        Refuse("[收件人地址] 不能空白。", kCaption);
        return false;
    }
    if (WholeNumber(quantity) == 0) {
        Refuse("[託運單張數] 不能為 0。", kCaption);
        return false;
    }
    TWaybillDb db(DatabasePath, ProcessId);
    // The transaction opens before the address lookup so that a failed lookup can roll it back.
    db.BeginTransaction();
    TWaybill waybill;
    waybill.ClearAll();
    waybill.Set("quantity", quantity);
    waybill.Set("account_id", AccountId);
    waybill.Set("receiver_name", Cell(item, RcName));
    waybill.Set("customer_code", Cell(item, RcCode));
    waybill.Set("receiver_address", Cell(item, RcAddress));
    waybill.Set("receiver_phone", Cell(item, RcPhone));
    waybill.Set("receiver_mobile", Cell(item, RcMobile));
    waybill.Set("product_price", "0");

    // The gateway client takes the process id found for this executable's base name, and its host
    // from the ini.
    TKestrinApi client(static_cast<std::int32_t>(FindProcessId(platform::ExeBaseName())));
    client.LoadHostFromIni();
    // The temperature of the main configuration, whatever the program is named.
    const std::string temperature =
        OrderForm && OrderForm->CurrentSection ? OrderForm->CurrentSection->ReadString("temperature")
                                               : std::string();
    TAddressRoute route;
    // A failed route lookup refuses the row and returns false, which stops btnImportClick.
    if (!LookUpAddressRoute(client, Cell(item, RcAddress), temperature, kestrin::Trim(AccountId),
                            route)) {
        Refuse(LookUpFailureText("query_tovrel5"), kCaption);
        Log("ERROR", "385", "無法取得 kestrin 連線資訊。");
        db.Rollback();
        return false;
    }
    ApplyAddressRoute(waybill, route);
    waybill.Set("pc_name", PcName);
    // The order window's defaults are applied last, after the route and the PC name.
    if (OrderForm)
        OrderForm->LoadDefaultValue(waybill);

    // Stored only once the commit went through.
    if (db.InsertWaybill(waybill) && db.Commit()) {
        Log("INFO", "413", "[依收件人產生託運單]已經新增託運單資料");
        Log("INFO", "430", "依收件人產生託運單 commit");
        // stored counts only committed waybills, and this is the number btnImportClick reports.
        ++stored;
        return true;
    }
    // A failed save is logged, reported and rolled back, and the true return lets btnImportClick
    // go on to the next checked row.
    Log("ERROR", "419", "[依收件人產生託運單]時儲存到資料庫時發生錯誤 : " + waybill.Text());
    Refuse("[依收件人產生託運單]時儲存到資料庫時發生錯誤，\n請檢視log檔案。", "[依收件人產生託運單]");
    db.Rollback();
    Log("ERROR", "434", "依收件人產生託運單 rollback");
    return true;
}

void TfrmReceiverQuery::btnImportClick()
{
    int stored = 0;
    for (int i = 0; i < ReceiverListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ReceiverListView->topLevelItem(i);
        // Unchecked rows are skipped. A false from CreateWaybill returns at once, with no summary,
        // no list reload and the dialog left open.
        if (IsItemChecked(item) && !CreateWaybill(item, stored))
            return;
    }
    // Reached only when no row was refused; for example, 4 checked rows with one failed save
    // report 3.
    Inform("已經新增" + std::to_string(stored) + "筆託運單資料。", "依收件人產生託運單");
    // The order window reloads its list when it is set, then the dialog closes as accepted.
    if (OrderForm)
        OrderForm->LoadWaybillList();
    accept();
}
