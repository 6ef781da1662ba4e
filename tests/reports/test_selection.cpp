/*
 * Tests the report helpers that need no page or database. These are the date-range filter built
 * from a column and two days, the row limit and its message, and the layout label per position.
 * They also cover the export file path and TExportStream writing through a failing disk. Each
 * helper is called alone with fixed inputs, so the expected texts are exact.
 */
#include "reports/ExportFile.h"
#include "reports/ExportStream.h"
#include "reports/ReportSelection.h"

#include "FailingDisk.h"
#include "TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct RangeCase {
    const char *name;
    const char *column;
    QDate first, last;
    const char *expected; // "" for a refused column
};

class DateRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DateRange, BoundsFollowTheColumn)
{
    const TSqlClause clause = BuildDateRangeWhere(GetParam().column, GetParam().first, GetParam().last);
    // An empty expected text marks a column that must give an invalid clause.
    if (!*GetParam().expected) {
        EXPECT_FALSE(clause.IsValid());
        return;
    }
    ASSERT_TRUE(clause.IsValid()) << clause.Error();
    EXPECT_EQ(clause.Expanded(), GetParam().expected);
}

// send_date takes bare dates and time columns take whole days, with the column's case and the
// days' order kept as given. An empty or unknown column, or one with extra text, is refused.
INSTANTIATE_TEST_SUITE_P(
    Columns, DateRange,
    ::testing::Values(
        RangeCase{"SendDateAsDates", "send_date", QDate(2026, 3, 1), QDate(2026, 3, 5),
                  "WHERE send_date BETWEEN '2026-03-01' AND '2026-03-05' "},
        RangeCase{"CapitalsAreSendDate", "SEND_DATE", QDate(2026, 3, 1), QDate(2026, 3, 5),
                  "WHERE SEND_DATE BETWEEN '2026-03-01' AND '2026-03-05' "},
        RangeCase{"PrintTimeWholeDays", "print_time", QDate(2026, 3, 1), QDate(2026, 3, 5),
                  "WHERE print_time BETWEEN '2026-03-01 00:00:00' AND '2026-03-05 23:59:59' "},
        RangeCase{"ReversedRangeStillBuilt", "create_time", QDate(2026, 3, 5), QDate(2026, 3, 1),
                  "WHERE create_time BETWEEN '2026-03-05 00:00:00' AND '2026-03-01 23:59:59' "},
        RangeCase{"EmptyColumnRefused", "", QDate(2026, 3, 1), QDate(2026, 3, 5), ""},
        RangeCase{"InjectedColumnRefused", "send_date=send_date OR 1", QDate(2026, 3, 1),
                  QDate(2026, 3, 5), ""},
        RangeCase{"UnknownColumnRefused", "shipped_on", QDate(2026, 3, 1), QDate(2026, 3, 5), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SelectionLimit, ExactlyTheLimitPassesOneMoreIsRefused)
{
    // A count equal to the limit passes and one more is refused; the message writes the limit with
    // a thousands comma, 5,000.
    EXPECT_FALSE(ExceedsReportLimit(5000, 5000));
    EXPECT_TRUE(ExceedsReportLimit(5001, 5000));
    EXPECT_EQ(ReportLimitMessage(5000),
              "匯出的託運單數量超過系統的限制筆數(5,000筆)\n請調整日期區間重新執行查詢。");
}

TEST(ReportKindLabel, OneTextPerLayoutPosition)
{
    // Positions 0 to 5 each have a label; -1 and 6, outside that range, give an empty text.
    EXPECT_EQ(ReportKindLabelText(0),
              "標準   (\"No.\", \"訂單號碼\", \"託運單號\", \"收件人\", \"地址\", \"尺寸\", \"報值\", "
              "\"代收\", \"出貨日期\")");
    EXPECT_EQ(ReportKindLabelText(5).substr(0, 9), "版型5 (");
    EXPECT_EQ(ReportKindLabelText(-1), "");
    EXPECT_EQ(ReportKindLabelText(6), "");
}

struct PathCase {
    const char *name;
    bool folderExists;
    const char *account;
    bool ok;
};

class ExportPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExportPath, OnlyAnExistingFolderAndAnAccountCodeNameAFile)
{
    TestFolder folder;
    // The folder is made only in the cases that need it; "none" is never created.
    const std::string dir = GetParam().folderExists ? folder.path() + "eod" : folder.path() + "none";
    if (GetParam().folderExists)
        QDir().mkpath(QString::fromStdString(dir));
    std::string path, message;
    // 2026-03-09 07:05:03 becomes 0309070503: month, day, hour, minute and second.
    const QDateTime now(QDate(2026, 3, 9), QTime(7, 5, 3));
    EXPECT_EQ(ExportFilePath(dir, GetParam().account, now, "eod", path, message), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(path, dir + "/" + GetParam().account + "$0309070503.eod");
        EXPECT_EQ(message, "");
    } else {
        EXPECT_FALSE(message.empty());
    }
}

// Ten- and twelve-character accounts pass; a five-character, empty or folder-leaving account is
// refused with a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportPath,
    ::testing::Values(PathCase{"Good", true, "1234567890", true},
                      PathCase{"TwelveCharacters", true, "123456789012", true},
                      PathCase{"MissingFolder", false, "1234567890", false},
                      PathCase{"AccountLeadsOut", true, "../../x1234", false},
                      PathCase{"EmptyAccount", true, "", false},
                      PathCase{"ShortAccount", true, "12345", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExportPath, AFolderWithATrailingSlashGetsNoSecondOne)
{
    TestFolder folder;
    std::string path, message;
    // folder.path() already ends in a slash, so the name follows it directly; 12-31 23:59:58 gives
    // 1231235958.
    ASSERT_TRUE(ExportFilePath(folder.path(), "1234567890", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)),
                               "csv", path, message));
    EXPECT_EQ(path, folder.path() + "1234567890$1231235958.csv");
}

// The disk fills while the lines stream out: the earlier file of the name
// stays byte for byte, nothing else is left, and the reason is the user's.
TEST(ExportStream, ADiskFillingMidwayKeepsTheEarlierFileAndSaysWhy)
{
    TestFolder folder;
    const std::string path = folder.file("1234567890$0315103000.eod");
    TestFolder::write(path, "earlier export\r\n");
    // FailAfter arms the no-space error partway through the writing. Open still succeeds, and the
    // failure is reported by Commit.
    TExportStream out(path, failing_disk::FailAfter(100000, ENOSPC));
    std::string error;
    ASSERT_TRUE(out.Open(error)) << error;
    for (int i = 0; i < 5000; ++i)
        out.Write("第 " + std::to_string(i) + " 行 ........................................\r\n");
    // Commit returns false and gives a message naming the folder and saying its disk is full.
    EXPECT_FALSE(out.Commit(error));
    EXPECT_EQ(error, "資料夾「" + folder.dir().string() + "」所在的磁碟空間已滿，請清出空間或改選其他資料夾後再試一次。");
    // The earlier export is unchanged and the folder holds only that file, so no partly written
    // file is left.
    EXPECT_EQ(TestFolder::read(path), "earlier export\r\n");
    EXPECT_EQ(folder.entries().size(), 1);
}

} // namespace
