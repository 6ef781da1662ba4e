/*
 * Bridges the customer-order cycle to the Qt receiver order form. FillForm copies one
 * TCustomerOrderSetup into the form's public fields and controls. CustomerOrderWindowOf wraps that
 * in a callable that refills the form each time it is called, runs it modally, and reports true
 * only when the dialog ends Accepted.
 */
#include "gui/entry/CustomerOrderWindow.h"

#include "gui/entry/InputCustomerOrderFrm.h"
#include "platform/Utf8.h"

#include <QComboBox>

namespace {

void FillForm(TInputCustomerOrderForm &form, const TCustomerOrderSetup &setup)
{
    // Inputs are cleared first because ClearInputs also empties the product combo, which the loop
    // below refills; its choice index is set only after every item is in.
    form.ClearInputs();
    form.SetTemperatureItems(setup.temperature.items, setup.temperature.index);
    form.SetDeliveryTimezoneItems(setup.deliveryTimezone.items, setup.deliveryTimezone.index);
    form.SenderName = setup.senderName;
    form.SenderAddress = setup.senderAddress;
    form.SenderPhone = setup.senderPhone;
    form.SenderMobile = setup.senderMobile;
    form.SetAccountList(setup.contractFlags);
    form.CollectLimit = setup.limits.collectLimit;
    form.InsuranceMax = setup.limits.insuranceMax;
    form.InsuranceMin = setup.limits.insuranceMin;
    form.DatabasePath = setup.databasePath;
    form.ProcessId = setup.processId;
    form.PcName = setup.pcName;
    form.SetAccountText(setup.account);
    form._setAccountReadOnly(setup.accountReadOnly);
    for (const std::string &name : setup.productNames.items)
        form.ProductNameComboBox->addItem(Q(name));
    form.ProductNameComboBox->setCurrentIndex(setup.productNames.index);
    form.TemperatureSection = setup.temperatureSection;
    form.TimezoneSection = setup.timezoneSection;
    form.OldTimezoneSection = setup.oldTimezoneSection;
    form.CurrentSection = setup.currentSection;
    form.ProductNameSection = setup.productNameSection;
}

} // namespace

TCustomerOrderWindow CustomerOrderWindowOf(TInputCustomerOrderForm &form)
{
    return [&form](const TCustomerOrderSetup &setup) {
        FillForm(form, setup);
        return form.exec() == QDialog::Accepted;
    };
}
