// Ways out of the print command: the busy state left on each, interruptions
// of each step, a waybill printed elsewhere meanwhile and labels that cannot
// be written; none of them stores or prints anything.
#include "test_print_command_fixture.h"

#include "gui/print/PrintPage.h"

TEST_F(PrintCommandTest, EveryWayOutLeavesTheBusyStateAndStoresNothing)
{
    // Each case arranges one way for the click to end early. message and tag are checked only when
    // they are non-empty.
    struct Case {
        const char *name;
        std::function<void(WaybillTabKit &)> arrange;
        const char *message; // a box that says why, or empty
        const char *tag;     // a log line that says why, or empty
    };
    const Case cases[] = {
        {"nothing checked", [](WaybillTabKit &) {},
         "您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)", ""},
        {"answered no",
         [this](WaybillTabKit &tab) {
             CheckAll(tab);
             // Runs after AnswerYes, so it overrides the default and the print question is
             // answered no.
             Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::No; };
         },
         "", ""},
        {"no job from a quantity of 0",
         [this](WaybillTabKit &tab) {
             // With every quantity at 0 and the list queried again, there is nothing to print,
             // which is logged under 7942.
             Rows->Exec("UPDATE waybill SET quantity=0");
             Query(tab, 0);
             CheckAll(tab);
         },
         "沒有託運單可列印。", "7942"},
        {"routing look-up fails",
         [this](WaybillTabKit &tab) {
             // The routing look-up is made to fail with an HTTP 500 reply.
             Sim->setMode("query_tovrel5_utf8_undispatch_tempcodev3", "http500");
             CheckAll(tab);
         },
         "", "8019"},
        {"number range refused",
         [this](WaybillTabKit &tab) {
             // The number-range request is refused with a reason text.
             Sim->setMode("query_waybill_id_range", "refuse", "號碼不足");
             CheckAll(tab);
         },
         "", "8019"},
        {"post-print update refused",
         [this](WaybillTabKit &tab) {
             CheckAll(tab);
             // The trigger aborts every update of X-2, so the update step fails on one of the two
             // rows. The unchanged snapshot then shows that nothing of the job is kept.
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
        // X-2 has two pieces and a collect amount, so the job holds more than one label.
        Add({{"order_no", "X-2"}, {"quantity", "2"}, {"product_price", "1000"}});
        auto tab = ShowTab();
        Query(*tab, 0);
        const std::string before = Snapshot();
        // Yes to the print question by default; a case's arrange may override it.
        AnswerYes();
        TTimerThread *upload = tab->Parts().Connections().UploadWorker();
        // The upload worker may be absent; when it is present, each way out must leave its
        // suspended state as it was before the click.
        const bool uploadSuspended = upload && upload->Suspended();
        c.arrange(*tab);
        Messages.clear();

        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

        // The trigger and the simulated failures are undone before any check, so an early ASSERT
        // cannot carry them into the next case. "*" resets all modes, and the two named ones are
        // reset explicitly.
        Rows->Exec("DROP TRIGGER IF EXISTS refuse_x2");
        Sim->setMode("*", "normal");
        Sim->setMode("query_tovrel5_utf8_undispatch_tempcodev3", "normal");
        Sim->setMode("query_waybill_id_range", "normal");
        ExpectIdle(*tab);
        if (upload) {
            EXPECT_EQ(upload->Suspended(), uploadSuspended);
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        // The list still shows both rows.
        EXPECT_EQ(tab->ListModel()->rowCount(), 2);
        if (*c.message) {
            ASSERT_FALSE(Messages.empty());
            EXPECT_EQ(Messages.back().text, c.message);
        }
        if (*c.tag) {
            EXPECT_FALSE(LogLines(c.tag).empty());
        }
        // The print window lives in the page, so it is closed before the next case begins.
        driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->close();
    }
}

TEST_F(PrintCommandTest, AnInterruptionAtEveryStepStoresAndPrintsNothing)
{
    // Each step gets the user's interruption through one of its call-backs.
    struct Case {
        const char *step;
        // hook receives the print window and a press call-back, and wraps one of the window's
        // calls so that press runs inside that step.
        std::function<void(TPrintWaybillForm &, std::function<void()>)> hook;
    };
    const Case cases[] = {
        {"routing codes",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             // Keeps the original call and presses before it runs, so the look-up itself still
             // happens afterwards.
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
             // The fetcher is replaced outright, so only the press runs and no fetch happens.
             w.QrFetcher = [press](TWaybill &) { press(); };
         }},
        {"database",
         [](TPrintWaybillForm &w, std::function<void()> press) {
             // Presses only after the log line that opens the database transaction. The
             // interruption then lands inside the transaction, and the snapshot check shows none
             // of it kept.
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
        // The address has half-width spaces and one full-width space; both are checked at the end.
        Add({{"order_no", "Y-1"}, {"receiver_address", "台中市 西屯區　2號"}});
        // Y-2 has three pieces and a collect amount of 250000, which printing would split; the
        // amount must be back on the listed row afterwards.
        Add({{"order_no", "Y-2"}, {"quantity", "3"}, {"product_price", "250000"}});
        auto tab = ShowTab();
        Query(*tab, 0);
        CheckAll(*tab);
        const std::string before = Snapshot();
        AnswerYes();
        // The window exists before the click, so the hooks can be installed on it.
        TPrintWaybillForm &window = *driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm");
        bool pressed = false;
        // pressed makes ExitButtonClick run once, even if the hooked call runs for several
        // waybills.
        c.hook(window, [&] {
            if (!pressed) {
                pressed = true;
                window.ExitButtonClick();
            }
        });
        Messages.clear();

        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

        EXPECT_TRUE(pressed);
        // The interruption is logged under 8026, and no 8038 line may appear.
        EXPECT_EQ(apptest::LineText(LogLines("8026").back()), "使用者中斷列印工作");
        EXPECT_EQ(LogLines("8038").size(), 0u);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        ExpectIdle(*tab);
        // The listed records keep their amounts and ids for the next print.
        ASSERT_EQ(tab->ListModel()->rowCount(), 2);
        // Row 1 is Y-2, the split waybill.
        const TWaybill *listed = tab->ListModel()->Waybill(1);
        EXPECT_EQ(listed->Get("product_price"), "250000");
        EXPECT_FALSE(listed->Get("id").empty());
        // Half-width spaces leave the listed address; full-width ones stay.
        EXPECT_EQ(tab->ListModel()->Waybill(0)->Get("receiver_address"), "台中市西屯區　2號");
    }
}

TEST_F(PrintCommandTest, AWaybillPrintedElsewhereMeanwhileCancelsTheWholeJob)
{
    // Another computer on the same database file changes a listed row between
    // the list and the print. The reprint cases print the rows here first.
    struct Case {
        const char *name;
        // tab 0 lists unprinted rows and tab 1 printed ones. meanwhile is the SQL run after the
        // rows are checked. listedAfter is the row count after the list is queried again.
        int tab;
        std::string meanwhile;
        int listedAfter;
    };
    // Once R-2 is printed elsewhere it leaves the unprinted list, leaving 2 rows. A number taken
    // elsewhere, or a reprint, keeps all 3 listed. The empty case is a plain reprint used as the
    // control.
    const Case cases[] = {
        {"unprinted, printed elsewhere", 0,
         "UPDATE waybill SET print_time='2024-03-14 10:00:00', print_count=1, "
         "tracking_number='1010000046' WHERE order_no='R-2'",
         2},
        {"unprinted, number taken elsewhere", 0,
         "UPDATE waybill SET tracking_number='1010000996' WHERE order_no='R-3'", 3},
        {"printed, reprinted elsewhere", 1,
         "UPDATE waybill SET print_count=print_count+1 WHERE order_no='R-2'", 3},
        {"printed, reprinted here alone", 1, "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearWaybills();
        std::filesystem::remove_all(PathOf("print"));
        for (const char *order : {"R-1", "R-2", "R-3"})
            Add({{"order_no", order}});
        if (c.tab == 1) {
            // All three are printed here first, so the printed tab lists them with print_count 1.
            PrintUnprinted();
            ASSERT_EQ(Count("print_count=1"), "3");
            // The first print's PDF is removed so that only this click's PDF is counted.
            std::filesystem::remove_all(PathOf("print"));
        }
        auto tab = ShowTab();
        Query(*tab, c.tab);
        ASSERT_EQ(tab->ListModel()->rowCount(), 3);
        CheckAll(*tab);
        AnswerYes();
        // Runs after the rows were listed and checked, so the page's copy of them is stale.
        if (!c.meanwhile.empty())
            Rows->Exec(c.meanwhile);
        // Taken after the change made elsewhere, so it already includes that change.
        const std::string before = Snapshot();
        Messages.clear();

        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

        ExpectIdle(*tab);
        // Control case: reprinting all three raises every print_count to 2 and keeps three
        // distinct numbers in one PDF.
        if (c.meanwhile.empty()) {
            EXPECT_FALSE(driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->Failed);
            EXPECT_EQ(Count("print_count=2"), "3");
            EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "3");
            EXPECT_EQ(PrintedPdfs().size(), 1);
            continue;
        }
        const std::string text = "部分託運單已由其他電腦列印，本次列印已取消，請重新查詢。";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        // The cancel sets PrintedElsewhere, hides the window, shows the text as a warning and logs
        // it under 8019 with a prefix.
        EXPECT_TRUE(driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->PrintedElsewhere);
        EXPECT_FALSE(driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->isVisible());
        const auto told = std::find_if(Messages.begin(), Messages.end(), [&](const auto &m) {
            return m.text == text && m.icon == platform::MsgIcon::Warning;
        });
        EXPECT_NE(told, Messages.end());
        EXPECT_EQ(apptest::LineText(LogLines("8019").back()),
                  "列印準備工作發生錯誤，錯誤訊息:" + text);
        // The list was asked again and shows the rows as they now are.
        EXPECT_EQ(tab->ListModel()->rowCount(), c.listedAfter);
    }
}

TEST_F(PrintCommandTest, ANumberTheGatewayHandsOutAgainCancelsTheWholeJob)
{
    // The carrier's rule: nine digits and their digit sum modulo 7.
    const auto number = [](long serial) {
        std::string digits = std::to_string(serial);
        int sum = 0;
        for (char c : digits)
            sum += c - '0';
        return digits + std::to_string(sum % 7);
    };
    // How the stand-in comes to hand out a number that is stored already, and
    // the number the user is told of.
    struct Case {
        const char *name;
        bool printedBefore;    // P-1 and P-2 are printed first
        const char *refusedAt; // the waybill that gets the stored number
        // arrange returns the number the message must name.
        std::function<std::string()> arrange;
    };
    const Case cases[] = {
        {"restarted with its numbers forgotten", true, "N-1",
         [&] {
             // After the reset the number range is handed out from its start again, and P-1
             // already holds that first number.
             EXPECT_TRUE(Sim->reset());
             return Scalar("SELECT tracking_number FROM waybill WHERE order_no='P-1'");
         }},
        {"a printed waybill's number among new ones", true, "N-2",
         [&] {
             const std::string held = Scalar("SELECT tracking_number FROM waybill WHERE order_no='P-2'");
             // A raw range reply with a fresh number first and P-2's number second, so N-2 is the
             // waybill that gets a stored number.
             EXPECT_TRUE(Sim->setRaw("query_waybill_id_range",
                                       "status=OK&waybill_id=" + number(101000900) + "," + held, 1));
             return held;
         }},
        {"one number twice in one job", false, "N-2",
         [&] {
             const std::string twice = number(101000900);
             // The same number twice: N-1 takes it, and N-2 gets it again within the same job.
             EXPECT_TRUE(Sim->setRaw("query_waybill_id_range",
                                       "status=OK&waybill_id=" + twice + "," + twice, 1));
             return twice;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearWaybills();
        // Reset for every case, so each one draws its numbers from the same starting point.
        EXPECT_TRUE(Sim->reset());
        if (c.printedBefore) {
            for (const char *order : {"P-1", "P-2"})
                Add({{"order_no", order}});
            PrintUnprinted();
            ASSERT_EQ(Count("print_time IS NOT NULL AND tracking_number IS NOT NULL"), "2");
        }
        std::filesystem::remove_all(PathOf("print"));
        for (const char *order : {"N-1", "N-2"})
            Add({{"order_no", order}});
        auto tab = ShowTab();
        Query(*tab, 0);
        ASSERT_EQ(tab->ListModel()->rowCount(), 2);
        CheckAll(*tab);
        AnswerYes();
        // Arranged after the rows are checked and before the snapshot, which then holds any change
        // made while arranging.
        const std::string held = c.arrange();
        const std::string before = Snapshot();
        Messages.clear();

        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

        ExpectIdle(*tab);
        const std::string text =
            "閘道分配的託運單號碼 " + held + " 已有其他託運單使用，本次列印已取消，請重新列印。";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        const auto &window = *driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm");
        EXPECT_TRUE(window.NumberInUse);
        EXPECT_FALSE(window.isVisible());
        // One box besides the print question: the reason, as a warning.
        std::vector<std::string> told;
        // Boxes with Yes/No buttons are the print question; all the others together must be
        // exactly the one warning.
        for (const auto &m : Messages)
            if (m.buttons != platform::MsgButtons::YesNo)
                told.push_back(m.text);
        EXPECT_EQ(told, std::vector<std::string>{text});
        EXPECT_EQ(Messages.back().icon, platform::MsgIcon::Warning);
        EXPECT_EQ(apptest::LineText(LogLines("8019").back()),
                  "列印準備工作發生錯誤，錯誤訊息:" + text);
        const std::string logged =
            "閘道分配的託運單號碼已有其他託運單使用,tracking_number=" + held + ",waybill.id=" +
            Scalar(std::string("SELECT id FROM waybill WHERE order_no='") + c.refusedAt + "'");
        // In the tag 545 log the refusal appears once, with the number and the refused row's id,
        // and the last line is the transaction rollback.
        const auto printLog = LogLines("545");
        EXPECT_EQ(std::count_if(printLog.begin(), printLog.end(),
                                [&](const std::string &line) { return apptest::LineText(line) == logged; }),
                  1);
        EXPECT_EQ(apptest::LineText(printLog.back()), "資料庫交易控制回復");

        // Printing again, as the user is told, draws fresh numbers and prints.
        ASSERT_EQ(tab->ListModel()->rowCount(), 2);
        CheckAll(*tab);
        Messages.clear();
        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));
        EXPECT_EQ(Count("order_no LIKE 'N-%' AND print_time IS NOT NULL"), "2");
        // Every row holds its own number, so the retry took no number that was already stored.
        EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"),
                  Scalar("SELECT COUNT(*) FROM waybill"));
        EXPECT_EQ(PrintedPdfs().size(), 1);
    }
}

TEST_F(PrintCommandTest, LabelsThatCannotBeWrittenAreNoPrintAndTheUserIsTold)
{
    auto tab = ShowTab();
    Add({{"order_no", "A-1"}});
    Query(*tab, 0);
    CheckAll(*tab);
    AnswerYes();
    // A file where the PDF folder should be: no printer and no PDF either.
    QFile blocker(QString::fromStdString(Folder() + "print"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Messages.clear();

    driver::Click(tab->Window(), "PrintWaybillButton");

    // Exactly one 8231 failure line and no 10727 line; a box must mention that the label was not
    // printed.
    ASSERT_EQ(LogLines("8231").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("8231").back()), "列印工作失敗");
    EXPECT_TRUE(LogLines("10727").empty());
    EXPECT_TRUE(std::any_of(Messages.begin(), Messages.end(), [](const auto &message) {
        return message.text.find("標籤沒有印出來") != std::string::npos;
    }));
    // Stored as printed, so a reprint from the printed tab finds it.
    EXPECT_EQ(Count("order_no='A-1' AND print_time IS NOT NULL AND tracking_number IS NOT NULL"),
              "1");
    ExpectIdle(*tab);
}
