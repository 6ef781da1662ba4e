// The print command's fixture: a shown waybill list on a real database file
// against the gateway stand-in, with rows added and the outcome read back.
#pragma once
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "test_show_fixture.h"
#include "ServiceKit.h"
#include "WaybillRows.h"

#include "entry/WaybillDefaults.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "gui/widgets/Listviewex.h"
#include "foundation/TimerThread.h"
#include "gateway/GatewayLookups.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/report/ReportOutput.h"
#include "print/Addresslabel.h"
#include "gui/print/CustomTallyBaseFrm.h"
#include "print/PrintJob.h"
#include "print/PrintServices.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/print/PrintPage.h"
#include "store/Waybill.h"
#include "store/ResultTable.h"
#include "store/Waybilldb.h"
#include "ProgramBoxes.h"
#include "WaybillListQuery.h"
#include "WindowDriver.h"
#include "WaybillTabKit.h"
#include "SessionKit.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "print/LabelBatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

const std::string kAccount = "8012345678";

// The text of every barcode on the pages of a PDF, one "TYPE:data" per line.
inline std::string DecodedBarcodes(const std::string &pdf, const std::string &folder)
{
    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-png", QString::fromStdString(pdf),
                              QString::fromStdString(folder + "page")});
    render.waitForFinished(120000);
    std::string decoded;
    for (const QString &png : QDir(QString::fromStdString(folder)).entryList({"page*.png"})) {
        QProcess zbar;
        zbar.start("zbarimg", {"--quiet", QString::fromStdString(folder) + png});
        zbar.waitForFinished(60000);
        decoded += zbar.readAllStandardOutput().toStdString();
    }
    return decoded;
}

} // namespace

// The print preparation without the window: the print window's look-ups on
// the gateway client of the program's start on the stand-in, the settings of
// the application folder's ini files, its database file and its log.
class PrintPreparationServices {
public:
    PrintPreparationServices()
        : m_lookups(m_kit.Gateway(), *m_kit.Config.CurrentSection, m_contractFlags, m_kindNames,
                    MainLogger(), kProcessId)
    {
        BindGatewayLookups(Window.Services, m_lookups);
        Window.Services.FormatWaybillDates = [](TWaybill &waybill) {
            waybill.FormatSendDate();
            waybill.FormatDeliveryDate();
            return true;
        };
        Window.Services.ApplyWaybillNumberDefaults = [](TWaybill &waybill) {
            FillWaybillNumberDefaults(waybill);
            return true;
        };
        Window.QrFetcher = [](TWaybill &) {};
        Context.cardRanges = m_kit.Config.RangeVisaModeSection.get();
        Context.payRanges = m_kit.Config.RangePayModeSection.get();
        Context.openDatabase = [this] { return std::make_unique<TWaybillDb>(m_kit.DatabaseFile(), kProcessId); };
        Context.processId = kProcessId;
        Context.tell = ProgramBoxes();
    }

    bool Prepare(const TAddressLabel &paper, int mode)
    {
        return PreparePrintJob(Window, paper, mode, Context, MainLogger(), Prepared);
    }

    TPrintWaybillForm Window;
    TPrintJobContext Context;
    // What the preparation hands to the label report.
    std::vector<TWaybill *> Prepared;

private:
    static constexpr std::uint32_t kProcessId = 4242;
    ServiceKit m_kit;
    std::vector<std::string> m_contractFlags;
    TGatewayLookups::TKindNames m_kindNames = WaybillKindNames();
    TGatewayLookups m_lookups;
};

class PrintCommandTest : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(kAccount);
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        report::SetPreviewHandler([this](report::Report &) { ++Previews; });
    }
    void TearDown() override
    {
        report::ResetPreviewHandler();
        Rows.reset();
        GatewayWindowFixture::TearDown();
    }


    long long Add(std::map<std::string, std::string> fields = {})
    {
        fields.emplace("account_id", kAccount);
        fields.emplace("temperature", "0001");
        fields.emplace("create_time", "2024-03-14 09:00:00");
        fields.emplace("receiver_name", "陳大文");
        fields.emplace("receiver_address", "台北市信義區松仁路100號");
        fields.emplace("quantity", "1");
        fields.emplace("ignore_parse", "0");
        return Rows->Insert(fields);
    }

    // The waybill tab alone, the program started without the shell.
    std::unique_ptr<WaybillTabKit> ShowTab();
    void Query(WaybillTabKit &tab, int listTab);
    void CheckAll(WaybillTabKit &tab);

    // Answers Yes to the question and OK to everything else.
    void AnswerYes()
    {
        Answer = [](const platform::MessageRequest &request) {
            return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                                  : platform::MsgAnswer::Ok;
        };
    }

    // A case's start: no waybill and no batch.
    void ClearWaybills()
    {
        for (const char *table : {"waybill", "waybill_group", "waybill_group_print"})
            Rows->Exec(std::string("DELETE FROM ") + table);
    }

    std::string Scalar(const std::string &sql) { return Rows->Scalar(sql); }
    std::string Count(const std::string &where)
    {
        return Scalar("SELECT COUNT(*) FROM waybill WHERE " + where);
    }
    // Rows, print times and numbers, batch rows and members, as one text.
    std::string Snapshot()
    {
        return Scalar("SELECT group_concat(id||'|'||ifnull(print_time,'')||'|'||"
                      "ifnull(tracking_number,'')||'|'||product_price, ';') FROM waybill") +
               "#" + Scalar("SELECT COUNT(*) FROM waybill_group") + "#" +
               Scalar("SELECT COUNT(*) FROM waybill_group_print");
    }

    // Every stored waybill as the list holds it, in id order.
    std::vector<std::unique_ptr<TWaybill>> ListedWaybills()
    {
        std::vector<std::int64_t> ids;
        std::istringstream list(Scalar("SELECT group_concat(id) FROM (SELECT id FROM waybill ORDER BY id)"));
        for (std::string id; std::getline(list, id, ',');)
            ids.push_back(std::stoll(id));
        TWaybillDb db(DatabasePath(), 0);
        TResultTable table;
        EXPECT_TRUE(db.SelectListedWaybills(ids, table));
        std::vector<std::unique_ptr<TWaybill>> waybills;
        for (int row = 1; row < table.Rows(); ++row) {
            auto waybill = std::make_unique<TWaybill>();
            for (int column = 0; column < table.Columns(); ++column)
                if (!table.At(row, column).empty())
                    waybill->Set(std::string(table.At(0, column)), table.At(row, column));
            waybills.push_back(std::move(waybill));
        }
        return waybills;
    }

    QStringList PrintedPdfs() const
    {
        return QDir(QString::fromStdString(Folder() + "print")).entryList({"*.pdf"});
    }

    // The busy state of the command has been left.
    void ExpectIdle(WaybillTabKit &tab);
    // Prints every unprinted waybill, answering Yes, on a tab of its own.
    void PrintUnprinted();

    std::unique_ptr<apptest::WaybillRows> Rows;
    int Previews = 0;
};
