/*
 * Tests the detail list report from query to PDF. Rows are selected with a sort list and loaded
 * into waybill records, which the sections and detaillist::FinishRecord prepare. The records are
 * then copied into the list's rows and laid out into pages, whose drawn objects the tests read
 * back by name. Six layouts are checked for their caption columns, page count, page numbers,
 * per-page header texts and last-page totals. Separate tests cover value lookup by variable name,
 * refused sort lists, the rows kept per layout and the text of a saved PDF.
 */
#include "DefaultSections.h"
#include "ReportsDb.h"
#include "reports/DetailListReport.h"
#include "reports/ReportRows.h"

#include "TestFolder.h"
#include "foundation/TypedList.h"
#include "platform/report/LayoutDump.h"
#include "platform/report/ReportOutput.h"
#include "store/Waybill.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The final texts of one object on every page, in page order.
std::vector<std::string> TextsOf(const report::Report &report, const std::string &name)
{
    // Walks pages in order and objects in drawing order, so an object repeated on every page gives
    // one text per page.
    std::vector<std::string> texts;
    for (const auto &page : report.PreparedPages())
        for (const auto &drawn : page.objects)
            if (drawn.object.name == name)
                texts.push_back(drawn.finalText);
    return texts;
}

detaillist::ValueContext Context(int layout)
{
    detaillist::ValueContext c;
    // The kind is "kind" plus the layout number and the report name is derived from it, so the
    // layout index alone sets what differs between contexts.
    c.kind = "kind" + std::to_string(layout);
    c.reportName = detaillist::ReportNameOfKind(c.kind);
    c.account = "1234567890";
    c.accountName = "總公司";
    c.now = QDateTime(QDate(2026, 3, 10), QTime(8, 9, 10));
    return c;
}

class DetailList : public ::testing::Test {
protected:
    // count waybills of the default account, loaded as the handler loads them.
    void Load(int count, const std::string &orderList = detaillist::DefaultOrder)
    {
        // Tracking numbers run from 900000000001 upward, so row i has the i-th number. Every fifth
        // address and every fourth comment are made long, and waybill 2 gets an unreadable
        // insurance value.
        for (int i = 1; i <= count; ++i)
            data.AddWaybill({{"tracking_number", std::to_string(900000000000LL + i)},
                             {"order_no", "ORD" + std::to_string(1000 + i)},
                             {"receiver_name", "收件人" + std::to_string(1000 + i)},
                             {"receiver_address", "台北市 中正區　一路 " + std::to_string(i) + "號" +
                                                         (i % 5 == 0 ? "忠孝東路四段二百一十六巷三十二弄十五號七樓之三後棟管理室代收請勿按電鈴" : "")},
                             {"comment", i % 4 == 0 ? "下午三點後送達，週末不收，請先電話聯絡收件人確認" : "備註" + std::to_string(i)},
                             {"product_name", "商品" + std::to_string(i)},
                             {"product_price", std::to_string(i * 1000)},
                             {"insurance", i == 2 ? "abc" : "100"}});
        TReportSelection s;
        s.dateColumn = "send_date";
        s.firstDay = QDate(2026, 3, 1);
        s.lastDay = QDate(2026, 3, 5);
        s.defaultAccount = "1234567890";
        // A refused sort list fails here, before any record loads.
        ASSERT_TRUE(detaillist::SelectRows(*data.db, s, orderList));
        // For each waybill Prepare runs before FinishRecord.
        LoadWaybillRows(*data.db, records, [this](TWaybill &w) {
            sections.Prepare(w);
            detaillist::FinishRecord(w);
        });
    }

    // The loaded records as the list's rows, the layout prepared over them.
    bool PrepareList()
    {
        // list.Load must succeed before any row is added; if it fails, PrepareList returns false
        // and adds nothing.
        if (!list.Load())
            return false;
        for (int i = 0; i < records.Count(); ++i)
            list.AddRow(*records.Items(i));
        return list.Prepare();
    }

    ReportsDb data;
    DefaultSections sections;
    TTypedList<TWaybill> records{true};
    TDetailListReport list;
};

struct LayoutCase {
    int layout;
    const char *captions; // the caption cells' texts, left to right
    const char *total;    // the amount of the declared values, "" where none
};

class DetailListLayout : public DetailList, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DetailListLayout, ColumnsTotalsAndPageNumbers)
{
    // Thirty rows fill exactly two pages on every layout.
    Load(30);
    list.context = Context(GetParam().layout);
    ASSERT_TRUE(PrepareList());
    const auto &pages = list.Report().PreparedPages();
    ASSERT_EQ(pages.size(), 2u);
    // Setting REPORTS_KEEP_PDF to a folder keeps each layout's pages there as a PDF for
    // inspection.
    if (qEnvironmentVariableIsSet("REPORTS_KEEP_PDF"))
        report::SavePdf(pages, qEnvironmentVariable("REPORTS_KEEP_PDF").toStdString() + "/layout" +
                                   std::to_string(GetParam().layout) + ".pdf");

    std::string captions;
    for (const auto &drawn : pages[0].objects)
        if (drawn.object.name.rfind("Hdr_", 0) == 0)
            captions += drawn.finalText + ",";
    EXPECT_EQ(captions, GetParam().captions);

    EXPECT_EQ(TextsOf(list.Report(), "ReportTitle"), std::vector<std::string>{"TovrelWendrix出貨明細表"});
    EXPECT_EQ(TextsOf(list.Report(), "PageNumber"), (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_EQ(TextsOf(list.Report(), "AccountInfo"),
              (std::vector<std::string>{"契客代號 : 1234567890 (總公司)", "契客代號 : 1234567890 (總公司)"}));
    EXPECT_EQ(TextsOf(list.Report(), "PrintTime").at(1), "列印時間 : 2026-03-10 08:09:10");
    EXPECT_EQ(TextsOf(list.Report(), "SignHere").size(), 2u);
    // Totals once, on the last page.
    EXPECT_EQ(TextsOf(list.Report(), "Lines"), std::vector<std::string>{"30"});
    // Prices are i × 1000 for i from 1 to 30, so the amount is 1000 × 465 = 465,000.
    EXPECT_EQ(TextsOf(list.Report(), "Amount"), std::vector<std::string>{"$465,000"});
    // Only layout 0 shows declared values: 29 waybills at 100 plus one that reads as 0 give
    // $2,900. The other layouts draw no such object, and their empty vector compares as "".
    const auto insurance = TextsOf(list.Report(), "AmountInsurance");
    EXPECT_EQ(insurance.empty() ? std::string() : insurance[0], GetParam().total);
    // The dump covers only the second page, so the "Lines " and "?" checks apply to that page
    // alone.
    const std::string dump = report::DumpLayout({pages[1]});
    EXPECT_NE(dump.find("Lines "), std::string::npos);

    // Line numbers carry on across the page break instead of restarting.
    const auto lines = TextsOf(list.Report(), "Data_Line");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "1");
    EXPECT_EQ(lines.back(), "30");
    // Sorted by receiver; the address runs together, full-width spaces stay.
    EXPECT_EQ(TextsOf(list.Report(), "Data_tracking_number").front(), "900000000001");
    EXPECT_EQ(dump.find("?"), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DetailListLayout,
    ::testing::Values(
        LayoutCase{0, "No.,訂單編號,託運單號,收件人,地址,尺寸,報值,代收,出貨日期,", "$2,900"},
        LayoutCase{1, "No.,訂單編號,託運單號,收件人,備註,品名,尺寸,代收,出貨日期,", ""},
        LayoutCase{2, "No.,訂單編號,託運單號,收件人,品名,地址,備註,尺寸,代收,出貨日期,", ""},
        LayoutCase{3, "No.,訂單編號,託運單號,收件人,地址,備註,尺寸,代收,出貨日期,", ""},
        LayoutCase{4, "No.,訂單編號,託運單號,收件人,地址,品名,尺寸,代收,出貨日期,", ""},
        LayoutCase{5, "No.,訂單編號,託運單號,收件人,地址,備註,代收,出貨日期,", ""}),
    [](const auto &info) { return "Layout" + std::to_string(info.param.layout); });

TEST_F(DetailList, RecordsCarryAmountsAndAddressesAsPrinted)
{
    Load(2);
    ASSERT_EQ(records.Count(), 2);
    const TWaybill &first = *records.Items(0);
    EXPECT_EQ(first.Get("frx_product_price"), "$1,000");
    // ASCII spaces in the address are removed, while the full-width space stays.
    EXPECT_EQ(first.Get("receiver_address"), "台北市中正區　一路1號");
    EXPECT_EQ(first.Get("package_size_cap"), "60cm");
    // Waybill 2's unreadable insurance is formatted as $0.
    EXPECT_EQ(records.Items(1)->Get("frx_insurance"), "$0");
}

struct ValueCase {
    const char *name;
    int layout;
    bool station;
    const char *variable;
    const char *expected;
};

class DetailListValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DetailListValue, AnsweredByTheLayoutsHandler)
{
    TWaybill waybill;
    waybill.Set("order_no", "X1");
    waybill.Set("product_price", "1234567");
    // The rows are built to keep only the one variable under test.
    detaillist::TListRows rows({GetParam().variable});
    rows.Add(waybill);
    detaillist::ValueContext c = Context(GetParam().layout);
    c.stationEdition = GetParam().station;
    std::optional<std::string> value;
    // GetValue fills value for row 0. Every case expects it to be set, with "?" for a name the
    // layout does not answer.
    detaillist::GetValue(c, rows, 0, GetParam().variable, value);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, GetParam().expected);
}

// Record keys match in any case. hdr_ captions answer only when the layout has that column, and
// give "?" otherwise. The station edition leaves the account line empty. Amount and lines total
// the single row, so 1234567 comes out with thousands separators.
INSTANTIATE_TEST_SUITE_P(
    Names, DetailListValue,
    ::testing::Values(ValueCase{"RecordKeyWins", 0, false, "ORDER_NO", "X1"},
                      ValueCase{"EmptyRecordKey", 0, false, "comment", ""},
                      ValueCase{"InsuranceCaptionOnlyInStandard", 1, false, "hdr_insurance", "?"},
                      ValueCase{"InsuranceCaption", 0, false, "hdr_insurance", "報值"},
                      ValueCase{"NoSizeCaptionInLayoutFive", 5, false, "hdr_package_size_cap", "?"},
                      ValueCase{"CommentCaptionNotInStandard", 0, false, "hdr_comment", "?"},
                      ValueCase{"StationHasNoAccountLine", 2, true, "account_info", ""},
                      ValueCase{"Amount", 3, false, "amount", "$1,234,567"},
                      ValueCase{"Lines", 3, false, "lines", "1"},
                      ValueCase{"ReportKindIsTheKey", 4, false, "report_kind", "kind4"},
                      ValueCase{"Unknown", 4, false, "no_such_name", "?"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DetailList, ARefusedSortListRunsNoQuery)
{
    data.AddWaybill({});
    TReportSelection s;
    s.dateColumn = "send_date";
    s.firstDay = QDate(2026, 3, 1);
    s.lastDay = QDate(2026, 3, 5);
    s.defaultAccount = "1234567890";
    // None of these is a plain column list: one is empty, one adds a second statement after a
    // semicolon, and one is a subquery.
    for (const char *order : {"", "receiver_name; DROP TABLE waybill", "(SELECT 1)"}) {
        EXPECT_FALSE(detaillist::BuildClause(s, order).IsValid()) << order;
        EXPECT_FALSE(detaillist::SelectRows(*data.db, s, order)) << order;
        // DataRowCount stays 0, so a refused list brings back no rows.
        EXPECT_EQ(DataRowCount(*data.db), 0);
    }
    // Batch mode refuses an unknown sort list too.
    s.byBatch = true;
    EXPECT_FALSE(detaillist::SelectRows(*data.db, s, "nonsense"));
}

TEST_F(DetailList, ThePdfReadsBackWithItsChineseTextAndTotals)
{
    // Three rows fit one page, hence 1/1 below, and their prices total $6,000.
    Load(3);
    list.context = Context(0);
    ASSERT_TRUE(PrepareList());
    TestFolder folder;
    const std::string pdf = folder.file("list.pdf");
    ASSERT_TRUE(report::SavePdf(list.Report().PreparedPages(), pdf));
    if (qEnvironmentVariableIsSet("REPORTS_KEEP_PDF"))
        QFile::copy(QString::fromStdString(pdf), qEnvironmentVariable("REPORTS_KEEP_PDF") + "/list.pdf");
    QProcess text;
    // The "-" target sends pdftotext's text to standard output, and -layout keeps the page's
    // arrangement. The test waits at most 30000 ms.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // pdftotext gives some shared glyphs as Kangxi radicals; NFKC folds them back.
    const std::string out =
        QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).toStdString();
    // Every string must appear somewhere in the text. When one is missing, the message prints the
    // whole output.
    for (const char *expected : {"TovrelWendrix出貨明細表", "契客代號 : 1234567890 (總公司)", "收件人1001",
                                 "900000000003", "$6,000", "總計", "1/1", "出貨人簽名:"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

} // namespace

namespace {

// The list keeps per row only what its layout shows, and the totals; the
// records themselves go once their row is read.
TEST_F(DetailList, RowsKeepWhatTheLayoutAsksForAndTheTotals)
{
    Load(3);
    list.context = Context(0);
    ASSERT_TRUE(PrepareList());
    // Rows is read after Prepare, once all records have been added.
    const detaillist::TListRows &rows = list.Rows();
    ASSERT_EQ(rows.Count(), 3);
    // Lookups ignore case, so the uppercase name finds the same value.
    ASSERT_NE(rows.Value(2, "TRACKING_NUMBER"), nullptr);
    EXPECT_EQ(*rows.Value(2, "tracking_number"), "900000000003");
    EXPECT_EQ(rows.Value(0, "receiver_phone"), nullptr); // not on this layout
    // Row 3 is past the last of three rows and gives nullptr rather than an error.
    EXPECT_EQ(rows.Value(3, "tracking_number"), nullptr);
    // 1000 + 2000 + 3000 = 6000.
    EXPECT_EQ(rows.PriceTotal(), 6000u);
    EXPECT_EQ(rows.InsuranceTotal(), 200u); // "abc" reads as 0
}

} // namespace
