// Every gateway command answers OK with plausible fields.
#include <gtest/gtest.h>

#include <QImage>
#include <regex>

#include "AnswerItems.h"
#include "SimProcess.h"

namespace {

// Describes one parametrized case: the request body to POST, and the answer items to check. An
// empty expect list means only status=OK is checked.
struct CommandCase {
    const char *name;
    const char *body;
    // name -> regular expression its value must match
    std::vector<std::pair<std::string, std::string>> expect;
};

const std::string kAccount = "8012345678";
const std::string kTaipei = "%E5%8F%B0%E5%8C%97%E5%B8%82%E4%B8%AD%E6%AD%A3%E5%8D%80";  // 台北市中正區

std::vector<CommandCase> Cases()
{
    return {
        {"kestrin_info", "cmd=query_kestrin_info",
         {{"kestrin_version", R"(\d+\.\d+\.\d+)"}, {"address_db_version", R"(\d{6})"}, {"sandbox_mode", "[01]"},
          {"internet_online", "[01]"}}},
        {"address_version", "cmd=query_address_version", {{"DBVer", R"(\d{6})"}}},
        {"address_version_server", "cmd=query_address_version_server", {{"DBVer", R"(\d{6})"}}},
        {"pellix_version", "cmd=query_pellix_version",
         {{"major_version", R"(\d+)"}, {"minor_version", R"(\d+)"}, {"tiny_version", R"(\d+)"}, {"url", "http.+"}}},
        {"connections",
         "cmd=pellix_connections&customer_id=8012345678&product_name=pellix&browser=%E4%B8%80%E8%88%AC%E7%89%88"
         "&major_version=2&minor_version=1&tiny_version=0&product_number=pellix-0A1B2C3D4E5F",
         {}},
        {"specialzip", "cmd=specialzip", {{"SpecialZip", R"(\d{5}(,\d{5})*)"}}},
        {"offdate", "cmd=query_offdate", {{"offdate", R"(\d{8}(,\d{8})*)"}}},
        {"subbase", "cmd=subbase", {{"data", R"(\d\d[^,]+(,\d\d[^,]+)*)"}}},
        {"product_name", "cmd=product_name", {{"ProductName", R"(\d{4}-[^,]+(,\d{4}-[^,]+)*)"}}},
        {"tovrel5", "cmd=query_tovrel5&address_1=X&address_2=",
         {{"tovrel5_1", R"(\d{5})"}, {"tovrel5_2", ""}}},
        {"tovrel5_v2", "cmd=query_tovrel5_undispatch_tempcodev2&address_1=X&tempcode_1=0001",
         {{"tovrel5_1", R"(\d{5})"}}},
        {"tovrel5_v3", "cmd=query_tovrel5_utf8_undispatch_tempcodev3&address_1=X&tempcode_1=0001&customer_1=8012345678",
         {{"tovrel5_1", R"(\d{5})"}, {"dept_id_1", R"(D\d{3})"}, {"dept_name_1", ".+"}, {"closeed_1", "Y"}}},
        {"base", "cmd=query_base&tovrel5_1=10045&tovrel5_2=&tovrel5_3=00000",
         {{"base_1", "[A-Z]{2}"}, {"base_2", ""}, {"base_3", ""}}},
        {"timezone", "cmd=test_delivery_timezone&service_type=5&tovrel5_1=10045&tovrel5_2=88010",
         {{"delivery_timezone_1", "5"}, {"delivery_timezone_2", "4"}}},
        {"is4h_yes", "cmd=is4h&postcode1=10045&postcode2=10099", {{"is4h", "1"}}},
        {"is4h_no", "cmd=is4h&postcode1=10045&postcode2=80099", {{"is4h", "0"}}},
        {"customers", "cmd=query_customers",
         {{"customer_1", "8012345678,[^,]+,1,1"}, {"customer_2", "8023456789,[^,]+,1,0"},
          {"customer_3", "8034567890,,1,1"}, {"customer_4", "8045678901,[^,]+,0,0"}}},
        {"visa_list", "cmd=query_customers_server&customer_id=8012345678&qry_customer_id=8012345678%7C8023456789%7C",
         {{"8012345678", "1"}, {"8023456789", "0"}}},
        {"visa_one", "cmd=query_customers_server&customer_id=8012345678&qry_customer_id=8012345678",
         {{"8012345678", "1"}}},
        {"pay_list", "cmd=query_customers_ispay_server&customer_id=8012345678&qry_customer_id=8023456789%7C8034567890%7C",
         {{"8023456789", "1"}, {"8034567890", "0"}}},
        {"dispatch_normal", "cmd=dispatchinfo&customer_id=8012345678&code=A", {{"dispatchflag", "false"}}},
        {"dispatch_limited", "cmd=dispatchinfo&customer_id=8012345678&code=G", {{"dispatchflag", "true"}}},
        {"offline", "cmd=internetonline", {{"online", "0"}}},
        {"vesk", "cmd=veskonline", {{"online", "1"}}},
        {"range", "cmd=query_waybill_id_range&customer_id=8012345678&waybill_type=A&count=2",
         {{"waybill_id", R"(\d{10},\d{10})"}}},
        {"remain", "cmd=query_waybill_id_remain&customer_id=8012345678&waybill_type=B", {{"waybill_id_remain", R"(\d+)"}}},
        {"billstatus", "cmd=query_billstatus&customer_id=8012345678&BILL_1=9000000013&BILL_2=1234567893",
         {{"result_1", "Y"}, {"result_2", "N"}}},
        {"transfer", "cmd=transfer_waybill&customer_id=8012345678&order_type=1&tracking_number=1234567893"
                     "&upload_type=PellixWaybill&client_version=P2.1.0&client_ip=127.0.0.1",
         {}},
    };
}

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.name; }

class CommandAnswer : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandAnswer, AnswersOkWithPlausibleFields)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto items = AnswerItems(sim.post(GetParam().body));
    // Asserted before at() is used, since at() throws when the item is missing.
    ASSERT_EQ(items.count("status"), 1u) << GetParam().body;
    EXPECT_EQ(items.at("status"), "OK");
    for (const auto &[name, pattern] : GetParam().expect) {
        ASSERT_EQ(items.count(name), 1u) << "missing " << name;
        EXPECT_TRUE(std::regex_match(items.at(name), std::regex(pattern))) << name << "=" << items.at(name);
    }
}

INSTANTIATE_TEST_SUITE_P(AllCommands, CommandAnswer, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CommandAnswer, RoutingIsDeterministicPerTrimmedAddress)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto a = AnswerItems(sim.post("cmd=query_tovrel5&address_1=" + kTaipei + "&address_2=%20" + kTaipei +
                                        "%20&address_3=%E7%84%A1%E5%9C%B0%E5%9D%80"));
    ASSERT_EQ(a.at("status"), "OK");
    EXPECT_EQ(a.at("tovrel5_1"), a.at("tovrel5_2"));
    EXPECT_EQ(a.at("tovrel5_3"), "");  // 無地址
    // A separate request for the same address must get the same code, so routing does not depend
    // on the request or its position in it.
    const auto b = AnswerItems(sim.post("cmd=query_tovrel5&address_1=" + kTaipei));
    EXPECT_EQ(b.at("tovrel5_1"), a.at("tovrel5_1"));
}

TEST(CommandAnswer, ChineseTextTravelsAsUtf8)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto items = AnswerItems(sim.post("cmd=product_name"));
    // The comparison holds only if both the answer and this source file's literal are UTF-8.
    EXPECT_NE(items.at("ProductName").find("0001-其它"), std::string::npos);
}

TEST(CommandAnswer, RefusalMessageWithBlankArrivesWhole)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // Tracking number 1234567890 fails the check-digit rule in test_ranges.cpp. Its digits sum to
    // 45, and 45 mod 7 is 3, not 0.
    const auto items = AnswerItems(sim.post("cmd=transfer_waybill&customer_id=8012345678&tracking_number=1234567890"));
    EXPECT_EQ(items.at("status"), "ERROR");
    // The message holds a blank. Comparing it whole shows the answer is not cut at the first
    // space.
    EXPECT_EQ(items.at("message"), "託運單號碼錯誤 1234567890");
}

TEST(CommandAnswer, UnknownCommandIsRefused)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    const auto items = AnswerItems(sim.post("cmd=no_such_command"));
    EXPECT_EQ(items.at("status"), "ERROR");
    EXPECT_FALSE(items.at("message").empty());
}

TEST(CommandAnswer, UploadGivesTheBillAStatus)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // 1234567893 passes the check digit, since 45 mod 7 is 3. Before any upload, its status is N.
    const std::string bill = "cmd=query_billstatus&customer_id=8012345678&BILL_1=1234567893";
    EXPECT_EQ(AnswerItems(sim.post(bill)).at("result_1"), "N");
    // The upload's answer is ignored; the next status query shows its effect within the same
    // process.
    sim.post("cmd=transfer_waybill&customer_id=8012345678&tracking_number=1234567893");
    EXPECT_EQ(AnswerItems(sim.post(bill)).at("result_1"), "Y");
}

TEST(QrImage, GetAnswersAJpegOfTheQrCode)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    // gen_qrcode is asked for with GET on the same /kestrin path. The answer is an image, not
    // key=value items, so sim.post is not used.
    httplib::Client client("127.0.0.1", sim.port());
    auto res = client.Get("/kestrin?cmd=gen_qrcode&customer_id=8012345678&tracking_number=1234567893&product_price=0"
                          "&temperature=01&package_size=02&receiver_tovrel5=10045&delivery_date=20210305"
                          "&delivery_timezone=04&insurance=&print_invoice=&print_donation=&invoice_uni=&common=");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/jpeg");
    QImage image;
    // Decoding with Qt's JPEG reader shows the body is a real image, not just one labelled
    // image/jpeg.
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar *>(res->body.data()), int(res->body.size()), "JPG"));
    EXPECT_EQ(image.width(), image.height());
    EXPECT_GE(image.width(), 21 * 4);  // the smallest QR code, four pixels a module
}

TEST(QrImage, WithoutTrackingNumberIsRefused)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    httplib::Client client("127.0.0.1", sim.port());
    // An empty tracking_number is refused with an ordinary key=value answer rather than an image.
    auto res = client.Get("/kestrin?cmd=gen_qrcode&customer_id=8012345678&tracking_number=");
    ASSERT_TRUE(res);
    EXPECT_EQ(AnswerItems(res->body).at("status"), "ERROR");
}

}  // namespace
