// The print keys of a waybill, with its QR image fetched from the gateway
// stand-in.
#include "AppFolderFixture.h"
#include "ServiceKit.h"
#include "SimProcess.h"

#include "print/WaybillPrintPreparer.h"
#include "store/Waybill.h"

namespace {

struct QrCase {
    const char *name;
    const char *number;
    bool reporting;
    bool fetched;
};

class PrintVarsQr : public AppFolderFixture, public ::testing::WithParamInterface<QrCase> {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        // A gateway simulator process is started, and each request it receives is recorded by
        // path.
        sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        // kestrin.ini points the host at the simulator's port, with CRLF line ends.
        WriteFile("kestrin.ini",
                  "[host]\r\nIp=http://127.0.0.1\r\nPort=" + std::to_string(sim->port()) + "\r\n");
    }
    void TearDown() override
    {
        // The simulator is stopped before the folder is torn down.
        sim.reset();
        AppFolderFixture::TearDown();
    }
    std::unique_ptr<SimProcess> sim;
};

TEST_P(PrintVarsQr, OnlyAValidNumberOutsideReportsFetchesItsImage)
{
    ServiceKit kit;
    const TConfiguration &config = kit.Config;
    // The second argument says whether a report is running, and the last one is the folder where
    // fetched images are written.
    const TWaybillPrintPreparer preparer(config, GetParam().reporting, Folder() + "QRCodeImg/");
    TWaybill waybill;
    waybill.Set("account_id", "8012345678");
    waybill.Set("tracking_number", GetParam().number);
    waybill.Set("product_price", "1500");
    // Requests are counted before Prepare, so that only the request made by this call is checked.
    const std::size_t before = sim->requests("gen_qrcode").size();
    preparer.Prepare(waybill);

    // The price cap is formatted in every case, whether or not an image is fetched: "1500" becomes
    // "1,500元".
    EXPECT_EQ(waybill.Get("product_price_cap"), "1,500元");
    const auto requests = sim->requests("gen_qrcode");
    const std::string image = Folder() + "QRCodeImg/" + GetParam().number + ".jpg";
    if (GetParam().fetched) {
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_NE(requests.back().target.find("tracking_number=" + std::string(GetParam().number)),
                  std::string::npos);
        // An image larger than 100 bytes shows that the gateway's content was written, not an
        // empty file.
        EXPECT_GT(std::filesystem::file_size(image), 100u);
    } else {
        EXPECT_EQ(requests.size(), before);
        EXPECT_FALSE(std::filesystem::exists(image));
    }
}

// "1234567893" and "1234567890" differ only in the last digit, and that digit alone decides
// between a fetch and none.
INSTANTIATE_TEST_SUITE_P(Cases, PrintVarsQr,
                         ::testing::Values(QrCase{"ValidNumber", "1234567893", false, true},
                                           QrCase{"NoNumber", "", false, false},
                                           QrCase{"WhileAReportRuns", "1234567893", true, false},
                                           QrCase{"CheckDigitWrong", "1234567890", false, false},
                                           QrCase{"NotANumber", "12-45", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
