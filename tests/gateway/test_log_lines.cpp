// The lines that some commands write beside the request line, when the
// gateway refuses or cannot be reached; the others write none of their own.
#include "GatewayFixture.h"

#include <QDir>
#include <QFile>

#include <functional>

using Lines = std::vector<std::string>;

namespace {

// One line that the case expects or forbids. Level and tag are compared after head() pads them,
// and the text follows directly after.
struct LogLine {
    const char *level;
    const char *tag;
    std::string text; // "{x}" stands for the client's exception text
};

struct LogCase {
    const char *name;
    const char *cmd;
    const char *mode; // "refuse", "refuse_silent", "http500" or a raw answer
    // The call receives folder() as dir. Only the QR case uses it, and it writes below dir +
    // "qr/".
    std::function<void(TKestrinApi &, const std::string &dir)> call;
    std::vector<LogLine> expected;
    // Absent lines are matched as a prefix with no line end. An empty text forbids any line with
    // that level and tag, and an empty tag forbids the level for every tag.
    std::vector<LogLine> absent;
};

// The QR case expects temperature=1 to be sent as temperature=01. Every field this waybill lacks
// goes out empty.
const Lines kWaybill = {"account_id=C1", "tracking_number=1234567893", "temperature=1"};

const LogCase kCases[] = {
    {"VisaRefused", "query_customers_server", "refuse",
     [](TKestrinApi &a, auto &) { a.QueryIsVisa("C1"); },
     {{"ERR", "952", "[TKestrinApi]QueryIsVisa - ERR"}, {"ERR", "958", "[TKestrinApi]系統忙碌"}},
     {}},
    {"VisaRefusedSilently", "query_customers_server", "refuse_silent",
     [](TKestrinApi &a, auto &) { a.QueryIsVisa("C1"); },
     {{"ERR", "952", "[TKestrinApi]QueryIsVisa - ERR"}},
     {{"ERR", "958", "[TKestrinApi]"}}},
    {"VisaUnreachable", "query_customers_server", "http500",
     [](TKestrinApi &a, auto &) { a.QueryIsVisa("C1"); },
     {{"EXCP", "923", "[TKestrinApi]{x}"}}, {}},
    {"PayRefused", "query_customers_ispay_server", "refuse",
     [](TKestrinApi &a, auto &) { a.QueryIsPay("C1"); },
     {{"ERR", "1204", "[TKestrinApi]QueryIsPay - ERR"}, {"ERR", "1210", "[TKestrinApi]系統忙碌"}},
     {}},
    {"PayUnreachable", "query_customers_ispay_server", "http500",
     [](TKestrinApi &a, auto &) { a.QueryIsPay("C1"); },
     {{"EXCP", "1175", "[TKestrinApi]{x}"}}, {}},
    {"FastDeliveryRefused", "is4h", "refuse",
     [](TKestrinApi &a, auto &) { a.QueryIs4h("1", "2"); },
     {{"ERR", "2392", "[TKestrinApi]QueryIs4h - ERR"}, {"ERR", "2398", "[TKestrinApi]系統忙碌"}},
     {}},
    {"FastDeliveryUnreachable", "is4h", "http500",
     [](TKestrinApi &a, auto &) { a.QueryIs4h("1", "2"); },
     {{"EXCP", "2363", "[TKestrinApi]{x}"}}, {}},
    {"ProductNamesRefused", "product_name", "refuse",
     [](TKestrinApi &a, auto &) { Lines l; a.QueryProductName(l); },
     {{"ERR", "2692", "[TKestrinApi]ErrCode=0 ErrMessage=系統忙碌"}}, {}},
    {"ProductNamesUnreachable", "product_name", "http500",
     [](TKestrinApi &a, auto &) { Lines l; a.QueryProductName(l); },
     {{"EXCP", "2661", "[TKestrinApi]{x}"}}, {}},
    {"SpecialZipUnreachableWritesNothing", "specialzip", "http500",
     [](TKestrinApi &a, auto &) { Lines l; a.QuerySpecialZip(l); }, {},
     {{"EXCP", "", ""}, {"ERR", "", ""}, {"INFO", "2071", ""}}},
    {"BillStatusAnswered", "query_billstatus", "status=OK&result_1=Y",
     [](TKestrinApi &a, auto &) { Lines out; a.QueryBillStatus("C9", {"1234567893"}, out); },
     {{"INFO", "2471", "[TKestrinApi]Request：cmd=query_billstatus&customer_id=C9&BILL_1=1234567893"},
      {"INFO", "2489", "[TKestrinApi]Response：status=OK&result_1=Y"}},
     {}},
    {"BillStatusUnreachable", "query_billstatus", "http500",
     [](TKestrinApi &a, auto &) { Lines out; a.QueryBillStatus("C9", {"1"}, out); },
     {{"EXCP", "2478", "[TKestrinApi]{x}"}}, {{"INFO", "2489", ""}}},
    {"QrImageUnreachable", "gen_qrcode", "http500",
     [](TKestrinApi &a, auto &dir) { a.GenQrCode(kWaybill, dir + "qr/", "1234567893.jpg"); },
     {{"INFO", "2574",
       "[TKestrinApi]cmd=gen_qrcode&customer_id=C1&tracking_number=1234567893&product_price="
       "&temperature=01&package_size=&receiver_tovrel5=&delivery_date=&delivery_timezone="
       "&insurance=&print_invoice=&print_donation=&invoice_uni=&common="},
      {"ERROR", "2604", "{x}"}},
     {}},
};

// Pads with trailing blanks to at least eight characters and never cuts. "ERR" becomes "ERR     ",
// while a ten-character text stays as it is. The size counts bytes, not characters.
std::string Pad(std::string_view text)
{
    std::string padded(text);
    padded.resize(std::max<std::size_t>(padded.size(), 8), ' ');
    return padded;
}

// GoogleTest prints a failing parameter through this overload, so a failure shows the case name
// instead of the struct's raw bytes.
void PrintTo(const LogCase &c, std::ostream *os) { *os << c.name; }

class LogLineTest : public GatewayFixture, public testing::WithParamInterface<LogCase> {
protected:
    // Reads the log folder only when it holds exactly one file. With none, or several, it returns
    // an empty text, so every expected line in the test fails.
    std::string logText() const
    {
        const QString dir = QString::fromStdString(folder() + "log");
        const QStringList files = QDir(dir).entryList(QDir::Files);
        if (files.size() != 1)
            return {};
        QFile file(dir + "/" + files[0]);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // The start of a log line up to its text: level, process id, tag.
    std::string head(const LogLine &line) const
    {
        // With level "ERR", a process id of 4120 and tag "952", this gives "ERR     ,4120    ,952
        // ". An empty tag ends the head at the comma after the id.
        return Pad(line.level) + "," + Pad(std::to_string(api->pid)) + "," +
               (*line.tag ? Pad(line.tag) : std::string());
    }
};

TEST_P(LogLineTest, WritesItsOwnLines)
{
    const LogCase &c = GetParam();
    // Copied into a std::string so that == compares the text rather than the pointer.
    const std::string mode = c.mode;
    // A refusal carries the text given here. refuse_silent and http500 take no text. Any other
    // mode is served as the literal answer body.
    if (mode == "refuse")
        ASSERT_TRUE(sim->setMode(c.cmd, mode, "系統忙碌"));
    else if (mode == "refuse_silent" || mode == "http500")
        ASSERT_TRUE(sim->setMode(c.cmd, mode));
    else
        ASSERT_TRUE(sim->setRaw(c.cmd, mode));
    c.call(*api, folder());

    const std::string log = logText();
    for (const LogLine &line : c.expected) {
        std::string text = line.text;
        // Only the first "{x}" is replaced. The assertion makes sure the client actually recorded
        // an exception before its text is spliced in.
        if (const auto at = text.find("{x}"); at != std::string::npos) {
            ASSERT_FALSE(api->exception_text.empty());
            text.replace(at, 3, api->exception_text);
        }
        // The trailing "\r\n" makes the match cover the whole line, so a longer line that only
        // starts with the text does not pass.
        EXPECT_NE(log.find(head(line) + text + "\r\n"), std::string::npos)
            << line.level << " " << line.tag << " " << text << "\nin:\n" << log;
    }
    for (const LogLine &line : c.absent)
        EXPECT_EQ(log.find(head(line) + line.text), std::string::npos)
            << line.level << " " << line.tag << "\nin:\n" << log;
}

// Each case's name becomes its test name, for example Commands/LogLineTest.VisaRefused.
INSTANTIATE_TEST_SUITE_P(Commands, LogLineTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
