/*
 * Builds and runs the modal waybill entry form. The caller fills the option lists, limits,
 * sections and saved choices through the setters and public fields, then runs the dialog. On
 * showing, FormShow restores the dates and the payment and fast-delivery choices. Every close
 * passes through done, which calls FormCloseQuery. That method optionally asks the gateway about
 * fast delivery, runs FirstFailedRule and the collect limit, moves the delivery date past
 * non-delivery days and stores the radio choices back as "Y", "N" or empty. The form keeps the
 * delivery date within 7 days of the send date.
 */
#include "entry/InputOrderFrm.h"

#include "entry/EntryWidgets.h"
#include "entry/InputOrderReceiverQueryFrm.h"

#include "foundation/Iniconfig.h"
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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

const char *const kTestAddress = "臺北市中正區重慶南路一段122號";

// Each row is a child widget with its own horizontal layout; the helpers below add controls to it
// in order from left to right.
QWidget *Row(QWidget *parent, QLayout *into, const char *name)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 1, 0, 1);
    into->addWidget(row);
    return row;
}

// Names the widget and appends it to the row's layout, which reparents it to the row.
template <typename W> W *Add(QWidget *row, W *widget, const char *name)
{
    widget->setObjectName(name);
    row->layout()->addWidget(widget);
    return widget;
}

QLabel *Caption(QWidget *row, const char *name, const char *text)
{
    return Add(row, new QLabel(QString::fromUtf8(text), row), name);
}

QLineEdit *Edit(QWidget *row, const char *name, int width = 0)
{
    auto *edit = Add(row, new QLineEdit(row), name);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

QComboBox *DropDown(QWidget *row, const char *name)
{
    auto *box = Add(row, new QComboBox(row), name);
    box->setEditable(false);
    box->setMinimumWidth(110);
    return box;
}

QRadioButton *Radio(QWidget *row, const char *name, const char *text)
{
    return Add(row, new QRadioButton(QString::fromUtf8(text), row), name);
}

QDateEdit *DatePicker(QWidget *row, const char *name)
{
    auto *picker = Add(row, new QDateEdit(row), name);
    picker->setDisplayFormat("yyyy-MM-dd");
    picker->setCalendarPopup(true);
    return picker;
}

// The cast relies on every row being made by Row, which gives it a QHBoxLayout.
void Stretch(QWidget *row) { static_cast<QHBoxLayout *>(row->layout())->addStretch(1); }

// Checks one button of a group, the others off; a state change runs the
// button's handler as a click would.
void CheckOnly(QRadioButton *on, std::initializer_list<QRadioButton *> group)
{
    for (QRadioButton *button : group)
        if (button != on) {
            // An auto-exclusive button that is checked cannot be unchecked directly, so
            // exclusivity is lifted for the call and then restored.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    // Checking the chosen button emits toggled only if its state changes; for the fast-delivery
    // pair that runs OnASAPRadioButtonClick and refills the time slots.
    on->setChecked(true);
}

} // namespace

TInputOrderForm::TInputOrderForm(QWidget *owner) : QDialog(owner)
{
    setObjectName("InputOrderForm");
    setWindowTitle(QString::fromUtf8("託運單列印內容"));
    QFont font(QString::fromUtf8("微軟正黑體"));
    font.setPixelSize(13);
    setFont(font);
    setModal(true);
    // Controls must exist before BindHandlers connects them and installs the event filter on them.
    BuildControls();
    BindHandlers();
    const QDate today = platform::Now().date();
    InitialSendDate = today;
    // Delivery starts on the next day after today, passed through SkipSundays; the picker then
    // allows today through today+7.
    InitialDeliveryDate = SkipSundays(today.addDays(1));
    SendDatePicker->setDate(today);
    DeliveryDatePicker->setDateRange(today, today.addDays(7));
    DeliveryDatePicker->setDate(InitialDeliveryDate);
}

TInputOrderForm::~TInputOrderForm() = default;

void TInputOrderForm::BuildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);

    ToolBar1 = Row(this, outer, "ToolBar1");
    Label3 = Caption(ToolBar1, "Label3", "契客代號 ");
    Label3->setCursor(Qt::PointingHandCursor);
    AccountEdit = Edit(ToolBar1, "AccountEdit", 160);
    // The fast-delivery caption and both of its radio buttons are hidden but still work, so the
    // saved fast-delivery choice is still read and written.
    Add(ToolBar1, new QLabel(QString::fromUtf8("快速到貨"), ToolBar1), "Label20")->hide();
    rbtn_NoASAP = Radio(ToolBar1, "rbtn_NoASAP", "否");
    rbtn_ASAP = Radio(ToolBar1, "rbtn_ASAP", "是");
    rbtn_NoASAP->hide();
    rbtn_ASAP->hide();
    Stretch(ToolBar1);

    ToolBarTitle = Row(this, outer, "ToolBarTitle");
    Stretch(ToolBarTitle);
    Add(ToolBarTitle, new QLabel(ToolBarTitle), "Image1");

    ToolBar3 = Row(this, outer, "ToolBar3");
    Caption(ToolBar3, "Label2", "會員編號 ");
    MemberNoEdit = Edit(ToolBar3, "MemberNoEdit", 200);
    Stretch(ToolBar3);

    ToolBar2 = Row(this, outer, "ToolBar2");
    OrderNoLabel = Caption(ToolBar2, "OrderNoLabel", "訂單編號 ");
    OrderNoLabel->setCursor(Qt::PointingHandCursor);
    OrderNoEdit = Edit(ToolBar2, "OrderNoEdit", 200);
    Label10 = Caption(ToolBar2, "Label10", "託運單張數   ");
    QtyEdit = Edit(ToolBar2, "QtyEdit", 60);
    // A new form starts with one waybill; ClearInputs and SetQuantityHidden reset the count to "1"
    // as well.
    QtyEdit->setText("1");
    Stretch(ToolBar2);

    GroupBox1 = new QGroupBox(QString::fromUtf8("收件人"), this);
    GroupBox1->setObjectName("GroupBox1");
    outer->addWidget(GroupBox1);
    auto *receiver = new QVBoxLayout(GroupBox1);
    QWidget *row = Row(GroupBox1, receiver, "ToolBar11");
    NameLabel = Caption(row, "NameLabel", "姓名 (必要) ");
    NameEdit = Edit(row, "NameEdit");
    row = Row(GroupBox1, receiver, "ToolBar12");
    AddressLabel = Caption(row, "AddressLabel", "地址 (必要) ");
    AddressEdit = Edit(row, "AddressEdit");
    // Clicking the red labels fills sample values (see eventFilter), which is why they show a hand
    // cursor.
    for (QLabel *label : {NameLabel, AddressLabel}) {
        label->setStyleSheet("color: red;");
        label->setCursor(Qt::PointingHandCursor);
        label->setFixedWidth(90);
    }
    row = Row(GroupBox1, receiver, "ToolBar13");
    Caption(row, "Label13", "電話 ");
    PhoneEdit = Edit(row, "PhoneEdit", 150);
    Caption(row, "Label14", "行動電話 ");
    MobileEdit = Edit(row, "MobileEdit", 150);
    btn_ReceiverQuery = Add(row, new QPushButton(QString::fromUtf8("帶入收件人"), row),
                            "btn_ReceiverQuery");
    // With auto-default off, Enter does not press this button; eventFilter turns Enter into a
    // focus move.
    btn_ReceiverQuery->setAutoDefault(false);
    Stretch(row);

    GroupBox2 = new QGroupBox(QString::fromUtf8("託運細節"), this);
    GroupBox2->setObjectName("GroupBox2");
    outer->addWidget(GroupBox2);
    auto *details = new QVBoxLayout(GroupBox2);
    row = Row(GroupBox2, details, "ToolBar22");
    Caption(row, "Label22", "品名(品類) ");
    ProductNameEdit = Edit(row, "ProductNameEdit");
    // The hidden edit stays empty unless the caller fills it. CheckedValues reads the product from
    // the combo box, while GetSummaryText reads it from this edit.
    ProductNameEdit->hide();
    ProductNameComboBox = DropDown(row, "ProductNameComboBox");
    ProductNameComboBox->setFixedWidth(240);
    Caption(row, "Label33", "品名描述 ");
    ProductDescEdit = Edit(row, "ProductDescEdit", 267);
    Stretch(row);
    row = Row(GroupBox2, details, "ToolBar23");
    Caption(row, "Label23", "備註 ");
    CommentEdit = Edit(row, "CommentEdit");
    row = Row(GroupBox2, details, "ToolBar24");
    Caption(row, "Label1", "出貨日期 ");
    SendDatePicker = DatePicker(row, "SendDatePicker");
    Caption(row, "Label27", ">> Tovrel周日不營業，配達日期若為周日將自動D+1");
    Stretch(row);
    row = Row(GroupBox2, details, "ToolBar25");
    Caption(row, "Label241", "配達日期 ");
    DeliveryDatePicker = DatePicker(row, "DeliveryDatePicker");
    Caption(row, "Label242", "配達時段 ");
    DeliveryTimezoneComboBox = DropDown(row, "DeliveryTimezoneComboBox");
    Stretch(row);
    row = Row(GroupBox2, details, "ToolBar26");
    Caption(row, "Label5", "溫層 ");
    TemperatureComboBox = DropDown(row, "TemperatureComboBox");
    Caption(row, "Label7", "尺寸 ");
    PackageSizeComboBox = DropDown(row, "PackageSizeComboBox");
    Caption(row, "Label6", "距離 ");
    DistanceComboBox = DropDown(row, "DistanceComboBox");
    Stretch(row);
    row = Row(GroupBox2, details, "ToolBar27");
    Caption(row, "Label8", "是否易碎 ");
    FragilenessComboBox = DropDown(row, "FragilenessComboBox");
    Caption(row, "Label9", "精密儀器 ");
    PrecisionComboBox = DropDown(row, "PrecisionComboBox");
    Stretch(row);
    ToolBar28 = Row(GroupBox2, details, "ToolBar28");
    Caption(ToolBar28, "Label25", "是否報值");
    InsuranceCheckBox = Add(ToolBar28, new QCheckBox(ToolBar28), "InsuranceCheckBox");
    Label32 = Caption(ToolBar28, "Label32", "");
    Caption(ToolBar28, "Label4", ">>> 要求報值服務需額外支付費用，報值金額 = 代收貨款金額。    ");
    Stretch(ToolBar28);
    // Hidden until a collect amount reaches InsuranceMin (see ProductPriceEditChange).
    ToolBar28->hide();
    ToolBar5 = Row(GroupBox2, details, "ToolBar5");
    Caption(ToolBar5, "Label12", "代收貨款 ");
    ProductPriceEdit = Edit(ToolBar5, "ProductPriceEdit", 100);
    ProductPriceEdit->setText("0");
    rbtn_PrintVisa = Radio(ToolBar5, "rbtn_PrintVisa", "列印");
    rbtn_NoPrintVisa = Radio(ToolBar5, "rbtn_NoPrintVisa", "不列印");
    rbtn_PrintRange = Radio(ToolBar5, "rbtn_PrintRange", "依區間");
    // "By range" is the default of both payment groups and is stored as an empty choice.
    rbtn_PrintRange->setChecked(true);
    Caption(ToolBar5, "Label19", ">> 代收貨款服務需額外支付手續費。");
    Stretch(ToolBar5);
    ToolBar6 = Row(GroupBox2, details, "ToolBar6");
    Caption(ToolBar6, "Label11", "手機支付 ");
    rbtn_PrintPay = Radio(ToolBar6, "rbtn_PrintPay", "列印");
    rbtn_NoPrintPay = Radio(ToolBar6, "rbtn_NoPrintPay", "不列印");
    rbtn_PrintRangePay = Radio(ToolBar6, "rbtn_PrintRangePay", "依區間");
    rbtn_PrintRangePay->setChecked(true);
    Caption(ToolBar6, "Label16", "  >> 手機支付服務需額外支付手續費。");
    Stretch(ToolBar6);
    ToolBar7 = Row(GroupBox2, details, "ToolBar7");
    Caption(ToolBar7, "Label28", "到付");
    IsDelivePayCheckBox = Add(ToolBar7, new QCheckBox(ToolBar7), "IsDelivePayCheckBox");
    Stretch(ToolBar7);
    ToolBar8 = Row(GroupBox2, details, "ToolBar8");
    Caption(ToolBar8, "Label30", "報值金額 ");
    InsuranceEdit = Edit(ToolBar8, "InsuranceEdit", 100);
    InsuranceEdit->setText("0");
    Caption(ToolBar8, "Label31", ">>> 要求報值服務需額外支付費用。    ");
    Stretch(ToolBar8);
    details->addStretch(1);

    ToolBar4 = Row(this, outer, "ToolBar4");
    Stretch(ToolBar4);
    OkButton = Add(ToolBar4, new QPushButton(QString::fromUtf8("確定"), ToolBar4), "OkButton");
    CancelButton =
        Add(ToolBar4, new QPushButton(QString::fromUtf8("取消"), ToolBar4), "CancelButton");
    for (QPushButton *button : {OkButton, CancelButton})
        button->setAutoDefault(false);

    // One validator, owned by the form, serves both fields; digits only and empty allowed, so no
    // sign or decimal point can be typed.
    auto *digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    QtyEdit->setValidator(digits);
    ProductPriceEdit->setValidator(digits);
}

void TInputOrderForm::BindHandlers()
{
    // Both buttons go through the overridden done, so FormCloseQuery decides whether the dialog
    // really closes.
    connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(SendDatePicker, &QDateEdit::dateChanged, this, [this] { SendDatePickerChange(); });
    for (QRadioButton *button : {rbtn_NoASAP, rbtn_ASAP})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                OnASAPRadioButtonClick();
        });
    // activated fires only on a user's choice, so programmatic refills do not overwrite
    // TimezoneIndex.
    connect(DeliveryTimezoneComboBox, &QComboBox::activated, this,
            [this] { DeliveryTimezoneComboBoxChange(); });
    connect(IsDelivePayCheckBox, &QCheckBox::toggled, this, [this] { IsDelivePayCheckBoxClick(); });
    connect(InsuranceCheckBox, &QCheckBox::toggled, this, [this] { InsuranceCheckBoxClick(); });
    connect(ProductPriceEdit, &QLineEdit::textChanged, this, [this] { ProductPriceEditChange(); });
    connect(btn_ReceiverQuery, &QPushButton::clicked, this, [this] { btn_ReceiverQueryClick(); });
    // Only children that exist at this moment are filtered, which is why this runs after
    // BuildControls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TInputOrderForm::eventFilter(QObject *watched, QEvent *event)
{
    // Label clicks are taken on release because labels emit no clicked signal of their own.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label3)
            Label3Click();
        else if (watched == NameLabel)
            NameLabelClick();
        else if (watched == AddressLabel)
            AddressLabelClick();
        else if (watched == OrderNoLabel)
            OrderNoLabelClick();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter moves on to the next control instead of closing the form.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The Return/Enter key press is consumed, so it reaches neither the focused control
            // nor the dialog's default handling.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    // Kept so that FormShow can restore this slot after the fast-delivery switch has refilled the
    // box.
    TimezoneIndex = index;
}

void TInputOrderForm::SetNewCaption() { setWindowTitle(QString::fromUtf8("新增託運單")); }
void TInputOrderForm::SetEditCaption() { setWindowTitle(QString::fromUtf8("編輯託運單")); }

void TInputOrderForm::SetQuantityHidden(bool hidden)
{
    // A hidden count is forced to "1", so a waybill entered without the field always counts one.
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
    // These resets go back to the "by range" and "no fast delivery" defaults; the stored strings
    // are reset to match, because FormShow rebuilds the radios from them.
    CheckOnly(rbtn_PrintRange, {rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange});
    VisaPrint.clear();
    CheckOnly(rbtn_PrintRangePay, {rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay});
    PayPrint.clear();
    CheckOnly(rbtn_NoASAP, {rbtn_NoASAP, rbtn_ASAP});
    AsapPrint = "N";
    // Limits are cleared first so that the delivery date set below is not clamped by the window of
    // the previous send date.
    RemoveDeliveryLimits();
    const QDate today = platform::Now().date();
    {
        // Blocked so that SendDatePickerChange does not run now; the window is rebuilt when
        // FormShow calls it.
        QSignalBlocker block(SendDatePicker);
        SendDatePicker->setDate(today);
    }
    DeliveryDatePicker->setDate(SkipSundays(today.addDays(1)));
    IsDelivePayCheckBox->setChecked(false);
}

void TInputOrderForm::GetSummaryText(std::vector<std::string> &list) const
{
    auto date = [](const QDateEdit *picker) { return S(picker->date().toString("yyyy-MM-dd")); };
    // One "label=value" line per field. The payment entries show the stored "Y", "N" or empty
    // choice, not the radio state.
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

void TInputOrderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TInputOrderForm::SetPaymentGroup(const std::string &choice, QRadioButton *print,
                                      QRadioButton *noPrint, QRadioButton *range, bool enabled)
{
    QRadioButton *on = range;
    // What IsYes accepts selects print; "N" or "n" selects no-print; anything else, including
    // empty, selects by range.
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
    resize(713, 785);
    GroupBox2->setMinimumHeight(360);
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    (AccountEdit->isReadOnly() ? NameEdit : AccountEdit)->setFocus();
    {
        // The send date is set silently, and the window is then rebuilt by an explicit call, so
        // this runs even when the date is unchanged.
        QSignalBlocker block(SendDatePicker);
        SendDatePicker->setDate(InitialSendDate);
    }
    SendDatePickerChange();
    // Set after the window has been rebuilt, so a stored date outside send..send+7 is clamped into
    // that window.
    DeliveryDatePicker->setDate(InitialDeliveryDate);

    SetPaymentGroup(VisaPrint, rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange, VisaEnabled);
    SetPaymentGroup(PayPrint, rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay, PayEnabled);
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

    // On cash-on-delivery all six payment radios are disabled. Otherwise unchecking the box emits
    // toggled if it was checked, which sets DelivePay to "N" and re-enables the fields.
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
    // Without limits, setDate on the delivery picker is no longer clamped to a previous window.
    DeliveryDatePicker->clearMinimumDate();
    DeliveryDatePicker->clearMaximumDate();
}

void TInputOrderForm::SendDatePickerChange()
{
    RemoveDeliveryLimits();
    const QDate send = SendDatePicker->date();
    const QDate delivery = DeliveryDatePicker->date();
    // Example: with send day D and delivery D+9, delivery resets to D+1 passed through
    // SkipSundays; a delivery between D and D+7 is kept.
    if (delivery > send.addDays(7) || delivery < send)
        DeliveryDatePicker->setDate(SkipSundays(send.addDays(1)));
    // The range is applied after the date is corrected, so the picker never clamps a date it is
    // about to replace.
    DeliveryDatePicker->setDateRange(send, send.addDays(7));
}

void TInputOrderForm::OnASAPRadioButtonClick()
{
    QSignalBlocker block(DeliveryTimezoneComboBox);
    DeliveryTimezoneComboBox->clear();
    // The fast-delivery slots come from AsapTimezoneSection; otherwise the regular slots are
    // listed without "5". A missing section leaves the box empty.
    if (rbtn_ASAP->isChecked() && !rbtn_NoASAP->isChecked()) {
        if (AsapTimezoneSection)
            for (std::int32_t i = 0; i < AsapTimezoneSection->Count(); ++i)
                DeliveryTimezoneComboBox->addItem(Q(AsapTimezoneSection->NameAt(i)));
    } else if (TimezoneSection) {
        for (std::int32_t i = 0; i < TimezoneSection->Count(); ++i)
            if (TimezoneSection->ValueAt(i) != "5")
                DeliveryTimezoneComboBox->addItem(Q(TimezoneSection->NameAt(i)));
    }
    // The new index is set while signals are blocked, so TimezoneIndex keeps its old value until
    // the user chooses again.
    if (DeliveryTimezoneComboBox->count() > 0)
        DeliveryTimezoneComboBox->setCurrentIndex(0);
}

void TInputOrderForm::DeliveryTimezoneComboBoxChange()
{
    TimezoneIndex = DeliveryTimezoneComboBox->currentIndex();
}

void TInputOrderForm::IsDelivePayCheckBoxClick()
{
    const bool collectOnDelivery = IsDelivePayCheckBox->isChecked();
    DelivePay = collectOnDelivery ? "Y" : "N";
    // Cash-on-delivery zeroes and locks collect and declared value. The collect-payment group is
    // forced to "by range" and disabled; the mobile-payment group keeps its stored choice but is
    // disabled.
    if (collectOnDelivery) {
        ProductPriceEdit->setText("0");
        ProductPriceEdit->setEnabled(false);
        SetPaymentGroup({}, rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange, false);
        SetPaymentGroup(PayPrint, rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay, false);
        InsuranceEdit->setText("0");
        InsuranceEdit->setEnabled(false);
        return;
    }
    // When cash-on-delivery is off, each group's enabled state comes back from the caller's
    // VisaEnabled and PayEnabled, not simply on.
    ProductPriceEdit->setEnabled(true);
    InsuranceEdit->setEnabled(true);
    for (QRadioButton *button : {rbtn_PrintVisa, rbtn_NoPrintVisa, rbtn_PrintRange})
        button->setEnabled(VisaEnabled);
    for (QRadioButton *button : {rbtn_PrintPay, rbtn_NoPrintPay, rbtn_PrintRangePay})
        button->setEnabled(PayEnabled);
}

void TInputOrderForm::ProductPriceEditChange()
{
    const std::uint32_t collect = Amount(S(ProductPriceEdit->text()));
    // Three bands. With InsuranceMin at 5000, a collect of 3000 zeroes and locks the declared
    // value. A collect of 6000 shows the insurance check row instead. A collect of 0 shows the
    // editable declared-value row. If InsuranceMin is 0, a collect of 0 also lands in the second
    // band.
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
    // A checked box makes the declared value equal to the collect text; an unchecked box zeroes
    // it.
    InsuranceEdit->setText(InsuranceCheckBox->isChecked() ? ProductPriceEdit->text() : "0");
}

void TInputOrderForm::Label3Click()
{
    if (AccountList.empty())
        return;
    // The next account comes from NextListedAccount, which receives m_accountPosition.
    AccountEdit->setText(Q(NextListedAccount(AccountList, m_accountPosition)));
}

void TInputOrderForm::NameLabelClick() { NameEdit->setText(QString::fromUtf8("測試收件人")); }
void TInputOrderForm::AddressLabelClick() { AddressEdit->setText(QString::fromUtf8(kTestAddress)); }

void TInputOrderForm::OrderNoLabelClick()
{
    // The counter is raised before each use, so two clicks at the same moment still differ in the
    // counter passed to TestOrderNumber.
    OrderNoEdit->setText(Q(TestOrderNumber(platform::Now(), ++m_testOrderCounter)));
}

void TInputOrderForm::btn_ReceiverQueryClick()
{
    auto *pick = new Tfrm_InputOrderReceiverQuery(this);
    // The picker is freed when this method returns on either path.
    const std::unique_ptr<Tfrm_InputOrderReceiverQuery> owned(pick);
    pick->DatabasePath = DatabasePath;
    pick->ProcessId = ProcessId;
    if (pick->exec() != QDialog::Accepted)
        return;
    NameEdit->setText(Q(pick->ReceiverName));
    AddressEdit->setText(Q(pick->ReceiverAddress));
    PhoneEdit->setText(Q(pick->ReceiverPhone));
    MobileEdit->setText(Q(pick->ReceiverMobile));
}

// ---- Closing checks ------------------------------------------------------------------

void TInputOrderForm::done(int result)
{
    // Every close request, including Esc through reject, arrives here; the dialog closes only when
    // FormCloseQuery allows it.
    bool canClose = false;
    FormCloseQuery(result, canClose);
    if (canClose)
        QDialog::done(result);
}

bool TInputOrderForm::QueryReceiverTovrel5(const std::string &address, std::string &code,
                                           std::string &message)
{
    // Returns false with a failure text when no gateway client exists or the query fails. On
    // success, code is the trimmed value that TrimmedValueOfLine finds for the trimmed address and
    // may be empty.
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
    // A missing client counts as "not allowed"; every answer is logged with ProcessId.
    const bool allowed = GatewayClient && GatewayClient->QueryIs4h(first, second);
    TLogger::ForUnit<TInputOrderForm>().Write("INFO", ProcessId, "779",
                                              "kestrin->QueryIs4h : " + BoolToTrueFalse(allowed));
    return allowed;
}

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
    // asapAllowed is computed by the caller before this call, because it needs gateway queries.
    values.asapAllowed = asapAllowed;
    return values;
}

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
    // Unchanged maps to no widget, so focus stays where it is.
    if (target)
        target->setFocus();
}

void TInputOrderForm::FormCloseQuery(int modalResult, bool &canClose)
{
    canClose = false;
    // Read before the checks run, so the later limit test uses the amount as it was when the close
    // was requested.
    const std::uint32_t collect = Amount(S(ProductPriceEdit->text()));

    bool asapAllowed = false;
    if (rbtn_ASAP->isChecked()) {
        std::string code, message;
        // Runs on any close while fast delivery is checked, Cancel included. A successful lookup
        // with an empty code sends "00000"; a failed lookup sends an empty code.
        if (QueryReceiverTovrel5(S(AddressEdit->text()), code, message) && code.empty())
            code = "00000";
        asapAllowed = QueryFastDelivery(SenderTovrel5, code);
    }
    // Any result other than Accepted closes without checks, and leaves the delivery picker without
    // limits.
    if (modalResult != QDialog::Accepted) {
        canClose = true;
        RemoveDeliveryLimits();
        return;
    }

    const TInputOrderLimits limits{CollectLimit, InsuranceMax, InsuranceMin};
    // On a refusal, canClose stays false and focus moves to the offending control; the steps below
    // still run.
    if (const auto refusal = FirstFailedRule(CheckedValues(asapAllowed), limits)) {
        ShowRefusal(refusal->message);
        MoveFocus(refusal->focus);
    } else {
        canClose = true;
    }

    // Sundays move on with the non-delivery days, as the form's note says.
    static const std::vector<std::string> noOffDates;
    // The move runs on accept whether or not the rules passed, so a refused close leaves the date
    // already moved.
    const QDate moved = NextDeliveryDay(DeliveryDatePicker->date(), OffDates ? *OffDates : noOffDates);
    // The picker would clamp a day moved past its window back into it.
    if (moved > DeliveryDatePicker->maximumDate())
        DeliveryDatePicker->setMaximumDate(moved);
    DeliveryDatePicker->setDate(moved);

    // Stored as "Y", "N" or empty ("by range"), the same encoding that SetPaymentGroup reads back
    // on the next showing.
    VisaPrint = rbtn_PrintRange->isChecked() ? ""
                : rbtn_PrintVisa->isChecked() ? "Y"
                : rbtn_NoPrintVisa->isChecked() ? "N" : "";
    PayPrint = rbtn_PrintRangePay->isChecked() ? ""
               : rbtn_PrintPay->isChecked() ? "Y"
               : rbtn_NoPrintPay->isChecked() ? "N" : "";
    AsapPrint = rbtn_NoASAP->isChecked() ? "N" : rbtn_ASAP->isChecked() ? "Y" : "";

    if (canClose) {
        // The collect limit is checked only after every other rule has passed, and uses the amount
        // read at entry.
        if (const auto refusal =
                CollectLimitRefusal(WholeNumber(S(QtyEdit->text())), collect, CollectLimit)) {
            ShowRefusal(*refusal);
            canClose = false;
        }
    }
    // Stored on every accepted close request, even when the close is refused.
    DelivePay = IsDelivePayCheckBox->isChecked() ? "Y" : "N";
}
