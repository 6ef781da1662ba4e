// The main window's paper choice and the print keys of a waybill, with the
// download of its QR image.
#include "print/mainform/PrintPage.h"

#include "app/MainFormCore.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/TrackingNumber.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "print/WaybillPrintVars.h"
#include "store/Waybill.h"

#include <QComboBox>
#include <QString>
#include <chrono>
#include <thread>

// Reads the paper code of the combo's current entry. The index picks a name of PaperTypeSection by
// position, and that name's value is trimmed and parsed as an integer. For example, a value of "
// 12 " gives 12, while "A4" fails to parse and gives 0.
int TPrintPage::GetSelectedPaperType()
{
    const int index = m_form.PaperTypeComboBox ? m_form.PaperTypeComboBox->currentIndex() : -1;
    int kind = 0;
    if (index >= 0 && index < m_form.PaperTypeSection->Count()) {
        const std::string value = m_form.PaperTypeSection->Values(m_form.PaperTypeSection->Names(index));
        bool ok = false;
        kind = QString::fromStdString(value).trimmed().toInt(&ok);
        if (!ok)
            kind = 0;
    }
    // Zero covers every failure: no combo, index -1, an index past the section's count, or an
    // unparsable value. The error box is shown and 0 is still returned.
    if (kind == 0)
        m_form.ShowBox("無法載入正確的紙張代碼，請重新執行這個步驟。", platform::MsgIcon::Error);
    return kind;
}

std::string TPrintPage::CollectAmountCaption(const std::string &amount)
{
    // The :: reaches the free function that this member's name hides.
    return ::CollectAmountCaption(amount);
}

// Fills the waybill's print values from the window's lookup sections at the current time. It may
// then request the waybill's QR image.
void TPrintPage::PrepareWaybillPrintVars(TWaybill *waybill)
{
    const TPrintVarSections sections{m_form.TimezoneSection.get(),    m_form.OldTimezoneSection.get(),
                                     m_form.AsapTimezoneSection.get(), m_form.PackageSizeSection.get(),
                                     m_form.DistanceSection.get(),    m_form.FragilenessSection.get(),
                                     m_form.PrecisionSection.get(),   m_form.TemperatureSection.get(),
                                     m_form.SpecialZipSection.get()};
    SetWaybillPrintVars(*waybill, sections, platform::Now());

    const std::string number = waybill->Get("tracking_number");
    // The image's file name comes from the number, so only a valid number
    // names a file.
    if (number.empty() || m_form.IsReporting || !IsValidTrackingNumber(number))
        return;
    // The client is tagged with the id of the process found by this executable's base name.
    TKestrinApi client(std::int32_t(FindProcessId(platform::ExeBaseName())));
    client.LoadHostFromIni();
    // The image is written as <number>.jpg in the QRCodeImg folder under the application folder.
    client.GenQrCode(*waybill, platform::AppFolder() + "QRCodeImg/", number + ".jpg");
    // The call returns only after a fixed 200 ms pause that follows the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}
