#include "app/MainUnit.h"
#include "app/StringResources.h"
#include "foundation/Logger.h"
#include "gateway/GatewayLookups.h"
#include "platform/AppFolder.h"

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

std::array<ImportFieldRow, ImportFieldCount> ImportFieldTable = {{
    {"契客代號", "", ""},       {"託運單號", "", ""},       {"訂單編號", "", ""},
    {"收件人姓名", "", ""},     {"收件人地址", "", ""},     {"收件人五碼郵號", "", ""},
    {"收件人行動電話", "", ""}, {"收件人電話", "", ""},     {"寄件人姓名", "", ""},
    {"寄件人地址", "", ""},     {"寄件人五碼郵號", "", ""}, {"寄件人行動電話", "", ""},
    {"寄件人電話", "", ""},     {"代收貨款", "", ""},       {"品名", "", ""},
    {"備註", "", ""},           {"會員編號", "", ""},       {"尺寸", "", ""},
    {"溫層", "", ""},           {"距離", "", ""},           {"易碎", "", ""},
    {"精密儀器", "", ""},       {"出貨日期", "", ""},       {"預定配達日", "", ""},
    {"配達時段", "", ""},       {"複數件", "", ""},         {"單號種類", "", ""},
    {"進口關稅", "", ""},       {"出口關稅", "", ""},       {"報值金額", "", ""},
    {"貨到刷卡", "", ""},
}};

std::string EditionName = "一般版";

TWaybillTypeMap BuildWaybillTypeMap()
{
    return WaybillKindNames();
}

const TWaybillTypeMap WaybillTypeMap = BuildWaybillTypeMap();

const QDate CutOverDate(2017, 8, 28);

std::vector<std::string> OffDates;

bool IsFirstRowHeader = false;
bool ShowAllAccounts = false;

std::string ApplicationTitle()
{
    std::string title = LoadStr(2100);
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title;
}
