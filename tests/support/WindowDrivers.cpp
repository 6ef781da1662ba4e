// The drivers that need the window's definition, compiled once, so that only
// the suites that build the window depend on the shell's header.
#include "PrintToFiles.h"
#include "WaybillListQuery.h"

#include "WindowDriver.h"
#include "gui/shell/MainFormCore.h"
#include "app/Session.h"
#include "foundation/Configuration.h"
#include "gui/print/PrintWaybillFrm.h"

namespace driver {

void PrintToFiles(TMainFormCore &form)
{
    form.Session().SetCollectLimit(100000);
    form.Session().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    Find<TPrintWaybillForm>(form, "PrintWaybillForm")->QrFetcher = [](TWaybill &) {};
}

void RunListQuery(TMainFormCore &form)
{
    form.WaybillListPage().WaybillQueryButtonClick(Find<QPushButton>(form, "WaybillQueryButton"));
}

} // namespace driver
