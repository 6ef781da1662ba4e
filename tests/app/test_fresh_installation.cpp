// A day's first work on the installation as laid out: waybills imported and
// printed wait for their upload, and the counts and the close question say so.
#include "test_import_fixture.h"
#include "WaybillTabKit.h"

#include "app/BusyState.h"
#include "app/CloseQuery.h"
#include "app/WaybillListModel.h"
#include "gui/list/WaybillListPage.h"
#include "platform/report/ReportOutput.h"
#include "gui/print/PrintWaybillFrm.h"
#include "store/Waybilldb.h"
#include "WaybillListQuery.h"
#include "WindowDriver.h"

#include <QMainWindow>

class FreshInstallationTest : public ImportCommandsTest {
protected:
    void SetUp() override
    {
        ImportCommandsTest::SetUp();
        // An area open for delivery, so every label prints.
        ASSERT_TRUE(Sim->loadData("[department]\n10048=D100,台北營業所,Y\n"));
        report::SetPreviewHandler([](report::Report &) {});
    }
    void TearDown() override
    {
        report::ResetPreviewHandler();
        ImportCommandsTest::TearDown();
    }

    // Prints every unprinted waybill from the list, labels to PDF files.
    void PrintAll()
    {
        WaybillTabKit tab({Folder() + kBaseName, "-t"});
        ASSERT_TRUE(tab.Start());
        Messages.clear();
        tab.ShowTab();
        driver::PrintToFiles(tab);
        driver::ChooseListTab(tab.Window(), 0);
        driver::RunListQuery(tab);
        for (int i = 0; i < tab.ListModel()->rowCount(); ++i)
            tab.ListModel()->SetChecked(i, true);
        driver::Click(tab.Window(), "PrintWaybillButton");
    }
};

TEST_F(FreshInstallationTest, PrintedWaybillsAreCountedUntilUploaded)
{
    EXPECT_EQ(MakeServices()->FileImport().Convert(Workbook(Folder() + "orders.xlsx", NumberedRows(5)),
                                                   false, false),
              5);
    PrintAll();
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL AND "
                     "tracking_number IS NOT NULL"),
              "5");
    EXPECT_TRUE(LogLines("196").empty()) << "the shipped configuration names the kind";

    TWaybillDb db(DatabasePath(), 4242);
    TBusyState busy;
    TCloseQuery query(busy, db, "", MainLogger(), 4242, nullptr);
    EXPECT_EQ(query.CountPendingUploads(), 5);
    EXPECT_EQ(query.CountFailedUploads(), 0);

    // Two sends the gateway refused wait for a re-send.
    for (const char *order : {"1", "2"})
        ASSERT_TRUE(db.MarkWaybillTransferred(
            Scalar(std::string("SELECT id FROM waybill ORDER BY id LIMIT 1 OFFSET ") + order), UploadState::WaitingResend));
    EXPECT_EQ(query.CountPendingUploads(), 3);
    EXPECT_EQ(query.CountFailedUploads(), 2);

    Messages.clear();
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Ok; };
    EXPECT_FALSE(query.CanClose());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "目前還有 3 筆託運單資料等待傳送中，\n請稍待幾分鐘後再結束程式。\n或是按 "
                                "[取消] 中斷資料傳送工作。");
}
