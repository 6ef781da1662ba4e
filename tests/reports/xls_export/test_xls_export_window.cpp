/*
 * Drives the report page's .xls export end to end over a real application folder and database.
 * SetUp points the main ini's CsvFolder at an empty out/ folder, and AddPrinted puts waybills in
 * the database. Each test runs the export either by clicking ExportButton3 on a window built by
 * NewForm, or through ExportXls on a ReportCommandsRig. Results are read from the boxes gathered
 * in Messages, the 11630 and 11631 log lines, the busy state and the files left in out/. NewForm
 * and NewRig both clear Messages as their last step, so a test sees only the export's own boxes.
 */
#include "AppFolderFixture.h"
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "FailingDisk.h"
#include "ReportCommandsRig.h"
#include "WaybillRows.h"
#include "WorkbookFixtures.h"

#include "app/Settings.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/IniFile.h"
#include "gui/reports/ReportPage.h"
#include "platform/excel/CellText.h"
#include "platform/excel/WorkbookFiles.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The report page's .xls export over a real application folder and database,
// through the button on the report page or as the service the button runs; the
// clock stands at 2024-03-15 10:30:00.
class XlsExportWindowTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first; the ini written next lives in its folder.
        AppFolderFixture::SetUp();
        std::filesystem::create_directories(PathOf("out"));
        TIniFile main(Folder() + MainIniName());
        // The export target; RefusalsWriteNoFile rewrites this key per case.
        main.WriteString("directory", "CsvFolder", Folder() + "out/");
        // UpdateFile writes the ini to disk, so the program started afterwards reads the new
        // folder.
        main.UpdateFile();
    }

    // The report page beside the waybill tab whose batch picker and print
    // page it uses, on the program started as a window is made (not shown).
    struct ReportWindow {
        explicit ReportWindow(std::vector<std::string> parameters) : tab(std::move(parameters)) {}
        QWidget &Window() { return tab.Window(); }

        WaybillTabKit tab;
        // Made only after the tab is constructed, since it takes the tab's parts, list and print
        // page.
        std::unique_ptr<TReportPage> page;
    };

    std::unique_ptr<ReportWindow> NewForm()
    {
        auto form = std::make_unique<ReportWindow>(std::vector<std::string>{Folder() + kBaseName, "-t"});
        // EXPECT rather than ASSERT because the function returns a value; a failed construction
        // still yields a form.
        EXPECT_TRUE(form->tab.Construct());
        SessionKit &parts = form->tab.Parts();
        form->page = std::make_unique<TReportPage>(parts.Host(), parts.Ui(), parts.Settings(), parts.WorkState(),
                                                   parts.Facts(), parts.Connections(), form->tab.List(),
                                                   form->tab.Print());
        // Parenting the page into the tab's window lets driver::Find reach the page's widgets by
        // name.
        form->page->BuildReportPage()->setParent(&form->Window());
        QWidget &window = form->Window();
        driver::Find<QTabWidget>(window, "GroupPageControl2")
            ->setCurrentWidget(driver::Find<QWidget>(window, "DateGroupTabSheet2"));
        // The date column of the range: 列印日期 (print_time).
        if (driver::Find<QComboBox>(window, "ReportDateQueryComboBox")
                ->findText(QString::fromUtf8("列印日期")) < 0)
            driver::Find<QComboBox>(window, "ReportDateQueryComboBox")
                ->addItem(QString::fromUtf8("列印日期"));
        driver::Choose(window, "ReportDateQueryComboBox", QString::fromUtf8("列印日期"));
        driver::Find<QDateTimeEdit>(window, "ReportDatePicker1")->setDate(QDate(2024, 3, 15));
        driver::Find<QDateTimeEdit>(window, "ReportDatePicker2")->setDate(QDate(2024, 3, 15));
        // What the first showing reads from default.ini [report] max_count.
        parts.Settings().SetReportMaxCount(5000);
        // Construction may raise boxes; clearing here leaves only the export's own boxes to count.
        Messages.clear();
        return form;
    }

    // The export as the button runs it, with what NewForm's page gives it.
    std::unique_ptr<ReportCommandsRig> NewRig()
    {
        auto rig = std::make_unique<ReportCommandsRig>();
        Messages.clear();
        return rig;
    }
    // The date-range page: 列印日期 (print_time), 2024-03-15 to 2024-03-15.
    static TReportSelection DateRange(const ReportCommandsRig &rig)
    {
        TReportSelection selection = rig.DateRange();
        // The column comes from the config section under the same caption the window picks, so rig
        // and window look up the same column.
        selection.dateColumn = rig.config.ReportDateQuerySection->Values("列印日期");
        selection.firstDay = selection.lastDay = QDate(2024, 3, 15);
        return selection;
    }
    // The apostrophe box as the page first shows it.
    static constexpr bool kApostrophe = true;

    // The defaults give a row inside the range under the default account; tests vary the account
    // and print time to push rows out.
    void AddPrinted(const std::string &tracking, const std::string &account = "8012345678",
                    const std::string &printTime = "2024-03-15 09:00:00")
    {
        apptest::WaybillRows rows(DatabasePath());
        rows.Insert({{"tracking_number", tracking}, {"account_id", account}, {"order_no", "0012"},
                     {"receiver_name", "王小明"}, {"receiver_address", "台北市信義區市府路1號"},
                     {"receiver_tovrel5", "00100"}, {"receiver_phone", "0227208889"},
                     {"member_no", "0034"}, {"comment", "請 小心, 輕放"}, {"send_date", "2024-03-15"},
                     {"print_time", printTime}, {"cancelled", "0"}, {"temperature", "0001"}});
    }

    // The name is the account, a $, and the clock's MMDDhhmmss: 2024-03-15 10:30:00 gives
    // 0315103000.
    std::string Expected() const { return Folder() + "out/8012345678$0315103000.xls"; }
};

TEST_F(XlsExportWindowTest, PrintedWaybillsOfTheRangeBecomeAWorkbook)
{
    AddPrinted("900000000012");
    // A shared account, exported beside the default one.
    AddPrinted("900000000023", "0000000000");
    // Another account, left out.
    AddPrinted("900000000034", "9999999999");
    // A day before the range, left out.
    AddPrinted("900000000045", "8012345678", "2024-03-14 09:00:00");
    auto form = NewForm();
    driver::Click(form->Window(), "ExportButton3");

    ASSERT_EQ(Messages.size(), 1u);
    // Two records: only the first two rows qualify.
    EXPECT_EQ(Messages[0].text, "匯出檔案名稱 " + Expected() + "\n共 2 筆託運單資料");
    EXPECT_EQ(Messages[0].caption, "報表 - 匯出xls檔案");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    // A successful export writes exactly one 11630 line carrying the range and count.
    const auto lines = LogLines("11630");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineText(lines[0]),
              "匯出檔案名稱" + Expected() + "(日期2024-03-15到2024-03-15共2筆託運單資料)");
    // Once the export ends, the busy flag is cleared and the gauge hidden.
    EXPECT_FALSE(form->tab.Parts().Work().UnderWay(TBusy::Reporting));
    EXPECT_FALSE(driver::Find<QProgressBar>(form->Window(), "ProgressGauge")->isVisible());

    const auto book = excel::ReadWorkbookFile(Expected());
    const excel::Sheet &sheet = *book->SheetAt(1);
    // The header plus two records.
    EXPECT_EQ(sheet.Used().lastRow, 3);
    EXPECT_EQ(sheet.At(1, 1).text, "出貨日");
    EXPECT_EQ(sheet.At(1, 22).text, "會員編號");
    // Ordered by tracking number, the shared account beside the default one;
    // the apostrophe marks the text and is not shown.
    EXPECT_EQ(sheet.At(2, 4).text, "900000000012");
    EXPECT_EQ(sheet.At(3, 4).text, "900000000023");
    EXPECT_EQ(sheet.At(2, 3).text, "0012");
    EXPECT_EQ(sheet.At(2, 10).text, "請 小心, 輕放");
    EXPECT_EQ(sheet.At(2, 14).text, "00100");
    EXPECT_EQ(sheet.At(3, 17).text, "0000000000");
    EXPECT_EQ(sheet.At(2, 22).text, "0034");
    // xlrd sees the tracking number as text, not as a float.
    EXPECT_NE(XlrdDump(Expected()).find("!D2=900000000012"), std::string::npos);
}

TEST_F(XlsExportWindowTest, RefusalsWriteNoFile)
{
    struct Case {
        const char *name;
        int printed;
        std::int32_t maxCount;
        std::string folder; // "" keeps the configured one
        std::string text;
        platform::MsgIcon icon;
    };
    const Case cases[] = {
        {"nothing printed in the range", 0, 5000, "", "指定的日期區間內沒有託運單可匯出。",
         platform::MsgIcon::Information},
        {"past the selection limit", 2, 1, "",
         "匯出的託運單數量超過系統的限制筆數(1筆)\n請調整日期區間重新執行查詢。", platform::MsgIcon::Error},
        {"a missing export folder", 1, 5000, "gone/", "", platform::MsgIcon::Error},
        {"an empty export folder setting", 1, 5000, " ", "", platform::MsgIcon::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty waybill table, so rows from earlier cases don't carry
        // over.
        apptest::WaybillRows(DatabasePath()).Exec("DELETE FROM waybill");
        for (int i = 0; i < c.printed; ++i)
            AddPrinted("90000000001" + std::to_string(i));
        TIniFile main(Folder() + MainIniName());
        main.WriteString("directory", "CsvFolder",
                         c.folder.empty() ? Folder() + "out/" : c.folder == " " ? "" : Folder() + c.folder);
        main.UpdateFile();
        auto rig = NewRig();
        // A limit of 1 with two printed rows trips the selection limit.
        rig->maxCount = c.maxCount;
        rig->Exports().ExportXls(DateRange(*rig), kApostrophe);
        ASSERT_EQ(Messages.size(), 1u);
        // Folder errors vary in wording, so only their caption and icon are checked.
        if (!c.text.empty()) {
            EXPECT_EQ(Messages[0].text, c.text);
        }
        EXPECT_EQ(Messages[0].caption, "報表 - 匯出xls檔案");
        EXPECT_EQ(Messages[0].icon, c.icon);
        EXPECT_TRUE(LogLines("11630").empty());
        // out/ stays empty in every case: each refusal comes before anything is written.
        EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
        EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));
    }
}

// A full, read-only or unwritable export folder: the workbook layer's one box
// says why in Chinese and names the folder; an earlier file stays as it was.
TEST_F(XlsExportWindowTest, ARefusingFolderSaysWhyAndKeepsTheEarlierFile)
{
    AddPrinted("900000000012");
    int ran = 0;
    std::string skipped;
    for (const failing_disk::FaultCase &c : failing_disk::FaultCases) {
        SCOPED_TRACE(c.name);
        {
            // Seeds out/ with an earlier file holding earlier and applies the fault; where the
            // system cannot make the fault, Skip says why.
            failing_disk::FaultyFolder faulty(Folder() + "out", c.fault, "8012345678$0315103000.xls", "earlier");
            if (!faulty.Skip().empty()) {
                skipped += std::string(c.name) + ": " + faulty.Skip() + "; ";
                continue;
            }
            ++ran;
            auto rig = NewRig();
            rig->Exports().ExportXls(DateRange(*rig), kApostrophe);
            ASSERT_EQ(Messages.size(), 1u);
            const std::string &text = Messages[0].text;
            // The box starts with the file path and a line break, then gives the cause and the
            // folder in brackets.
            EXPECT_EQ(text.rfind("無法寫入檔案：" + Expected() + "\n", 0), 0u) << text;
            EXPECT_NE(text.find(c.words), std::string::npos) << text;
            EXPECT_NE(text.find("「" + Folder() + "out」"), std::string::npos) << text;
            // The earlier file is kept byte for byte.
            EXPECT_EQ(ReadFile("out/8012345678$0315103000.xls"), "earlier");
            EXPECT_TRUE(LogLines("11630").empty());
        }
        // Runs after the faulty folder's scope has closed, so its fault is undone before the file
        // is removed.
        std::filesystem::remove(PathOf("out/8012345678$0315103000.xls"));
    }
    // One 11631 line for each fault that ran.
    EXPECT_EQ(LogLines("11631").size(), std::size_t(ran));
    // When the system allows no fault at all, the test is skipped with the reasons rather than
    // passing with nothing checked.
    if (ran == 0)
        GTEST_SKIP() << skipped;
}

TEST_F(XlsExportWindowTest, BatchPageWithoutABatchAsksForOne)
{
    auto rig = NewRig();
    // The batch page with no batch chosen is refused before anything is written.
    rig->Exports().ExportXls(rig->BatchPageWithoutBatch(), kApostrophe);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請選擇批次編號。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
}

} // namespace
