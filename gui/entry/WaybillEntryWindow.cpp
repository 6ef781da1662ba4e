/*
 * Lets the hand entry drive the single-waybill form through TWaybillEntryWindow. LoadNew and
 * LoadStored pour context and values into the form, Run shows it modally, and Values, SummaryLines
 * and Caption read it back. Both loads call TakeContext first and ClearInputs before filling
 * fields, so nothing from an earlier waybill is left. OptionBoxes ties the five option combo boxes
 * to the indices of values.options, and the same order is used both to write and to read them.
 */
#include "gui/entry/WaybillEntryWindow.h"

#include "gui/entry/InputOrderFrm.h"
#include "platform/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

namespace {

// The option boxes in the order of TEntryOptionBox.
std::array<QComboBox *, 5> OptionBoxes(const TInputOrderForm &form)
{
    // This order must match values.options, since LoadStored and Values pair boxes and saved
    // indices by position alone.
    return {form.TemperatureComboBox, form.PackageSizeComboBox, form.DistanceComboBox,
            form.FragilenessComboBox, form.PrecisionComboBox};
}

} // namespace

void ShowEntryChoices(TInputOrderForm &form, const TEntryChoices &choices)
{
    // Seven lists go in, each with the index chosen in it.
    form.SetTemperatureItems(choices.temperature.items, choices.temperature.index);
    form.SetDistanceItems(choices.distance.items, choices.distance.index);
    form.SetPackageSizeItems(choices.packageSize.items, choices.packageSize.index);
    form.SetFragilenessItems(choices.fragileness.items, choices.fragileness.index);
    form.SetPrecisionItems(choices.precision.items, choices.precision.index);
    form.SetDeliveryTimezoneItems(choices.deliveryTimezone.items, choices.deliveryTimezone.index);
    form.SetProductNameItems(choices.productName.items, choices.productName.index);
}

void TInputOrderWindow::TakeContext(const TWaybillEntryContext &context)
{
    // Copies the gateway, dates, sections, limits and enabled payment modes into the form's
    // fields; the account list and the read-only state go through setters.
    m_form.ProcessId = context.processId;
    m_form.DatabasePath = context.databasePath;
    m_form.GatewayClient = context.gateway;
    m_form.OffDates = context.offDates;
    m_form.SenderTovrel5 = context.senderTovrel5;
    m_form.TimezoneSection = context.timezoneSection;
    m_form.AsapTimezoneSection = context.asapTimezoneSection;
    m_form.SetAccountList(context.contractFlags);
    m_form.CollectLimit = context.limits.collectLimit;
    m_form.InsuranceMax = context.limits.insuranceMax;
    m_form.InsuranceMin = context.limits.insuranceMin;
    m_form.VisaEnabled = context.visaEnabled;
    m_form.PayEnabled = context.payEnabled;
    m_form.AsapEnabled = context.asapEnabled;
    m_form.SetAccountReadOnly(context.accountReadOnly);
}

void TInputOrderWindow::LoadNew(const TWaybillEntryContext &context, const TEntryChoices &choices,
                                const TWaybillEntryValues &values)
{
    TInputOrderForm &form = m_form;
    TakeContext(context);
    // The choices are shown before ClearInputs, and the product-name list is handed in once more
    // after it, with the same index.
    ShowEntryChoices(form, choices);
    form.ClearInputs();
    // Only the dates, product name, comment and account come from values; the print choices and
    // insurance start empty.
    form.InitialSendDate = values.sendDate;
    form.InitialDeliveryDate = values.deliveryDate;
    form.ProductNameEdit->setText(Q(values.productName));
    form.CommentEdit->setText(Q(values.comment));
    form.SetQuantityHidden(false);
    form.VisaPrint.clear();
    form.PayPrint.clear();
    form.InsuranceCheckBox->setChecked(false);
    form.SetProductNameItems(choices.productName.items, choices.productName.index);
    form.AccountEdit->setText(Q(values.account));
    form.SetNewCaption();
}

void TInputOrderWindow::LoadStored(const TWaybillEntryContext &context,
                                   const TWaybillEntryValues &values)
{
    TInputOrderForm &form = m_form;
    // Unlike LoadNew, this does not refill the option lists: the stored waybill's own product list
    // is used, and the five option boxes only get their saved indices.
    TakeContext(context);
    form.ClearInputs();

    form.NameEdit->setText(Q(values.name));
    form.AddressEdit->setText(Q(values.address));
    form.PhoneEdit->setText(Q(values.phone));
    form.MobileEdit->setText(Q(values.mobile));
    form.ProductPriceEdit->setText(Q(values.productPrice));
    form.VisaPrint = values.visaPrint;
    form.PayPrint = values.payPrint;
    form.AsapPrint = values.asapPrint;
    form.InsuranceEdit->setText(Q(values.insurance));
    form.ProductNameEdit->setText(Q(values.productName));
    form.CommentEdit->setText(Q(values.comment));
    form.MemberNoEdit->setText(Q(values.memberNo));
    form.OrderNoEdit->setText(Q(values.orderNo));
    form.SetProductNameItems(values.products.items, values.products.index);
    form.ProductDescEdit->setText(Q(values.productDesc));
    form.SetQuantityHidden(values.quantityHidden);
    form.InitialSendDate = values.sendDate;
    form.InitialDeliveryDate = values.deliveryDate;
    form.TimezoneIndex = values.timezoneIndex;
    const auto boxes = OptionBoxes(form);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setCurrentIndex(values.options[i]);
    form.QtyEdit->setText(Q(values.quantity));
    // The caption is set here, before the account edit; Caption() later returns whichever caption
    // this or LoadNew set.
    form.SetEditCaption();
    form.AccountEdit->setText(Q(values.account));
}

void TInputOrderWindow::ShowStoredMarks(bool delivePay, bool insured)
{
    TInputOrderForm &form = m_form;
    // Cash on delivery locks all six visa and pay print buttons and leaves the insurance box as it
    // was; without it, insured sets the box and the mark is cleared.
    if (delivePay) {
        form.IsDelivePayCheckBox->setChecked(true);
        for (QRadioButton *button : {form.rbtn_PrintVisa, form.rbtn_NoPrintVisa, form.rbtn_PrintRange,
                                     form.rbtn_PrintPay, form.rbtn_NoPrintPay, form.rbtn_PrintRangePay})
            button->setEnabled(false);
    } else {
        form.InsuranceCheckBox->setChecked(insured);
        form.IsDelivePayCheckBox->setChecked(false);
    }
}

bool TInputOrderWindow::Run()
{
    // Anything but Accepted, such as a closed window, returns false and keeps the dates held
    // before.
    if (m_form.exec() != QDialog::Accepted)
        return false;
    // A reopened form starts from the dates the user left.
    m_form.InitialSendDate = m_form.SendDatePicker->date();
    m_form.InitialDeliveryDate = m_form.DeliveryDatePicker->date();
    return true;
}

TWaybillEntryValues TInputOrderWindow::Values() const
{
    const TInputOrderForm &form = m_form;
    TWaybillEntryValues values;
    values.account = S(form.AccountEdit->text());
    values.name = S(form.NameEdit->text());
    values.address = S(form.AddressEdit->text());
    values.phone = S(form.PhoneEdit->text());
    values.mobile = S(form.MobileEdit->text());
    values.productName = S(form.ProductNameEdit->text());
    // The typed product name and the combo's current text are read separately.
    values.productChoice = S(form.ProductNameComboBox->currentText());
    values.productDesc = S(form.ProductDescEdit->text());
    values.productPrice = S(form.ProductPriceEdit->text());
    values.insurance = S(form.InsuranceEdit->text());
    values.comment = S(form.CommentEdit->text());
    values.memberNo = S(form.MemberNoEdit->text());
    values.orderNo = S(form.OrderNoEdit->text());
    values.quantity = S(form.QtyEdit->text());
    values.visaPrint = form.VisaPrint;
    values.payPrint = form.PayPrint;
    values.asapPrint = form.AsapPrint;
    const auto boxes = OptionBoxes(form);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        values.options[i] = boxes[i]->currentIndex();
    values.timezoneIndex = form.TimezoneIndex;
    values.sendDate = form.SendDatePicker->date();
    values.deliveryDate = form.DeliveryDatePicker->date();
    values.insuranceChecked = form.InsuranceCheckBox->isChecked();
    values.delivePay = form.IsDelivePayCheckBox->isChecked();
    return values;
}

std::vector<std::string> TInputOrderWindow::SummaryLines() const
{
    std::vector<std::string> lines;
    // The form fills the vector in place.
    m_form.GetSummaryText(lines);
    return lines;
}

std::string TInputOrderWindow::Caption() const { return S(m_form.windowTitle()); }
