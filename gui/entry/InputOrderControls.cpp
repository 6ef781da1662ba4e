// The controls of the order form and the handlers they reach.
#include "gui/entry/InputOrderFrm.h"

#include "gui/widgets/FormRows.h"
#include "gui/widgets/ScreenFit.h"

#include <QDateEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using K = form::Kind;

// Each line of the form is a strip of its own, one pixel above and below.
constexpr form::Look kLine{.flags = form::ThinMargins};
// Drop-down choices are at least 110 pixels wide and not editable, so only listed items can be
// picked.
constexpr form::Look kChoice{.minWidth = 110, .flags = form::NotEditable};
// Every push button carries the NoAutoDefault flag; what the flag does is left to form::Build.
constexpr form::Look kButton{.flags = form::NoAutoDefault};
// A hidden row is still built, and its pointer is still filled when one is given, so handlers can
// show it later or read and write it while it is hidden.
constexpr form::Look kHidden{.flags = form::Hidden};

// Look with only a fixed width; margins, minimum width and flags stay at their defaults.
constexpr form::Look Width(int pixels) { return {.fixedWidth = pixels}; }

} // namespace

// Builds the window from two row tables. A Strip or GroupV row opens a container and the next End
// row closes it, so the tables nest by order alone. Each row gives an object name, a caption, a
// kind and, where a handler needs the widget, the member pointer that form::Build fills. Rows with
// no pointer, such as most labels, are made but not kept.
void TInputOrderForm::BuildControls()
{
    // The scrolled body of the form. An empty-named Stretch row pushes the rest of its strip to
    // the left. ToolBar28 starts hidden and ToolBar8 starts shown; ProductPriceEditChange swaps
    // them as the collect amount changes. The ASAP radios and ProductNameEdit are hidden, yet
    // handlers still read and set them. Only one of the three payment radios in each group starts
    // checked, the range choice.
    const form::Row rows[] = {
        {"ToolBar1", "", K::Strip, {}, ToolBar1, kLine},
          {"Label3", "契客代號 ", K::Label, {}, Label3},
          {"AccountEdit", "", K::Edit, {}, AccountEdit, Width(160)},
          {"Label20", "快速到貨", K::Label, {}, {}, kHidden},
          {"rbtn_NoASAP", "否", K::Radio, {}, rbtn_NoASAP, kHidden},
          {"rbtn_ASAP", "是", K::Radio, {}, rbtn_ASAP, kHidden},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"ToolBarTitle", "", K::Strip, {}, ToolBarTitle, kLine},
          {"", "", K::Stretch},
          {"Image1", "", K::Label},
        {"", "", K::End},
        {"ToolBar3", "", K::Strip, {}, ToolBar3, kLine},
          {"Label2", "會員編號 ", K::Label},
          {"MemberNoEdit", "", K::Edit, {}, MemberNoEdit, Width(200)},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"ToolBar2", "", K::Strip, {}, ToolBar2, kLine},
          {"OrderNoLabel", "訂單編號 ", K::Label, {}, OrderNoLabel},
          {"OrderNoEdit", "", K::Edit, {}, OrderNoEdit, Width(200)},
          {"Label10", "託運單張數   ", K::Label, {}, Label10},
          {"QtyEdit", "", K::Edit, {}, QtyEdit, Width(60)},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"GroupBox1", "收件人", K::GroupV, {}, GroupBox1},
          {"ToolBar11", "", K::Strip, {}, {}, kLine},
            {"NameLabel", "姓名 (必要) ", K::Label, {}, NameLabel},
            {"NameEdit", "", K::Edit, {}, NameEdit},
          {"", "", K::End},
          {"ToolBar12", "", K::Strip, {}, {}, kLine},
            {"AddressLabel", "地址 (必要) ", K::Label, {}, AddressLabel},
            {"AddressEdit", "", K::Edit, {}, AddressEdit},
          {"", "", K::End},
          {"ToolBar13", "", K::Strip, {}, {}, kLine},
            {"Label13", "電話 ", K::Label},
            {"PhoneEdit", "", K::Edit, {}, PhoneEdit, Width(150)},
            {"Label14", "行動電話 ", K::Label},
            {"MobileEdit", "", K::Edit, {}, MobileEdit, Width(150)},
            {"btn_ReceiverQuery", "帶入收件人", K::Button, {}, btn_ReceiverQuery, kButton},
            {"", "", K::Stretch},
          {"", "", K::End},
        {"", "", K::End},
        {"GroupBox2", "託運細節", K::GroupV, {}, GroupBox2},
          {"ToolBar22", "", K::Strip, {}, {}, kLine},
            {"Label22", "品名(品類) ", K::Label},
            {"ProductNameEdit", "", K::Edit, {}, ProductNameEdit, kHidden},
            {"ProductNameComboBox", "", K::Combo, {}, ProductNameComboBox,
             {.minWidth = 110, .fixedWidth = 240, .flags = form::NotEditable}},
            {"Label33", "品名描述 ", K::Label},
            {"ProductDescEdit", "", K::Edit, {}, ProductDescEdit, Width(267)},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar23", "", K::Strip, {}, {}, kLine},
            {"Label23", "備註 ", K::Label},
            {"CommentEdit", "", K::Edit, {}, CommentEdit},
          {"", "", K::End},
          {"ToolBar24", "", K::Strip, {}, {}, kLine},
            {"Label1", "出貨日期 ", K::Label},
            {"SendDatePicker", "", K::Date, {}, SendDatePicker},
            {"Label27", ">> Tovrel周日不營業，配達日期若為周日將自動D+1", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar25", "", K::Strip, {}, {}, kLine},
            {"Label241", "配達日期 ", K::Label},
            {"DeliveryDatePicker", "", K::Date, {}, DeliveryDatePicker},
            {"Label242", "配達時段 ", K::Label},
            {"DeliveryTimezoneComboBox", "", K::Combo, {}, DeliveryTimezoneComboBox, kChoice},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar26", "", K::Strip, {}, {}, kLine},
            {"Label5", "溫層 ", K::Label},
            {"TemperatureComboBox", "", K::Combo, {}, TemperatureComboBox, kChoice},
            {"Label7", "尺寸 ", K::Label},
            {"PackageSizeComboBox", "", K::Combo, {}, PackageSizeComboBox, kChoice},
            {"Label6", "距離 ", K::Label},
            {"DistanceComboBox", "", K::Combo, {}, DistanceComboBox, kChoice},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar27", "", K::Strip, {}, {}, kLine},
            {"Label8", "是否易碎 ", K::Label},
            {"FragilenessComboBox", "", K::Combo, {}, FragilenessComboBox, kChoice},
            {"Label9", "精密儀器 ", K::Label},
            {"PrecisionComboBox", "", K::Combo, {}, PrecisionComboBox, kChoice},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar28", "", K::Strip, {}, ToolBar28, {.flags = form::ThinMargins | form::Hidden}},
            {"Label25", "是否報值", K::Label},
            {"InsuranceCheckBox", "", K::Check, {}, InsuranceCheckBox},
            {"Label32", "", K::Label, {}, Label32},
            {"Label4", ">>> 要求報值服務需額外支付費用，報值金額 = 代收貨款金額。    ", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar5", "", K::Strip, {}, ToolBar5, kLine},
            {"Label12", "代收貨款 ", K::Label},
            {"ProductPriceEdit", "", K::Edit, {}, ProductPriceEdit, Width(100)},
            {"rbtn_PrintVisa", "列印", K::Radio, {}, rbtn_PrintVisa},
            {"rbtn_NoPrintVisa", "不列印", K::Radio, {}, rbtn_NoPrintVisa},
            {"rbtn_PrintRange", "依區間", K::Radio, {}, rbtn_PrintRange, {.flags = form::Checked}},
            {"Label19", ">> 代收貨款服務需額外支付手續費。", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar6", "", K::Strip, {}, ToolBar6, kLine},
            {"Label11", "手機支付 ", K::Label},
            {"rbtn_PrintPay", "列印", K::Radio, {}, rbtn_PrintPay},
            {"rbtn_NoPrintPay", "不列印", K::Radio, {}, rbtn_NoPrintPay},
            {"rbtn_PrintRangePay", "依區間", K::Radio, {}, rbtn_PrintRangePay, {.flags = form::Checked}},
            {"Label16", "  >> 手機支付服務需額外支付手續費。", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar7", "", K::Strip, {}, ToolBar7, kLine},
            {"Label28", "到付", K::Label},
            {"IsDelivePayCheckBox", "", K::Check, {}, IsDelivePayCheckBox},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"ToolBar8", "", K::Strip, {}, ToolBar8, kLine},
            {"Label30", "報值金額 ", K::Label},
            {"InsuranceEdit", "", K::Edit, {}, InsuranceEdit, Width(100)},
            {"Label31", ">>> 要求報值服務需額外支付費用。    ", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    // The OK and Cancel strip is built apart from the scrolled body, so it stays in view however
    // far the form is scrolled.
    const form::Row buttons[] = {
        {"ToolBar4", "", K::Strip, {}, ToolBar4, kLine},
          {"", "", K::Stretch},
          {"OkButton", "確定", K::Button, {}, OkButton, kButton},
          {"CancelButton", "取消", K::Button, {}, CancelButton, kButton},
        {"", "", K::End},
    };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    // Sets up a scrolled column inside the outer layout; the body rows go into that column, with
    // the column's own widget as their parent.
    QVBoxLayout *column = screenfit::ScrolledColumn(*outer);
    form::Build(rows, column->parentWidget(), column);
    // The button strip is added to the outer layout after the scroll area, so it sits under it.
    form::Build(buttons, this, outer);

    // These four labels only look clickable here; the clicks themselves are caught in eventFilter.
    for (QLabel *label : {Label3, OrderNoLabel, NameLabel, AddressLabel})
        label->setCursor(Qt::PointingHandCursor);
    // Required-field labels are shown in red at a fixed width, so their edits start at the same x
    // position.
    for (QLabel *label : {NameLabel, AddressLabel}) {
        label->setStyleSheet("color: red;");
        label->setFixedWidth(90);
    }
    // The same start values that ClearInputs restores: one waybill, no collect amount, no declared
    // value.
    QtyEdit->setText("1");
    ProductPriceEdit->setText("0");
    InsuranceEdit->setText("0");
    // The pattern allows only digits and also the empty string, so signs, spaces and decimal
    // points cannot be typed. One validator, owned by the form, serves both edits; InsuranceEdit
    // gets none.
    auto *digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    QtyEdit->setValidator(digits);
    ProductPriceEdit->setValidator(digits);
}

void TInputOrderForm::BindHandlers()
{
    // OK and Cancel both end the dialog through done with the matching result, which
    // FormCloseQuery later receives as modalResult.
    connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // This also fires when code calls setDate, which is why ClearInputs and FormShow block it
    // around their own date changes.
    connect(SendDatePicker, &QDateEdit::dateChanged, this, [this] { SendDatePickerChange(); });
    // toggled fires twice on a switch, once for the button turning off and once for the one
    // turning on; the checked test runs the handler once per switch.
    for (QRadioButton *button : {rbtn_NoASAP, rbtn_ASAP})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                OnASAPRadioButtonClick();
        });
    // activated is emitted only for a user's choice, not for setCurrentIndex, so code that changes
    // the selection leaves TimezoneIndex as it was.
    connect(DeliveryTimezoneComboBox, &QComboBox::activated, this,
            [this] { DeliveryTimezoneComboBoxChange(); });
    // toggled also fires on setChecked from code, so ClearInputs and FormShow unchecking a checked
    // box run IsDelivePayCheckBoxClick.
    connect(IsDelivePayCheckBox, &QCheckBox::toggled, this, [this] { IsDelivePayCheckBoxClick(); });
    connect(InsuranceCheckBox, &QCheckBox::toggled, this, [this] { InsuranceCheckBoxClick(); });
    // textChanged fires on setText as well, so every reset of the amount to "0" also re-runs the
    // insurance strip logic.
    connect(ProductPriceEdit, &QLineEdit::textChanged, this, [this] { ProductPriceEditChange(); });
    connect(btn_ReceiverQuery, &QPushButton::clicked, this, [this] { btn_ReceiverQueryClick(); });
    FilterControls();
}
