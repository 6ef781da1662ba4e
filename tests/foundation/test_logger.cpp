/*
 * Tests TLogger's line format and files. A line holds the clock's time to the millisecond, then
 * the level and the process id, each padded to eight characters and followed by a comma, then the
 * tag padded to eight with no separator, the text and CRLF. Each write picks its day file from the
 * clock, under the log folder and named after the executable and the date, so a write after
 * midnight goes into the next day's file. The fixture gives every test its own folder, executable
 * name and settable clock. Further tests cover concurrent loggers, folder creation, system error
 * text, reports of an unopenable file and per-unit instances.
 */
#include "SuiteAppFolder.h"
#include "TestFolder.h"
#include "foundation/Logger.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <thread>
#include <unistd.h>

namespace {

// An application folder and an executable name of the test's own (so no other
// test process holds the name's lock), and a clock the test sets.
class LoggerTest : public ::testing::Test {
protected:
    LoggerTest()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/', which would split the file name into folders, so
        // it is replaced.
        base = std::string("logtest-") + info->name() + "-" + std::to_string(::getpid());
        std::replace(base.begin(), base.end(), '/', '_');
        platform::SetAppFolder(folder.path(), base);
        // The clock reads now at each call, so setNow changes the time of every later write.
        platform::SetClock([this] { return now; });
    }
    ~LoggerTest() override
    {
        platform::ResetClock();
        UseSuiteAppFolder();
    }
    void setNow(int y, int mo, int d, int h, int mi, int s, int ms)
    {
        now = QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    }
    // Day files are named <base>-YYYYMMDD.log in the log folder.
    std::string dayFile(const std::string &day) const { return folder.file("log/" + base + "-" + day + ".log"); }

    TestFolder folder;
    std::string base;
    QDateTime now{QDate(2021, 5, 3), QTime(14, 2, 11, 42)};
};

struct LineCase {
    const char *name;
    std::string level;
    std::uint32_t pid;
    std::string tag;
    std::string text;
    std::string line;
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class LoggerLine : public LoggerTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LoggerLine, IsWrittenByteForByte)
{
    const LineCase &c = GetParam();
    {
        TLogger logger;
        logger.Write(c.level, c.pid, c.tag, c.text);
    }
    // The time comes from the fixture's fixed now, with 42 ms written as .042.
    EXPECT_EQ(TestFolder::read(dayFile("20210503")), "2021-05-03 14:02:11.042 " + c.line);
}

// Longer fields are never cut. A level or pid longer than eight moves the later columns, and a
// nine-character tag runs straight into the text. Line breaks inside the text are written as
// given, and the line still ends in CRLF.
INSTANTIATE_TEST_SUITE_P(
    Table, LoggerLine,
    ::testing::Values(
        LineCase{"plain", "INFO", 4711, "279", "Start", "INFO    ,4711    ,279     Start\r\n"},
        LineCase{"longLevelShiftsColumns", "DASKLOG99", 1, "12", "x", "DASKLOG99,1       ,12      x\r\n"},
        LineCase{"longTagTouchesText", "ERR", 42, "123456789", "失敗", "ERR     ,42      ,123456789失敗\r\n"},
        LineCase{"eightCharacterTag", "WARN", 7, "12345678", "t", "WARN    ,7       ,12345678t\r\n"},
        LineCase{"largestProcessId", "INFO", 4294967295u, "1", "", "INFO    ,4294967295,1       \r\n"},
        LineCase{"emptyText", "INFO", 1, "300", "", "INFO    ,1       ,300     \r\n"},
        LineCase{"lineBreaksKept", "EXCP", 1, "300", "a\r\nb\n", "EXCP    ,1       ,300     a\r\nb\n\r\n"},
        LineCase{"noTag", "ERROR", 0, "", "x", "ERROR   ,0       ,        x\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoggerTest, FirstLoggerCreatesTodaysFileEmpty)
{
    TLogger logger;
    // The first logger opens today's file when built, before anything is written.
    EXPECT_TRUE(TestFolder::exists(dayFile("20210503")));
    EXPECT_EQ(TestFolder::read(dayFile("20210503")), "");
}

TEST_F(LoggerTest, LastMillisecondOfTheDayStaysInTheOldFile)
{
    TLogger logger;
    // At 23:59:59.999 it is still 3 May, so only the next write moves to the new file.
    setNow(2021, 5, 3, 23, 59, 59, 999);
    logger.Write("INFO", 1, "10", "old");
    setNow(2021, 5, 4, 0, 0, 0, 0);
    logger.Write("INFO", 1, "11", "new");
    EXPECT_EQ(TestFolder::read(dayFile("20210503")), "2021-05-03 23:59:59.999 INFO    ,1       ,10      old\r\n");
    EXPECT_EQ(TestFolder::read(dayFile("20210504")), "2021-05-04 00:00:00.000 INFO    ,1       ,11      new\r\n");
}

TEST_F(LoggerTest, LaterLoggerOpensTheFileAtItsFirstLine)
{
    TLogger first;
    setNow(2021, 5, 4, 8, 0, 0, 0);
    TLogger second;
    EXPECT_FALSE(TestFolder::exists(dayFile("20210504"))) << "a later logger opens nothing when built";
    // Both loggers append to the one file in the order of their writes.
    second.Write("INFO", 2, "20", "second");
    first.Write("INFO", 1, "21", "first");
    EXPECT_EQ(TestFolder::read(dayFile("20210504")),
              "2021-05-04 08:00:00.000 INFO    ,2       ,20      second\r\n"
              "2021-05-04 08:00:00.000 INFO    ,1       ,21      first\r\n");
}

TEST_F(LoggerTest, TwoThreadsThroughTwoLoggersWriteWholeLines)
{
    TLogger a;
    TLogger b;
    constexpr int kLines = 300;
    // Lines this long would show any interleaving of the two threads' writes in mid-line.
    const std::string longText(3000, 'x');
    auto run = [&](TLogger &logger, const char *tag) {
        for (int i = 0; i < kLines; ++i)
            logger.Write("INFO", 1, tag, longText);
    };
    std::thread ta(run, std::ref(a), "1");
    std::thread tb(run, std::ref(b), "2");
    ta.join();
    tb.join();

    const QString text = QString::fromStdString(TestFolder::read(dayFile("20210503")));
    QStringList lines = text.split("\r\n");
    // split leaves one empty element after the final CRLF.
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 2 * kLines);
    // Every line must be whole. [12] is either thread's tag padded to eight.
    const QRegularExpression whole("^2021-05-03 14:02:11\\.042 INFO    ,1       ,[12]       x{3000}$");
    for (const QString &line : lines)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.left(80).toStdString();
}

TEST_F(LoggerTest, MissingNestedFolderIsCreatedWhole)
{
    const std::string nested = folder.file("a/b/c/log/");
    // The folder ends in a slash, and the file name is appended to it directly.
    TLogger logger(nested);
    logger.Write("INFO", 1, "1", "x");
    EXPECT_EQ(TestFolder::read(nested + base + "-20210503.log"),
              "2021-05-03 14:02:11.042 INFO    ,1       ,1       x\r\n");
}

TEST_F(LoggerTest, LastErrorIsWrittenThroughTheOwnLogger)
{
    TLogger logger(folder.file("elsewhere/"));
    errno = ENOENT;
    // The system message for errno goes through the own logger into the application folder's day
    // file. This logger's file, created when it was built, stays empty.
    logger.WriteLastError("ERROR", 9, "55");
    EXPECT_EQ(TestFolder::read(dayFile("20210503")),
              "2021-05-03 14:02:11.042 ERROR   ,9       ,55      No such file or directory\r\n");
    EXPECT_EQ(TestFolder::read(folder.file("elsewhere/" + base + "-20210503.log")), "");
}

TEST(LoggerErrorText, TrimsOnlyTrailingLineBreaks)
{
    // Only trailing CR and LF are removed, and other line breaks stay. Text with no line break at
    // all, such as "x" or "", gives no line.
    const struct { const char *system; std::optional<std::string> written; } cases[] = {
        {"Access is denied.\r\n", "Access is denied."},
        {"two\r\nlines\r\n\r\n", "two\r\nlines"},
        {"\r\nlead", "\r\nlead"},
        {"\r\n", ""},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TLogger::ErrorLineText(c.system), c.written) << c.system;
}

TEST_F(LoggerTest, UnopenableDayFileIsReportedAtTheDayChangeOnly)
{
    // A file where the folder should be: the day file can never be created.
    TestFolder::write(folder.file("blocked"), "");
    const std::string own = dayFile("20210503");
    TLogger blocked(folder.file("blocked/"));
    blocked.Write("INFO", 1, "1", "lost");
    // The failure is reported as ERROR through the own logger into the application folder's day
    // file.
    const auto reported = QString::fromStdString(TestFolder::read(own)).count("ERROR");
    EXPECT_GT(reported, 0);
    blocked.Write("INFO", 1, "1", "lost");
    blocked.Write("INFO", 1, "1", "lost");
    // Further writes on the same day add no further report, and the lost text is written nowhere.
    EXPECT_EQ(QString::fromStdString(TestFolder::read(own)).count("ERROR"), reported);
    EXPECT_EQ(TestFolder::read(own).find("lost"), std::string::npos);
}

} // namespace

namespace {

// The logger unit's own instance is built once per process, so its failure
// at construction is watched in a fresh process of its own.
TEST(LoggerOwnInstance, UnopenableFolderAtFirstStartIsSurvived)
{
    // Threadsafe style runs the child in a fresh execution of the test binary, so its own instance
    // is built there for the first time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFolder folder;
    // A file where the log folder should be: nothing can be created there.
    TestFolder::write(folder.file("log"), "");
    const std::string base = "logown-" + std::to_string(::getpid());
    // The child must reach exit(0) despite the unopenable folder. The empty pattern accepts any
    // output on stderr.
    EXPECT_EXIT(
        {
            platform::SetAppFolder(folder.path(), base);
            TLogger::Own().Write("INFO", 1, "1", "lost");
            {
                // Gone before the exit, so its lock file goes with the last holder.
                TLogger other;
                other.Write("INFO", 1, "2", "lost");
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

// Every logging unit has an instance of its own; all of them write into the
// one day file of the application folder.
TEST_F(LoggerTest, EachUnitWritesThroughItsOwnInstanceIntoTheSameDayFile)
{
    // Local types give each call its own template argument.
    struct FirstUnit;
    struct SecondUnit;
    TLogger &first = TLogger::ForUnit<FirstUnit>();
    TLogger &second = TLogger::ForUnit<SecondUnit>();
    // The same type returns the same instance, and distinct types return distinct ones.
    EXPECT_EQ(&first, &TLogger::ForUnit<FirstUnit>());
    EXPECT_NE(&first, &second);
    first.Write("INFO", 1, "10", "a");
    second.Write("WARN", 2, "20", "b");
    // Both instances append to the same day file in the order of their writes.
    EXPECT_EQ(TestFolder::read(dayFile("20210503")),
              "2021-05-03 14:02:11.042 INFO    ,1       ,10      a\r\n"
              "2021-05-03 14:02:11.042 WARN    ,2       ,20      b\r\n");
}
