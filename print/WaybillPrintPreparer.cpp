/*
 * Prepares one waybill for printing. Its print keys are set from the configuration's code sections
 * at the current time. Then, unless a report runs, its QR image is fetched into the configured
 * folder under its tracking number. The fetch goes through the shared helper and is followed by
 * its pause.
 */
#include "print/WaybillPrintPreparer.h"

#include "foundation/Configuration.h"
#include "foundation/SystemInfo.h"
#include "gateway/TrackingNumber.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "print/QrImageFetch.h"
#include "print/WaybillPrintVars.h"
#include "store/Waybill.h"

TWaybillPrintPreparer::TWaybillPrintPreparer(const TConfiguration &config, bool reporting,
                                             std::string qrFolder)
    : m_config(config), m_reporting(reporting), m_qrFolder(std::move(qrFolder))
{
}

void TWaybillPrintPreparer::Prepare(TWaybill &waybill) const
{
    const TConfiguration &c = m_config;
    // The nine pointers follow the field order of TPrintVarSections, so the current, old and fast
    // time-slot tables must stay in that order.
    const TPrintVarSections sections{c.TimezoneSection.get(),    c.OldTimezoneSection.get(),
                                     c.AsapTimezoneSection.get(), c.PackageSizeSection.get(),
                                     c.DistanceSection.get(),    c.FragilenessSection.get(),
                                     c.PrecisionSection.get(),   c.TemperatureSection.get(),
                                     c.SpecialZipSection.get()};
    SetWaybillPrintVars(waybill, sections, platform::Now());

    const std::string number = waybill.Get("tracking_number");
    // The image's file name comes from the number, so only a valid number
    // names a file.
    if (number.empty() || m_reporting || !IsValidTrackingNumber(number))
        return;
    FetchQrImage(waybill, number);
}

// The process id handed to the gateway client is found from the executable's base name.
void TWaybillPrintPreparer::FetchQrImage(const TWaybill &waybill, const std::string &number) const
{
    ::FetchQrImage(std::int32_t(FindProcessId(platform::ExeBaseName())), waybill, m_qrFolder,
                   number + ".jpg");
    PauseAfterQrImage();
}
