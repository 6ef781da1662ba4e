// The report page: its inputs and batch pickers on the page built alone; its
// exports to files and previews as services on the application folder.
#include "AppFolderFixture.h"
#include "ReportCommandsRig.h"

#include "platform/Cp950.h"
#include "foundation/Iniconfig.h"
#include "platform/report/LayoutDump.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "gui/reports/ReportPanel.h"
#include "store/Waybilldb.h"
#include "FailingDisk.h"
#include "WindowDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <iostream>
#include <QToolBar>

namespace {

// The page's tests open the page over the program's start without its window;
// the others run the page's commands as services over the folder's settings
// and database.
class ReportWindow : public AppFolderFixture {
protected:
    // Every test starts with an "out" folder for exports. Previews are captured instead of shown:
    // each one adds its laid-out pages as text to previews and its title to titles, so a test
    // counts previews by that vector's size.
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        std::filesystem::create_directories(PathOf("out"));
        report::SetPreviewHandler([this](report::Report &shown) {
            previews.push_back(report::DumpLayout(shown.PreparedPages()));
            titles.push_back(shown.DisplayTitle());
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        report::ResetPreviewHandler();
        // The page goes before the rig because it was handed the rig's config, work state and a
        // lambda reading rig->db.
        page.reset();
        rig.reset();
        AppFolderFixture::TearDown();
    }

    // The page over the program's start, its dates set as the window's start sets them.
    void OpenPage(std::vector<std::string> options = {})
    {
        // The program path comes first, then the options, so OpenPage({"-a"}) starts the station
        // edition.
        TStartUp::TParameters parameters{ServiceKit::ProgramPath()};
        parameters.insert(parameters.end(), options.begin(), options.end());
        rig = std::make_unique<ReportCommandsRig>(std::move(parameters));
        // The page is handed the rig's config, work state, maxCount, agent check and services; the
        // database is reached through a lambda that reads rig->db each time it runs.
        page = std::make_unique<TReportPanel>(TReportPanelLinks{
            rig->config, rig->work, [this]() -> TWaybillDb & { return *rig->db; }, rig->maxCount,
            rig->busy.IsAccountAgent, rig->Services()});
        page->StartDates({});
        rig->config.CurrentSection->WriteString("account_id", "1234567890");
        rig->maxCount = 5000; // as the window reads it when first shown
        // The .eod folder is written with a trailing slash and the .csv one without; both still
        // name files as out/<name>, since a folder ending in a slash gets no second one.
        rig->config.DirectorySection->WriteString("EodFolder", Folder() + "out/");
        rig->config.DirectorySection->WriteString("CsvFolder", Folder() + "out");
        // Shown only after the account and folders are written, so the page reads them; Messages
        // is then emptied so only the test's own boxes are counted.
        page->ReportTabSheetShow(page.get());
        Messages.clear();
    }
    // The commands with the settings the window's tests give it, on the date-range page.
    void OpenServices()
    {
        rig = std::make_unique<ReportCommandsRig>();
        rig->config.CurrentSection->WriteString("account_id", "1234567890");
        rig->config.DirectorySection->WriteString("EodFolder", Folder() + "out/");
        rig->config.DirectorySection->WriteString("CsvFolder", Folder() + "out");
        // The tests later change this selection's days directly, without any page.
        selection = rig->DateRange();
        Messages.clear();
    }
    TWaybillDb &Db() { return *rig->db; }

    void AddWaybill(const std::string &number, const std::string &account = "1234567890",
                    const std::string &price = "0")
    {
        // Every waybill gets the same print time, 2024-03-15 09:00:00, inside the day the date
        // range covers; order_no is "O" plus the number from its tenth character on, so
        // 900000000001 gives O001.
        ASSERT_TRUE(Db().Exec(
            "INSERT INTO waybill "
            "(account_id,tracking_number,order_no,waybill_type,temperature,distance,"
            "package_size,product_price,insurance,receiver_name,receiver_address,send_date,"
            "delivery_date,"
            "delivery_timezone,print_time,create_time,cancelled,last_error,is_barcode_mode) VALUES "
            "('" +
            account + "','" + number + "','O" + number.substr(9) + "','1','0001','00','0002','" +
            price +
            "','0','林美玲','台中市西區 公益路1號','2024-03-15','2024-03-16','1','2024-03-15 "
            "09:00:00',"
            "'2024-03-15 08:00:00',0,1,0)"));
    }
    void UseDateRange()
    {
        // Moves the page from its default batch tab to the date-range tab.
        driver::Find<QTabWidget>(*page, "GroupPageControl2")
            ->setCurrentWidget(page->findChild<QWidget *>("DateGroupTabSheet2"));
        driver::Choose(*page, "ReportDateQueryComboBox", 0); // 列印日期 = print_time
    }
    std::vector<std::string> OutFiles() const
    {
        std::vector<std::string> names;
        // Only files are listed, so a folder inside "out" is not counted.
        for (const QString &name : QDir(QString::fromStdString(Folder() + "out")).entryList(QDir::Files))
            names.push_back(name.toStdString());
        return names;
    }
    // Answers the next modal dialog: accept or reject.
    static void AnswerDialog(bool accept)
    {
        // A zero-delay timer fires only once an event loop runs, which is the modal dialog's own
        // loop, so this must be called just before the call that opens the dialog.
        QTimer::singleShot(0, [accept] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                accept ? dialog->accept() : dialog->reject();
        });
    }
    // The .eod export's filter question answered: its first choice, or cancelled.
    static TReportExports::FilterChoice FilterAnswer(bool accept)
    {
        // The choice index passed in is left as the export gives it; only the returned flag
        // decides whether the export goes on.
        return [accept](int &) { return accept; };
    }
    // One export (.eod or .csv) into "out" made to refuse with the case's fault,
    // an earlier file of the export's name in it.
    void ExportToRefusingFolder(const failing_disk::FaultCase &c, const std::string &extension,
                                const std::string &name, int &ran, std::string &skipped)
    {
        // The folder is made to refuse writes with the case's fault and holds a file of the
        // export's name containing "earlier". A non-empty Skip() means the fault could not be set
        // up here: the case is noted in skipped and not counted in ran.
        failing_disk::FaultyFolder faulty(Folder() + "out", c.fault, name, "earlier");
        if (!faulty.Skip().empty()) {
            skipped += std::string(c.name) + ": " + faulty.Skip() + "; ";
            return;
        }
        ++ran;
        Messages.clear();
        if (extension == "eod")
            rig->Exports().ExportEod(selection, FilterAnswer(true));
        else
            rig->Exports().ExportCsv(selection, kApostrophe);
        // There must be exactly one box. It starts with the failing path and a line break
        // (rfind(..., 0) returning 0 tests that prefix), holds the case's words and names the
        // folder in 「」 marks.
        ASSERT_EQ(Messages.size(), 1u);
        const std::string &text = Messages[0].text;
        EXPECT_EQ(text.rfind("無法寫入匯出檔案 " + Folder() + "out/" + name + "\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_NE(text.find("「" + Folder() + "out」"), std::string::npos) << text;
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        // The export left no other file behind, and the earlier file still holds "earlier".
        EXPECT_EQ(OutFiles(), std::vector<std::string>{name});
        EXPECT_EQ(ReadFile("out/" + name), "earlier");
    }
    // The apostrophe box as the page first shows it.
    static constexpr bool kApostrophe = true;
    // A name of the section by position, as its combo box lists them.
    static std::string NameAt(const TIniConfig &section, int position) { return section.NameAt(position); }

    // Built only by OpenPage; the service tests leave it empty.
    std::unique_ptr<TReportPanel> page;
    std::unique_ptr<ReportCommandsRig> rig;
    // Filled by OpenServices; tests may move its days before calling a command.
    TReportSelection selection;
    // One text dump per preview, filled by the handler set in SetUp.
    std::vector<std::string> previews;
    std::vector<std::string> titles; // of the preview windows
};

TEST_F(ReportWindow, ThePageShowsItsChoicesFromConfiguration)
{
    // With no options the station toolbar ToolBar49 stays hidden; the -a test below shows it.
    OpenPage();
    EXPECT_EQ(driver::Find<QComboBox>(*page, "ReportKindComboBox")->count(), 6);
    EXPECT_EQ(driver::Text(*page, "ReportOrderbyComboBox").toStdString(), "收件人");
    EXPECT_EQ(driver::Text(*page, "ReportDateQueryComboBox").toStdString(), "列印日期");
    EXPECT_EQ(driver::Find<QTabWidget>(*page, "GroupPageControl2")->currentWidget(),
              page->findChild<QWidget *>("PrintGroupTabSheet2"));
    EXPECT_TRUE(driver::Find<QCheckBox>(*page, "cb_AddStrVal")->isChecked());
    EXPECT_FALSE(driver::Find<QCheckBox>(*page, "chb_ExpAll")->isChecked());
    EXPECT_TRUE(driver::Find<QToolBar>(*page, "ToolBar49")->isHidden());
    driver::Choose(*page, "ReportKindComboBox", 3);
    // The nine bytes are two three-byte characters, the digit, a space and the parenthesis.
    EXPECT_EQ(driver::Text(*page, "ReportKindLabel").toStdString().substr(0, 9), "版型3 (");
    // A date-time column covers whole days: the single day 2024-03-15 runs from 00:00:00 to
    // 23:59:59.
    EXPECT_EQ(page->BuildDateRangeWhere().Expanded(),
              "WHERE print_time BETWEEN '2024-03-15 00:00:00' AND '2024-03-15 23:59:59' ");
}

TEST_F(ReportWindow, TheBatchPickerListsTheDaysBatchesAndEmptiesWhenTheDayChanges)
{
    OpenPage();
    // Two batches of the page's account and one of another account, all on the page's day.
    Db().InsertBatch("1234567890", "2024-03-15 09:00:00", 1, "早上");
    Db().InsertBatch("1234567890", "2024-03-15 11:00:00", 2, "中午");
    Db().InsertBatch("5555555555", "2024-03-15 11:00:00", 3, "別人");
    EXPECT_TRUE(page->PrintGroupComboBox2DropDown(
        driver::Find<QComboBox>(*page, "PrintGroupComboBox2")));
    // The three entries are the leading 所有 and the account's two batches; the other account's
    // batch is left out. Item data holds the batch number, and the leading entry stays chosen.
    ASSERT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->count(), 3);
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->itemText(0).toStdString(),
              "所有");
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->itemText(2).toStdString(),
              "2 (中午)");
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->itemData(2).toInt(), 2);
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->currentIndex(), 0);

    // The today button empties the picker, so the export below finds no batch, refuses with one
    // box and writes nothing.
    page->PrintGroupTodayButton2Click(nullptr);
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->count(), 0);
    page->ExportButton2Click(nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "請選擇批次編號。");
    EXPECT_TRUE(OutFiles().empty());

    // The day before has no batches, so the drop-down returns false and warns.
    driver::Find<QDateTimeEdit>(*page, "PrintGroupDatePicker2")->setDate(QDate(2024, 3, 14));
    EXPECT_FALSE(page->PrintGroupComboBox2DropDown(
        driver::Find<QComboBox>(*page, "PrintGroupComboBox2")));
    EXPECT_EQ(Messages.back().text, "選擇的日期內沒有列印批次。");
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Warning);
}

TEST_F(ReportWindow, OpeningTheBatchPickerFillsItFirst)
{
    OpenPage();
    QComboBox *picker = driver::Find<QComboBox>(*page, "PrintGroupComboBox2");
    const auto send = [picker](QEvent &&event) { QCoreApplication::sendEvent(picker, &event); };
    const auto key = [](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QKeyEvent(QEvent::KeyPress, code, modifiers);
    };
    // F4 with no batches yet gives the one warning and leaves the list closed.
    send(key(Qt::Key_F4));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "選擇的日期內沒有列印批次。");
    EXPECT_FALSE(picker->view()->isVisible());

    Db().InsertBatch("1234567890", "2024-03-15 09:00:00", 1, "早上");
    const struct {
        const char *name;
        std::function<void()> open;
        int filled;
    } cases[] = {
        {"a letter opens nothing", [&] { send(key(Qt::Key_A)); }, 0},
        {"Down alone opens nothing", [&] { send(key(Qt::Key_Down)); }, 0},
        {"F4", [&] { send(key(Qt::Key_F4)); }, 2},
        {"Space", [&] { send(key(Qt::Key_Space)); }, 2},
        {"Alt+Down", [&] { send(key(Qt::Key_Down, Qt::AltModifier)); }, 2},
        {"a click",
         [&] {
             send(QMouseEvent(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
         },
         2},
    };
    for (const auto &c : cases) {
        // The picker is emptied first so the count shows whether this input refilled it. The popup
        // is closed afterwards so the next case starts the same way.
        picker->clear();
        c.open();
        picker->hidePopup();
        // A filled picker has two entries: the leading one and the single batch.
        EXPECT_EQ(picker->count(), c.filled) << c.name;
    }
    // Only the first warning was ever shown; every later opening found the batch.
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(ReportWindow, StationEditionBatchesShowTheirAccount)
{
    OpenPage();
    // Page before rig, as in TearDown, before reopening with -a.
    page.reset();
    rig.reset();
    OpenPage({"-a"});
    page->ReportTabSheetShow(page.get());
    // With -a the station toolbar shows, and batches of any account are listed with the account
    // code after their name.
    EXPECT_FALSE(driver::Find<QToolBar>(*page, "ToolBar49")->isHidden());
    Db().InsertBatch("5555555555", "2024-03-15 11:00:00", 3, "別人");
    EXPECT_TRUE(page->PrintGroupComboBox2DropDown(
        driver::Find<QComboBox>(*page, "PrintGroupComboBox2")));
    EXPECT_EQ(driver::Find<QComboBox>(*page, "PrintGroupComboBox2")->itemText(1).toStdString(),
              "3 (別人) 契客代號:5555555555");
}

TEST_F(ReportWindow, EodExportWritesTheFileLogsAndTells)
{
    OpenServices();
    // The second number is added before the first, yet the file starts with 900000000001, so rows
    // are not written in insertion order.
    AddWaybill("900000000002");
    AddWaybill("900000000001");
    AddWaybill("900000000003", "0000000000");
    rig->Exports().ExportEod(selection, FilterAnswer(true));
    // The name is the account, "$", then month, day, hour, minute and second of the export; here
    // that is always 03-15 10:30:00, giving 0315103000.
    ASSERT_EQ(OutFiles(), std::vector<std::string>{"1234567890$0315103000.eod"});
    const std::string bytes = ReadFile("out/1234567890$0315103000.eod");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
    EXPECT_EQ(bytes.substr(0, 17), "1|1|900000000001|");
    // The address is written in code page 950, quoted, and followed by the field bar.
    EXPECT_NE(bytes.find(Utf8ToCp950("\"台中市西區 公益路1號\"|")), std::string::npos);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().caption, "報表 - 匯出eod檔案");
    EXPECT_EQ(Messages.back().text,
              "匯出檔案名稱 " + Folder() + "out/1234567890$0315103000.eod\n共 2 筆託運單資料");
    EXPECT_EQ(LogLines("7743").size(), 1u);
    // The busy mark is cleared and the gateway idle once the export has ended.
    EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));
    EXPECT_TRUE(rig->work.GatewayIdle());
}

TEST_F(ReportWindow, EodExportCancelledOrRefusedLeavesNoFile)
{
    OpenServices();
    AddWaybill("900000000001");
    // Declining the filter question ends with the cancelled-operation box.
    rig->Exports().ExportEod(selection, FilterAnswer(false));
    EXPECT_EQ(Messages.back().text, "您取消了這個操作。");

    // A folder that does not exist is refused with an error, and no 7743 line is logged.
    rig->config.DirectorySection->WriteString("EodFolder", Folder() + "missing/");
    rig->Exports().ExportEod(selection, FilterAnswer(true));
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Error);
    EXPECT_TRUE(LogLines("7743").empty());

    // A limit of zero refuses even one waybill and names 0 in the box; none of the three tries
    // left a file.
    rig->maxCount = 0;
    rig->Exports().ExportEod(selection, FilterAnswer(true));
    EXPECT_EQ(Messages.back().text, "匯出的託運單數量超過系統的限制筆數(0筆)\n請調整日期區間重新執行查詢。");
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));
}

// A full, read-only or unwritable export folder: one box saying why in
// Chinese and naming the folder, and an earlier file of the name as it was.
TEST_F(ReportWindow, ExportsToARefusingFolderSayWhyAndKeepTheEarlierFile)
{
    OpenServices();
    AddWaybill("900000000001");
    std::string skipped;
    int ran = 0;
    // Every fault case is tried for both exports. The file is removed after each so the next try
    // starts with only what FaultyFolder puts there.
    for (const failing_disk::FaultCase &c : failing_disk::FaultCases) {
        for (const std::string extension : {"eod", "csv"}) {
            SCOPED_TRACE(std::string(c.name) + " ." + extension);
            const std::string name = "1234567890$0315103000." + extension;
            ExportToRefusingFolder(c, extension, name, ran, skipped);
            std::filesystem::remove(PathOf("out/" + name));
        }
    }
    // Each case that actually ran logs one 7745 line.
    EXPECT_EQ(LogLines("7745").size(), std::size_t(ran));
    if (!skipped.empty())
        std::cout << "[  NOTE    ] not tried: " << skipped << std::endl;
    // When no fault could be set up here, the test is reported as skipped with the reasons.
    if (ran == 0)
        GTEST_SKIP() << skipped;
}

TEST_F(ReportWindow, CsvExportAtTheLimitWritesHeaderAndLines)
{
    OpenServices();
    AddWaybill("900000000001");
    AddWaybill("900000000002", "0000000000");
    AddWaybill("900000000003", "5555555555");
    // A limit of 2 puts this export at the limit, and an equal count passes, as
    // ExceedsReportLimit(5000, 5000) shows.
    rig->maxCount = 2;
    rig->Exports().ExportCsv(selection, kApostrophe);
    ASSERT_EQ(OutFiles(), std::vector<std::string>{"1234567890$0315103000.csv"});
    const std::string text = Cp950ToUtf8(ReadFile("out/1234567890$0315103000.csv"));
    // The ten bytes are three three-byte characters and the comma after the header's first column.
    EXPECT_EQ(text.substr(0, 10), "出貨日,");
    // Three line breaks: the header and two waybill lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // The apostrophe box puts a ' before the tracking number, as the page first has it.
    EXPECT_NE(text.find(",'900000000002,"), std::string::npos);
    EXPECT_EQ(LogLines("7927").size(), 1u);
    EXPECT_EQ(Messages.back().caption, "報表 - 匯出csv檔案");
}

// Characters code page 950 lacks are written as "?" as before; the log names
// each waybill and field, and the closing box adds how many waybills lost some.
TEST_F(ReportWindow, ExportsWarnOfLostCharactersAndCountTheWaybills)
{
    OpenServices();
    AddWaybill("900000000001");
    AddWaybill("900000000002");
    AddWaybill("900000000003");
    // Waybills 001 and 003 get a name with a character code page 950 lacks and a comment starting
    // with "="; 002 keeps its own.
    ASSERT_TRUE(Db().Exec("UPDATE waybill SET receiver_name='陳堃', comment='=1+1' "
                          "WHERE tracking_number <> '900000000002'"));
    rig->Exports().ExportEod(selection, FilterAnswer(true));
    const std::string eod = ReadFile("out/1234567890$0315103000.eod");
    // The .eod holds the name with ? in place of the missing character.
    EXPECT_NE(eod.find("|\xB3\xAF?|"), std::string::npos);
    EXPECT_EQ(Messages.back().text, "匯出檔案名稱 " + Folder() +
                                        "out/1234567890$0315103000.eod\n共 3 筆託運單資料\n"
                                        "其中 2 筆託運單有 Big5 無法表示的字元，已寫成 ?（詳見記錄檔）");
    // One WARNING line per affected waybill, naming its number and the field.
    const auto eodWarnings = LogLines("7747");
    ASSERT_EQ(eodWarnings.size(), 2u);
    EXPECT_NE(eodWarnings[0].find("WARNING"), std::string::npos);
    EXPECT_NE(eodWarnings[0].find("託運單 900000000001 的 receiver_name 有 Big5 無法表示的字元"), std::string::npos);

    rig->Exports().ExportCsv(selection, kApostrophe);
    const std::string csv = Cp950ToUtf8(ReadFile("out/1234567890$0315103000.csv"));
    // In the .csv the comment keeps its apostrophe prefix, and the name ends in ?.
    EXPECT_NE(csv.find(",'=1+1,陳?,"), std::string::npos);
    EXPECT_NE(Messages.back().text.find("\n其中 2 筆託運單有 Big5 無法表示的字元"), std::string::npos);
    EXPECT_EQ(LogLines("7928").size(), 2u);
}

TEST_F(ReportWindow, TheDetailListPreviewsTheChosenLayout)
{
    OpenServices();
    AddWaybill("900000000001", "1234567890", "1500");
    AddWaybill("900000000002", "0000000000", "250");
    // The first sort order and the layout at position 5, taken by position as the combo boxes list
    // them.
    const std::string order = NameAt(*rig->config.ReportOrderBySection, 0);
    const std::string kind = NameAt(*rig->config.ReportKindSection, 5);
    rig->Previews().ShowDetailList(selection, order, kind);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(titles, std::vector<std::string>{"TovrelWendrix出貨明細表"});
    const std::string &dump = previews[0];
    EXPECT_NE(dump.find("Amount 149.50"), std::string::npos);
    // $1,750 is the two product prices added together, 1500 + 250.
    EXPECT_NE(dump.find("\"$1,750\""), std::string::npos) << dump;
    // The address prints without the space it was stored with.
    EXPECT_NE(dump.find("\"台中市西區公益路1號\""), std::string::npos);
    EXPECT_EQ(dump.find("Hdr_package_size_cap"), std::string::npos);
    EXPECT_NE(dump.find("\"契客代號 : 1234567890 ()\""), std::string::npos);
    EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));

    // For a day with no waybills there is no second preview, only the no-rows box.
    selection.firstDay = selection.lastDay = QDate(2024, 3, 16);
    rig->Previews().ShowDetailList(selection, order, kind);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(Messages.back().text, "指定的日期區間內沒有託運單資料。");
}

TEST_F(ReportWindow, AnUncheckedSortSettingGivesAMessageNotAQuery)
{
    OpenServices();
    AddWaybill("900000000001");
    // A sort setting carrying a second statement. Reload makes the section list it, and it is
    // picked as the last entry.
    rig->config.ReportOrderBySection->WriteString("壞的", "receiver_name;DELETE FROM waybill");
    rig->config.ReportOrderBySection->Reload();
    const TIniConfig &orders = *rig->config.ReportOrderBySection;
    rig->Previews().ShowDetailList(selection, NameAt(orders, orders.Count() - 1),
                                   NameAt(*rig->config.ReportKindSection, 0));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Error);
    // There is still one waybill: the setting was refused and its text never ran.
    Db().Query("SELECT count(*) FROM waybill");
    EXPECT_EQ(Db().GetField(1, 0), "1");
}

TEST_F(ReportWindow, TheStatisticsPreviewCountsBothSections)
{
    OpenServices();
    AddWaybill("900000000001");
    AddWaybill("900000000002", "0000000000", "300");
    rig->Previews().ShowStatistics(selection);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(titles, std::vector<std::string>{"TovrelWendrix出貨統計表"});
    EXPECT_NE(previews[0].find("FootASubtotal"), std::string::npos);
    // The dump carries the first section's subtotal and its line keyed 0002.
    EXPECT_NE(previews[0].find("FootA0002 45.00"), std::string::npos) << previews[0];
    EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));
}

TEST_F(ReportWindow, StatisticsWithoutWaybillsSayNothingMatched)
{
    OpenServices();
    // With no waybills at all, the statistics refuse under their own caption, and the busy mark
    // and gateway are still released.
    rig->Previews().ShowStatistics(selection);
    EXPECT_TRUE(previews.empty());
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "指定的日期區間內沒有託運單資料。");
    EXPECT_EQ(Messages.back().caption, "報表 - 出貨統計表");
    EXPECT_FALSE(rig->work.UnderWay(TBusy::Reporting));
    EXPECT_TRUE(rig->work.GatewayIdle());
}

TEST_F(ReportWindow, ASecondExportInTheSameSecondReplacesTheFirst)
{
    OpenServices();
    // Both exports get the same name within the same second. The second file replaces the first,
    // so its three line breaks are the header and both waybills.
    AddWaybill("900000000001");
    rig->Exports().ExportCsv(selection, kApostrophe);
    AddWaybill("900000000002");
    rig->Exports().ExportCsv(selection, kApostrophe);
    ASSERT_EQ(OutFiles(), std::vector<std::string>{"1234567890$0315103000.csv"});
    const std::string text = ReadFile("out/1234567890$0315103000.csv");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(ReportWindow, AnUncheckedDateColumnGivesAMessageNotAQuery)
{
    OpenPage();
    AddWaybill("900000000001");
    // A date column that would widen the filter. Reload lists it, and the page is shown again so
    // its combo box offers it as the last entry.
    rig->config.ReportDateQuerySection->WriteString("壞的", "print_time) OR (1=1");
    rig->config.ReportDateQuerySection->Reload();
    page->ReportTabSheetShow(page.get());
    UseDateRange();
    driver::Choose(*page, "ReportDateQueryComboBox",
                   driver::Find<QComboBox>(*page, "ReportDateQueryComboBox")->count() - 1);
    // Each of the three buttons refuses with one error box quoting the column text, and no query
    // is run.
    for (void (TReportPanel::*click)(QObject *) :
         {&TReportPanel::ExportButton2Click, &TReportPanel::ReportButton1Click,
          &TReportPanel::ReportButton2Click}) {
        Messages.clear();
        ((*page).*click)(nullptr);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        EXPECT_NE(Messages[0].text.find("print_time) OR (1=1"), std::string::npos) << Messages[0].text;
    }
    // The export button below opens a modal dialog; the answer is queued first so the dialog is
    // accepted and the export goes on to the refused column.
    AnswerDialog(true);
    page->ExportButton1Click(nullptr);
    EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Error);
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(OutFiles().empty());
}

} // namespace
