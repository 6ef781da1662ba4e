// The print command of the waybill list against the gateway stand-in and a
// real database file: the whole preparation, the labels as PDF, the collect
// split, the busy state on every way out and interruptions of each step.
#include "app/WaybillListModel.h"
#include "test_show_fixture.h"
#include "WaybillRows.h"

#include "foundation/Iniconfig.h"
#include "foundation/Listviewex.h"
#include "foundation/TimerThread.h"
#include "platform/report/ReportOutput.h"
#include "print/Addresslabel.h"
#include "print/CustomTallyBaseFrm.h"
#include "print/PrintWaybillFrm.h"
#include "store/Waybill.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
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
std::string DecodedBarcodes(const std::string &pdf, const std::string &folder)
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

    std::unique_ptr<TMainForm> ShowList()
    {
        auto form = MakeRecordedForm();
        form->FormShow(form.get());
        form->WaybillTabSheetShow(form.get());
        form->CollectAmountLimit() = 100000;
        // Labels go to PDF files of the application folder.
        form->Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
        driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->QrFetcher = [](TWaybill &) {};
        Messages.clear();
        return form;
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

    void Query(TMainForm &form, int tab)
    {
        driver::Find<QTabBar>(form, "TabControl1")->setCurrentIndex(tab);
        driver::Check(form, "QueryCheckBox1", false);
        form.WaybillQueryButtonClick(driver::Find<QPushButton>(form, "WaybillQueryButton"));
    }

    void CheckAll(TMainForm &form)
    {
        for (int i = 0; i < form.ListModel()->rowCount(); ++i)
            form.ListModel()->SetChecked(i, true);
    }

    // Answers Yes to the question and OK to everything else.
    void AnswerYes()
    {
        Answer = [](const platform::MessageRequest &request) {
            return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                                  : platform::MsgAnswer::Ok;
        };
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

    QStringList PrintedPdfs() const
    {
        return QDir(QString::fromStdString(Folder() + "print")).entryList({"*.pdf"});
    }

    // The busy state of the command has been left.
    void ExpectIdle(const TMainForm &form)
    {
        EXPECT_FALSE(form.BusyState().IsPrinting);
        EXPECT_TRUE(form.BusyState().IsGatewayIdle);
        EXPECT_TRUE(driver::Find<QToolBar>(form, "WaybillToolBar")->isEnabled());
        EXPECT_TRUE(form.LabelWaybills().empty());
        EXPECT_EQ(driver::Find<TPrintWaybillForm>(form, "PrintWaybillForm")->WaybillCount(), 0);
    }

    std::unique_ptr<apptest::WaybillRows> Rows;
    int Previews = 0;
};

TEST_F(PrintCommandTest, CheckedWaybillsPrintWithNumbersFromTheGatewayInOneBatch)
{
    auto form = ShowList();
    const long long plain = Add({{"order_no", "A-1"}, {"receiver_address", "台北市 信義區 松仁路　1號"}});
    const long long split = Add({{"order_no", "B-2"}, {"quantity", "2"}, {"product_price", "150000"}});
    Add({{"order_no", "C-3"}});
    Query(*form, 0);
    ASSERT_EQ(form->ListModel()->rowCount(), 3);
    form->ListModel()->SetChecked(0, true);
    form->ListModel()->SetChecked(1, true);
    AnswerYes();
    Messages.clear();

    driver::Click(*form, "PrintWaybillButton");

    ASSERT_GE(Messages.size(), 1u);
    EXPECT_NE(Messages[0].text.find("總共勾選了 2 張託運單"), std::string::npos) << Messages[0].text;
    EXPECT_EQ(apptest::LineText(LogLines("7942").back()), "準備列印託運單筆數:3");
    EXPECT_EQ(apptest::LineText(LogLines("8170").back()),
              "代收金額:150,000,拆單數量:2,waybill.id=" + std::to_string(split));
    EXPECT_EQ(LogLines("8077").size(), 2u);
    EXPECT_EQ(LogLines("8019").size(), 0u);
    ExpectIdle(*form);

    // Three labels stored as printed: the split waybill's second piece is a new row.
    EXPECT_EQ(Count("print_time IS NOT NULL"), "3");
    EXPECT_EQ(Count("print_time IS NOT NULL AND tracking_number IS NOT NULL"), "3");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "3");
    EXPECT_EQ(Scalar("SELECT product_price||'/'||piece_index FROM waybill WHERE id=" +
                     std::to_string(split)),
              "100000/1");
    EXPECT_EQ(Count("order_no='B-2' AND product_price=50000 AND piece_index=2"), "1");
    // The spaces went from the printed copies only.
    EXPECT_EQ(Scalar("SELECT receiver_address FROM waybill WHERE id=" + std::to_string(plain)),
              "台北市 信義區 松仁路　1號");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), "3");
    EXPECT_FALSE(Sim->requests("query_waybill_id_range").empty());
    // The unchecked waybill stays listed for a later print.
    EXPECT_EQ(form->ListModel()->rowCount(), 1);
    EXPECT_EQ(Count("order_no='C-3' AND print_time IS NULL"), "1");

    // The labels carry the stored numbers.
    const QStringList pdfs = PrintedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    const std::string decoded =
        DecodedBarcodes(Folder() + "print/" + pdfs[0].toStdString(), Folder());
    const std::string numbers = Scalar("SELECT group_concat(tracking_number) FROM waybill "
                                       "WHERE tracking_number IS NOT NULL");
    std::istringstream list(numbers);
    for (std::string number; std::getline(list, number, ',');)
        EXPECT_NE(decoded.find("CODE-128:" + number + "\n"), std::string::npos)
            << number << " in " << decoded;
}

TEST_F(PrintCommandTest, CollectAmountTheLabelsCannotCarryIsRefused)
{
    auto form = ShowList();
    const long long refused =
        Add({{"order_no", "R-1"}, {"quantity", "2"}, {"product_price", "250000"}});
    Add({{"order_no", "OK-2"}});
    Query(*form, 0);
    CheckAll(*form);
    AnswerYes();
    Messages.clear();

    form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

    const auto warnings = LogLines("8171");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(warnings[0]), "WARN");
    bool told = false;
    for (const auto &message : Messages)
        told = told || (showtest::Contains(message.text, "R-1") &&
                        showtest::Contains(message.text, "沒有列印") &&
                        showtest::Contains(message.text, "增加件數"));
    EXPECT_TRUE(told);
    EXPECT_EQ(apptest::LineText(LogLines("7942").back()), "準備列印託運單筆數:1");
    // Nothing of the refused waybill is stored or printed; the other prints.
    EXPECT_EQ(Count("order_no='R-1'"), "1");
    EXPECT_EQ(Scalar("SELECT ifnull(print_time,'')||'/'||ifnull(tracking_number,'')||'/'||"
                     "product_price||'/'||ifnull(piece_count,0) FROM waybill WHERE id=" +
                     std::to_string(refused)),
              "//250000/0");
    EXPECT_EQ(Count("order_no='OK-2' AND print_time IS NOT NULL"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), "1");
    ExpectIdle(*form);
}

TEST_F(PrintCommandTest, WaybillsOfClosedDeliveryAreasStayUnprinted)
{
    ASSERT_TRUE(Sim->loadData("[routing]\n台南市安平區安平路1號=70841\n"
                              "[department]\n70841=D708,安平營業所,N\n"));
    auto form = ShowList();
    const long long closed = Add({{"order_no", "CL-1"}, {"receiver_address", "台南市安平區安平路1號"}});
    Add({{"order_no", "OP-2"}});
    Query(*form, 0);
    CheckAll(*form);
    AnswerYes();
    Messages.clear();

    form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

    bool told = false;
    for (const auto &message : Messages)
        told = told || message.text == "列印的託運單中，收件地區已達配送限制，\n目前不提供列印，"
                                       "請於明日再列印寄件！";
    EXPECT_TRUE(told);
    // The closed one keeps no number and waits for another day; the other prints.
    EXPECT_EQ(Scalar("SELECT ifnull(print_time,'')||'/'||ifnull(tracking_number,'')||'/'||"
                     "dept_closeed FROM waybill WHERE id=" + std::to_string(closed)),
              "//N");
    EXPECT_EQ(Count("order_no='OP-2' AND print_time IS NOT NULL AND tracking_number IS NOT NULL"),
              "1");
    ASSERT_EQ(PrintedPdfs().size(), 1);
    const std::string decoded =
        DecodedBarcodes(Folder() + "print/" + PrintedPdfs()[0].toStdString(), Folder());
    EXPECT_NE(decoded.find("CODE-128:OP-2\n"), std::string::npos) << decoded;
    EXPECT_EQ(decoded.find("CODE-128:CL-1\n"), std::string::npos) << decoded;
    // The list is handled as after a print and shows the closed one again.
    ASSERT_EQ(form->ListModel()->rowCount(), 1);
    EXPECT_EQ(form->ListModel()->Waybill(0)->Get("order_no"), "CL-1");
    ExpectIdle(*form);
}

TEST_F(PrintCommandTest, EveryWayOutLeavesTheBusyStateAndStoresNothing)
{
    struct Case {
        const char *name;
        std::function<void(TMainForm &)> arrange;
        const char *message; // a box that says why, or empty
        const char *tag;     // a log line that says why, or empty
    };
    const Case cases[] = {
        {"nothing checked", [](TMainForm &) {},
         "您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)", ""},
        {"answered no",
         [this](TMainForm &form) {
             CheckAll(form);
             Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::No; };
         },
         "", ""},
        {"no job from a quantity of 0",
         [this](TMainForm &form) {
             Rows->Exec("UPDATE waybill SET quantity=0");
             Query(form, 0);
             CheckAll(form);
         },
         "沒有託運單可列印。", "7942"},
        {"routing look-up fails",
         [this](TMainForm &form) {
             Sim->setMode("query_tovrel5_utf8_undispatch_tempcodev3", "http500");
             CheckAll(form);
         },
         "", "8019"},
        {"number range refused",
         [this](TMainForm &form) {
             Sim->setMode("query_waybill_id_range", "refuse", "號碼不足");
             CheckAll(form);
         },
         "", "8019"},
        {"post-print update refused",
         [this](TMainForm &form) {
             CheckAll(form);
             Rows->Exec("CREATE TRIGGER refuse_x2 BEFORE UPDATE ON waybill WHEN "
                          "old.order_no='X-2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
         },
         "", "8019"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rows->Exec("DELETE FROM waybill");
        std::filesystem::remove_all(PathOf("print"));
        Add({{"order_no", "X-1"}});
        Add({{"order_no", "X-2"}, {"quantity", "2"}, {"product_price", "1000"}});
        auto form = ShowList();
        Query(*form, 0);
        const std::string before = Snapshot();
        AnswerYes();
        TTimerThread *upload = form->UploadWorker();
        const bool uploadSuspended = upload && upload->Suspended();
        c.arrange(*form);
        Messages.clear();

        form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

        Rows->Exec("DROP TRIGGER IF EXISTS refuse_x2");
        Sim->setMode("*", "normal");
        Sim->setMode("query_tovrel5_utf8_undispatch_tempcodev3", "normal");
        Sim->setMode("query_waybill_id_range", "normal");
        ExpectIdle(*form);
        if (upload) {
            EXPECT_EQ(upload->Suspended(), uploadSuspended);
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        EXPECT_EQ(form->ListModel()->rowCount(), 2);
        if (*c.message) {
            ASSERT_FALSE(Messages.empty());
            EXPECT_EQ(Messages.back().text, c.message);
        }
        if (*c.tag) {
            EXPECT_FALSE(LogLines(c.tag).empty());
        }
        driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->close();
    }
}

TEST_F(PrintCommandTest, AnInterruptionAtEveryStepStoresAndPrintsNothing)
{
    // Each step gets the user's interruption through one of its call-backs.
    struct Case {
        const char *step;
        std::function<void(TPrintWaybillForm &, std::function<void()>)> hook;
    };
    const Case cases[] = {
        {"routing codes",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             auto original = w.Services.QueryBaseBatch;
             w.Services.QueryBaseBatch = [original, press](auto &codes, auto &bases, auto &text) {
                 press();
                 return original(codes, bases, text);
             };
         }},
        {"print texts",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             auto original = w.Services.FormatWaybillDates;
             w.Services.FormatWaybillDates = [original, press](TWaybill &waybill) {
                 press();
                 return original(waybill);
             };
         }},
        {"tracking numbers",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             w.QrFetcher = [press](TWaybill &) { press(); };
         }},
        {"database",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             auto original = w.Services.WritePrintLog;
             w.Services.WritePrintLog = [original, press](const std::string &text) {
                 original(text);
                 if (text == "開始資料庫交易控制")
                     press();
             };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        Rows->Exec("DELETE FROM waybill");
        Add({{"order_no", "Y-1"}, {"receiver_address", "台中市 西屯區　2號"}});
        Add({{"order_no", "Y-2"}, {"quantity", "3"}, {"product_price", "250000"}});
        auto form = ShowList();
        Query(*form, 0);
        CheckAll(*form);
        const std::string before = Snapshot();
        AnswerYes();
        TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm");
        bool pressed = false;
        c.hook(window, [&] {
            if (!pressed) {
                pressed = true;
                window.ExitButtonClick();
            }
        });
        Messages.clear();

        form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

        EXPECT_TRUE(pressed);
        EXPECT_EQ(apptest::LineText(LogLines("8026").back()), "使用者中斷列印工作");
        EXPECT_EQ(LogLines("8038").size(), 0u);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        ExpectIdle(*form);
        // The listed records keep their amounts and ids for the next print.
        ASSERT_EQ(form->ListModel()->rowCount(), 2);
        const TWaybill *listed = form->ListModel()->Waybill(1);
        EXPECT_EQ(listed->Get("product_price"), "250000");
        EXPECT_FALSE(listed->Get("id").empty());
        // Half-width spaces leave the listed address; full-width ones stay.
        EXPECT_EQ(form->ListModel()->Waybill(0)->Get("receiver_address"), "台中市西屯區　2號");
    }
}

TEST_F(PrintCommandTest, ARefusedLookUpInAnyBatchFailsTheJobAndStoresNothing)
{
    // 450 waybills go out in batches of 200, 200 and 50; the stand-in refuses
    // the given answer of one look-up command.
    struct Case {
        const char *name;
        const char *command;
        std::size_t answer; // 1-based, counted over the job
        std::string status;
    };
    const Case cases[] = {
        {"routing, second batch", "query_tovrel5_utf8_undispatch_tempcodev3", 2,
         LookUpFailureText("query_tovrel5")},
        {"routing, third batch", "query_tovrel5_utf8_undispatch_tempcodev3", 3,
         LookUpFailureText("query_tovrel5")},
        {"base, second batch", "query_base", 2, LookUpFailureText("query_base")},
        {"base, third batch", "query_base", 3, LookUpFailureText("query_base")},
        {"card, second batch", "query_customers_server", 2, LookUpFailureText("QueryIsVisa")},
        {"mobile, third batch", "query_customers_ispay_server", 3,
         LookUpFailureText("QueryIsPay")},
        {"time slot", "test_delivery_timezone", 1, "配達時段檢查錯誤:五碼郵號("},
        {"number range, second batch", "query_waybill_id_range", 2,
         "契客代號 8012345678 申請一般單單號發生錯誤"},
    };
    Rows->Exec("BEGIN");
    for (int i = 0; i < 450; ++i)
        Add({{"order_no", std::to_string(i)},
             {"receiver_address", "台北市信義區市府路" + std::to_string(i) + "號"},
             {"delivery_timezone", i == 300 ? "5" : "1"}});
    Rows->Exec("COMMIT");
    const std::string before = Snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sim->reset());
        std::filesystem::remove_all(PathOf("print"));
        auto form = ShowList();
        Query(*form, 0);
        ASSERT_EQ(form->ListModel()->rowCount(), 450);
        CheckAll(*form);
        AnswerYes();
        // Before each look-up the stand-in is told to refuse when the one to
        // come is the chosen answer of the command.
        const auto arm = [&] {
            if (Sim->requests(c.command).size() + 1 == c.answer) {
                ASSERT_TRUE(Sim->setMode(c.command, "refuse", "拒絕", 0, 1));
            }
        };
        TPrintServices &services =
            driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->Services;
        services.ResolveOrderBatch = [arm, inner = services.ResolveOrderBatch](auto &...a) {
            arm();
            return inner(a...);
        };
        services.QueryBaseBatch = [arm, inner = services.QueryBaseBatch](auto &...a) {
            arm();
            return inner(a...);
        };
        services.CheckDeliveryTimezones = [arm, inner = services.CheckDeliveryTimezones](
                                              std::int32_t type, auto &...a) {
            arm();
            return inner(type, a...);
        };
        services.ApplyWaybillIdRange = [arm, inner = services.ApplyWaybillIdRange](
                                           const std::string &account, int count, auto &...a) {
            arm();
            return inner(account, count, a...);
        };

        form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

        EXPECT_EQ(Sim->requests(c.command).size(), c.answer);
        EXPECT_TRUE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->Failed);
        EXPECT_EQ(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")
                      ->StatusText.rfind(c.status, 0),
                  0u)
            << driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->StatusText;
        ASSERT_FALSE(LogLines("8019").empty());
        EXPECT_EQ(apptest::LineText(LogLines("8019").back()),
                  "列印準備工作發生錯誤，錯誤訊息:" +
                      driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->StatusText);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        ExpectIdle(*form);
        driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->close();
    }
}

TEST_F(PrintCommandTest, EveryWaybillOfAManyBatchJobGetsItsOwnRouting)
{
    std::string data = "[routing]\n";
    std::string bases = "[base]\n";
    Rows->Exec("BEGIN");
    for (int i = 0; i < 450; ++i) {
        const std::string address = "台北市信義區市府路" + std::to_string(i) + "號";
        Add({{"order_no", std::to_string(i)}, {"receiver_address", address}});
        data += address + "=" + std::to_string(10000 + i) + "\n";
        bases += std::to_string(10000 + i) + "=B" + std::to_string(i) + "\n";
    }
    Rows->Exec("COMMIT");
    ASSERT_TRUE(Sim->loadData(data + bases));
    auto form = ShowList();
    Query(*form, 0);
    CheckAll(*form);
    AnswerYes();

    form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

    EXPECT_FALSE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->Failed)
        << driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->StatusText;
    EXPECT_EQ(Sim->requests("query_base").size(), 3u);
    EXPECT_EQ(Count("print_time IS NOT NULL AND receiver_tovrel5 = "
                    "CAST(10000 + CAST(order_no AS INTEGER) AS TEXT) AND "
                    "delivery_base = 'B' || order_no"),
              "450");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "450");
}

TEST_F(PrintCommandTest, AWaybillPrintedElsewhereMeanwhileCancelsTheWholeJob)
{
    // Another computer on the same database file changes a listed row between
    // the list and the print. The reprint cases print the rows here first.
    struct Case {
        const char *name;
        int tab;
        std::string meanwhile;
        int listedAfter;
    };
    const Case cases[] = {
        {"unprinted, printed elsewhere", 0,
         "UPDATE waybill SET print_time='2024-03-14 10:00:00', print_count=1, "
         "tracking_number='1010000046' WHERE order_no='R-2'",
         2},
        {"unprinted, number taken elsewhere", 0,
         "UPDATE waybill SET tracking_number='1010000046' WHERE order_no='R-3'", 3},
        {"printed, reprinted elsewhere", 1,
         "UPDATE waybill SET print_count=print_count+1 WHERE order_no='R-2'", 3},
        {"printed, reprinted here alone", 1, "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"waybill", "waybill_group", "waybill_group_print"})
            Rows->Exec(std::string("DELETE FROM ") + table);
        std::filesystem::remove_all(PathOf("print"));
        for (const char *order : {"R-1", "R-2", "R-3"})
            Add({{"order_no", order}});
        if (c.tab == 1) {
            auto first = ShowList();
            Query(*first, 0);
            CheckAll(*first);
            AnswerYes();
            first->PrintWaybillButtonClick(driver::Find<QPushButton>(*first, "PrintWaybillButton"));
            ASSERT_EQ(Count("print_count=1"), "3");
            std::filesystem::remove_all(PathOf("print"));
        }
        auto form = ShowList();
        Query(*form, c.tab);
        ASSERT_EQ(form->ListModel()->rowCount(), 3);
        CheckAll(*form);
        AnswerYes();
        if (!c.meanwhile.empty())
            Rows->Exec(c.meanwhile);
        const std::string before = Snapshot();
        Messages.clear();

        form->PrintWaybillButtonClick(driver::Find<QPushButton>(*form, "PrintWaybillButton"));

        ExpectIdle(*form);
        if (c.meanwhile.empty()) {
            EXPECT_FALSE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->Failed);
            EXPECT_EQ(Count("print_count=2"), "3");
            EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "3");
            EXPECT_EQ(PrintedPdfs().size(), 1);
            continue;
        }
        const std::string text = "部分託運單已由其他電腦列印，本次列印已取消，請重新查詢。";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        EXPECT_TRUE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->PrintedElsewhere);
        EXPECT_FALSE(driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm")->isVisible());
        const auto told = std::find_if(Messages.begin(), Messages.end(), [&](const auto &m) {
            return m.text == text && m.icon == platform::MsgIcon::Warning;
        });
        EXPECT_NE(told, Messages.end());
        EXPECT_EQ(apptest::LineText(LogLines("8019").back()),
                  "列印準備工作發生錯誤，錯誤訊息:" + text);
        // The list was asked again and shows the rows as they now are.
        EXPECT_EQ(form->ListModel()->rowCount(), c.listedAfter);
    }
}

TEST_F(PrintCommandTest, ModesDecideNumbersBatchAndWindow)
{
    struct Case {
        int mode;
        int paperKind;
        bool numbered;
        bool batch;
        bool windowShown;
    };
    const Case cases[] = {
        {0, 1, true, true, true},   {1, 1, false, false, true}, {2, 1, true, true, true},
        {3, 1, true, true, false},  {0, 3, false, true, true},
    };
    auto form = ShowList();
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " paper " + std::to_string(c.paperKind));
        for (const char *table : {"waybill", "waybill_group", "waybill_group_print"})
            Rows->Exec(std::string("DELETE FROM ") + table);
        const long long id = Add({{"order_no", "M-1"}});
        TWaybill job;
        job.Set("id", std::to_string(id));
        for (const char *key : {"account_id", "temperature", "receiver_address", "receiver_name",
                                "quantity", "ignore_parse", "order_no"})
            job.Set(key, Scalar(std::string("SELECT ") + key + " FROM waybill WHERE id=" +
                                std::to_string(id)));
        TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(*form, "PrintWaybillForm");
        bool shown = false;
        window.Services.FormatWaybillDates = [&](TWaybill &) {
            shown = window.isVisible();
            return true;
        };
        window.ClearWaybills();
        window.AddWaybill(&job);
        window.BatchAccount = kAccount;
        TAddressLabel paper;
        paper.Kind = c.paperKind;

        ASSERT_TRUE(form->PreparePrintJob(&paper, c.mode));

        EXPECT_EQ(shown, c.windowShown);
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(form->LabelWaybills().size(), 1u);
        EXPECT_EQ(form->LabelWaybills()[0], &job);
        EXPECT_EQ(!job.Get("tracking_number").empty(), c.numbered);
        EXPECT_EQ(Count("print_time IS NOT NULL"), "1");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group"), c.batch ? "1" : "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), c.batch ? "1" : "0");
        EXPECT_TRUE(showtest::Contains(apptest::LineText(LogLines("8038").back()),
                                       "準備列印資料共花費了 "));
        form->LabelWaybills().clear();
        window.ClearWaybills();
    }
}

namespace {

// Fills the extra-copies dialog when it is shown: the count, the name text,
// the collect box when there is one, then OK or Cancel.
void AnswerCopiesDialog(const std::string &count, const std::string &name, bool keepCollect,
                        bool *hadCheckBox, bool confirm = true)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerCopiesDialog(count, name, keepCollect, hadCheckBox, confirm);
            return;
        }
        dialog->findChild<QLineEdit *>("Edit")->setText(QString::fromStdString(count));
        dialog->findChild<QLineEdit *>("Edit2")->setText(QString::fromStdString(name));
        auto *box = dialog->findChild<QCheckBox *>("Check");
        *hadCheckBox = box != nullptr;
        if (box)
            box->setChecked(keepCollect);
        dialog->findChild<QPushButton *>(confirm ? "OkButton" : "CancelButton")->click();
    });
}

} // namespace

TEST_F(PrintCommandTest, ExtraCopiesAreNewPrintedPiecesOfTheCheckedWaybill)
{
    struct Case {
        const char *price;
        const char *count;
        bool keepCollect;
        bool wantCheckBox;
        const char *wantPrice;
    };
    const Case cases[] = {
        {"1500", "2", false, true, "0"},
        {"1500", "2", true, true, "1500"},
        {"0", "1", true, false, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + (c.keepCollect ? " kept" : ""));
        for (const char *table : {"waybill", "waybill_group", "waybill_group_print"})
            Rows->Exec(std::string("DELETE FROM ") + table);
        std::filesystem::remove_all(PathOf("print"));
        const long long id = Add({{"order_no", "D-1"}, {"product_name", "Shoes"},
                                  {"product_price", c.price}, {"tracking_number", "1010000999"},
                                  {"print_time", "2024-03-14 10:00:00"}, {"print_count", "1"}, {"paper_type", "1"},
                                  {"send_date", "2024-03-14"}, {"delivery_date", "2024-03-14"},
                                  {"receiver_address", "台北市 信義區 松仁路9號"}});
        auto form = ShowList();
        Query(*form, 1);
        ASSERT_EQ(form->ListModel()->rowCount(), 1);
        CheckAll(*form);
        const std::string before =
            Scalar("SELECT product_price||'/'||print_count||'/'||tracking_number||'/'||"
                   "receiver_address FROM waybill WHERE id=" + std::to_string(id));
        bool hadCheckBox = false;
        AnswerCopiesDialog(c.count, "-B", c.keepCollect, &hadCheckBox);
        Messages.clear();

        form->DuplicateButtonClick(driver::Find<QPushButton>(*form, "DuplicateButton"));

        EXPECT_EQ(hadCheckBox, c.wantCheckBox);
        const int n = std::stoi(c.count);
        const std::string copies = "id<>" + std::to_string(id);
        EXPECT_EQ(Count(copies), std::to_string(n));
        EXPECT_EQ(Count(copies + " AND print_time IS NOT NULL AND tracking_number IS NOT NULL "
                        "AND tracking_number<>'1010000999' AND product_name='Shoes-B' AND "
                        "piece_count=" + std::to_string(n + 1) + " AND product_price=" +
                        c.wantPrice + " AND send_date='2024-03-15' AND delivery_date='2024-03-16'"
                        " AND receiver_address='台北市信義區松仁路9號'"),
                  std::to_string(n));
        EXPECT_EQ(Scalar("SELECT group_concat(piece_index) FROM waybill WHERE " + copies),
                  n == 2 ? "2,3" : "2");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), std::to_string(n));
        // The checked waybill itself is neither printed again nor changed.
        EXPECT_EQ(Scalar("SELECT product_price||'/'||print_count||'/'||tracking_number||'/'||"
                         "receiver_address FROM waybill WHERE id=" + std::to_string(id)),
                  before);
        EXPECT_EQ(PrintedPdfs().size(), 1);
        ExpectIdle(*form);
    }
}

TEST_F(PrintCommandTest, ExtraCopiesAskForOneWaybillAndOneCopyAtLeast)
{
    Add({{"order_no", "E-1"}, {"print_time", "2024-03-14 10:00:00"}, {"paper_type", "1"}});
    Add({{"order_no", "E-2"}, {"print_time", "2024-03-14 10:00:00"}, {"paper_type", "1"}});
    auto form = ShowList();
    Query(*form, 1);
    ASSERT_EQ(form->ListModel()->rowCount(), 2);
    const std::string before = Snapshot();
    bool hadCheckBox = false;

    CheckAll(*form);
    Messages.clear();
    form->DuplicateButtonClick(driver::Find<QPushButton>(*form, "DuplicateButton"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "只能勾選 1 筆託運單追加張數");
    EXPECT_EQ(Messages[0].caption, "追加列印託運單");

    form->ListModel()->SetChecked(1, false);
    for (const char *count : {"0", "-2", "two"}) {
        SCOPED_TRACE(count);
        AnswerCopiesDialog(count, "", false, &hadCheckBox);
        Messages.clear();
        form->DuplicateButtonClick(driver::Find<QPushButton>(*form, "DuplicateButton"));
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, "追加列印張數最少要 1 張");
    }
    AnswerCopiesDialog("3", "", false, &hadCheckBox, false);
    Messages.clear();
    form->DuplicateButtonClick(driver::Find<QPushButton>(*form, "DuplicateButton"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(PrintedPdfs().isEmpty());
    ExpectIdle(*form);
}

TEST_F(PrintCommandTest, ScansPrintTheFirstMatchingRowStraightAway)
{
    const long long split = Add({{"order_no", "S-1"}, {"quantity", "3"}, {"product_price", "150000"}});
    const long long first = Add({{"order_no", "DUP"}});
    const long long second = Add({{"order_no", "DUP"}});
    Add({{"order_no", "T-1"}, {"quantity", "2"}, {"tracking_number", "1010000999"}});
    auto form = ShowList();
    form->Configuration().CurrentSection->WriteString("barcode", "order_no");
    // Scans never show a preview.
    form->Configuration().DirectPrintModeSection->WriteString("directprint_mode", "0");
    driver::Choose(*form, "PaperTypeComboBox", 1);
    Query(*form, 0);
    ASSERT_EQ(form->ListModel()->rowCount(), 4);
    driver::Check(*form, "BarcodeCheckBox", true);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "請按下 [Esc] 鍵離開掃描印單模式。\n\n(PS.掃描印單模式不自動上傳Vesk)");
    EXPECT_TRUE(form->BusyState().IsScanMode);
    EXPECT_FALSE(driver::Find<QTabBar>(*form, "TabControl1")->isEnabled());
    EXPECT_EQ(apptest::LineText(LogLines("9882").back()), "進入掃描印單模式");

    const auto scan = [&](const std::string &code) {
        driver::Type(*form, "BarcodeEdit", QString::fromStdString(code));
        QTest::keyClick(form.get(), Qt::Key_Return);
        EXPECT_TRUE(driver::Text(*form, "BarcodeEdit").isEmpty());
        EXPECT_FALSE(form->BusyState().IsScanPrinting);
        EXPECT_TRUE(form->LabelWaybills().empty());
    };
    const struct {
        const char *code;
        const char *storedPrinted; // order numbers of the printed rows afterwards
        int listed;
        const char *label;
    } cases[] = {
        {"s-1", "S-1,S-1,S-1", 3, "請按下 [Esc] 鍵離開掃描印單模式"},
        {"DUP", "DUP,S-1,S-1,S-1", 2, "請按下 [Esc] 鍵離開掃描印單模式"},
        {"DUP", "DUP,DUP,S-1,S-1,S-1", 1, "請按下 [Esc] 鍵離開掃描印單模式"},
        {"T-1", "DUP,DUP,S-1,S-1,S-1,T-1", 0, "請按下 [Esc] 鍵離開掃描印單模式"},
        {"NOPE", "DUP,DUP,S-1,S-1,S-1,T-1", 0, "輸入的條碼 NOPE 沒有列印託運單"},
    };
    int scans = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(++scans) + " " + c.code);
        scan(c.code);
        EXPECT_EQ(Scalar("SELECT group_concat(order_no) FROM (SELECT order_no FROM waybill WHERE "
                         "print_time IS NOT NULL AND is_barcode_mode='1' ORDER BY order_no)"),
                  c.storedPrinted);
        EXPECT_EQ(form->ListModel()->rowCount(), c.listed);
        EXPECT_EQ(driver::Text(*form, "WaybillLabel").toStdString(), c.label);
        if (scans == 2) { // the first of two equal codes goes first
            EXPECT_EQ(Count("print_time IS NOT NULL AND id=" + std::to_string(first)), "1");
            EXPECT_EQ(Count("print_time IS NULL AND id=" + std::to_string(second)), "1");
        }
    }
    // The collect split of a scan: the limit, half of it and nothing.
    EXPECT_EQ(Scalar("SELECT group_concat(piece_index||'/'||piece_count||'/'||product_price) FROM "
                     "(SELECT * FROM waybill WHERE order_no='S-1' ORDER BY piece_index)"),
              "1/3/100000,2/3/50000,3/3/0");
    EXPECT_EQ(Scalar("SELECT piece_index FROM waybill WHERE id=" + std::to_string(split)), "1");
    EXPECT_EQ(apptest::LineText(LogLines("10155").back()),
              "代收金額:150,000,拆單數量:3,waybill.id=" + std::to_string(split));
    EXPECT_EQ(apptest::LineText(LogLines("10179").front()), "掃描條碼 s-1 準備列印 3 張託運單");
    // The stored number was kept.
    EXPECT_EQ(Count("order_no='T-1' AND tracking_number='1010000999'"), "1");
    EXPECT_EQ(PrintedPdfs().size(), 4);
    EXPECT_EQ(Previews, 0);

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(driver::Find<QCheckBox>(*form, "BarcodeCheckBox")->isChecked());
    EXPECT_FALSE(form->BusyState().IsScanMode);
    EXPECT_TRUE(driver::Find<QTabBar>(*form, "TabControl1")->isEnabled());
    EXPECT_TRUE(driver::Find<QToolBar>(*form, "MenuToolBar")->isEnabled());
}

TEST_F(PrintCommandTest, TheTallyOrderDialogSavesIntoTallybaseIni)
{
    auto form = ShowList();
    const std::vector<std::string> before = form->Configuration().TallyBaseSection->Lines();
    ASSERT_GE(before.size(), 3u); // the all-areas line and the gateway's areas
    QTimer::singleShot(0, [&] {
        driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->btn_DownClick();
        driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->btn_SaveClick();
    });
    form->btn_SetCustomClick(form.get());

    std::vector<std::string> want{"所有理貨區=ALL|"};
    const std::vector<std::string> order{before[2], before[1]};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string name = order[i].substr(0, order[i].find('='));
        const std::string value = order[i].substr(order[i].find('=') + 1);
        want.push_back(name + "=" + QString::fromStdString(value).left(2).toStdString() + "|" +
                       std::to_string(i + 1));
    }
    for (std::size_t i = 3; i < before.size(); ++i)
        want.push_back(before[i].substr(0, before[i].rfind('|') + 1) + std::to_string(i));
    EXPECT_EQ(form->Configuration().TallyBaseSection->Lines(), want);
    EXPECT_NE(ReadFile("tallybase.ini").find(want[1].substr(0, want[1].find('='))), std::string::npos);
    EXPECT_FALSE(driver::Find<Tfrm_CustomTallyBase>(*form, "frm_CustomTallyBase")->isVisible());
}

TEST_F(PrintCommandTest, LabelsThatCannotBeWrittenAreNoPrintAndTheUserIsTold)
{
    auto form = ShowList();
    Add({{"order_no", "A-1"}});
    Query(*form, 0);
    CheckAll(*form);
    AnswerYes();
    // A file where the PDF folder should be: no printer and no PDF either.
    QFile blocker(QString::fromStdString(Folder() + "print"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Messages.clear();

    driver::Click(*form, "PrintWaybillButton");

    ASSERT_EQ(LogLines("8231").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("8231").back()), "列印工作失敗");
    EXPECT_TRUE(LogLines("10727").empty());
    EXPECT_TRUE(std::any_of(Messages.begin(), Messages.end(), [](const auto &message) {
        return message.text.find("標籤沒有印出來") != std::string::npos;
    }));
    // Stored as printed, so a reprint from the printed tab finds it.
    EXPECT_EQ(Count("order_no='A-1' AND print_time IS NOT NULL AND tracking_number IS NOT NULL"),
              "1");
    ExpectIdle(*form);
}
