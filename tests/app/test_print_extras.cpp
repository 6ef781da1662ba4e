// The print page's other commands: extra copies of a printed waybill,
// printing by scan and the tally order dialog.
#include "test_print_command_fixture.h"

#include "gateway/GatewayLists.h"
#include "gui/print/PrintPage.h"
#include "print/TallyAreas.h"

namespace {

// Fills the extra-copies dialog when it is shown: the count, the name text,
// the collect box when there is one, then OK or Cancel.
void AnswerCopiesDialog(const std::string &count, const std::string &name, bool keepCollect,
                        bool *hadCheckBox, bool confirm = true)
{
    // The click under test opens the dialog modally and blocks, so the answer is queued on the
    // event loop and runs from inside the dialog's own loop.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // No modal dialog is up yet, so it queues itself again with the same arguments and
            // keeps doing so on every pass until one appears.
            AnswerCopiesDialog(count, name, keepCollect, hadCheckBox, confirm);
            return;
        }
        // Both edits and the chosen button are dereferenced directly, so the dialog must have
        // them. Edit takes the copy count and Edit2 the text appended to the product name, so "-B"
        // turns "Shoes" into "Shoes-B".
        dialog->findChild<QLineEdit *>("Edit")->setText(QString::fromStdString(count));
        dialog->findChild<QLineEdit *>("Edit2")->setText(QString::fromStdString(name));
        // The collect box is optional. Whether it was found goes back through hadCheckBox so the
        // caller can assert on it.
        auto *box = dialog->findChild<QCheckBox *>("Check");
        *hadCheckBox = box != nullptr;
        if (box)
            box->setChecked(keepCollect);
        // confirm picks the closing button, and false cancels the dialog.
        dialog->findChild<QPushButton *>(confirm ? "OkButton" : "CancelButton")->click();
    });
}

} // namespace

TEST_F(PrintCommandTest, ExtraCopiesAreNewPrintedPiecesOfTheCheckedWaybill)
{
    // price is the checked waybill's collect amount and count the copies typed. keepCollect is the
    // box state, wantCheckBox whether the box should exist, and wantPrice the amount every copy
    // should carry.
    struct Case {
        const char *price;
        const char *count;
        bool keepCollect;
        bool wantCheckBox;
        const char *wantPrice;
    };
    // With a price of 1500 the box appears and decides whether the copies carry 1500 or 0. With a
    // price of 0 no box is shown and the copies carry 0.
    const Case cases[] = {
        {"1500", "2", false, true, "0"},
        {"1500", "2", true, true, "1500"},
        {"0", "1", true, false, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + (c.keepCollect ? " kept" : ""));
        // Each case starts from an empty table and an empty print folder, so the row counts and
        // the PDF count see only this case.
        ClearWaybills();
        std::filesystem::remove_all(PathOf("print"));
        // The returned id tells the original apart from its copies, which are all rows with
        // another id.
        const long long id = Add({{"order_no", "D-1"}, {"product_name", "Shoes"},
                                  {"product_price", c.price}, {"tracking_number", "1010000999"},
                                  {"print_time", "2024-03-14 10:00:00"}, {"print_count", "1"}, {"paper_type", "1"},
                                  {"send_date", "2024-03-14"}, {"delivery_date", "2024-03-14"},
                                  {"receiver_address", "台北市 信義區 松仁路9號"}});
        auto tab = ShowTab();
        // The row has a print_time, so it is the one row listed on the second tab.
        Query(*tab, 1);
        ASSERT_EQ(tab->ListModel()->rowCount(), 1);
        CheckAll(*tab);
        // The original's price, print count, number and address, compared after the click to show
        // it is untouched.
        const std::string before =
            Scalar("SELECT product_price||'/'||print_count||'/'||tracking_number||'/'||"
                   "receiver_address FROM waybill WHERE id=" + std::to_string(id));
        bool hadCheckBox = false;
        // Queued before the click so that it answers the dialog this click opens.
        AnswerCopiesDialog(c.count, "-B", c.keepCollect, &hadCheckBox);
        Messages.clear();

        // Called directly with the button as sender; the checks below run once it has returned.
        tab->Print().DuplicateButtonClick(driver::Find<QPushButton>(tab->Window(), "DuplicateButton"));

        EXPECT_EQ(hadCheckBox, c.wantCheckBox);
        // n copies are expected as n new rows.
        const int n = std::stoi(c.count);
        const std::string copies = "id<>" + std::to_string(id);
        EXPECT_EQ(Count(copies), std::to_string(n));
        // Every copy needs its own number, other than the original's. It must have the suffixed
        // name, a piece_count of n+1 (the original plus its copies, 3 for two copies) and the kept
        // or zeroed price. Its dates are moved to the 15th and 16th and its address has the spaces
        // removed.
        EXPECT_EQ(Count(copies + " AND print_time IS NOT NULL AND tracking_number IS NOT NULL "
                        "AND tracking_number<>'1010000999' AND product_name='Shoes-B' AND "
                        "piece_count=" + std::to_string(n + 1) + " AND product_price=" +
                        c.wantPrice + " AND send_date='2024-03-15' AND delivery_date='2024-03-16'"
                        " AND receiver_address='台北市信義區松仁路9號'"),
                  std::to_string(n));
        // Copies take the piece indexes after the original's 1: two copies give "2,3" and one copy
        // gives "2".
        EXPECT_EQ(Scalar("SELECT group_concat(piece_index) FROM waybill WHERE " + copies),
                  n == 2 ? "2,3" : "2");
        // waybill_group_print gets one row per copy and none for the original.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group_print"), std::to_string(n));
        // The checked waybill itself is neither printed again nor changed.
        EXPECT_EQ(Scalar("SELECT product_price||'/'||print_count||'/'||tracking_number||'/'||"
                         "receiver_address FROM waybill WHERE id=" + std::to_string(id)),
                  before);
        // All copies of one click go into a single PDF.
        EXPECT_EQ(PrintedPdfs().size(), 1);
        ExpectIdle(*tab);
    }
}

TEST_F(PrintCommandTest, ExtraCopiesAskForOneWaybillAndOneCopyAtLeast)
{
    // Two printed rows, so that checking all of them gives two checked waybills.
    Add({{"order_no", "E-1"}, {"print_time", "2024-03-14 10:00:00"}, {"paper_type", "1"}});
    Add({{"order_no", "E-2"}, {"print_time", "2024-03-14 10:00:00"}, {"paper_type", "1"}});
    auto tab = ShowTab();
    Query(*tab, 1);
    ASSERT_EQ(tab->ListModel()->rowCount(), 2);
    // Whole-table snapshot; no refused or cancelled attempt below may change it.
    const std::string before = Snapshot();
    bool hadCheckBox = false;

    CheckAll(*tab);
    Messages.clear();
    // No dialog answer is queued here. With two rows checked, the click has to refuse before it
    // asks for a count.
    tab->Print().DuplicateButtonClick(driver::Find<QPushButton>(tab->Window(), "DuplicateButton"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "只能勾選 1 筆託運單追加張數");
    EXPECT_EQ(Messages[0].caption, "追加列印託運單");

    // Unchecking row 1 leaves exactly one waybill checked, so the dialog opens from now on.
    tab->ListModel()->SetChecked(1, false);
    // Zero, a negative count and a non-numeric count are each refused with the same minimum-of-one
    // message.
    for (const char *count : {"0", "-2", "two"}) {
        SCOPED_TRACE(count);
        AnswerCopiesDialog(count, "", false, &hadCheckBox);
        Messages.clear();
        tab->Print().DuplicateButtonClick(driver::Find<QPushButton>(tab->Window(), "DuplicateButton"));
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, "追加列印張數最少要 1 張");
    }
    // A valid count followed by Cancel must show no message, change nothing and print nothing.
    AnswerCopiesDialog("3", "", false, &hadCheckBox, false);
    Messages.clear();
    tab->Print().DuplicateButtonClick(driver::Find<QPushButton>(tab->Window(), "DuplicateButton"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(PrintedPdfs().isEmpty());
    ExpectIdle(*tab);
}

TEST_F(PrintCommandTest, ScansPrintTheFirstMatchingRowStraightAway)
{
    // S-1 has quantity 3 and a collect amount of 150000, which a scan splits into three pieces.
    // The two DUP rows show which of two equal codes is printed. T-1 already holds a tracking
    // number.
    const long long split = Add({{"order_no", "S-1"}, {"quantity", "3"}, {"product_price", "150000"}});
    const long long first = Add({{"order_no", "DUP"}});
    const long long second = Add({{"order_no", "DUP"}});
    Add({{"order_no", "T-1"}, {"quantity", "2"}, {"tracking_number", "1010000999"}});
    auto tab = ShowTab();
    // Scanned codes are matched against order_no.
    tab->Parts().Configuration().CurrentSection->WriteString("barcode", "order_no");
    // Scans never show a preview.
    tab->Parts().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "0");
    driver::Choose(tab->Window(), "PaperTypeComboBox", 1);
    Query(*tab, 0);
    ASSERT_EQ(tab->ListModel()->rowCount(), 4);
    // Checking the box enters scan mode, which shows the hint, disables the tab bar and logs under
    // tag 9882.
    driver::Check(tab->Window(), "BarcodeCheckBox", true);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().text, "請按下 [Esc] 鍵離開掃描印單模式。\n\n(PS.掃描印單模式不自動上傳Vesk)");
    EXPECT_TRUE(tab->Parts().Modes().IsScanMode);
    EXPECT_FALSE(driver::Find<QTabBar>(tab->Window(), "TabControl1")->isEnabled());
    EXPECT_EQ(apptest::LineText(LogLines("9882").back()), "進入掃描印單模式");

    // Each scan types the code and presses Return. Afterwards the edit must be empty, the
    // scan-printing busy flag off and the label batch empty, so each scan has finished before the
    // next one starts.
    const auto scan = [&](const std::string &code) {
        driver::Type(tab->Window(), "BarcodeEdit", QString::fromStdString(code));
        QTest::keyClick(&tab->Window(), Qt::Key_Return);
        EXPECT_TRUE(driver::Text(tab->Window(), "BarcodeEdit").isEmpty());
        EXPECT_FALSE(tab->Parts().Work().UnderWay(TBusy::ScanPrinting));
        EXPECT_TRUE(tab->Parts().Printing().LabelBatch().Waybills().empty());
    };
    // listed is the row count still on the list, since each printed row leaves it, and label is
    // the text shown after the scan.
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
    // Counts the scans for the trace and for picking out the second scan below.
    int scans = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(++scans) + " " + c.code);
        scan(c.code);
        EXPECT_EQ(Scalar("SELECT group_concat(order_no) FROM (SELECT order_no FROM waybill WHERE "
                         "print_time IS NOT NULL AND is_barcode_mode='1' ORDER BY order_no)"),
                  c.storedPrinted);
        EXPECT_EQ(tab->ListModel()->rowCount(), c.listed);
        EXPECT_EQ(driver::Text(tab->Window(), "WaybillLabel").toStdString(), c.label);
        if (scans == 2) { // the first of two equal codes goes first
            EXPECT_EQ(Count("print_time IS NOT NULL AND id=" + std::to_string(first)), "1");
            EXPECT_EQ(Count("print_time IS NULL AND id=" + std::to_string(second)), "1");
        }
    }
    // The collect split of a scan: the limit, half of it and nothing.
    EXPECT_EQ(Scalar("SELECT group_concat(piece_index||'/'||piece_count||'/'||product_price) FROM "
                     "(SELECT * FROM waybill WHERE order_no='S-1' ORDER BY piece_index)"),
              "1/3/100000,2/3/50000,3/3/0");
    // The scanned row keeps piece index 1, so the other two S-1 pieces are new rows. The split
    // puts 100000 on the first piece, the remaining 50000 on the second and 0 on the third.
    EXPECT_EQ(Scalar("SELECT piece_index FROM waybill WHERE id=" + std::to_string(split)), "1");
    // Tag 10155 records the collect amount, the piece count and the split row's id.
    EXPECT_EQ(apptest::LineText(LogLines("10155").back()),
              "代收金額:150,000,拆單數量:3,waybill.id=" + std::to_string(split));
    EXPECT_EQ(apptest::LineText(LogLines("10179").front()), "掃描條碼 s-1 準備列印 3 張託運單");
    // The stored number was kept.
    EXPECT_EQ(Count("order_no='T-1' AND tracking_number='1010000999'"), "1");
    // One PDF for each scan that printed (S-1, DUP, DUP, T-1); NOPE prints nothing.
    EXPECT_EQ(PrintedPdfs().size(), 4);
    EXPECT_EQ(Previews, 0);

    // Escape leaves scan mode: the box unchecks and the tab bar and tool bar are enabled again.
    QTest::keyClick(&tab->Window(), Qt::Key_Escape);
    EXPECT_FALSE(driver::Find<QCheckBox>(tab->Window(), "BarcodeCheckBox")->isChecked());
    EXPECT_FALSE(tab->Parts().Modes().IsScanMode);
    EXPECT_TRUE(driver::Find<QTabBar>(tab->Window(), "TabControl1")->isEnabled());
    EXPECT_TRUE(driver::Find<QToolBar>(tab->Window(), "MenuToolBar")->isEnabled());
}

TEST_F(PrintCommandTest, TheTallyOrderDialogSavesIntoTallybaseIni)
{
    // The start's areas, the gateway's sub-bases merged in as the show sequence merges them.
    ServiceKit kit;
    TGatewayLists lists(kit.Gateway(), kit.Logger(), kit.ProcessId());
    TTallyAreas(lists, *kit.Config.TallyBaseSection).MergeSubBases();
    // before[0] is the all-areas line, and the lines after it are the merged areas in their stored
    // order.
    const std::vector<std::string> before = kit.Config.TallyBaseSection->Lines();
    ASSERT_GE(before.size(), 3u); // the all-areas line and the gateway's areas
    // The dialog as the print page's "設定" opens it.
    Tfrm_CustomTallyBase dialog;
    dialog.SetTallyBaseSection(kit.Config.TallyBaseSection.get());
    dialog.LoadTallyBases(kit.Config.TallyBaseSection->Lines());
    // exec() blocks in a modal loop, so the clicks are queued to run inside it. As the expected
    // order shows, Down swaps the first two areas, and Save writes the section and closes the
    // dialog.
    QTimer::singleShot(0, [&] {
        dialog.btn_DownClick();
        dialog.btn_SaveClick();
    });
    dialog.exec();

    // After saving, the all-areas line comes first. Each area then reads as its name, the first
    // two characters of its old value, "|" and its new position counted from 1.
    std::vector<std::string> want{"所有理貨區=ALL|"};
    // The first two areas in their swapped order.
    const std::vector<std::string> order{before[2], before[1]};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The line is split at its first '='. The value is cut through QString so that left(2)
        // counts characters rather than UTF-8 bytes.
        const std::string name = order[i].substr(0, order[i].find('='));
        const std::string value = order[i].substr(order[i].find('=') + 1);
        want.push_back(name + "=" + QString::fromStdString(value).left(2).toStdString() + "|" +
                       std::to_string(i + 1));
    }
    // Lines after the first two areas keep everything up to their last '|' and get their own index
    // as the position, so before[3] ends in "|3".
    for (std::size_t i = 3; i < before.size(); ++i)
        want.push_back(before[i].substr(0, before[i].rfind('|') + 1) + std::to_string(i));
    EXPECT_EQ(kit.Config.TallyBaseSection->Lines(), want);
    // The file on disk holds the first area's name as well, so Save wrote through to
    // tallybase.ini.
    EXPECT_NE(ReadFile("tallybase.ini").find(want[1].substr(0, want[1].find('='))), std::string::npos);
    EXPECT_FALSE(dialog.isVisible());
}
