// The waybill kind every road stores: the configured one, else an ordinary
// waybill's, which the upload counts take; against a real database file and
// the stand-in.
#include "app/WaybillListModel.h"
#include "EntryWindowFixture.h"
#include "ImportServicesFixture.h"
#include "WaybillListQuery.h"
#include "WaybillRows.h"
#include "WaybillTabKit.h"
#include "WindowDriver.h"

#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/InputOrderFrm.h"
#include "foundation/SHA1.h"
#include "platform/excel/WorkbookFiles.h"
#include "platform/report/ReportOutput.h"
#include "gui/print/PrintWaybillFrm.h"

#include <QApplication>
#include <QMainWindow>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// SetUp routes this address in the simulator, and every road uses it so each can resolve it.
const char *const kAddress = "台北市中正區重慶南路一段122號";

// Plays the user on a modal form while run holds it open: the step once, then
// the close box.
void Play(QDialog &form, const std::function<void()> &step, const std::function<void()> &run)
{
    bool played = false;
    QTimer timer;
    // The timer polls every 5 ms while run blocks inside the form's modal loop.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The handler acts only once the form is shown and is the active modal widget, so ticks
        // before it opens do nothing.
        if (!form.isVisible() || QApplication::activeModalWidget() != &form)
            return;
        // A second tick with the form still open closes it, so run returns even when the step left
        // the form open.
        if (played) {
            form.reject();
            return;
        }
        played = true;
        step();
    });
    timer.start();
    run();
    timer.stop();
    // played stays false if the form never became modal before run returned.
    EXPECT_TRUE(played) << "the form never opened";
}

} // namespace

// The fixture sets sender routing and product in the main ini and routes the test address in the
// simulator. Print previews go to a handler that does nothing, and TearDown resets it.
class WaybillKindTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        SetMainIni("current", "sender_tovrel5", "10651");
        SetMainIni("current", "product_name", "其它");
        ASSERT_TRUE(Sim->loadData(std::string("[routing]\n") + kAddress +
                                  "=10048\n[department]\n10048=D100,台北營業所,Y\n"));
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
        report::SetPreviewHandler([](report::Report &) {});
    }
    void TearDown() override
    {
        report::ResetPreviewHandler();
        Rows.reset();
        EntryWindowFixture::TearDown();
    }

public:
    // The roads, each storing one or more waybills as a user would.
    void Import()
    {
        // The template file is named by the SHA-1 hex of the format name, and the template and
        // current sections point to it.
        const std::string format = Sha1Hex("訂單格式");
        WriteFile("template/" + format,
                  "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                  "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                  "[receiver_phone]\r\nvalue=收件人電話\r\nexpress=%C%\r\ncode=不轉換\r\n");
        // IsHeader 0 makes row 1 data, so both sheet rows are imported.
        WriteFile("template/" + format + ".IsHeader", "0\r\n");
        SetMainIni("template", "訂單格式", format);
        SetMainIni("current", "template", "訂單格式");
        excel::Workbook book;
        excel::Sheet &sheet = book.AddSheet("Sheet1");
        for (std::int32_t row = 1; row <= 2; ++row) {
            sheet.Set(row, 1, excel::Cell::Text("收件人" + std::to_string(row)));
            sheet.Set(row, 2, excel::Cell::Text(kAddress));
            sheet.Set(row, 3, excel::Cell::Text("0223456789"));
        }
        const std::string path = Folder() + "orders.xlsx";
        excel::WriteWorkbookFile(book, path);
        ImportServices import;
        // Convert returns the number of rows it stored, two here.
        EXPECT_EQ(import.FileImport().Convert(path, false, false), 2);
    }

    void HandEntry()
    {
        // This stores one waybill from the single-entry form: the step fills the receiver and
        // presses OK inside NewWaybill's modal loop.
        EntryCommandKit entry;
        Play(
            entry.Form,
            [&] {
                entry.Form.NameEdit->setText("王小明");
                entry.Form.AddressEdit->setText(kAddress);
                entry.Form.PhoneEdit->setText("02-12345678");
                entry.Form.OkButton->click();
            },
            [&] { entry.Entry().NewWaybill(entry.Choices); });
    }

    void PerReceiverEntry()
    {
        // This stores one waybill from the per-receiver form, saved with its first product.
        EntryCommandKit entry;
        TInputCustomerOrderForm &form = entry.CustomerForm;
        Play(
            form,
            [&] {
                form.ProductNameComboBox->setCurrentIndex(0);
                form.NameEdit->setText("陳大華");
                form.AddressEdit->setText(kAddress);
                form.SaveButton->click();
            },
            [&] { entry.CustomerOrders().Run(entry.Choices); });
    }

    // A two-piece waybill stored without a kind, as earlier versions stored one.
    void StoredWithoutKind()
    {
        // waybill_type is left unset, and the quantity of 2 gives printing a second piece to add.
        Rows->Insert({{"account_id", entrytest::kAccount}, {"temperature", "0001"},
                      {"receiver_name", "林小華"}, {"receiver_address", kAddress}, {"quantity", "2"},
                      {"ignore_parse", "0"}, {"create_time", "2024-03-14 09:00:00"}});
    }

    // Printing a two-piece waybill stores its second piece as a new row.
    void PrintPieces()
    {
        WaybillTabKit tab;
        ASSERT_TRUE(tab.Start());
        tab.ShowTab();
        driver::PrintToFiles(tab);
        driver::ChooseListTab(tab.Window(), 0);
        driver::RunListQuery(tab);
        ASSERT_EQ(tab.ListModel()->rowCount(), 1);
        tab.ListModel()->SetChecked(0, true);
        // The handler answers Yes to every yes/no question and Ok to the rest, so the print runs
        // without stopping.
        Answer = [](const platform::MessageRequest &request) {
            return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                                  : platform::MsgAnswer::Ok;
        };
        driver::Click(tab.Window(), "PrintWaybillButton");
        // Two rows are printed: the given row and its second piece stored as a new row.
        EXPECT_EQ(Rows->Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL"), "2");
    }

protected:
    std::unique_ptr<apptest::WaybillRows> Rows;
};

// Each case names a road, its optional setup, the configured kind and the kind it must store.
struct KindCase {
    const char *name;
    void (WaybillKindTest::*road)();
    void (WaybillKindTest::*given)(); // rows there before the road, or none
    const char *configured; // [current] waybill_type
    const char *stored;     // of every row the road added
};

// gtest prints a case by its name.
void PrintTo(const KindCase &c, std::ostream *out) { *out << c.name; }

class WaybillKindRoadTest : public WaybillKindTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WaybillKindRoadTest, StoresTheConfiguredKindElseAnOrdinaryOne)
{
    const KindCase &c = GetParam();
    SetMainIni("current", "waybill_type", c.configured);
    // given runs before the highest id is read, so its rows are not counted among the ones the
    // road adds.
    if (c.given)
        (this->*c.given)();
    // Rows the road adds have ids above this value, which is 0 for an empty table.
    const std::string before = Rows->Scalar("SELECT ifnull(max(id),0) FROM waybill");

    (this->*c.road)();

    const std::string added = " FROM waybill WHERE id>" + before;
    ASSERT_NE(Rows->Scalar("SELECT COUNT(*)" + added), "0") << "the road stored nothing";
    // DISTINCT with NULL shown as <NULL> yields one value when all added rows agree, and exposes a
    // missing kind.
    EXPECT_EQ(Rows->Scalar("SELECT group_concat(DISTINCT ifnull(waybill_type,'<NULL>'))" + added),
              c.stored);
    // The first added row's kind must be stored as an integer, not as text.
    EXPECT_EQ(Rows->Scalar("SELECT typeof(waybill_type)" + added + " LIMIT 1"), "integer");
    // Falling back is logged once per connection.
    const auto fallback = LogLines("196");
    // With no configured kind, a warning naming ordinary kind 1 must be logged; with a kind set,
    // none is logged.
    if (std::string(c.configured).empty()) {
        ASSERT_FALSE(fallback.empty());
        EXPECT_EQ(apptest::LineLevel(fallback[0]), "WARNING");
        EXPECT_NE(fallback[0].find("以一般託運單 1 儲存"), std::string::npos) << fallback[0];
    } else {
        EXPECT_TRUE(fallback.empty());
    }
}

// Each road runs once with no kind, expecting 1, and once with kind 2, expecting 2. Printed pieces
// are checked only for the fallback, from a given row that has no kind.
const KindCase kKindCases[] = {
    {"ImportWithoutKind", &WaybillKindTest::Import, nullptr, "", "1"},
    {"HandEntryWithoutKind", &WaybillKindTest::HandEntry, nullptr, "", "1"},
    {"PerReceiverEntryWithoutKind", &WaybillKindTest::PerReceiverEntry, nullptr, "", "1"},
    {"PrintedPiecesWithoutKind", &WaybillKindTest::PrintPieces, &WaybillKindTest::StoredWithoutKind, "", "1"},
    {"ImportKeepsTheConfiguredKind", &WaybillKindTest::Import, nullptr, "2", "2"},
    {"HandEntryKeepsTheConfiguredKind", &WaybillKindTest::HandEntry, nullptr, "2", "2"},
    {"PerReceiverEntryKeepsTheConfiguredKind", &WaybillKindTest::PerReceiverEntry, nullptr, "2", "2"},
};
// Test names come from each case's name, so a name must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(Roads, WaybillKindRoadTest, ::testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });
