// The main window's paper choice and the print keys of a waybill, with the
// download of its QR image.
#include "app/MainFrm.h"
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

int TMainForm::GetSelectedPaperType()
{
    const int index = PaperTypeComboBox ? PaperTypeComboBox->currentIndex() : -1;
    int kind = 0;
    if (index >= 0 && index < PaperTypeSection->Count()) {
        const std::string value = PaperTypeSection->Values(PaperTypeSection->Names(index));
        bool ok = false;
        kind = QString::fromStdString(value).trimmed().toInt(&ok);
        if (!ok)
            kind = 0;
    }
    if (kind == 0)
        ShowBox("無法載入正確的紙張代碼，請重新執行這個步驟。", platform::MsgIcon::Error);
    return kind;
}

std::string TMainForm::CollectAmountCaption(const std::string &amount)
{
    return ::CollectAmountCaption(amount);
}

void TMainForm::PrepareWaybillPrintVars(TWaybill *waybill)
{
    const TPrintVarSections sections{TimezoneSection.get(),    OldTimezoneSection.get(),
                                     AsapTimezoneSection.get(), PackageSizeSection.get(),
                                     DistanceSection.get(),    FragilenessSection.get(),
                                     PrecisionSection.get(),   TemperatureSection.get(),
                                     SpecialZipSection.get()};
    SetWaybillPrintVars(*waybill, sections, platform::Now());

    const std::string number = waybill->Get("tracking_number");
    // The image's file name comes from the number, so only a valid number
    // names a file.
    if (number.empty() || IsReporting || !IsValidTrackingNumber(number))
        return;
    TKestrinApi client(std::int32_t(FindProcessId(platform::ExeBaseName())));
    client.LoadHostFromIni();
    client.GenQrCode(*waybill, platform::AppFolder() + "QRCodeImg/", number + ".jpg");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}
