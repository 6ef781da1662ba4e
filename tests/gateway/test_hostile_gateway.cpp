// A gateway that misbehaves: an endless answer, a trickle of one byte now
// and then, a web page with status 200, a 100 MB body. Each request ends
// within the client's deadline (connect plus read time-out) with bounded
// memory, the event loop keeps running meanwhile, and the upload never
// stamps a waybill as sent.
#include "HostileGateway.h"
#include "UploadFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

namespace {

using Behaviour = HostileGateway::Behaviour;
using Clock = std::chrono::steady_clock;

constexpr int kConnectTimeoutMs = 300;
constexpr int kReadTimeoutMs = 400;
// Longer than the read time-out: only the overall deadline can end a trickle.
constexpr std::chrono::milliseconds kTricklePause{100};
// Room for a loaded machine; a trickle without a deadline lasts about 7 s.
constexpr std::chrono::milliseconds kDeadlineSlack{3000};
constexpr long kMaxGrowthKb = 32 * 1024;

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

struct HostileCase {
    const char *name;
    Behaviour behaviour;
    const char *error; // the client's exception text; empty: the exchange completes
    int minTicks;      // of the event loop while the request waits
};

const HostileCase kCases[] = {
    {"EndlessBody", Behaviour::EndlessBody, "The answer is longer than 65536 bytes.", 0},
    {"Trickle", Behaviour::Trickle, "Read timed out.", 5},
    {"HtmlPage", Behaviour::HtmlPage, "", 0},
    {"HugeBody", Behaviour::LongBody, "The answer is longer than 65536 bytes.", 0},
};

void PrintTo(const HostileCase &c, std::ostream *os) { *os << c.name; }

} // namespace

class HostileGatewayTest : public UploadFixture, public testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override
    {
        UploadFixture::SetUp();
        Hostile = std::make_unique<HostileGateway>(GetParam().behaviour, kTricklePause);
        Api->host = Hostile->host();
        Api->port = Hostile->port();
        Api->connect_timeout_ms = kConnectTimeoutMs;
        Api->read_timeout_ms = kReadTimeoutMs;
    }

    void TearDown() override
    {
        Hostile.reset();
        UploadFixture::TearDown();
    }

    // Runs a request while a timer stands for the window: it counts its
    // ticks and samples the memory, which must stay bounded.
    void Watch(const std::function<void()> &request)
    {
        static int argc = 1;
        static char name[] = "gateway_tests";
        static char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        const long before = ResidentKb();
        long peak = before;
        Ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++Ticks;
            peak = std::max(peak, ResidentKb());
        });
        timer.start(20);
        const auto start = Clock::now();
        request();
        Elapsed = Clock::now() - start;
        Growth = std::max(peak, ResidentKb()) - before;
    }

    // Lines of the gateway client's log with this tag.
    std::vector<std::string> ClientLines(const std::string &tag) const
    {
        std::vector<std::string> found;
        for (const std::string &line : Folder->LogLines())
            if (line.find(",4242    ," + tag) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::chrono::milliseconds Deadline() const
    {
        return std::chrono::milliseconds(kConnectTimeoutMs + kReadTimeoutMs) + kDeadlineSlack;
    }

    std::unique_ptr<HostileGateway> Hostile;
    int Ticks = 0;
    Clock::duration Elapsed{};
    long Growth = 0;
};

TEST_P(HostileGatewayTest, CommandEndsInTimeWithBoundedMemory)
{
    const HostileCase &c = GetParam();
    bool exchanged = false;
    Watch([&] { exchanged = Api->QueryKestrinInfo(); });

    EXPECT_LT(Elapsed, Deadline());
    EXPECT_LT(Growth, kMaxGrowthKb);
    EXPECT_GE(Ticks, c.minTicks);
    EXPECT_EQ(Api->result, -1);
    EXPECT_EQ(Hostile->requests(), 1);
    if (*c.error) {
        EXPECT_FALSE(exchanged);
        EXPECT_EQ(Api->exception_text, c.error);
        EXPECT_TRUE(Api->response.empty());
    } else {
        EXPECT_TRUE(exchanged);
    }
    // The request line follows a completed exchange only; an answer past its
    // bound writes a line of its own, a time-out none (its callers report it).
    const bool tooLarge = std::string(c.error).find("longer") != std::string::npos;
    const auto lines = ClientLines("187     ");
    if (!*c.error) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(" INFO    ,"), std::string::npos) << lines[0];
    } else if (tooLarge) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(" ERROR   ,"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("[TKestrinApi]query_kestrin_info: " + std::string(c.error)),
                  std::string::npos)
            << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

TEST_P(HostileGatewayTest, UploadStampsNothingAsSent)
{
    const long long id = AddPrinted(1);
    int delay = 0;
    Watch([&] { delay = Upload->Tick(kAccount); });

    EXPECT_LT(Elapsed, Deadline());
    EXPECT_LT(Growth, kMaxGrowthKb);
    EXPECT_GE(Ticks, GetParam().minTicks);
    EXPECT_EQ(delay, TWaybillUpload::kIdleDelayMs);
    // The attempt is stamped as a failure and waits for its one re-send.
    EXPECT_EQ(State(id), "1/2");
    ASSERT_EQ(Statuses.size(), 1u);
    EXPECT_NE(Statuses[0].find(" 傳送託運單 " + uploadtest::TrackingNumber(1) + " 時發生錯誤"),
              std::string::npos);
    ASSERT_FALSE(LoggedTags().empty());
    EXPECT_EQ(LoggedTags().back(), "3040");
}

TEST_P(HostileGatewayTest, QrImageKeepsTheEarlierImage)
{
    const std::string folder = Folder->Root() + "QRCodeImg/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    {
        std::ofstream earlier(folder + "1234567893.jpg", std::ios::binary);
        earlier << "earlier image";
    }
    const TKestrinApi::TStrings waybill = {"account_id=8012345678", "tracking_number=1234567893"};
    bool stored = false;
    Watch([&] { stored = Api->GenQrCode(waybill, folder, "1234567893.jpg"); });

    EXPECT_LT(Elapsed, Deadline());
    EXPECT_LT(Growth, kMaxGrowthKb);
    EXPECT_GE(Ticks, GetParam().minTicks);
    QFile image(QString::fromStdString(folder + "1234567893.jpg"));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    switch (GetParam().behaviour) {
    case Behaviour::HtmlPage:
        // Nothing checks that the file is an image; the page is small.
        EXPECT_TRUE(stored);
        EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>"));
        break;
    case Behaviour::Trickle:
        EXPECT_FALSE(stored);
        EXPECT_EQ(Api->exception_text, "Read timed out.");
        EXPECT_EQ(bytes, "earlier image");
        break;
    default:
        EXPECT_FALSE(stored);
        EXPECT_EQ(Api->exception_text, "The answer is longer than " +
                                           std::to_string(TKestrinApi::kImageBytes) + " bytes.");
        EXPECT_EQ(bytes, "earlier image");
        EXPECT_EQ(ClientLines("2604    ").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, HostileGatewayTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Each kind of answer has its own bound: a list or a reference table may pass
// the bound of a short answer, a QR image passes both on its way to disk.
class AnswerBoundTest : public UploadFixture {};

TEST_F(AnswerBoundTest, EachKindOfAnswerHasItsOwnBound)
{
    const std::string zips = "status=OK&SpecialZip=" + std::string(100 * 1024, '1');
    ASSERT_TRUE(Sim->setRaw("specialzip", zips));
    TKestrinApi::TStrings list;
    EXPECT_TRUE(Api->QuerySpecialZip(list));
    EXPECT_EQ(Api->result, 1);
    EXPECT_EQ(Api->response.size(), zips.size());

    ASSERT_TRUE(Sim->setRaw("query_kestrin_info", zips));
    EXPECT_FALSE(Api->QueryKestrinInfo());
    EXPECT_EQ(Api->exception_text, "The answer is longer than 65536 bytes.");

    // An answer of exactly the bound is whole.
    const std::string full = "status=OK&kestrin_version=";
    ASSERT_TRUE(Sim->setRaw("query_kestrin_info",
                            full + std::string(TKestrinApi::kShortAnswerBytes - full.size(), '9')));
    EXPECT_TRUE(Api->QueryKestrinInfo());
    EXPECT_EQ(Api->result, 1);

    const std::size_t imageBytes = 3 * TKestrinApi::kImageBytes / 4;
    HostileGateway images(HostileGateway::Behaviour::LongBody, {}, imageBytes);
    Api->host = images.host();
    Api->port = images.port();
    const std::string folder = Folder->Root() + "QRCodeImg/";
    EXPECT_TRUE(Api->GenQrCode(TKestrinApi::TStrings{"tracking_number=1234567893"}, folder,
                               "1234567893.jpg"));
    EXPECT_EQ(QFile(QString::fromStdString(folder + "1234567893.jpg")).size(), qint64(imageBytes));
}
