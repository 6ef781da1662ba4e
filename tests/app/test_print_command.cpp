// The print command of the waybill list against the gateway stand-in and a
// real database file: the whole preparation, the labels as PDF, the collect
// split, the look-ups of every batch and the print modes.
#include "test_print_command_fixture.h"

#include "gui/print/PrintPage.h"

// Two of the three waybills are checked, and the checked B-2 is split into two pieces. The job
// therefore stores and prints three labels, each with its own tracking number, in a single batch.
TEST_F(PrintCommandTest, CheckedWaybillsPrintWithNumbersFromTheGatewayInOneBatch)
{
    auto tab = ShowTab();
    // The address holds an ASCII space and a full-width space; the stored row must keep both after
    // printing.
    const long long plain = Add({{"order_no", "A-1"}, {"receiver_address", "台北市 信義區 松仁路　1號"}});
    // Quantity 2 with 150000 to collect is split as the checks below expect: piece 1 keeps 100000
    // and a new piece 2 row gets 50000, which add up to 150000.
    const long long split = Add({{"order_no", "B-2"}, {"quantity", "2"}, {"product_price", "150000"}});
    // C-3 is left unchecked, so it must stay unprinted and stay in the list.
    Add({{"order_no", "C-3"}});
    Query(*tab, 0);
    ASSERT_EQ(tab->ListModel()->rowCount(), 3);
    // Only the first two rows are checked; the later checks on C-3 show these are A-1 and B-2.
    tab->ListModel()->SetChecked(0, true);
    tab->ListModel()->SetChecked(1, true);
    AnswerYes();
    // Emptied after the setup so that Messages[0] is the first message of the print command
    // itself.
    Messages.clear();

    driver::Click(tab->Window(), "PrintWaybillButton");

    ASSERT_GE(Messages.size(), 1u);
    // The confirmation counts the checked waybills (2), not the labels.
    EXPECT_NE(Messages[0].text.find("總共勾選了 2 張託運單"), std::string::npos) << Messages[0].text;
    // The preparation counts 3: the two checked waybills plus the split's second piece.
    EXPECT_EQ(apptest::LineText(LogLines("7942").back()), "準備列印託運單筆數:3");
    EXPECT_EQ(apptest::LineText(LogLines("8170").back()),
              "代收金額:150,000,拆單數量:2,waybill.id=" + std::to_string(split));
    EXPECT_EQ(LogLines("8077").size(), 2u);
    // LogLines("8019") is the line that the failing-look-up test reads the preparation error from,
    // so it must be absent here.
    EXPECT_EQ(LogLines("8019").size(), 0u);
    ExpectIdle(*tab);

    // Three labels stored as printed: the split waybill's second piece is a new row.
    EXPECT_EQ(Count("print_time IS NOT NULL"), "3");
    EXPECT_EQ(Count("print_time IS NOT NULL AND tracking_number IS NOT NULL"), "3");
    // Three distinct numbers mean the split's second piece got a number of its own.
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "3");
    // The original row becomes piece 1 with 100000.
    EXPECT_EQ(Scalar("SELECT product_price||'/'||piece_index FROM waybill WHERE id=" +
                     std::to_string(split)),
              "100000/1");
    // The added row carries the remaining 50000 as piece 2.
    EXPECT_EQ(Count("order_no='B-2' AND product_price=50000 AND piece_index=2"), "1");
    // The spaces went from the printed copies only.
    EXPECT_EQ(Scalar("SELECT receiver_address FROM waybill WHERE id=" + std::to_string(plain)),
              "台北市 信義區 松仁路　1號");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group"), "1");
    // One batch with three members, one per stored label.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), "3");
    // The numbers came through the gateway's number-range look-up.
    EXPECT_FALSE(Sim->requests("query_waybill_id_range").empty());
    // The unchecked waybill stays listed for a later print.
    EXPECT_EQ(tab->ListModel()->rowCount(), 1);
    EXPECT_EQ(Count("order_no='C-3' AND print_time IS NULL"), "1");

    // The labels carry the stored numbers.
    const QStringList pdfs = PrintedPdfs();
    // The whole job goes into one PDF.
    ASSERT_EQ(pdfs.size(), 1);
    // The PDF is rendered to PNG pages and every barcode on them is read back.
    const std::string decoded =
        DecodedBarcodes(Folder() + "print/" + pdfs[0].toStdString(), Folder());
    const std::string numbers = Scalar("SELECT group_concat(tracking_number) FROM waybill "
                                       "WHERE tracking_number IS NOT NULL");
    std::istringstream list(numbers);
    // Every stored number must appear as a CODE-128 line. The trailing newline keeps a number from
    // matching the start of a longer code.
    for (std::string number; std::getline(list, number, ',');)
        EXPECT_NE(decoded.find("CODE-128:" + number + "\n"), std::string::npos)
            << number << " in " << decoded;
}

// A waybill with quantity 2 and 250000 to collect is skipped with a WARN line and a message, while
// the other checked waybill still prints.
TEST_F(PrintCommandTest, CollectAmountTheLabelsCannotCarryIsRefused)
{
    auto tab = ShowTab();
    const long long refused =
        Add({{"order_no", "R-1"}, {"quantity", "2"}, {"product_price", "250000"}});
    Add({{"order_no", "OK-2"}});
    Query(*tab, 0);
    CheckAll(*tab);
    AnswerYes();
    Messages.clear();

    // The click handler is called directly, with the button passed in.
    tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

    const auto warnings = LogLines("8171");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(warnings[0]), "WARN");
    bool told = false;
    // Any one message is enough, as long as it names the order and holds both phrases.
    for (const auto &message : Messages)
        told = told || (showtest::Contains(message.text, "R-1") &&
                        showtest::Contains(message.text, "沒有列印") &&
                        showtest::Contains(message.text, "增加件數"));
    EXPECT_TRUE(told);
    // Only OK-2 reaches the preparation.
    EXPECT_EQ(apptest::LineText(LogLines("7942").back()), "準備列印託運單筆數:1");
    // Nothing of the refused waybill is stored or printed; the other prints.
    EXPECT_EQ(Count("order_no='R-1'"), "1");
    // An empty print time and number, the amount unchanged, and piece_count read as 0 through
    // ifnull together give "//250000/0".
    EXPECT_EQ(Scalar("SELECT ifnull(print_time,'')||'/'||ifnull(tracking_number,'')||'/'||"
                     "product_price||'/'||ifnull(piece_count,0) FROM waybill WHERE id=" +
                     std::to_string(refused)),
              "//250000/0");
    EXPECT_EQ(Count("order_no='OK-2' AND print_time IS NOT NULL"), "1");
    // The batch holds OK-2 alone.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), "1");
    ExpectIdle(*tab);
}

TEST_F(PrintCommandTest, WaybillsOfClosedDeliveryAreasStayUnprinted)
{
    // The routing entry maps the exact address used below to 70841, and the department entry gives
    // 70841 the values the test reads back from the row.
    ASSERT_TRUE(Sim->loadData("[routing]\n台南市安平區安平路1號=70841\n"
                              "[department]\n70841=D708,安平營業所,N\n"));
    auto tab = ShowTab();
    const long long closed = Add({{"order_no", "CL-1"}, {"receiver_address", "台南市安平區安平路1號"}});
    Add({{"order_no", "OP-2"}});
    Query(*tab, 0);
    CheckAll(*tab);
    AnswerYes();
    Messages.clear();

    tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

    // The message must match this text exactly.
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
    // The label carries the order number as a barcode, so OP-2 is present and CL-1 is absent.
    EXPECT_NE(decoded.find("CODE-128:OP-2\n"), std::string::npos) << decoded;
    EXPECT_EQ(decoded.find("CODE-128:CL-1\n"), std::string::npos) << decoded;
    // The list is handled as after a print and shows the closed one again.
    ASSERT_EQ(tab->ListModel()->rowCount(), 1);
    EXPECT_EQ(tab->ListModel()->Waybill(0)->Get("order_no"), "CL-1");
    ExpectIdle(*tab);
}

TEST_F(PrintCommandTest, ARefusedLookUpInAnyBatchFailsTheJobAndStoresNothing)
{
    // 450 waybills go out in batches of 200, 200 and 50; the stand-in refuses
    // the given answer of one look-up command.
    struct Case {
        const char *name;
        const char *command;
        // For example, an answer of 3 for the routing command is its third batch.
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
    // All 450 inserts are wrapped in one transaction.
    Rows->Exec("BEGIN");
    for (int i = 0; i < 450; ++i)
        Add({{"order_no", std::to_string(i)},
             {"receiver_address", "台北市信義區市府路" + std::to_string(i) + "號"},
             {"delivery_timezone", i == 300 ? "5" : "1"}});
    Rows->Exec("COMMIT");
    // Every failing case must leave the database exactly as it is here.
    const std::string before = Snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting Sim makes the request counts start from zero in each case.
        ASSERT_TRUE(Sim->reset());
        // Removing the print folder lets the empty-PDF check see only this case.
        std::filesystem::remove_all(PathOf("print"));
        auto tab = ShowTab();
        Query(*tab, 0);
        ASSERT_EQ(tab->ListModel()->rowCount(), 450);
        CheckAll(*tab);
        AnswerYes();
        // Before each look-up the stand-in is told to refuse when the one to
        // come is the chosen answer of the command.
        const auto arm = [&] {
            // Worked example for answer 2: after one recorded request the size is 1, and 1 + 1 ==
            // 2, so the refusal is set just before the second call.
            if (Sim->requests(c.command).size() + 1 == c.answer) {
                ASSERT_TRUE(Sim->setMode(c.command, "refuse", "拒絕", 0, 1));
            }
        };
        TPrintServices &services =
            driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->Services;
        // The previous function is captured by value as inner, so the wrapper calls it rather than
        // itself.
        services.ResolveOrderBatch = [arm, inner = services.ResolveOrderBatch](auto &...a) {
            arm();
            return inner(a...);
        };
        services.QueryBaseBatch = [arm, inner = services.QueryBaseBatch](auto &...a) {
            arm();
            return inner(a...);
        };
        // The leading int32 argument is named so it can be forwarded ahead of the rest.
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

        tab->Print().PrintWaybillButtonClick(driver::Find<QPushButton>(tab->Window(), "PrintWaybillButton"));

        // The count equals the chosen answer: the job stopped at the refused request and sent no
        // more of that command.
        EXPECT_EQ(Sim->requests(c.command).size(), c.answer);
        EXPECT_TRUE(driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->Failed);
        // rfind with position 0 is a prefix test, so the status only has to start with c.status.
        EXPECT_EQ(driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")
                      ->StatusText.rfind(c.status, 0),
                  0u)
            << driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->StatusText;
        ASSERT_FALSE(LogLines("8019").empty());
        EXPECT_EQ(apptest::LineText(LogLines("8019").back()),
                  "列印準備工作發生錯誤，錯誤訊息:" +
                      driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->StatusText);
        // Nothing was stored: no print time, no number, no split and no batch.
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(PrintedPdfs().isEmpty());
        ExpectIdle(*tab);
        // This case's print window is closed before the next case shows a new tab.
        driver::Find<TPrintWaybillForm>(tab->Window(), "PrintWaybillForm")->close();
    }
}

// 450 waybills each get their own routing code (10000 + i) and base (B + i), so a mix-up between
// batches would show.
TEST_F(PrintCommandTest, EveryWaybillOfAManyBatchJobGetsItsOwnRouting)
{
    std::string data = "[routing]\n";
    std::string bases = "[base]\n";
    Rows->Exec("BEGIN");
    for (int i = 0; i < 450; ++i) {
        const std::string address = "台北市信義區市府路" + std::to_string(i) + "號";
        Add({{"order_no", std::to_string(i)}, {"receiver_address", address}});
        // For example, waybill 7 maps to 10007 and then to base B7.
        data += address + "=" + std::to_string(10000 + i) + "\n";
        bases += std::to_string(10000 + i) + "=B" + std::to_string(i) + "\n";
    }
    Rows->Exec("COMMIT");
    ASSERT_TRUE(Sim->loadData(data + bases));
    // The jobs of the unprinted list with every row checked, on paper with numbers.
    PrintPreparationServices services;
    const auto listed = ListedWaybills();
    ASSERT_EQ(listed.size(), 450u);
    for (const auto &waybill : listed)
        services.Window.AddWaybill(waybill.get());
    services.Window.BatchAccount = kAccount;
    TAddressLabel paper;
    // Paper kind 1 is a kind that the mode test expects to be numbered in mode 0.
    paper.Kind = 1;

    services.Prepare(paper, 0);

    EXPECT_FALSE(services.Window.Failed) << services.Window.StatusText;
    // Three base look-ups match the batches of 200, 200 and 50.
    EXPECT_EQ(Sim->requests("query_base").size(), 3u);
    // For order_no "7", the expected values are receiver_tovrel5 '10007' and delivery_base 'B7'.
    EXPECT_EQ(Count("print_time IS NOT NULL AND receiver_tovrel5 = "
                    "CAST(10000 + CAST(order_no AS INTEGER) AS TEXT) AND "
                    "delivery_base = 'B' || order_no"),
              "450");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT tracking_number) FROM waybill"), "450");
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
    // In mode 1 nothing is numbered or batched; in mode 3 the window is never shown; paper kind 3
    // in mode 0 is batched without a number.
    const Case cases[] = {
        {0, 1, true, true, true},   {1, 1, false, false, true}, {2, 1, true, true, true},
        {3, 1, true, true, false},  {0, 3, false, true, true},
    };
    // One services object, and so one window, serves all the cases.
    PrintPreparationServices services;
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " paper " + std::to_string(c.paperKind));
        // The tables are emptied so the counts below see only this case's row.
        ClearWaybills();
        const long long id = Add({{"order_no", "M-1"}});
        // The job copies only these columns from the stored row.
        TWaybill job;
        job.Set("id", std::to_string(id));
        for (const char *key : {"account_id", "temperature", "receiver_address", "receiver_name",
                                "quantity", "ignore_parse", "order_no"})
            job.Set(key, Scalar(std::string("SELECT ") + key + " FROM waybill WHERE id=" +
                                std::to_string(id)));
        TPrintWaybillForm &window = services.Window;
        bool shown = false;
        // The hook records whether the window is visible during preparation and skips the real
        // date formatting.
        window.Services.FormatWaybillDates = [&](TWaybill &) {
            shown = window.isVisible();
            return true;
        };
        window.ClearWaybills();
        window.AddWaybill(&job);
        window.BatchAccount = kAccount;
        TAddressLabel paper;
        paper.Kind = c.paperKind;

        ASSERT_TRUE(services.Prepare(paper, c.mode));

        EXPECT_EQ(shown, c.windowShown);
        // In every mode the window is hidden again by the time Prepare returns.
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(services.Prepared.size(), 1u);
        // The very same object, not a copy, is handed on to the report.
        EXPECT_EQ(services.Prepared[0], &job);
        EXPECT_EQ(!job.Get("tracking_number").empty(), c.numbered);
        // Even without a number, the waybill is stored as printed.
        EXPECT_EQ(Count("print_time IS NOT NULL"), "1");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group"), c.batch ? "1" : "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), c.batch ? "1" : "0");
        EXPECT_TRUE(showtest::Contains(apptest::LineText(LogLines("8038").back()),
                                       "準備列印資料共花費了 "));
        // The next case starts with no prepared waybills.
        services.Prepared.clear();
        // job is destroyed at the end of this iteration, so the window must not keep its address.
        window.ClearWaybills();
    }
}
