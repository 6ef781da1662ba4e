/*
 * Checks the shipment statistics. statistics::Gather counts waybills of a date range or a print
 * batch into per-temperature records. Going by the expected counts, zero-price waybills land in
 * the plain table and priced ones in the B-prefixed collect table. TStatisticsReport then lays
 * both tables out as prepared pages and a PDF. The fixture fills a ReportsDb and a
 * TReportSelection once, and each test gathers from them, some after changing the selection. Row
 * reads rows back from the prepared pages by object-name prefix, and the last test checks Values
 * lookups without any database.
 */
#include "DefaultSections.h"
#include "ReportsDb.h"
#include "reports/StatisticsReport.h"

#include "TestFolder.h"
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The texts of one row of the prepared report: its objects whose names start so.
std::string Row(const report::Report &report, const std::string &prefix, int occurrence = 0)
{
    // Rows are gathered across every page in page order, so occurrence keeps counting past the
    // first page.
    std::vector<std::string> rows;
    for (const auto &page : report.PreparedPages()) {
        std::string row;
        // -1 matches no real top, so the first matching object starts a row instead of closing an
        // empty one.
        double top = -1;
        for (const auto &drawn : page.objects) {
            // rfind at position 0 is a starts-with test; only text objects with the prefix count,
            // so shapes and other sections are passed over.
            if (drawn.object.name.rfind(prefix, 0) != 0 || drawn.object.kind != report::ObjectKind::Text)
                continue;
            // Objects sharing a top edge form one row in page order; a new top closes the row
            // built so far.
            if (drawn.rect.top() != top && !row.empty()) {
                rows.push_back(row);
                row.clear();
            }
            top = drawn.rect.top();
            // Every text gets a trailing space, which is why each expected row ends in a space.
            row += drawn.finalText + " ";
        }
        if (!row.empty())
            rows.push_back(row);
    }
    // A row past the last one gives an empty string rather than failing, so a missing row shows up
    // as a plain mismatch.
    return occurrence < int(rows.size()) ? rows[std::size_t(occurrence)] : "";
}

class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eight batch waybills: temperature 0001 five times, 0002 once, 0003 twice; the three
        // non-zero prices are the collect rows, and only the 900 one has another account.
        const std::vector<long long> ids = {
            Add("0001", "0001", "0"),    Add("0001", "0001", "0"),    Add("0001", "0003", "0"),
            Add("0001", "0009", "0"),    Add("0002", "0002", "0"),    Add("0001", "0004", "500"),
            Add("0003", "0004", "800"), Add("0003", "0004", "900", "0000000000")};
        // Neither row is in the batch, and the footer totals (5 plus 3) equal the eight rows
        // above, so a cancelled row and one without a print time add nothing.
        data.AddWaybill({{"cancelled", "1"}});
        data.AddWaybill({{"print_time", "NULL"}});
        data.AddBatch("1234567890", "2026-03-02 10:00:00", 1, "one", ids);
        selection.dateColumn = "print_time";
        selection.firstDay = QDate(2026, 3, 1);
        selection.lastDay = QDate(2026, 3, 5);
        selection.defaultAccount = "1234567890";
        selection.batchDay = QDate(2026, 3, 2);
    }
    long long Add(const char *temperature, const char *size, const char *price,
                  const char *account = "1234567890")
    {
        return data.AddWaybill({{"temperature", temperature}, {"package_size", size},
                                {"product_price", price}, {"account_id", account}});
    }
    statistics::Tables Gather()
    {
        return statistics::Gather(*data.db, selection, sections.Temperatures(), sections.PackageSizes());
    }

    ReportsDb data;
    DefaultSections sections;
    TReportSelection selection;
};

TEST_F(Statistics, CountsBySectionTemperatureAndSize)
{
    const statistics::Tables tables = Gather();
    ASSERT_EQ(tables.plain.size(), 3u);
    ASSERT_EQ(tables.collect.size(), 3u);
    // First temperature, plain: size 0001 twice, 0003 and 0009 once; its priced 0004 row belongs
    // to the collect table, so st is 4, not 5.
    EXPECT_EQ(tables.plain[0], (statistics::Record{"temperature=常溫", "0001=2", "0002=0", "0003=1",
                                                   "0004=0", "0009=1", "st=4"}));
    // The third temperature has only priced rows, so its plain record is all zero, and no 0009 key
    // appears where that size was never counted.
    EXPECT_EQ(tables.plain[2], (statistics::Record{"temperature=冷凍", "0001=0", "0002=0", "0003=0",
                                                   "0004=0", "st=0"}));
    // Both priced 0003 rows are size 0004, one from each account.
    EXPECT_EQ(tables.collect[2], (statistics::Record{"Btemperature=冷凍", "B0001=0", "B0002=0",
                                                     "B0003=0", "B0004=2", "Bst=2"}));
    EXPECT_EQ(tables.groups, 6);
}

TEST_F(Statistics, ThePrintBatchCountsTheAccountAlone)
{
    // By batch, the 900 row of the other account drops out, leaving 1.
    selection.byBatch = true;
    const statistics::Tables tables = Gather();
    EXPECT_EQ(tables.collect[2].back(), "Bst=1");
    selection.stationEdition = true; // no account typed: every account
    EXPECT_EQ(Gather().collect[2].back(), "Bst=2");
}

TEST_F(Statistics, NothingSelectedGivesNoGroups)
{
    // A range holding no print time gives zero groups; so does a date column the table lacks,
    // rather than an error.
    selection.firstDay = selection.lastDay = QDate(2025, 1, 1);
    EXPECT_EQ(Gather().groups, 0);
    selection.dateColumn = "no_such_column";
    EXPECT_EQ(Gather().groups, 0);
}

TEST_F(Statistics, FootersTotalTheirOwnSectionOnly)
{
    const statistics::Tables tables = Gather();
    TStatisticsReport report;
    report.tables = tables;
    report.values.account = "1234567890";
    report.values.accountName = "總公司";
    report.values.now = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    ASSERT_TRUE(report.Prepare());
    EXPECT_EQ(Row(report.Report(), "HdrA"), "一般 60cm 90cm 120cm 150cm 小計 ");
    // The four size columns are sizes 0001 to 0004; the 0009 row shows in the subtotal only, so
    // 2+0+1+0 is 3 against a subtotal of 4.
    EXPECT_EQ(Row(report.Report(), "RowA", 0), "常溫 2 0 1 0 4 ");
    EXPECT_EQ(Row(report.Report(), "RowA", 1), "冷藏 0 1 0 0 1 ");
    EXPECT_EQ(Row(report.Report(), "RowA", 2), "冷凍 0 0 0 0 0 ");
    // The size outside the four columns counts in the subtotal only.
    EXPECT_EQ(Row(report.Report(), "FootA"), "合計 2 1 1 0 5 ");
    EXPECT_EQ(Row(report.Report(), "HdrB"), "代收 60cm 90cm 120cm 150cm 小計 ");
    // All three priced rows are size 0004, so the collect footer has 3 in the last size column
    // alone.
    EXPECT_EQ(Row(report.Report(), "FootB"), "合計 0 0 0 3 3 ");

    // A second run starts from zero again.
    ASSERT_TRUE(report.Prepare());
    // The same totals after a second Prepare show footer sums are reset on each run instead of
    // growing to 6.
    EXPECT_EQ(Row(report.Report(), "FootB"), "合計 0 0 0 3 3 ");

    TestFolder folder;
    ASSERT_TRUE(report::SavePdf(report.Report().PreparedPages(), folder.file("stat.pdf")));
    // Setting REPORTS_KEEP_PDF to a folder keeps a copy of the PDF for inspection.
    if (qEnvironmentVariableIsSet("REPORTS_KEEP_PDF"))
        QFile::copy(QString::fromStdString(folder.file("stat.pdf")), qEnvironmentVariable("REPORTS_KEEP_PDF") + "/stat.pdf");
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(folder.file("stat.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // NFKC folds compatibility forms that pdftotext may emit, so the plain search strings can
    // match.
    const std::string out =
        QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).toStdString();
    for (const char *expected : {"TovrelWendrix出貨統計表", "契客代號 : 1234567890 (總公司)", "冷藏",
                                 "合計", "小計", "1/1"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

TEST(StatisticsValues, FixedTextsAndZeroForTheRest)
{
    statistics::Values values;
    values.stationEdition = true;
    const statistics::Record plain{"temperature=常溫", "0001=3", "st=3"};
    for (const auto &[name, expected] : std::vector<std::pair<std::string, std::string>>{
             {"hdr_type_a", "一般"}, {"HDR_TOTAL", "合計"}, {"account_info", ""},
             {"B0001", "0"}, {"Temperature", "常溫"}, {"unknown", "0"}}) {
        std::optional<std::string> value;
        // A null collect record makes B-prefixed names read 0, like unknown ones; capitalised
        // Temperature still gives the record's temperature, and account_info is empty with
        // stationEdition set.
        values.GetValue(&plain, nullptr, name, value);
        // <unset> tells a value that was never set apart from one set to the empty string.
        EXPECT_EQ(value.value_or("<unset>"), expected) << name;
    }
}

} // namespace
