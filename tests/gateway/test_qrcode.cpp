// The QR image fetched with a GET and written beside the executable.
#include "GatewayFixture.h"

#include <QDir>
#include <QFile>

using Lines = std::vector<std::string>;

namespace {

// The later tests replace the fields at indexes 3, 5 and 8. In the expected query, 0001 and 0002
// are cut to two digits, the date loses its dashes, timezone 4 becomes 04, and the fields this
// waybill lacks go out empty.
const Lines kWaybill = {"account_id=C000000001", "tracking_number=1234567893",
                        "product_price=1500",     "temperature=0001",
                        "package_size=0002",      "receiver_tovrel5=10001",
                        "delivery_date=2021-03-05", "delivery_timezone=4",
                        "insurance=0"};

class QrCodeTest : public GatewayFixture {
protected:
    std::string qrFolder() const { return folder() + "QRCodeImg/"; }

    // A missing or unreadable file gives an empty array, so startsWith fails instead of the test
    // stopping.
    QByteArray image(const std::string &name) const
    {
        QFile file(QString::fromStdString(qrFolder() + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(QrCodeTest, GetsTheImageIntoANewFolder)
{
    ASSERT_FALSE(QDir(QString::fromStdString(qrFolder())).exists());
    // Set beforehand to show that the GET leaves result unchanged.
    api->result = 7;
    EXPECT_TRUE(api->GenQrCode(kWaybill, qrFolder(), "1234567893.jpg"));

    const auto sent = sim->requests("gen_qrcode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    const std::string query =
        "cmd=gen_qrcode&customer_id=C000000001&tracking_number=1234567893&product_price=1500"
        "&temperature=01&package_size=02&receiver_tovrel5=10001&delivery_date=20210305"
        "&delivery_timezone=04&insurance=0&print_invoice=&print_donation=&invoice_uni=&common=";
    EXPECT_EQ(sent[0].target, "/kestrin?" + query);
    EXPECT_EQ(api->url, sim->host() + ":" + std::to_string(sim->port()) + "/kestrin?" + query);
    EXPECT_EQ(api->result, 7); // a GET leaves the verdict fields alone
    // FF D8 is the marker that opens a JPEG file.
    EXPECT_TRUE(image("1234567893.jpg").startsWith("\xFF\xD8"));
}

// A record read by name, as a waybill is.
struct Record {
    // Returns "3" for temperature, which is sent as 03, and an empty text for every name other
    // than the two handled.
    std::string Get(std::string_view name) const
    {
        return name == "tracking_number" ? "1234567893" : name == "temperature" ? "3" : "";
    }
};

TEST_F(QrCodeTest, TakesAnyRecordReadByName)
{
    EXPECT_TRUE(api->GenQrCode(Record(), qrFolder(), "1234567893.jpg"));
    const auto sent = sim->requests("gen_qrcode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].target.find("&tracking_number=1234567893&product_price=&temperature=03&"),
              std::string::npos);
}

TEST_F(QrCodeTest, EmptyCodesStayEmptyAndSeparatorsCannotAddFields)
{
    // The & and = inside a value are escaped, so no field x is added. The + becomes %2B. An empty
    // temperature stays empty rather than being padded with zeros.
    const Lines waybill = {"account_id=C1&x=1", "tracking_number=1234567893", "temperature=",
                           "insurance=1+1"};
    EXPECT_TRUE(api->GenQrCode(waybill, qrFolder(), "1234567893.jpg"));
    const auto sent = sim->requests("gen_qrcode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target,
              "/kestrin?cmd=gen_qrcode&customer_id=C1%26x%3D1&tracking_number=1234567893"
              "&product_price=&temperature=&package_size=&receiver_tovrel5=&delivery_date="
              "&delivery_timezone=&insurance=1%2B1&print_invoice=&print_donation=&invoice_uni="
              "&common=");
}

// A routing code of five blanks still fetches its image; the gateway reads
// the blanks back from %20.
TEST_F(QrCodeTest, BlanksAndHashTravelEscapedAndTheImageArrives)
{
    Lines waybill = kWaybill;
    waybill[5] = "receiver_tovrel5=     ";
    waybill[8] = "insurance=1#2";
    // Blanks go out as %20 and # as %23.
    EXPECT_TRUE(api->GenQrCode(waybill, qrFolder(), "1234567893.jpg"));
    const auto sent = sim->requests("gen_qrcode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].target.find("&receiver_tovrel5=%20%20%20%20%20&"), std::string::npos);
    EXPECT_NE(sent[0].target.find("&insurance=1%232&print_invoice="), std::string::npos);
    EXPECT_TRUE(image("1234567893.jpg").startsWith("\xFF\xD8"));
}

TEST_F(QrCodeTest, SecondCallOverwritesAndAFailedOneKeepsTheImage)
{
    {
        // A stale file stands in the folder before the first call.
        QDir().mkpath(QString::fromStdString(qrFolder()));
        QFile old(QString::fromStdString(qrFolder() + "1234567893.jpg"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_TRUE(api->GenQrCode(kWaybill, qrFolder(), "1234567893.jpg"));
    const QByteArray fresh = image("1234567893.jpg");
    EXPECT_TRUE(fresh.startsWith("\xFF\xD8"));

    ASSERT_TRUE(sim->setMode("gen_qrcode", "http500"));
    EXPECT_FALSE(api->GenQrCode(kWaybill, qrFolder(), "1234567893.jpg"));
    EXPECT_NE(api->exception_text.find("500"), std::string::npos);
    // The failed call leaves the image from the first call and exactly one file, with no partial
    // file beside it.
    EXPECT_EQ(image("1234567893.jpg"), fresh);
    EXPECT_EQ(QDir(QString::fromStdString(qrFolder())).entryList(QDir::Files).size(), 1);
}

TEST_F(QrCodeTest, RefusesFileNamesThatAreNotPlain)
{
    // Names with a path part, a blank, an empty stem, an extra dot, or no name at all are each
    // refused before anything is sent.
    for (const std::string name : {"../1234567893.jpg", "a b.jpg", ".jpg", "x/y.jpg", "", "1.2.jpg"}) {
        EXPECT_FALSE(api->GenQrCode(kWaybill, qrFolder(), name)) << name;
    }
    EXPECT_TRUE(sim->requests("gen_qrcode").empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder() + "1234567893.jpg")));
}

TEST_F(QrCodeTest, CodeThatIsNoNumberFailsWithoutSending)
{
    Lines waybill = kWaybill;
    waybill[3] = "temperature=cold";
    // The temperature is converted before sending. The conversion error becomes the exception
    // text, and no request goes out.
    EXPECT_FALSE(api->GenQrCode(waybill, qrFolder(), "1234567893.jpg"));
    EXPECT_EQ(api->exception_text, "'cold' is not a valid integer value");
    EXPECT_TRUE(sim->requests("gen_qrcode").empty());
}

TEST_F(QrCodeTest, FolderThatCannotBeMadeFails)
{
    {
        // A file named like the folder stops the folder from being made, and the call fails
        // without sending, so the folder is made before the fetch.
        QFile blocker(QString::fromStdString(folder() + "QRCodeImg"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(api->GenQrCode(kWaybill, qrFolder(), "1234567893.jpg"));
    EXPECT_TRUE(sim->requests("gen_qrcode").empty());
}

} // namespace
