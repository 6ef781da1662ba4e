/*
 * Defines the process-wide values that MainUnit.h declares: the main log accessor, the bare ini
 * file names, the import table's starting rows, the waybill kind map built once at start-up, the
 * cut-over date and the trimmed application title.
 */
#include "app/MainUnit.h"
#include "app/StringResources.h"
#include "foundation/Logger.h"
#include "gateway/GatewayLookups.h"
#include "platform/AppFolder.h"
#include "store/WaybillFields.h"

class TMainForm;

TLogger &MainLogger() { return TLogger::ForUnit<TMainForm>(); }

const std::string KestrinIniName = "kestrin.ini";
const std::string DefaultIniName = "default.ini";
const std::string CodeIniName = "code.ini";
const std::string ReplaceIniName = "replace.ini";
const std::string TemplateIniName = "template.ini";
const std::string SkelpoIniName = "skelpo.ini";
const std::string PaperIniName = "paper.ini";
const std::string SpecialZipIniName = "specialzip.ini";
const std::string TallyBaseIniName = "tallybase.ini";

TImportFieldTable ImportFieldTableAtStart()
{
    TImportFieldTable rows;
    for (std::size_t i = 0; i < ImportFieldCount; ++i)
        rows[i] = {std::string(waybillfields::FormatRows()[i].caption), "", ""};
    return rows;
}

TWaybillTypeMap BuildWaybillTypeMap()
{
    return WaybillKindNames();
}

const TWaybillTypeMap WaybillTypeMap = BuildWaybillTypeMap();

const QDate CutOverDate(2017, 8, 28);

std::string ApplicationTitle()
{
    // Only trailing spaces are stripped: "Name  " becomes "Name", and a string of spaces alone
    // becomes empty.
    std::string title = LoadStr(2100);
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title;
}
