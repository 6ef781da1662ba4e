/*
 * Tests the time helpers. It covers the elapsed-time text built from a tick counter the test
 * controls, taking the date of one value and the time of another, and converting between UTC and a
 * zone's local time while the platform clock is replaced. It also covers date text in the default
 * format and after the switch to ISO. ZoneTest restores the clock in TearDown, so a clock set by
 * one test does not reach the next.
 */
#include "foundation/Datetimeex.h"
#include "foundation/Elapsedtime.h"
#include "platform/Clock.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Overrides only the tick source; TElapsedTime's arithmetic runs unchanged on the counter the test
// sets.
class StoppedWatch : public TElapsedTime {
public:
    std::uint32_t now = 0;

protected:
    std::uint32_t TickCount() const override { return now; }
};

TEST(ElapsedTimeTest, WholeHoursMinutesSecondsSinceStart)
{
    struct Case { std::uint32_t start, elapsed; const char *text; };
    // Parts of a second are dropped, so 999 ms reads 0 s. Thousands get a comma: 3600000000 ms is
    // 1,000 h. The wrap row starts 1000 ms below 2^32. Adding 62000 wraps to 61000, and the
    // unsigned difference still gives 62000 ms, which is 1 min 2 s.
    const Case cases[] = {
        {5000, 999, "0 時 0 分 0 秒"},
        {5000, 59999, "0 時 0 分 59 秒"},
        {5000, 3600000, "1 時 0 分 0 秒"},
        {5000, 3725400, "1 時 2 分 5 秒"},
        {0, 3600000000u, "1,000 時 0 分 0 秒"},
        // The counter wrapped between start and reading.
        {0xFFFFFC18u, 62000, "0 時 1 分 2 秒"},
    };
    for (const auto &c : cases) {
        StoppedWatch watch;
        watch.now = c.start;
        watch.Start();
        watch.now = c.start + c.elapsed;
        EXPECT_EQ(watch.ElapsedText(), c.text) << c.elapsed;
    }
}

TEST(ElapsedTimeTest, NotStartedReadsZero)
{
    StoppedWatch watch;
    // Without Start, the text reads zero whatever the counter shows.
    watch.now = 123456789;
    EXPECT_EQ(watch.ElapsedText(), "0 時 0 分 0 秒");
    TElapsedTime real;
    // The real tick counter read right after Start is expected to show under one second.
    real.Start();
    EXPECT_EQ(real.ElapsedText(), "0 時 0 分 0 秒");
}

TEST(CombineDateTimeTest, DateOfFirstTimeOfSecond)
{
    const QDateTime date(QDate(2021, 5, 3), QTime(10, 0));
    const QDateTime time(QDate(2000, 1, 1), QTime(23, 59, 59, 500));
    const QDateTime combined = CombineDateTime(date, time);
    EXPECT_EQ(combined.date(), QDate(2021, 5, 3));
    EXPECT_EQ(combined.time(), QTime(23, 59, 59, 500));
}

class ZoneTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ResetClock(); }
    void SetNow(const QDateTime &now) { platform::SetClock([now] { return now; }); }
    const QTimeZone berlin{"Europe/Berlin"};
    const QTimeZone taipei{"Asia/Taipei"};
};

TEST_F(ZoneTest, MakeUtcUsesTheOffsetInForceNow)
{
    ASSERT_TRUE(berlin.isValid());
    const QDateTime local(QDate(2021, 1, 15), QTime(12, 0));
    // MakeUTCTime takes the offset in force at the clock's current moment, not at the date of
    // local. The same January time therefore gives 10:00 while the clock is in July.
    SetNow(QDateTime(QDate(2021, 7, 1), QTime(12, 0), berlin));  // summer: +2 h
    EXPECT_EQ(MakeUTCTime(local, berlin).time(), QTime(10, 0));
    SetNow(QDateTime(QDate(2021, 12, 1), QTime(12, 0), berlin));  // winter: +1 h
    EXPECT_EQ(MakeUTCTime(local, berlin).time(), QTime(11, 0));
}

TEST_F(ZoneTest, MakeUtcThrowsWithoutDaylightSaving)
{
    ASSERT_TRUE(taipei.isValid());
    try {
        // A zone without daylight saving is refused by throwing with this text.
        MakeUTCTime(QDateTime(QDate(2021, 1, 15), QTime(12, 0)), taipei);
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "TIME_ZONE_ID_UNKNOWN");
    }
}

TEST_F(ZoneTest, ConversionsFollowTheRulesOfTheMomentConverted)
{
    struct Case { QDate date; QTime utc, local; };
    const Case cases[] = {
        {QDate(2021, 7, 1), QTime(10, 0, 0, 250), QTime(12, 0, 0, 250)},
        {QDate(2021, 12, 1), QTime(11, 0), QTime(12, 0)},
    };
    for (const auto &c : cases) {
        // These conversions use the offset of the converted date itself, so July gets +2 h and
        // December +1 h, whatever the clock says. Milliseconds pass through.
        const QDateTime local = UTCToSystemTime(QDateTime(c.date, c.utc), berlin);
        EXPECT_EQ(local.date(), c.date);
        EXPECT_EQ(local.time(), c.local);
        const QDateTime utc = SystemTimeToUTC(QDateTime(c.date, c.local), berlin);
        EXPECT_EQ(utc.time(), c.utc);
    }
    const QDateTime value(QDate(2021, 7, 1), QTime(10, 0));
    // An invalid zone leaves the value unchanged in both directions.
    EXPECT_EQ(UTCToSystemTime(value, QTimeZone()), value);
    EXPECT_EQ(SystemTimeToUTC(value, QTimeZone()), value);
}

TEST(DateFormatTest, IsoFormatWritesAndReadsBack)
{
    // The default format uses '/' with no leading zeros. After the switch, dates print with padded
    // fields.
    EXPECT_EQ(DateSeparator(), '/');
    EXPECT_EQ(DateToStr(QDate(2021, 5, 3)), "2021/5/3");
    SetIsoDateFormat();
    EXPECT_EQ(DateSeparator(), '-');
    EXPECT_EQ(ShortDateFormat(), "YYYY-MM-DD");
    EXPECT_EQ(DateToStr(QDate(2021, 5, 3)), "2021-05-03");

    struct Case { const char *text; bool valid; QDate date; };
    // Unpadded fields are accepted, and the day is checked against leap years. Another separator,
    // a missing field or trailing text is refused.
    const Case cases[] = {
        {"2021-05-03", true, QDate(2021, 5, 3)},
        {"2021-5-3", true, QDate(2021, 5, 3)},
        {"2024-02-29", true, QDate(2024, 2, 29)},
        {"2023-02-29", false, {}},
        {"2021/05/03", false, {}},
        {"2021-05", false, {}},
        {"2021-05-03x", false, {}},
        {"", false, {}},
    };
    for (const auto &c : cases) {
        // read starts at a sentinel, so the test sees that a refused text leaves it untouched.
        QDate read(1999, 1, 1);
        EXPECT_EQ(TryStrToDate(c.text, read), c.valid) << c.text;
        EXPECT_EQ(read, c.valid ? c.date : QDate(1999, 1, 1)) << c.text;
    }
}

} // namespace
