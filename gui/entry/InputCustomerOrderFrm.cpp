/*
 * Runs the receiver order form. It lists the current account's waybills that are neither printed
 * nor cancelled, and it takes either a new order or, after a double click on a row, a change to
 * that waybill. Saving passes rule checks, an address-route look-up and a database transaction.
 * The opener sets the lists, sender defaults, limits and sections before exec, and FormShow then
 * loads the list. Edit mode is held by EditingWaybillId, m_editedOwn and the visible
 * ModifySaveButton until a save ends it.
 */
#include "gui/entry/InputCustomerOrderFrm.h"

#include "gui/entry/EntryWidgets.h"
#include "entry/CustomerOrderDefaults.h"
#include "entry/CustomerOrderRules.h"
#include "gateway/AddressLookUps.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"
#include "foundation/SystemInfo.h"
#include "entry/InputOrderRules.h"
#include "gui/entry/ReceiverQueryFrm.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/Logger.h"
#include "gui/widgets/ScreenFit.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Utf8.h"
#include "store/Waybilldb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <memory>

namespace {

// From the start of this day on, stored delivery timezones are read through TimezoneSection;
// before it, through OldTimezoneSection.
const QDate kTimezoneRuleDate(2017, 8, 28);

// Database columns 0 to 26 appear in list columns 1 to 27; later columns reach only the row's
// record.
constexpr int kShownColumns = 27;

// A list row that owns the record of its waybill.
class TCustomerOrderItem : public QTreeWidgetItem {
public:
    // A type of its own lets RowWaybill tell these rows from any other item before it casts.
    static constexpr int ItemType = QTreeWidgetItem::UserType + 7;
    explicit TCustomerOrderItem(QTreeWidget *view) : QTreeWidgetItem(view, ItemType) {}
    // The record lives and dies with its row, so clearing the list or deleting an item frees the
    // waybill too.
    std::unique_ptr<TWaybill> record = std::make_unique<TWaybill>();
};

} // namespace

TInputCustomerOrderForm::TInputCustomerOrderForm(QWidget *owner) : TEntryDialog(owner)
{
    setObjectName("InputCustomerOrderForm");
    setWindowTitle(QString::fromUtf8("依收件人輸入訂單資料"));
    QFont font(QString::fromUtf8("微軟正黑體"));
    font.setPixelSize(13);
    setFont(font);
    // A new order ships today and is due the next day, passed through SkipSundays.
    const QDate today = platform::Now().date();
    InitialSendDate = today;
    InitialDeliveryDate = SkipSundays(today.addDays(1));
    // Controls must exist before handlers are bound and before the date pickers are set.
    BuildControls();
    BindHandlers();
    SendDatePicker->setDate(InitialSendDate);
    DeliveryDatePicker->setDate(InitialDeliveryDate);
}

TInputCustomerOrderForm::~TInputCustomerOrderForm() = default;

void TInputCustomerOrderForm::Log(const char *level, const char *tag, const std::string &text) const
{
    TLogger::ForUnit<TInputCustomerOrderForm>().Write(level, ProcessId, tag, text);
}

void TInputCustomerOrderForm::ShowError(const std::string &text, const std::string &caption)
{
    platform::MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = platform::MsgIcon::Error;
    request.topmost = true;
    request.parent = this;
    platform::ShowMessage(request);
}

// ---- Operations for the opener -----------------------------------------------------------

void TInputCustomerOrderForm::ClearInputs()
{
    // Unchecking a box runs its handler only when the box changes state, so each amount edit ends
    // up "0" if its box was checked and empty if it was not.
    for (QLineEdit *edit : {NameCodeEdit, NameEdit, AddressEdit, PhoneEdit, MobileEdit, OrderNoEdit,
                            CommentEdit, ProductNameEdit})
        edit->clear();
    ProductNameComboBox->clear();
    QtyEdit->setText("1");
    DelivepayCheckBox->setChecked(false);
    ProductPriceEdit->clear();
    CashCheckBox->setChecked(false);
    InsuranceEdit->clear();
    InsuranceCheckBox->setChecked(false);
}

void TInputCustomerOrderForm::SetTemperatureItems(const std::vector<std::string> &items, int index)
{
    FillBox(TemperatureComboBox, items, index);
}

void TInputCustomerOrderForm::SetDeliveryTimezoneItems(const std::vector<std::string> &items,
                                                       int index)
{
    FillBox(DeliveryTimezoneComboBox, items, index);
}

void TInputCustomerOrderForm::SetAccountList(const std::vector<std::string> &list) { AccountList = list; }
void TInputCustomerOrderForm::SetAccountText(const std::string &text) { AccountEdit->setText(Q(text)); }
std::string TInputCustomerOrderForm::GetAccountId() const { return S(AccountEdit->text()); }

void TInputCustomerOrderForm::_setAccountReadOnly(bool readOnly)
{
    ShowReadOnly(AccountEdit, readOnly);
}

// Dereferences CurrentSection, which must be set before a save reaches this.
void TInputCustomerOrderForm::LoadDefaultValue(TWaybill &waybill) const
{
    ::LoadDefaultValue(waybill, *CurrentSection, platform::Now());
}

bool TInputCustomerOrderForm::HasForbiddenDescription(const std::string &text)
{
    return ::HasForbiddenDescription(text);
}

TWaybill *TInputCustomerOrderForm::RowWaybill(const QTreeWidgetItem *item)
{
    // Returns null for a missing item or a row of another type, so callers can stop on a plain
    // null check.
    if (!item || item->type() != TCustomerOrderItem::ItemType)
        return nullptr;
    return static_cast<const TCustomerOrderItem *>(item)->record.get();
}

void TInputCustomerOrderForm::LoadWaybillList()
{
    TWaybillDb db(DatabasePath, ProcessId);
    db.ClearResult();
    WaybillListView->setUpdatesEnabled(false);
    WaybillListView->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the current account's waybills that are neither cancelled nor printed are selected,
    // oldest id first; the account id is bound as a parameter rather than spliced into the text.
    const TSqlClause clause("WHERE account_id=?  AND cancelled=0 AND print_time IS NULL ORDER BY id ASC ",
                            {TSqlValue(GetAccountId())});
    db.SelectWaybills(clause);
    QApplication::restoreOverrideCursor();

    const int columns = db.ColumnCount();
    // Row 0 of the result holds the column names read through GetField(0, c), so data starts at
    // row 1, and that index becomes the shown sequence: the first waybill is numbered 1.
    for (int row = 1; row < db.RowCount(); ++row) {
        auto *item = new TCustomerOrderItem(WaybillListView);
        item->setText(0, QString::number(row));
        for (int c = 0; c < columns; ++c) {
            const std::string value = db.GetField(row, c);
            const std::string name = db.GetField(0, c);
            if (!value.empty())
                item->record->Set(name, value);
            if (c >= kShownColumns)
                continue;
            std::string shown = value;
            // The stored timezone value is shown by its name from TimezoneSection, or left blank
            // when there is no section.
            if (name == "delivery_timezone")
                shown = TimezoneSection ? TimezoneSection->NameOfValue(value) : std::string();
            item->setText(c + 1, Q(shown));
        }
        // Every second row on light green; collect waybills in blue.
        if ((row - 1) % 2 == 1)
            for (int c = 0; c <= kShownColumns; ++c)
                item->setBackground(c, QColor(199, 237, 204));
        if (WholeNumber(item->record->Get("product_price")) > 0)
            for (int c = 0; c <= kShownColumns; ++c)
                item->setForeground(c, QColor(Qt::blue));
    }
    AutoResizeColumns(WaybillListView);
    WaybillListView->setUpdatesEnabled(true);
}

// ---- Showing and closing -----------------------------------------------------------------

void TInputCustomerOrderForm::FormShow()
{
    // Each show starts in new-order mode, fitted and centred for a 931 by 643 layout, with focus
    // on the account, or on the receiver name when the account is read-only.
    screenfit::FitAndCentre(*this, {931, 643});
    (AccountEdit->isReadOnly() ? NameEdit : AccountEdit)->setFocus();
    ModifySaveButton->hide();
    SaveButton->show();
    LoadWaybillList();
}


void TInputCustomerOrderForm::FormCloseQuery(int modalResult, bool &canClose)
{
    // A rejected close always goes through; only an accepted close, which is what the print button
    // sends, is checked.
    canClose = true;
    if (modalResult != QDialog::Accepted)
        return;
    const std::string caption = S(windowTitle());
    // Text left in the receiver name, address, phone or mobile means an order is still being
    // typed, so printing is refused until that order is saved or cleared.
    for (const QLineEdit *edit : {NameEdit, AddressEdit, PhoneEdit, MobileEdit})
        if (!edit->text().isEmpty()) {
            ShowError("目前託運單還在新增中，請先儲存後再進行列印!!", caption);
            canClose = false;
            return;
        }
    // A single sheet may not collect more than CollectLimit: with CollectLimit at 20000, one sheet
    // collecting 25000 keeps the form open, while two sheets skip this check.
    if (WholeNumber(S(QtyEdit->text())) == 1 && Amount(S(ProductPriceEdit->text())) > CollectLimit) {
        ShowError("單張託運單代收金額不能超過 " + FormatNumber(CollectLimit) + "。", caption);
        canClose = false;
    }
}

// ---- Check boxes -------------------------------------------------------------------------------

void TInputCustomerOrderForm::CashCheckBoxClick()
{
    // Checking collect opens the amount and unchecks declared value, whose handler then zeroes and
    // locks that edit; unchecking collect zeroes and locks the amount.
    if (CashCheckBox->isChecked()) {
        ProductPriceEdit->setEnabled(true);
        InsuranceCheckBox->setChecked(false);
    } else {
        ProductPriceEdit->setText("0");
        ProductPriceEdit->setEnabled(false);
    }
}

void TInputCustomerOrderForm::InsuranceCheckBoxClick()
{
    if (!InsuranceCheckBox->isChecked()) {
        InsuranceEdit->setText("0");
        InsuranceEdit->setEnabled(false);
        return;
    }
    // When the collect amount reaches InsuranceMin, the declared value copies it and is locked.
    // Collect is then checked with its signals blocked, so CashCheckBoxClick cannot run and
    // uncheck declared value again. Below InsuranceMin the user types the value, and collect is
    // unchecked, which zeroes the amount through its handler. With InsuranceMin at 1000,
    // collecting 1500 gives a declared value of 1500.
    if (Amount(S(ProductPriceEdit->text())) >= InsuranceMin) {
        InsuranceEdit->setText(ProductPriceEdit->text());
        InsuranceEdit->setEnabled(false);
        QSignalBlocker block(CashCheckBox);
        CashCheckBox->setChecked(true);
    } else {
        InsuranceEdit->setEnabled(true);
        CashCheckBox->setChecked(false);
    }
}

void TInputCustomerOrderForm::DelivepayCheckBoxClick()
{
    // Cash on delivery excludes collect and declared value, so both boxes and both edits are
    // zeroed and locked. Unchecking re-enables only the boxes; each edit opens again when its box
    // is checked.
    if (DelivepayCheckBox->isChecked()) {
        CashCheckBox->setChecked(false);
        CashCheckBox->setEnabled(false);
        ProductPriceEdit->setText("0");
        ProductPriceEdit->setEnabled(false);
        InsuranceCheckBox->setChecked(false);
        InsuranceCheckBox->setEnabled(false);
        InsuranceEdit->setText("0");
        InsuranceEdit->setEnabled(false);
    } else {
        CashCheckBox->setEnabled(true);
        InsuranceCheckBox->setEnabled(true);
    }
}

// ---- Receiver code, edit load, delete, account --------------------------------------------------

void TInputCustomerOrderForm::NameCodeEditChange()
{
    // Row 0 of the result is the header, so a match is row 1, with name, phone, mobile and address
    // in fields 0 to 3. A code with no match clears all four fields.
    TWaybillDb db(DatabasePath, ProcessId);
    const bool found = db.SelectCustomerByCode(S(NameCodeEdit->text())) && db.RowCount() > 1;
    NameEdit->setText(found ? Q(db.GetField(1, 0)) : QString());
    PhoneEdit->setText(found ? Q(db.GetField(1, 1)) : QString());
    MobileEdit->setText(found ? Q(db.GetField(1, 2)) : QString());
    AddressEdit->setText(found ? Q(db.GetField(1, 3)) : QString());
}

void TInputCustomerOrderForm::WaybillListViewDblClick()
{
    const QList<QTreeWidgetItem *> selected = WaybillListView->selectedItems();
    // Only the first selected row is loaded; a row that is not a waybill row does nothing.
    TWaybill *waybill = selected.isEmpty() ? nullptr : RowWaybill(selected.first());
    if (!waybill)
        return;
    Log("INFO", "493", "開始編輯託運單資料 (waybill.id=" + waybill->Get("id") + ")");
    // The id and the waybill's own account, sender and member number are kept, so FillSavedWaybill
    // writes those back instead of the form's defaults when this edit is saved.
    EditingWaybillId = waybill->Get("id");
    m_editedOwn.clear();
    for (const char *key : {"account_id", "sender_name", "sender_address", "sender_phone",
                            "sender_mobile", "member_no"})
        m_editedOwn.emplace_back(key, waybill->Get(key));

    // The code goes in first because its change handler overwrites name, phones and address; the
    // lines after it then put the waybill's own values back.
    NameCodeEdit->setText(Q(waybill->Get("customer_code")));
    NameEdit->setText(Q(waybill->Get("receiver_name")));
    AddressEdit->setText(Q(waybill->Get("receiver_address")));
    PhoneEdit->setText(Q(waybill->Get("receiver_phone")));
    MobileEdit->setText(Q(waybill->Get("receiver_mobile")));
    CommentEdit->setText(Q(waybill->Get("comment")));
    OrderNoEdit->setText(Q(waybill->Get("order_no")));
    const int price = WholeNumber(waybill->Get("product_price"));
    ProductPriceEdit->setText(QString::number(price));

    // The last combo entry that matches the stored product name under SameTextBytes is chosen; if
    // none matches, the combo is left without a choice.
    int product = -1;
    for (int i = 0; i < ProductNameComboBox->count(); ++i)
        if (SameTextBytes(S(ProductNameComboBox->itemText(i)), waybill->Get("product_name")))
            product = i;
    ProductNameComboBox->setCurrentIndex(product);
    ProductDescEdit->setText(Q(waybill->Get("product_desc")));
    // Setting these boxes runs their toggled handlers. The collect box is therefore set before the
    // declared value is written, so that CashCheckBoxClick's reset of that edit cannot wipe the
    // loaded value. Cash on delivery comes last, so it can still lock both.
    CashCheckBox->setChecked(price > 0);
    const int insurance = WholeNumber(waybill->Get("insurance"));
    InsuranceEdit->setText(QString::number(insurance));
    InsuranceCheckBox->setChecked(insurance > 0);
    DelivepayCheckBox->setChecked(IsYes(waybill->Get("is_delivepay")));
    QtyEdit->setText(QString::number(WholeNumber(waybill->Get("quantity"), 1)));

    // An empty stored date leaves the initial date in place without a message; a stored date that
    // GetSendDate rejects brings a warning first.
    QDate date = InitialSendDate;
    if (!waybill->IsEmpty("send_date") && !waybill->GetSendDate(date))
        platform::ShowMessage("出貨日沒有指定(或是日期格式不正確)。", {}, platform::MsgIcon::Warning);
    SendDatePicker->setDate(date);
    date = InitialDeliveryDate;
    if (!waybill->IsEmpty("delivery_date") && !waybill->GetDeliveryDate(date))
        platform::ShowMessage("預定配達日沒有指定(或是日期格式不正確)。", {}, platform::MsgIcon::Warning);
    DeliveryDatePicker->setDate(date);

    // From kTimezoneRuleDate on, the stored value is looked up in TimezoneSection, falling back to
    // index 2 when it is unknown or the section is missing. Before that day, a stored "5" is first
    // rewritten to "3" in the row's record and looked up in OldTimezoneSection, with 0 as the
    // fallback. An index at or past the combo's count leaves nothing chosen, for example index 2
    // in a two-item list.
    int zone = 0;
    if (platform::Now() >= kTimezoneRuleDate.startOfDay()) {
        zone = TimezoneSection ? TimezoneSection->IndexOfValue(waybill->Get("delivery_timezone")) : -1;
        if (zone < 0)
            zone = 2;
    } else {
        if (waybill->Get("delivery_timezone") == "5")
            waybill->Set("delivery_timezone", "3");
        zone = OldTimezoneSection ? OldTimezoneSection->IndexOfValue(waybill->Get("delivery_timezone")) : -1;
        if (zone < 0)
            zone = 0;
    }
    DeliveryTimezoneComboBox->setCurrentIndex(zone < DeliveryTimezoneComboBox->count() ? zone : -1);
    TemperatureComboBox->setCurrentIndex(
        TemperatureSection ? TemperatureSection->IndexOfValue(waybill->Get("temperature")) : -1);
    ModifySaveButton->show();
    SaveButton->hide();
}

void TInputCustomerOrderForm::WaybillPopupMenuPopup()
{
    DeleteWaybillMenu->setEnabled(WaybillListView->topLevelItemCount() != 0);
}

void TInputCustomerOrderForm::DeleteWaybillMenuClick()
{
    platform::MessageRequest question;
    question.text = "確定要刪除勾選的筆託運單?";
    question.caption = "刪除託運單";
    question.icon = platform::MsgIcon::Warning;
    question.buttons = platform::MsgButtons::YesNo;
    question.defaultButton = platform::MsgAnswer::No;
    question.topmost = true;
    question.parent = this;
    // Any answer but Yes cancels before anything is logged or deleted; No is the default.
    if (platform::ShowMessage(question) != platform::MsgAnswer::Yes)
        return;
    const std::string rows = FormatNumber(WaybillListView->topLevelItemCount());
    Log("INFO", "419", "開始刪除 " + rows + " 筆託運單中已勾選的 " + rows + " 筆託運單");
    const QList<QTreeWidgetItem *> selected = WaybillListView->selectedItems();
    // Only the first selected row is deleted, in its own transaction. Its item goes away only
    // after the commit succeeds, and the remaining rows keep their sequence numbers until the next
    // load.
    QTreeWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    const TWaybill *waybill = RowWaybill(item);
    if (!waybill)
        return;
    TWaybillDb db(DatabasePath, ProcessId);
    if (db.BeginTransaction() && db.DeleteWaybill(waybill->Get("id")) && db.Commit()) {
        delete item;
        Log("INFO", "461", "1 筆資料 commit");
        return;
    }
    Log("ERROR", "445", "刪除訂單時儲存到資料庫時發生錯誤 : " + waybill->Text());
    ShowError("刪除訂單到資料庫時發生錯誤，\n請檢視log檔案。", "刪除訂單檔案");
    db.Rollback();
    Log("ERROR", "467", "0 筆資料 rollback");
}

void TInputCustomerOrderForm::lblAccountClick()
{
    if (AccountList.empty())
        return;
    // Each click moves to the next account of AccountList through m_accountPosition and reloads
    // the list for it; an empty AccountList leaves the account as it is.
    AccountEdit->setText(Q(NextListedAccount(AccountList, m_accountPosition)));
    LoadWaybillList();
}

void TInputCustomerOrderForm::Button1Click()
{
    // The text GetAccountId returns must be 10 or 12 long before the receiver query opens.
    const std::size_t length = GetAccountId().size();
    if (length != 10 && length != 12) {
        ShowError("請先輸入契客代號或檢查代號是否正確。", S(windowTitle()));
        AccountEdit->setFocus();
        return;
    }
    TfrmReceiverQuery query(this);
    query.OrderForm = this;
    query.DatabasePath = DatabasePath;
    query.ProcessId = ProcessId;
    query.AccountId = GetAccountId();
    query.PcName = PcName;
    query.exec();
}

// ---- Saving ----------------------------------------------------------------------------------------

void TInputCustomerOrderForm::SaveButtonClick() { SaveWaybill(true); }
void TInputCustomerOrderForm::ModifySaveButtonClick() { SaveWaybill(false); }

void TInputCustomerOrderForm::MoveFocus(int focus)
{
    QWidget *target = nullptr;
    switch (static_cast<TEntryFocus>(focus)) {
    case TEntryFocus::Account: target = AccountEdit; break;
    case TEntryFocus::Name: target = NameEdit; break;
    case TEntryFocus::Address: target = AddressEdit; break;
    case TEntryFocus::ProductName: target = ProductNameComboBox; break;
    case TEntryFocus::ProductDesc: target = ProductDescEdit; break;
    case TEntryFocus::DeliveryDate: target = DeliveryDatePicker; break;
    case TEntryFocus::Quantity: target = QtyEdit; break;
    case TEntryFocus::CollectAmount: target = ProductPriceEdit; break;
    case TEntryFocus::DeclaredValue: target = InsuranceEdit; break;
    default: break;
    }
    if (target)
        target->setFocus();
}

bool TInputCustomerOrderForm::PassesSaveRules(bool isNew)
{
    // The form's raw text is judged by FirstFailedSaveRule against the three limits and the
    // current time. The first failed rule's message is shown, and focus jumps to the field that
    // rule names.
    TCustomerOrderValues values;
    values.account = GetAccountId();
    values.name = S(NameEdit->text());
    values.address = S(AddressEdit->text());
    values.productName = S(ProductNameComboBox->currentText());
    values.productDesc = S(ProductDescEdit->text());
    values.quantity = S(QtyEdit->text());
    values.collect = S(ProductPriceEdit->text());
    values.declaredValue = S(InsuranceEdit->text());
    values.cashChecked = CashCheckBox->isChecked();
    values.insuranceChecked = InsuranceCheckBox->isChecked();
    values.sendDate = SendDatePicker->date();
    values.deliveryDate = DeliveryDatePicker->date();
    const auto refusal = FirstFailedSaveRule(values, {CollectLimit, InsuranceMax, InsuranceMin},
                                             isNew, platform::Now());
    if (!refusal)
        return true;
    ShowError(refusal->message, S(windowTitle()));
    MoveFocus(static_cast<int>(refusal->focus));
    return false;
}

void TInputCustomerOrderForm::FillSavedWaybill(TWaybill &waybill, bool isNew) const
{
    // Starts from an empty waybill. Only an edit carries the id, and only a new order takes the
    // account from the form, since an edit restores its own account through m_editedOwn.
    waybill.ClearAll();
    if (!isNew)
        waybill.Set("id", EditingWaybillId);
    waybill.Set("quantity", S(QtyEdit->text()));
    if (isNew)
        waybill.Set("account_id", GetAccountId());
    waybill.Set("customer_code", S(NameCodeEdit->text()));
    waybill.Set("receiver_name", S(NameEdit->text()));
    waybill.Set("receiver_address", S(AddressEdit->text()));
    waybill.Set("receiver_phone", S(PhoneEdit->text()));
    waybill.Set("receiver_mobile", S(MobileEdit->text()));
    waybill.Set("order_no", S(OrderNoEdit->text()));
    waybill.Set("comment", S(CommentEdit->text()));
    waybill.Set("product_name", S(ProductNameComboBox->currentText()));
    waybill.Set("product_desc", S(ProductDescEdit->text()));
    waybill.Set("product_price", S(ProductPriceEdit->text()));
    waybill.Set("insurance", S(InsuranceEdit->text()));
    if (isNew) {
        waybill.Set("sender_name", SenderName);
        waybill.Set("sender_address", SenderAddress);
        waybill.Set("sender_phone", SenderPhone);
        waybill.Set("sender_mobile", SenderMobile);
    } else {
        // An edited waybill keeps its own account and sender rather than the defaults.
        for (const auto &[key, value] : m_editedOwn)
            waybill.Set(key, value);
    }
    const int temperature = TemperatureComboBox->currentIndex();
    waybill.Set("temperature", temperature >= 0 && TemperatureSection
                                   ? TemperatureSection->ValueAt(temperature)
                                   : std::string());
}

bool TInputCustomerOrderForm::RouteSavedWaybill(TWaybill &waybill, bool isNew)
{
    // The route client is built for the process id found under this program's executable name,
    // then loads its host from the ini file.
    TKestrinApi client(static_cast<std::int32_t>(FindProcessId(platform::ExeBaseName())));
    client.LoadHostFromIni();
    TAddressRoute route;
    // The look-up uses the waybill's stored temperature, so FillSavedWaybill must run first. On
    // failure the error is shown and logged under a tag for new or modified orders, and focus goes
    // to the address.
    if (!LookUpAddressRoute(client, S(AddressEdit->text()), waybill.Get("temperature"),
                            kestrin::Trim(GetAccountId()), route)) {
        ShowError(LookUpFailureText("query_tovrel5"), S(windowTitle()));
        Log("ERROR", isNew ? "951" : "1224", "無法取得 kestrin 連線資訊。");
        AddressEdit->setFocus();
        return false;
    }
    ApplyAddressRoute(waybill, route);
    return true;
}

void TInputCustomerOrderForm::PrepareNextOrder(bool isNew)
{
    // Receiver, amounts, order number and comment are reset for the next order, while product
    // name, dates, timezone, temperature and account stay as they were. Cash on delivery is reset
    // only after a new order.
    for (QLineEdit *edit : {NameCodeEdit, NameEdit, AddressEdit, PhoneEdit, MobileEdit, ProductDescEdit})
        edit->clear();
    if (isNew)
        DelivepayCheckBox->setChecked(false);
    ProductPriceEdit->setText("0");
    CashCheckBox->setChecked(false);
    InsuranceEdit->setText("0");
    InsuranceCheckBox->setChecked(false);
    OrderNoEdit->clear();
    CommentEdit->clear();
    QtyEdit->setText("1");
}

void TInputCustomerOrderForm::SaveWaybill(bool isNew)
{
    // A refused order returns before the reload guard below exists, so the list is not reloaded in
    // that case.
    if (!PassesSaveRules(isNew))
        return;
    // Every way out reloads the list of entered waybills.
    struct TReload {
        TInputCustomerOrderForm *form;
        ~TReload() { form->LoadWaybillList(); }
    } reload{this};

    TWaybillDb db(DatabasePath, ProcessId);
    // The transaction opens before the look-up, and a failed look-up rolls it back with nothing
    // stored.
    db.BeginTransaction();
    TWaybill waybill;
    FillSavedWaybill(waybill, isNew);
    if (!RouteSavedWaybill(waybill, isNew)) {
        db.Rollback();
        Log("ERROR", isNew ? "1039" : "1309", "依收件人產生託運單 rollback");
        return;
    }
    waybill.Set("send_date", S(SendDatePicker->date().toString("yyyy-MM-dd")));
    waybill.Set("delivery_date", S(DeliveryDatePicker->date().toString("yyyy-MM-dd")));
    const int zone = DeliveryTimezoneComboBox->currentIndex();
    waybill.Set("delivery_timezone",
                zone >= 0 && TimezoneSection ? TimezoneSection->ValueAt(zone) : std::string());
    if (isNew)
        waybill.Set("pc_name", PcName);
    const bool collectOnDelivery = DelivepayCheckBox->isChecked();
    waybill.Set("is_delivepay", collectOnDelivery ? "Y" : "N");
    // Declared value counts only without cash on delivery: when both boxes are checked,
    // is_insurance is still stored as N.
    waybill.Set("is_insurance", !collectOnDelivery && InsuranceCheckBox->isChecked() ? "Y" : "N");
    LoadDefaultValue(waybill);

    const bool stored = isNew ? db.InsertWaybill(waybill) : db.UpdateWaybillWithSender(waybill);
    // The waybill counts as saved only once its commit went through.
    if (stored && db.Commit()) {
        Log("INFO", isNew ? "1035" : "1305", "依收件人產生託運單 commit");
        Log("INFO", isNew ? "1011" : "1281",
            isNew ? "[依收件人產生託運單]已經新增1筆託運單資料" : "[依收件人產生託運單]已經修改1筆託運單資料");
        // The fields are reset before the confirmation box appears. The list reloads only after
        // that box is dismissed, when the reload guard runs at the end of this method.
        PrepareNextOrder(isNew);
        platform::MessageRequest done;
        done.text = isNew ? "已經新增1筆託運單資料。" : "已經修改1筆託運單資料。";
        done.caption = isNew ? "依收件人產生託運單" : "連續新增託運單";
        done.icon = platform::MsgIcon::Information;
        done.topmost = true;
        done.parent = this;
        platform::ShowMessage(done);
        NameCodeEdit->setFocus();
    } else {
        Log("ERROR", isNew ? "1018" : "1288",
            "[依收件人產生託運單]時儲存到資料庫時發生錯誤 : " + waybill.CommaText());
        // A failed insert or update, or a failed commit, is rolled back and reported, and the
        // whole waybill is logged.
        db.Rollback();
        Log("ERROR", isNew ? "1039" : "1309", "依收件人產生託運單 rollback");
        ShowError("[依收件人產生託運單]時儲存到資料庫時發生錯誤，\n請檢視log檔案。", "[依收件人產生託運單]");
    }
    // An edit ends here whatever the outcome, so a failed modification has to be started again
    // with a double click.
    if (!isNew) {
        ModifySaveButton->hide();
        SaveButton->show();
    }
}
