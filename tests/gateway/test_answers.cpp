// What each command makes of the gateway's answers, from answers given byte
// for byte by the stand-in.
#include "GatewayFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

using Lines = std::vector<std::string>;

namespace {

class AnswerTest : public GatewayFixture {
protected:
    void answer(const std::string &cmd, const std::string &raw)
    {
        ASSERT_TRUE(sim->setRaw(cmd, raw));
    }
};

TEST_F(AnswerTest, KestrinInfoFillsItsFieldsAndMissingItemsGiveDefaults)
{
    // An OK answer sets result to 1, and every item it lacks is reset. Here address_db_version
    // goes from "old" to empty and sandbox_mode goes back to false.
    answer("query_kestrin_info", "status=OK&kestrin_version=3.2");
    api->address_db_version = "old";
    api->sandbox_mode = true;
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, 1);
    EXPECT_EQ(api->kestrin_version, "3.2");
    EXPECT_EQ(api->address_db_version, "");
    EXPECT_FALSE(api->sandbox_mode);

    answer("query_kestrin_info", "status=OK&sandbox_mode=1&internet_online=1&address_db_version=7");
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_TRUE(api->sandbox_mode);
    EXPECT_TRUE(api->internet_online);
    EXPECT_EQ(api->address_db_version, "7");
    EXPECT_EQ(api->response, "status=OK&sandbox_mode=1&internet_online=1&address_db_version=7");
}

TEST_F(AnswerTest, MessageIsCutAtABlankUnlessQuotedAndMadeOneLine)
{
    // "a%20b" decodes to "a b" and the message is cut at the blank. NG gives result 0, yet the
    // call returns true because an answer arrived.
    answer("query_kestrin_info", "status=NG&message=a%20b");
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, 0);
    EXPECT_EQ(api->message, "a");

    // The whole item is wrapped in encoded quotes, so its blank survives and the CR LF between the
    // lines becomes a comma.
    answer("query_kestrin_info", "status=NG&%22message=line%201%0D%0Aline%202%22");
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->message, "line 1,line 2");
}

TEST_F(AnswerTest, FirstOfTwoItemsOfOneNameWinsAndMessageIsEmptiedPerCommand)
{
    // Both items share one name and only the first is taken.
    answer("query_address_version", "status=ERR&message=first&message=second");
    EXPECT_TRUE(api->QueryAddressVersion());
    EXPECT_EQ(api->message, "first");
    answer("query_address_version", "status=OK&DBVer=9");
    EXPECT_TRUE(api->QueryAddressVersion());
    EXPECT_EQ(api->message, "");
    EXPECT_EQ(api->local_address_version, "9");
    // An OK answer without the key empties the field.
    answer("query_address_version", "status=OK");
    EXPECT_TRUE(api->QueryAddressVersion());
    EXPECT_EQ(api->local_address_version, "");
}

TEST_F(AnswerTest, InvalidUtf8AnswerYieldsNoItem)
{
    // %FF is not valid UTF-8, so no item is read. Result becomes -1 and the field keeps "kept",
    // while the call still returns true.
    answer("query_address_version_server", "status=OK&DBVer=%FF");
    api->server_address_version = "kept";
    EXPECT_TRUE(api->QueryAddressVersionServer());
    EXPECT_EQ(api->result, -1);
    EXPECT_EQ(api->server_address_version, "kept");
}

TEST_F(AnswerTest, ExceptionTextOutlivesALaterSuccess)
{
    // Only the first call fails; the second gets a normal answer, but exception_text is not
    // cleared by that success.
    ASSERT_TRUE(sim->setMode("query_kestrin_info", "http500", "", 0, 1));
    EXPECT_FALSE(api->QueryKestrinInfo());
    const std::string failure = api->exception_text;
    EXPECT_NE(failure.find("500"), std::string::npos) << failure;
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, 1);
    EXPECT_EQ(api->exception_text, failure);
}

TEST_F(AnswerTest, PellixVersionCopiesOnlyTheItemsItGets)
{
    // The answer carries only url, so the three version strings keep "a", "b" and "c".
    answer("query_pellix_version", "status=OK&url=http:%2F%2Fexample.test%2Fsetup");
    std::string major = "a", minor = "b", tiny = "c", url = "d";
    EXPECT_TRUE(api->QueryPellixVersion(major, minor, tiny, url));
    EXPECT_EQ(major + minor + tiny, "abc");
    EXPECT_EQ(url, "http://example.test/setup");
}

TEST_F(AnswerTest, ReferenceListsAreSplitAtCommas)
{
    // Every comma splits the list and empty pieces are kept: "100,200,,300," gives five entries,
    // the last one empty, and they replace "old".
    answer("specialzip", "status=OK&SpecialZip=100,200,,300,");
    Lines zips = {"old"};
    EXPECT_TRUE(api->QuerySpecialZip(zips));
    EXPECT_EQ(zips, (Lines{"100", "200", "", "300", ""}));

    // After decoding, the quoted item reads data="A,1",B with its inner quotes doubled, so the
    // comma inside the quotes does not split.
    answer("subbase", "status=OK&%22data=%22%22A,1%22%22,B%22");
    Lines bases;
    EXPECT_TRUE(api->QuerySubBase(bases));
    EXPECT_EQ(bases, (Lines{"A,1", "B"}));

    // A missing item empties the list, while an NG answer below leaves it as passed.
    answer("query_offdate", "status=OK");
    Lines days = {"20240101"};
    EXPECT_TRUE(api->QueryOffDate(days));
    EXPECT_TRUE(days.empty());

    answer("specialzip", "status=NG&message=no");
    zips = {"kept"};
    EXPECT_TRUE(api->QuerySpecialZip(zips));
    EXPECT_EQ(zips, Lines{"kept"});
}

TEST_F(AnswerTest, ProductNamesEmptiedEvenWhenTheGatewayIsAway)
{
    Lines names = {"old"};
    // With no gateway the call fails, but the list is emptied first.
    sim->stop();
    EXPECT_FALSE(api->QueryProductName(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(AnswerTest, RoutingLinesFollowTheAddressesAndMissingKeysGiveEmptyValues)
{
    // Addresses are trimmed and the Nth tovrel5 item goes to the Nth address. "b" has no item and
    // gets an empty value, and tovrel5_4 has no fourth address, so it is dropped.
    answer("query_tovrel5", "status=OK&tovrel5_1=10001&tovrel5_3=10003&tovrel5_4=x");
    Lines codes = {"stale"};
    EXPECT_TRUE(api->QueryTovrel5({" a/1 ", "b", "c"}, codes));
    EXPECT_EQ(codes, (Lines{"a/1=10001", "b=", "c=10003"}));
}

TEST_F(AnswerTest, ThirdRoutingCommandAppendsDepartmentLists)
{
    answer("query_tovrel5_utf8_undispatch_tempcodev3",
           "status=OK&tovrel5_1=10001&dept_id_1=D1&dept_name_1=North%20Hub&closeed_1=N");
    Lines codes, ids, names, closed;
    // Across two calls, codes is replaced while the three department lists are appended.
    // "North%20Hub" is cut at its blank, as a message is.
    for (int call = 0; call < 2; ++call)
        EXPECT_TRUE(api->QueryTovrel5Utf8UndispatchTempcodeV3({"addr"}, {"0001"}, {"C1"}, codes,
                                                              ids, names, closed));
    EXPECT_EQ(codes, Lines{"addr=10001"});
    EXPECT_EQ(ids, (Lines{"addr=D1", "addr=D1"}));
    EXPECT_EQ(names, (Lines{"addr=North", "addr=North"}));
    EXPECT_EQ(closed, (Lines{"addr=N", "addr=N"}));
}

TEST_F(AnswerTest, ShortTemperatureListSendsNothing)
{
    Lines codes = {"stale"};
    // There are two addresses but one temperature code. The request is built up to address_2 and
    // then fails on the missing second code, so nothing is sent, codes is emptied and result is
    // -1.
    EXPECT_FALSE(api->QueryTovrel5UndispatchTempcodeV2({"a", "b"}, {"0001"}, codes));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(api->result, -1);
    EXPECT_EQ(api->exception_text, "List index out of bounds (1)");
    EXPECT_EQ(api->request, "cmd=query_tovrel5_undispatch_tempcodev2&address_1=a&tempcode_1=0001"
                            "&address_2=b");
    EXPECT_TRUE(bodies("query_tovrel5_undispatch_tempcodev2").empty());
}

TEST_F(AnswerTest, CodeListsAreTrimmedInPlaceAndResultsAppended)
{
    // Code lines are trimmed and the blank ones dropped, which leaves {"10001"}.
    // delivery_timezone_1 pairs with it and delivery_timezone_2 has no code, while timeSlots keeps
    // its old entry.
    answer("test_delivery_timezone", "status=OK&delivery_timezone_1=04&delivery_timezone_2=01");
    Lines codes = {" ", "10001", "", "  "}, timeSlots = {"earlier=1"};
    EXPECT_TRUE(api->TestDeliveryTimezone(4, codes, timeSlots));
    EXPECT_EQ(codes, (Lines{"10001"}));
    EXPECT_EQ(timeSlots, (Lines{"earlier=1", "10001=04"}));

    // Here empty code lines are kept and paired by position, so base_2 goes to "" and the third
    // code, which has no item, gets an empty value.
    answer("query_base", "status=OK&base_1=B1&base_2=B2");
    codes = {"10001", "", "10002"};
    Lines bases;
    EXPECT_TRUE(api->QueryBase(codes, bases));
    EXPECT_EQ(bases, (Lines{"10001=B1", "=B2", "10002="}));

    // A single empty line becomes an empty list: no "00000" for it.
    codes = {""};
    EXPECT_TRUE(api->TestDeliveryTimezone(4, codes, timeSlots));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(api->request, "cmd=test_delivery_timezone&service_type=4");
}

TEST_F(AnswerTest, FastDeliveryOnlyForOne)
{
    // The status is matched without regard to case, and is4h must be exactly "1".
    const std::pair<std::string, bool> cases[] = {
        {"status=OK&is4h=1", true}, {"status=ok&is4h=1", true}, {"status=OK&is4h=0", false},
        {"status=OK", false},       {"status=NG&is4h=1", false}};
    for (const auto &[raw, expected] : cases) {
        answer("is4h", raw);
        EXPECT_EQ(api->QueryIs4h("10001", "10002"), expected) << raw;
    }
}

TEST_F(AnswerTest, CustomerEntriesAreScannedBelowTheItemCount)
{
    // The answer holds five items, so customer_1 to customer_4 are scanned. The missing customer_3
    // is simply skipped.
    answer("query_customers", "status=OK&message=x&customer_1=A,,1,0&customer_2=B&customer_4=C,N,1,1");
    EXPECT_TRUE(api->QueryCustomers());
    EXPECT_EQ(api->account_entries, (Lines{"A,,1,0", "B", "C,N,1,1"}));

    std::string code = "c", name = "n";
    bool authorised = false, halvex = true;
    // From "A,,1,0" the code is taken, the empty name field leaves name as "n", 1 sets authorised
    // and 0 clears halvex. "B" has only a code, so authorised stays true from before; indexes 3
    // and -1 lie outside the three entries.
    EXPECT_TRUE(api->GetCustomer(0, code, name, authorised, halvex));
    EXPECT_EQ(code, "A");
    EXPECT_EQ(name, "n");
    EXPECT_TRUE(authorised);
    EXPECT_FALSE(halvex);
    EXPECT_TRUE(api->GetCustomer(1, code, name, authorised, halvex));
    EXPECT_EQ(code, "B");
    EXPECT_TRUE(authorised);
    EXPECT_FALSE(api->GetCustomer(3, code, name, authorised, halvex));
    EXPECT_FALSE(api->GetCustomer(-1, code, name, authorised, halvex));

    // Three items: the entry numbered 5 lies beyond the scan.
    answer("query_customers", "status=OK&customer_1=A&customer_5=E");
    EXPECT_TRUE(api->QueryCustomers());
    EXPECT_EQ(api->account_entries, Lines{"A"});

    // A refusal keeps the last entries.
    answer("query_customers", "status=NG&message=x");
    EXPECT_TRUE(api->QueryCustomers());
    EXPECT_EQ(api->GetCustomerCount(), 1);
}

TEST_F(AnswerTest, PermissionListsAnswerPerInputLine)
{
    // Input lines are trimmed and looked up without regard to case, which is how "c2=0" answers
    // C2. C3 has no item and gets an empty value, and the repeated C1 is answered again.
    answer("query_customers_server", "status=OK&C1=1&c2=0");
    Lines out = {"old"};
    EXPECT_TRUE(api->QueryCustomersServer({" C1", "C2", "C3", "C1"}, out));
    EXPECT_EQ(out, (Lines{"C1=1", "C2=0", "C3=", "C1=1"}));

    // NG answers every line with -1, while an answer without any status empties the list.
    answer("query_customers_ispay_server", "status=NG");
    EXPECT_TRUE(api->QueryCustomersIsPayServer({"C1", "C2"}, out));
    EXPECT_EQ(out, (Lines{"C1=-1", "C2=-1"}));

    answer("query_customers_ispay_server", "nothing");
    EXPECT_TRUE(api->QueryCustomersIsPayServer({"C1"}, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(AnswerTest, SinglePermissionIsTrueOnlyForOne)
{
    // True only for an OK status with the value exactly "1".
    const std::pair<std::string, bool> cases[] = {
        {"status=OK&C1=1", true}, {"status=OK&C1=0", false}, {"status=OK&C1=-1", false},
        {"status=OK", false},     {"status=NG&C1=1", false}, {"C1=1", false}};
    for (const auto &[raw, expected] : cases) {
        answer("query_customers_server", raw);
        answer("query_customers_ispay_server", raw);
        EXPECT_EQ(api->QueryIsVisa("C1"), expected) << raw;
        EXPECT_EQ(api->QueryIsPay("C1"), expected) << raw;
    }
}

TEST_F(AnswerTest, DispatchStates)
{
    // Only lowercase "true" gives the first state. Any other flag value gives the second, and a
    // missing flag or NG gives the third. An answer with no status leaves the string untouched.
    const std::pair<std::string, std::string> cases[] = {
        {"status=OK&dispatchflag=true", "限制配號"},
        {"status=OK&dispatchflag=True", "正常"},
        {"status=OK&dispatchflag=false", "正常"},
        {"status=OK", "不可配號"},
        {"status=NG&message=stop", "不可配號"},
        {"nothing", "as passed"}};
    for (const auto &[raw, expected] : cases) {
        answer("dispatchinfo", raw);
        std::string state = "as passed";
        EXPECT_TRUE(api->QueryDispatchInfo("G", state));
        EXPECT_EQ(state, expected) << raw;
    }
    // The "nothing" answer emptied message, and an NG answer sets message and result 0.
    EXPECT_EQ(api->message, "");
    answer("dispatchinfo", "status=NG&message=stop");
    std::string state;
    api->QueryDispatchInfo("G", state);
    EXPECT_EQ(api->message, "stop");
    EXPECT_EQ(api->result, 0);
}

TEST_F(AnswerTest, OnlineFlags)
{
    struct Case {
        std::string raw;
        bool offline, vesk;
    };
    // Offline is false only for an OK answer with online exactly "0". Vesk is true for an OK
    // answer with online present and not "0", so "00" counts as on.
    const Case cases[] = {{"status=OK&online=0", false, false}, {"status=OK&online=1", true, true},
                          {"status=OK&online=00", true, true},  {"status=OK", true, false},
                          {"status=NG&online=1", true, false},  {"online=1", true, false}};
    for (const Case &c : cases) {
        answer("internetonline", c.raw);
        answer("veskonline", c.raw);
        EXPECT_EQ(api->QueryIsOfflineMode(), c.offline) << c.raw;
        EXPECT_EQ(api->QueryIsVeskEnabled(), c.vesk) << c.raw;
    }
}

TEST_F(AnswerTest, RangeAndStock)
{
    answer("query_waybill_id_range", "status=OK&waybill_id=1234567893,1234567904");
    Lines numbers = {"old"};
    EXPECT_TRUE(api->QueryWaybillIdRange("A", 2, numbers));
    EXPECT_EQ(numbers, (Lines{"1234567893", "1234567904"}));
    // NG empties the list. In the stock cases below, -7 is always overwritten: "4x", a missing
    // item and NG all give 0.
    answer("query_waybill_id_range", "status=NG&message=none");
    EXPECT_TRUE(api->QueryWaybillIdRange("A", 2, numbers));
    EXPECT_TRUE(numbers.empty());

    const std::pair<std::string, int> stock[] = {
        {"status=OK&waybill_id_remain=42", 42}, {"status=OK&waybill_id_remain=4x", 0},
        {"status=OK", 0}, {"status=NG&waybill_id_remain=5", 0}};
    for (const auto &[raw, expected] : stock) {
        answer("query_waybill_id_remain", raw);
        int remain = -7;
        EXPECT_TRUE(api->QueryWaybillIdRemain("A", remain));
        EXPECT_EQ(remain, expected) << raw;
    }
}

TEST_F(AnswerTest, BillStatusKeepsTheCallersLinesMarkedY)
{
    // result_N is paired with the Nth line by position, and only an uppercase "Y" keeps it. Kept
    // lines are the caller's own text, blanks included.
    answer("query_billstatus", "status=OK&result_1=Y&result_2=y&result_3=N&result_4=Y");
    Lines found = {"old"};
    EXPECT_TRUE(api->QueryBillStatus("C1", {" 1234567893 ", "2", "3", "4"}, found));
    EXPECT_EQ(found, (Lines{" 1234567893 ", "4"}));
}

TEST_F(AnswerTest, BillStatusSendsAThousandButNotOneMore)
{
    // 1001 lines are refused before anything is built or sent: found, result and request stay as
    // they were.
    Lines bills(1001, "1234567893"), found = {"untouched"};
    api->result = 5;
    EXPECT_FALSE(api->QueryBillStatus("C1", bills, found));
    EXPECT_EQ(found, Lines{"untouched"});
    EXPECT_EQ(api->result, 5);
    EXPECT_EQ(api->request, "");
    EXPECT_TRUE(bodies("query_billstatus").empty());

    // A thousand go out whole (far over 8 KB), trimmed, and every line with a
    // status comes back as written, the last one included.
    std::string sent = "cmd=query_billstatus&customer_id=C1", data = "[bills]\n";
    Lines expected;
    bills.pop_back();
    for (int i = 0; i < 1000; ++i) {
        const std::string number = std::to_string(2000000000 + 7 * i);
        bills[i] = i % 3 == 0 ? " " + number + "\t" : number;
        sent += "&BILL_" + std::to_string(i + 1) + "=" + number;
        if (i % 9 == 0 || i == 999) {
            data += number + "=Y\n";
            expected.push_back(bills[i]);
        }
    }
    ASSERT_TRUE(sim->loadData(data));
    EXPECT_TRUE(api->QueryBillStatus("C1", bills, found));
    const auto received = bodies("query_billstatus");
    ASSERT_EQ(received.size(), 1u);
    // Sizes are compared first so a mismatch reports the lengths; the bodies themselves are
    // compared inside EXPECT_TRUE.
    EXPECT_EQ(received[0].size(), sent.size());
    EXPECT_TRUE(received[0] == sent);  // no 20 KB dump on failure
    EXPECT_TRUE(api->request == sent);
    EXPECT_EQ(api->result, 1);
    EXPECT_EQ(api->status, "OK");
    EXPECT_EQ(found, expected);
}

TEST_F(AnswerTest, TransferWaybillSendsValuesByTheirFirstName)
{
    answer("transfer_waybill", "status=OK");
    api->client_version.clear();
    // "A=2" is sent as A=1, matching the earlier "a" by name without regard to case. The '+' in
    // "x+y" is encoded as %2B, and with client_version cleared the request carries "P".
    EXPECT_TRUE(api->TransferWaybill({"a=1", "b=x+y", "A=2"}));
    EXPECT_EQ(api->request, "cmd=transfer_waybill&customer_id=C000000001&a=1&b=x%2By&A=1"
                            "&upload_type=PellixWaybill&client_version=P&client_ip=" +
                                TKestrinApi::GetLocalAddress());
}

TEST_F(AnswerTest, HostAndPortComeFromKestrinIni)
{
    {
        std::FILE *ini = std::fopen((folder() + "kestrin.ini").c_str(), "w");
        ASSERT_NE(ini, nullptr);
        std::fprintf(ini, "[host]\r\nIp=%s\r\nPort=%d\r\n", sim->host().c_str(), sim->port());
        std::fclose(ini);
    }
    TKestrinApi fresh(1);
    // Before reading the file, a new client holds port 8800.
    EXPECT_EQ(fresh.port, 8800);
    fresh.LoadHostFromIni();
    EXPECT_EQ(fresh.host, sim->host());
    EXPECT_EQ(fresh.port, sim->port());
    EXPECT_TRUE(fresh.QueryKestrinInfo());
    EXPECT_EQ(fresh.result, 1);

    // Without the file, host becomes empty and port 0, and the query fails.
    std::remove((folder() + "kestrin.ini").c_str());
    fresh.LoadHostFromIni();
    EXPECT_EQ(fresh.host, "");
    EXPECT_EQ(fresh.port, 0);
    EXPECT_FALSE(fresh.QueryKestrinInfo());
}

TEST_F(AnswerTest, RequestLineIsLogged)
{
    answer("query_kestrin_info", "status=OK");
    api->QueryKestrinInfo();
    // The log folder must hold exactly one file. Its lines must match the padded columns, the
    // client id 4242 and the CRLF end exactly.
    const QStringList files = QDir(QString::fromStdString(folder() + "log")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(QString::fromStdString(folder() + "log/") + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("INFO    ,4242    ,118     [TKestrinApi]Local IP Address="));
    EXPECT_TRUE(text.contains("INFO    ,4242    ,187     [TKestrinApi]cmd=query_kestrin_info\r\n"));
}

// While a request waits, the event loop runs, and what it runs cannot start a
// second request on the same client.
TEST_F(AnswerTest, EventLoopRunsDuringARequestAndASecondRequestIsRefused)
{
    // QCoreApplication keeps references to argc and argv, so they are static to outlive it.
    static int argc = 1;
    static char name[] = "gateway_tests";
    static char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ASSERT_TRUE(sim->setMode("query_kestrin_info", "late", "", 400));
    answer("query_address_version", "status=OK&DBVer=5");

    int ticks = 0;
    bool nested = true;
    std::string nestedError;
    TKestrinApi other(1);
    other.host = sim->host();
    other.port = sim->port();
    bool otherOk = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Only the first tick acts. A nested call on the busy client is refused with "already in
        // progress", while the separate client succeeds, so exactly one query_address_version body
        // arrives.
        if (++ticks == 1) {
            nested = api->QueryAddressVersion();
            nestedError = api->exception_text;
            otherOk = other.QueryAddressVersion();
        }
    });
    timer.start(20);
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, 1);
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(nested);
    EXPECT_NE(nestedError.find("already in progress"), std::string::npos);
    EXPECT_TRUE(otherOk);
    EXPECT_EQ(other.local_address_version, "5");
    EXPECT_EQ(bodies("query_address_version").size(), 1u);
}

TEST_F(AnswerTest, DisconnectThenTheNextCommandConnectsAgain)
{
    EXPECT_TRUE(api->QueryKestrinInfo());
    api->Disconnect();
    EXPECT_TRUE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, 1);
}

TEST_F(AnswerTest, RefusedConnectionFailsWithOneLine)
{
    const int port = sim->port();
    sim->stop();
    api->port = port;
    EXPECT_FALSE(api->QueryKestrinInfo());
    EXPECT_EQ(api->result, -1);
    EXPECT_FALSE(api->exception_text.empty());
    EXPECT_EQ(api->request, "cmd=query_kestrin_info");
}

} // namespace
