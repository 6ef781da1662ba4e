/*
 * Runs the single-waybill order dialog: the constructor builds the controls and sets a send date
 * of today with a delivery window of up to seven days. The opener fills the drop-downs and the
 * stored choice strings (VisaPrint, PayPrint, AsapPrint, DelivePay) before FormShow turns them
 * back into radio and checkbox states. Handlers keep the delivery date inside the send date's
 * week, rebuild the time-slot list for ASAP, and swap the insurance strips by collect amount.
 * FormCloseQuery checks the entries with FirstFailedRule, moves the delivery day past off dates
 * and writes the radio states back into the strings. GetSummaryText then reports the form as
 * key=value lines.
 */
#include "gui/entry/InputOrderFrm.h"

#include "gui/entry/EntryWidgets.h"
#include "gui/entry/InputOrderReceiverQueryFrm.h"

#include "foundation/Iniconfig.h"
#include "gui/widgets/ScreenFit.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/AddressLookUps.h"
#include "gateway/KestrinWire.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Utf8.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <memory>

namespace {

// Address put into AddressEdit when its label is clicked.
const char *const kTestAddress = "臺北市中正區重慶南路一段122號";

// Checks one button of a group, the others off; a state change runs the
// button's handler as a click would.
void CheckOnly(QRadioButton *on, std::initializer_list<QRadioButton *> group)
{
    for (QRadioButton *button : group)
        if (button != on) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    on->setChecked(true);
}

} // namespace

// The modal dialog's font, title and controls are set up before the dates, because the pickers
// exist only after BuildControls.
TInputOrderForm::TInputOrderForm(QWidget *owner) : TEntryDialog(owner)
{
    setObjectName("InputOrderForm");
    setWindowTitle(QString::fromUtf8("託運單列印內容"));
    QFont font(QString::fromUtf8("微軟正黑體"));
    font.setPixelSize(13);
    setFont(font);
    setModal(true);
    BuildControls();
    BindHandlers();
    const QDate today = platform::Now().date();
    InitialSendDate = today;
    // Default delivery is the day after today passed through SkipSundays, and FormShow applies it
    // later.
    InitialDeliveryDate = SkipSundays(today.addDays(1));
    SendDatePicker->setDate(today);
    // The range is set before the date, so the default delivery day lands inside today to today+7.
    DeliveryDatePicker->setDateRange(today, today.addDays(7));
    DeliveryDatePicker->setDate(InitialDeliveryDate);
}

TInputOrderForm::~TInputOrderForm() = default;

// Only mouse releases on the four clickable labels are acted on. The event is always handed on to
// the base filter, so the click is never swallowed.
bool TInputOrderForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label3)
            Label3Click();
        else if (watched == NameLabel)
            NameLabelClick();
        else if (watched == AddressLabel)
            AddressLabelClick();
        else if (watched == OrderNoLabel)
            OrderNoLabelClick();
    }
    return TEntryDialog::eventFilter(watched, event);
}

// ---- Setters ---------------------------------------------------------------------

void TInputOrderForm::SetTemperatureItems(const std::vector<std::string> &items, int index)
{
    FillBox(TemperatureComboBox, items, index);
}
void TInputOrderForm::SetPackageSizeItems(const std::vector<std::string> &items, int index)
{
    FillBox(PackageSizeComboBox, items, index);
}
void TInputOrderForm::SetDistanceItems(const std::vector<std::string> &items, int index)
{
    FillBox(DistanceComboBox, items, index);
}
void TInputOrderForm::SetFragilenessItems(const std::vector<std::string> &items, int index)
{
    FillBox(FragilenessComboBox, items, index);
}
void TInputOrderForm::SetPrecisionItems(const std::vector<std::string> &items, int index)
{
    FillBox(PrecisionComboBox, items, index);
}
void TInputOrderForm::SetProductNameItems(const std::vector<std::string> &items, int index)
{
    FillBox(ProductNameComboBox, items, index);
}
void TInputOrderForm::SetDeliveryTimezoneItems(const std::vector<std::string> &items, int index)
{
    FillBox(DeliveryTimezoneComboBox, items, index);
    // The index is kept so FormShow can restore the opener's chosen slot after an ASAP radio
    // change has rebuilt the list and selected item 0.
    TimezoneIndex = index;
}

void TInputOrderForm::SetNewCaption() { setWindowTitle(QString::fromUtf8("新增託運單")); }
void TInputOrderForm::SetEditCaption() { setWindowTitle(QString::fromUtf8("編輯託運單")); }

// A hidden quantity is forced to 1, so no stale count reaches the close checks or the summary.
void TInputOrderForm::SetQuantityHidden(bool hidden)
{
    if (hidden)
        QtyEdit->setText("1");
    QtyEdit->setVisible(!hidden);
    Label10->setVisible(!hidden);
}

void TInputOrderForm::SetAccountReadOnly(bool readOnly)
{
    ShowReadOnly(AccountEdit, readOnly);
}

void TInputOrderForm::SetAccountList(const std::vector<std::string> &list) { AccountList = list; }

// Resets the form for the next order. Clearing ProductNameComboBox removes its items, not just its
// text, so SetProductNameItems must run again before the list is used. Because the send-date
// change is blocked, the delivery picker is left with no range until FormShow calls
// SendDatePickerChange.
void TInputOrderForm::ClearInputs()
{
    for (QLineEdit *edit : {NameEdit, AddressEdit, PhoneEdit, MobileEdit})
        edit->clear();
    ProductPriceEdit->setText("0");
    InsuranceEdit->setText("0");
    OrderNoEdit->clear();
    MemberNoEdit->clear();
    QtyEdit->setText("1");
    ProductNameComboBox->clear();
    ProductDescEdit->clear();
    // Resetting a group in the controls also empties its stored string, so FormShow again picks
    // the range choice.
    CheckOnly(rbtn_PrintRange, {rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange});
    VisaPrint.clear();
    CheckOnly(rbtn_PrintRangePay, {rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay});
    PayPrint.clear();
    // If ASAP was checked, this switch fires the radio handler and rebuilds the time-slot list
    // with the normal slots.
    CheckOnly(rbtn_NoASAP, {rbtn_NoASAP, rbtn_ASAP});
    AsapPrint = "N";
    // The old window is removed first, so the new delivery day is not clamped to the previous send
    // date's week.
    RemoveDeliveryLimits();
    const QDate today = platform::Now().date();
    {
        QSignalBlocker block(SendDatePicker);
        SendDatePicker->setDate(today);
    }
    DeliveryDatePicker->setDate(SkipSundays(today.addDays(1)));
    // Unchecking a checked box runs IsDelivePayCheckBoxClick, which enables the amount edits
    // again.
    IsDelivePayCheckBox->setChecked(false);
}

// Replaces the list with one key=value line per field. The payment and ASAP values come from the
// stored strings that FormCloseQuery last wrote, not from the live radios. The product name is
// read from the hidden ProductNameEdit, not the combo box.
void TInputOrderForm::GetSummaryText(std::vector<std::string> &list) const
{
    // Dates are written as yyyy-MM-dd.
    auto date = [](const QDateEdit *picker) { return S(picker->date().toString("yyyy-MM-dd")); };
    list = {
        "契客代號=" + S(AccountEdit->text()),
        "收件人姓名=" + S(NameEdit->text()),
        "收件人地址=" + S(AddressEdit->text()),
        "收件人電話=" + S(PhoneEdit->text()),
        "收件人行動電話=" + S(MobileEdit->text()),
        "品名=" + S(ProductNameEdit->text()),
        "備註=" + S(CommentEdit->text()),
        "出貨日期=" + date(SendDatePicker),
        "配達日期=" + date(DeliveryDatePicker),
        "配達時段=" + S(DeliveryTimezoneComboBox->currentText()),
        "溫層=" + S(TemperatureComboBox->currentText()),
        "尺寸=" + S(PackageSizeComboBox->currentText()),
        "距離=" + S(DistanceComboBox->currentText()),
        "是否易碎=" + S(FragilenessComboBox->currentText()),
        "精密儀器=" + S(PrecisionComboBox->currentText()),
        "代收貨款=" + S(ProductPriceEdit->text()),
        "貨到刷卡=" + VisaPrint,
        "OmbrioPay=" + PayPrint,
        "快速到貨=" + AsapPrint,
        "報值金額=" + S(InsuranceEdit->text()),
        "訂單編號=" + S(OrderNoEdit->text()),
        "託運單張數=" + S(QtyEdit->text()),
        "會員編號=" + S(MemberNoEdit->text()),
    };
}

// ---- Showing -----------------------------------------------------------------------

void TInputOrderForm::SetPaymentGroup(const std::string &choice, QRadioButton *print,
                                      QRadioButton *noPrint, QRadioButton *range, bool enabled)
{
    // Maps a stored choice to a button. A value IsYes accepts selects print, "N" or "n" selects
    // no-print, and anything else, including an empty string, selects the range choice. The
    // enabled flag applies to all three buttons.
    QRadioButton *on = range;
    if (IsYes(choice))
        on = print;
    else if (choice == "N" || choice == "n")
        on = noPrint;
    CheckOnly(on, {print, noPrint, range});
    for (QRadioButton *button : {print, noPrint, range})
        button->setEnabled(enabled);
}

void TInputOrderForm::FormShow()
{
    // Size and position are fixed on each showing. FitAndCentre gets 713×785 as the wanted size.
    GroupBox2->setMinimumHeight(360);
    screenfit::FitAndCentre(*this, {713, 785});
    (AccountEdit->isReadOnly() ? NameEdit : AccountEdit)->setFocus();
    {
        // The date is set with signals blocked and the handler is then called directly, so the
        // delivery range is rebuilt even when the send date did not change.
        QSignalBlocker block(SendDatePicker);
        SendDatePicker->setDate(InitialSendDate);
    }
    SendDatePickerChange();
    // The range was already set for the send date, so an initial delivery day outside send to
    // send+7 is pulled into that window.
    DeliveryDatePicker->setDate(InitialDeliveryDate);

    SetPaymentGroup(VisaPrint, rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange, VisaEnabled);
    SetPaymentGroup(PayPrint, rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay, PayEnabled);
    // An empty AsapPrint means normal delivery. Otherwise the radio follows AsapPrint, and the
    // stored TimezoneIndex is reapplied after any rebuild of the list. An index past the list's
    // end, such as 3 in a two-slot list, leaves no slot selected (-1).
    if (AsapPrint.empty()) {
        CheckOnly(rbtn_NoASAP, {rbtn_NoASAP, rbtn_ASAP});
    } else {
        CheckOnly(IsYes(AsapPrint) ? rbtn_ASAP : rbtn_NoASAP, {rbtn_NoASAP, rbtn_ASAP});
        QSignalBlocker block(DeliveryTimezoneComboBox);
        DeliveryTimezoneComboBox->setCurrentIndex(
            TimezoneIndex < DeliveryTimezoneComboBox->count() ? TimezoneIndex : -1);
    }
    rbtn_NoASAP->setEnabled(AsapEnabled);
    rbtn_ASAP->setEnabled(AsapEnabled);

    // With collect-on-delivery stored, all six payment radios are locked. Otherwise the checkbox
    // is cleared, which also runs its handler if it was checked.
    if (IsYes(DelivePay)) {
        for (QRadioButton *button : {rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange,
                                     rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay})
            button->setEnabled(false);
    } else {
        IsDelivePayCheckBox->setChecked(false);
    }
}

// ---- Handlers ------------------------------------------------------------------------

void TInputOrderForm::RemoveDeliveryLimits()
{
    DeliveryDatePicker->clearMinimumDate();
    DeliveryDatePicker->clearMaximumDate();
}

// If the delivery day falls outside send to send+7, it resets to send+1 through SkipSundays. For
// example, with send day S and delivery S+9, delivery becomes S+1. The old limits are removed
// first, so that reset is not clamped by the previous window.
void TInputOrderForm::SendDatePickerChange()
{
    RemoveDeliveryLimits();
    const QDate send = SendDatePicker->date();
    const QDate delivery = DeliveryDatePicker->date();
    if (delivery > send.addDays(7) || delivery < send)
        DeliveryDatePicker->setDate(SkipSundays(send.addDays(1)));
    DeliveryDatePicker->setDateRange(send, send.addDays(7));
}

// The list is refilled with signals blocked. ASAP takes every name from AsapTimezoneSection.
// Otherwise TimezoneSection is used, skipping entries whose value is "5". A missing section leaves
// the list empty.
void TInputOrderForm::OnASAPRadioButtonClick()
{
    QSignalBlocker block(DeliveryTimezoneComboBox);
    DeliveryTimezoneComboBox->clear();
    if (rbtn_ASAP->isChecked() && !rbtn_NoASAP->isChecked()) {
        if (AsapTimezoneSection)
            for (std::int32_t i = 0; i < AsapTimezoneSection->Count(); ++i)
                DeliveryTimezoneComboBox->addItem(Q(AsapTimezoneSection->NameAt(i)));
    } else if (TimezoneSection) {
        for (std::int32_t i = 0; i < TimezoneSection->Count(); ++i)
            if (TimezoneSection->ValueAt(i) != "5")
                DeliveryTimezoneComboBox->addItem(Q(TimezoneSection->NameAt(i)));
    }
    // Selecting the first slot here does not update TimezoneIndex, since activated is emitted only
    // for user choices.
    if (DeliveryTimezoneComboBox->count() > 0)
        DeliveryTimezoneComboBox->setCurrentIndex(0);
}

void TInputOrderForm::DeliveryTimezoneComboBoxChange()
{
    TimezoneIndex = DeliveryTimezoneComboBox->currentIndex();
}

// Setting the price to "0" runs ProductPriceEditChange, whose zero branch enables InsuranceEdit.
// The insurance zeroing and disabling below therefore has to come after it. The card group goes to
// the range choice, while the mobile-pay group keeps its stored choice; both are locked.
void TInputOrderForm::IsDelivePayCheckBoxClick()
{
    const bool collectOnDelivery = IsDelivePayCheckBox->isChecked();
    DelivePay = collectOnDelivery ? "Y" : "N";
    if (collectOnDelivery) {
        ProductPriceEdit->setText("0");
        ProductPriceEdit->setEnabled(false);
        SetPaymentGroup({}, rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange, false);
        SetPaymentGroup(PayPrint, rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay, false);
        InsuranceEdit->setText("0");
        InsuranceEdit->setEnabled(false);
        return;
    }
    // Unchecking re-enables both amounts and gives each payment group back the enablement the
    // opener allowed. Radio choices are left as they were.
    ProductPriceEdit->setEnabled(true);
    InsuranceEdit->setEnabled(true);
    for (QRadioButton *button : {rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange})
        button->setEnabled(VisaEnabled);
    for (QRadioButton *button : {rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay})
        button->setEnabled(PayEnabled);
}

// Three bands by collect amount. For example, with InsuranceMin 20001, an amount of 500 hides the
// insurance checkbox strip and zeroes and locks the declared value. An amount of 20001 or more
// shows the checkbox strip and hides the manual value strip. An amount of 0 shows the manual strip
// and unlocks the edit.
void TInputOrderForm::ProductPriceEditChange()
{
    const std::uint32_t collect = Amount(S(ProductPriceEdit->text()));
    if (collect > 0 && collect < InsuranceMin) {
        InsuranceEdit->setText("0");
        InsuranceEdit->setEnabled(false);
        ToolBar28->setVisible(false);
        ToolBar8->setVisible(true);
        InsuranceCheckBox->setChecked(false);
    } else if (collect >= InsuranceMin) {
        ToolBar28->setVisible(true);
        InsuranceEdit->setText("0");
        ToolBar8->setVisible(false);
        Label32->setFixedWidth(12);
    } else {
        ToolBar28->setVisible(false);
        ToolBar8->setVisible(true);
        InsuranceEdit->setEnabled(true);
    }
}

void TInputOrderForm::InsuranceCheckBoxClick()
{
    // The declared value copies the collect amount text as it stands when the box is checked, and
    // later price edits do not follow it.
    InsuranceEdit->setText(InsuranceCheckBox->isChecked() ? ProductPriceEdit->text() : "0");
}

void TInputOrderForm::Label3Click()
{
    // An empty list leaves the account unchanged. Otherwise NextListedAccount picks the next entry
    // and advances m_accountPosition.
    if (AccountList.empty())
        return;
    AccountEdit->setText(Q(NextListedAccount(AccountList, m_accountPosition)));
}

void TInputOrderForm::NameLabelClick() { NameEdit->setText(QString::fromUtf8("測試收件人")); }
void TInputOrderForm::AddressLabelClick() { AddressEdit->setText(QString::fromUtf8(kTestAddress)); }

void TInputOrderForm::OrderNoLabelClick()
{
    // The counter is incremented before use, so each click in a session gives a different number
    // even within the same second.
    OrderNoEdit->setText(Q(TestOrderNumber(platform::Now(), ++m_testOrderCounter)));
}

void TInputOrderForm::btn_ReceiverQueryClick()
{
    // The picker is parented to this form and also held by the unique_ptr, so it is deleted on
    // both return paths.
    auto *pick = new Tfrm_InputOrderReceiverQuery(this);
    const std::unique_ptr<Tfrm_InputOrderReceiverQuery> owned(pick);
    pick->DatabasePath = DatabasePath;
    pick->ProcessId = ProcessId;
    // A cancelled picker leaves the receiver fields untouched; an accepted one overwrites all
    // four.
    if (pick->exec() != QDialog::Accepted)
        return;
    NameEdit->setText(Q(pick->ReceiverName));
    AddressEdit->setText(Q(pick->ReceiverAddress));
    PhoneEdit->setText(Q(pick->ReceiverPhone));
    MobileEdit->setText(Q(pick->ReceiverMobile));
}

// ---- Closing checks ------------------------------------------------------------------


bool TInputOrderForm::QueryReceiverTovrel5(const std::string &address, std::string &code,
                                           std::string &message)
{
    // Fails with a gateway failure message when there is no client or the query fails. On success,
    // code is the trimmed value on the reply line matching the trimmed address, and it may be
    // empty.
    const std::string trimmed = kestrin::Trim(address);
    std::vector<std::string> codes;
    if (!GatewayClient || !GatewayClient->QueryTovrel5({trimmed}, codes)) {
        message = LookUpFailureText("query_tovrel5");
        return false;
    }
    code = kestrin::TrimmedValueOfLine(codes, trimmed);
    message = "順利完成";
    return true;
}

bool TInputOrderForm::QueryFastDelivery(const std::string &first, const std::string &second)
{
    // A missing client counts as not allowed. The result is logged either way.
    const bool allowed = GatewayClient && GatewayClient->QueryIs4h(first, second);
    TLogger::ForUnit<TInputOrderForm>().Write("INFO", ProcessId, "779",
                                              "kestrin->QueryIs4h : " + BoolToTrueFalse(allowed));
    return allowed;
}

// A snapshot of the entries for FirstFailedRule. The product name comes from the combo box, and
// asap is the ASAP radio state.
TInputOrderValues TInputOrderForm::CheckedValues(bool asapAllowed) const
{
    TInputOrderValues values;
    values.name = S(NameEdit->text());
    values.address = S(AddressEdit->text());
    values.productName = S(ProductNameComboBox->currentText());
    values.productDesc = S(ProductDescEdit->text());
    values.quantity = S(QtyEdit->text());
    values.account = S(AccountEdit->text());
    values.temperature = S(TemperatureComboBox->currentText());
    values.packageSize = S(PackageSizeComboBox->currentText());
    values.declaredValue = S(InsuranceEdit->text());
    values.sendDate = SendDatePicker->date();
    values.deliveryDate = DeliveryDatePicker->date();
    values.asap = rbtn_ASAP->isChecked();
    values.asapAllowed = asapAllowed;
    return values;
}

// Error box that stays on top, captioned with the window title.
void TInputOrderForm::ShowRefusal(const std::string &text)
{
    platform::MessageRequest request;
    request.text = text;
    request.caption = S(windowTitle());
    request.icon = platform::MsgIcon::Error;
    request.topmost = true;
    request.parent = this;
    platform::ShowMessage(request);
}

void TInputOrderForm::MoveFocus(TEntryFocus focus)
{
    QWidget *target = nullptr;
    switch (focus) {
    case TEntryFocus::Name: target = NameEdit; break;
    case TEntryFocus::Address: target = AddressEdit; break;
    case TEntryFocus::ProductName: target = ProductNameComboBox; break;
    case TEntryFocus::ProductDesc: target = ProductDescEdit; break;
    case TEntryFocus::Quantity: target = QtyEdit; break;
    case TEntryFocus::DeliveryDate: target = DeliveryDatePicker; break;
    case TEntryFocus::Account: target = AccountEdit; break;
    case TEntryFocus::DeclaredValue: target = InsuranceEdit; break;
    case TEntryFocus::PackageSize: target = PackageSizeComboBox; break;
    case TEntryFocus::CollectAmount: target = ProductPriceEdit; break;
    case TEntryFocus::Unchanged: break;
    }
    // Unchanged, or any case with no widget, keeps the current focus.
    if (target)
        target->setFocus();
}

// canClose starts false, so only the cancel path or a clean rule check lets the dialog close. The
// ASAP query runs before the result is checked.
void TInputOrderForm::FormCloseQuery(int modalResult, bool &canClose)
{
    canClose = false;
    const std::uint32_t collect = Amount(S(ProductPriceEdit->text()));

    bool asapAllowed = false;
    if (rbtn_ASAP->isChecked()) {
        std::string code, message;
        // A failed lookup leaves code empty. A successful lookup with no matching line uses
        // "00000" instead.
        if (QueryReceiverTovrel5(S(AddressEdit->text()), code, message) && code.empty())
            code = "00000";
        asapAllowed = QueryFastDelivery(SenderTovrel5, code);
    }
    // Cancel closes without the checks below, so the stored choice strings keep their last values.
    if (modalResult != QDialog::Accepted) {
        canClose = true;
        RemoveDeliveryLimits();
        return;
    }

    const TInputOrderLimits limits{CollectLimit, InsuranceMax, InsuranceMin};
    // Only the first failing rule is shown, and focus moves to its field. The date move and string
    // updates below run even after a refusal.
    if (const auto refusal = FirstFailedRule(CheckedValues(asapAllowed), limits)) {
        ShowRefusal(refusal->message);
        MoveFocus(refusal->focus);
    } else {
        canClose = true;
    }

    // Sundays move on with the non-delivery days, as the form's note says.
    static const std::vector<std::string> noOffDates;
    // NextDeliveryDay is given OffDates when the opener set it, or an empty list.
    const QDate moved = NextDeliveryDay(DeliveryDatePicker->date(), OffDates ? *OffDates : noOffDates);
    // The picker would clamp a day moved past its window back into it.
    if (moved > DeliveryDatePicker->maximumDate())
        DeliveryDatePicker->setMaximumDate(moved);
    DeliveryDatePicker->setDate(moved);

    // The range choice stores "", print stores "Y" and no-print stores "N", matching what
    // SetPaymentGroup reads back.
    VisaPrint = rbtn_PrintRange->isChecked() ? ""
                : rbtn_PrintVisa->isChecked() ? "Y"
                : rbtn_NoPrintVisa->isChecked() ? "N" : "";
    PayPrint = rbtn_PrintRangePay->isChecked() ? ""
               : rbtn_PrintPay->isChecked() ? "Y"
               : rbtn_NoPrintPay->isChecked() ? "N" : "";
    AsapPrint = rbtn_NoASAP->isChecked() ? "N" : rbtn_ASAP->isChecked() ? "Y" : "";

    if (canClose) {
        // The collect-limit check runs only when the first rules passed, so at most one refusal
        // box appears.
        if (const auto refusal =
                CollectLimitRefusal(WholeNumber(S(QtyEdit->text())), collect, CollectLimit)) {
            ShowRefusal(*refusal);
            canClose = false;
        }
    }
    // DelivePay is written back from the checkbox on every accepted close attempt, refused or not.
    DelivePay = IsDelivePayCheckBox->isChecked() ? "Y" : "N";
}
