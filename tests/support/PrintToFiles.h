// A shown window made ready to print: labels go to PDF files, no QR code is fetched.
#pragma once

#include "WindowDriver.h"
#include "gui/shell/MainFormCore.h"
#include "app/Session.h"
#include "foundation/Configuration.h"
#include "gui/print/PrintWaybillFrm.h"

namespace driver {

// Every collected amount passes the limit, labels are written as PDF files
// of the application folder, and the print form fetches no QR code.
inline void PrintToFiles(TMainFormCore &form)
{
    form.Session().SetCollectLimit(100000);
    form.Session().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    Find<TPrintWaybillForm>(form, "PrintWaybillForm")->QrFetcher = [](TWaybill &) {};
}

} // namespace driver
