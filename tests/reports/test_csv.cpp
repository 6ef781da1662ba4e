/*
 * Tests the CSV export end to end against a fixture database. csv::SelectRows picks waybills by
 * date range, account and batch. csv::WriteRows writes a header and one CRLF line per waybill in
 * code page 950. Each waybill passes through the sections' Prepare before it is written, so size,
 * distance and time slot come out as captions. The tests pin the apostrophe option, the mark on
 * formula-like free text, the account choices of each page, the WHERE clause and the per-waybill
 * warnings for characters the code page lacks.
 */
#include "DefaultSections.h"
#include "ReportsDb.h"
#include "reports/CsvExport.h"
#include "reports/LostCharacters.h"
#include "reports/ReportRows.h"

#include "platform/Cp950.h"
#include "foundation/TypedList.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

// The 22 column captions, written as the first line before any waybill.
const std::string Header =
    "出貨日,指定配達日,訂單編號,託運單號,代收金額,報值金額,進口關稅,出口關稅,物品名稱,備註,收件人,"
    "電話(收),手機(收),郵區(收),地址(收),寄件人,契客代號,溫層,距離,規格,配送時間帶,會員編號";

TReportSelection MarchRange() { return MarchDays("send_date"); }

class CsvFile : public ::testing::Test {
protected:
    // As the export runs: one row at a time, each with its print captions.
    std::string Export(const TReportSelection &selection, bool apostrophe, TLostCharacters *lost = nullptr)
    {
        // Used when the caller passes no collector, so WriteRows always gets a reference. It lives
        // on the stack for the whole StreamedExport call that the lambdas run in.
        TLostCharacters none(nullptr);
        return data.StreamedExport([&] { return csv::SelectRows(*data.db, selection); },
                                   [&](TRowCursor &rows, TExportStream &out) {
                                       // Each waybill goes through sections.Prepare from inside
                                       // WriteRows, so the exported captions match the ones
                                       // printing would show.
                                       return csv::WriteRows(
                                           rows, out, apostrophe, [&](TWaybill &w) { sections.Prepare(w); },
                                           lost ? *lost : none);
                                   });
    }

    ReportsDb data;
    DefaultSections sections;
};

TEST_F(CsvFile, HeaderAndOneLinePerWaybillInCp950)
{
    // Each value hits one rule: the comma in the order number forces quotes, the product name's
    // quotes double, the blank in the name forces quotes, and a 00000 zip comes out as an empty
    // field. The size, distance and slot codes turn into their captions.
    data.AddWaybill({{"order_no", "A,1"},
                     {"receiver_name", "王 小明"},
                     {"product_name", "書\"本\""},
                     {"comment", "四樓"},
                     {"receiver_tovrel5", "00000"},
                     {"product_price", "1500"},
                     {"member_no", "M7"},
                     {"distance", "01"},
                     {"package_size", "0003"},
                     {"delivery_timezone", "4"},
                     {"sender_name", "寄件人姓名"}});
    // With the apostrophe box on, the tracking number, zip, account and member number gain a
    // leading apostrophe, while dates and amounts do not. The empty zip becomes a lone apostrophe.
    const std::string expected =
        Header + "\r\n" +
        "2026-03-02,2026-03-03,\"A,1\",'900000000001,1500,0,,,\"書\"\"本\"\"\",四樓,\"王 小明\",,,',"
        "台北市中正區一路1號,,'1234567890,常溫,外縣市,120cm,17-20時,'M7\r\n";
    EXPECT_EQ(Export(MarchRange(), true), Utf8ToCp950(expected));
}

TEST_F(CsvFile, WithoutTheApostropheBoxValuesAreWrittenAsTheyAre)
{
    data.AddWaybill({});
    // Converting back to UTF-8 lets the expected line be written as readable text. These are the
    // fixture's defaults, with no apostrophes.
    const std::string text = Cp950ToUtf8(Export(MarchRange(), false));
    EXPECT_EQ(text, Header + "\r\n" +
                        "2026-03-02,2026-03-03,A1,900000000001,0,0,,,,,王小明,,,10001,"
                        "台北市中正區一路1號,,1234567890,常溫,同縣市,60cm,中午前,\r\n");
}

TEST_F(CsvFile, AnEmptyMemberNumberIsALoneApostrophe)
{
    data.AddWaybill({});
    const std::string text = Cp950ToUtf8(Export(MarchRange(), true));
    // The last four characters are ASCII, so the tail can be compared after converting back.
    EXPECT_EQ(text.substr(text.size() - 4), ",'\r\n");
}

TEST_F(CsvFile, NoValueOfOneRowLeaksIntoTheNext)
{
    data.AddWaybill({{"tracking_number", "900000000001"}, {"member_no", "M1"}, {"comment", "易碎"},
                     {"package_size", "0004"}, {"sender_name", "好物商行"}});
    data.AddWaybill({{"tracking_number", "900000000002"}, {"receiver_tovrel5", "00000"},
                     {"package_size", "0099"}});
    const std::string text = Cp950ToUtf8(Export(MarchRange(), false));
    // Finds the CRLF that starts the line after the first tracking number and skips its two bytes,
    // which leaves only the second waybill's line.
    const std::string second = text.substr(text.find("\r\n2026-03-02", text.find("900000000001")) + 2);
    // The second waybill has no comment, member number or sender, a 0099 size with no caption and
    // a 00000 zip. Each of those fields must be empty rather than carry the first row's values.
    EXPECT_EQ(second, "2026-03-02,2026-03-03,A1,900000000002,0,0,,,,,王小明,,,,台北市中正區一路1號,,"
                      "1234567890,常溫,同縣市,,中午前,\r\n");
}

struct AccountCase {
    const char *name;
    bool byBatch, station, exportAll;
    const char *accountEdit;
    const char *expectedNumbers;
};

class CsvAccounts : public ::testing::TestWithParam<AccountCase> {};

TEST_P(CsvAccounts, SelectTheAccountsThePageNames)
{
    ReportsDb data;
    std::vector<long long> ids;
    // Only the first four waybills join the batch. The fifth is unprinted and is left out of it.
    ids.push_back(data.AddWaybill({{"tracking_number", "900000000001"}}));
    ids.push_back(data.AddWaybill({{"tracking_number", "900000000002"}, {"account_id", "0000000000"}}));
    ids.push_back(data.AddWaybill({{"tracking_number", "900000000003"}, {"account_id", "5555555555"}}));
    ids.push_back(data.AddWaybill({{"tracking_number", "900000000004"}, {"cancelled", "1"}}));
    data.AddWaybill({{"tracking_number", "900000000005"}, {"print_time", "NULL"}});
    data.AddBatch("1234567890", "2026-03-02 10:00:00", 1, "one", ids);
    TReportSelection s = MarchRange();
    s.byBatch = GetParam().byBatch;
    s.batchDay = QDate(2026, 3, 2);
    s.stationEdition = GetParam().station;
    s.exportAll = GetParam().exportAll;
    s.accountEdit = GetParam().accountEdit;
    ASSERT_TRUE(csv::SelectRows(*data.db, s));
    std::string numbers;
    // SelectRows leaves its result in data.db, where row 0 holds the column names. The loop uses
    // that row to find the tracking_number column.
    for (int row = 1; row < data.db->RowCount(); ++row)
        for (int column = 0; column < data.db->ColumnCount(); ++column)
            if (data.db->GetField(0, column) == "tracking_number")
                numbers += data.db->GetField(row, column).substr(11) + " ";
    // Checking the length first and then each digit tests which waybills were selected without
    // depending on row order. Every entry is a digit and a blank, two bytes.
    EXPECT_EQ(numbers.size(), std::string(GetParam().expectedNumbers).size()) << numbers;
    for (const char c : std::string(GetParam().expectedNumbers)) {
        if (c != ' ') {
            EXPECT_NE(numbers.find(c), std::string::npos) << numbers;
        }
    }
}

// No case lists the cancelled waybill 4 or the unprinted waybill 5. On the station page, a typed
// account selects only that account by date range, but in batch mode it also takes the shared
// account.
INSTANTIATE_TEST_SUITE_P(
    Pages, CsvAccounts,
    ::testing::Values(AccountCase{"RangeDefaultAndShared", false, false, false, "", "1 2 "},
                      AccountCase{"RangeEveryAccount", false, false, true, "", "1 2 3 "},
                      AccountCase{"RangeStationTypedAlone", false, true, false, "5555555555", "3 "},
                      AccountCase{"RangeStationEmptyEveryAccount", false, true, false, "", "1 2 3 "},
                      AccountCase{"BatchDefaultAndShared", true, false, false, "", "1 2 "},
                      AccountCase{"BatchEveryAccount", true, false, true, "", "1 2 3 "},
                      AccountCase{"BatchStationTypedWithShared", true, true, false, "5555555555", "2 3 "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvClause, DateRangeWithAccountAndOrder)
{
    TReportSelection s = MarchRange();
    // The default account holds a quote, which the clause doubles inside its literal. The shared
    // account is listed before it.
    s.defaultAccount = "O'Brien001";
    EXPECT_EQ(csv::BuildClause(s).Expanded(),
              "WHERE send_date BETWEEN '2026-03-01' AND '2026-03-05' AND print_time IS NOT NULL AND "
              "cancelled=0 AND account_id in('0000000000','O''Brien001')  ORDER BY tracking_number ASC");
}

} // namespace

namespace {

// Free text that a spreadsheet would run as a formula or a link is written
// with an apostrophe in front; codes, numbers and dates stay as they are.
TEST_F(CsvFile, FreeTextThatReadsAsAFormulaIsWrittenAsText)
{
    // Free-text columns (product name, comment, receiver name and address, sender) that start with
    // =, +, -, @ or a tab gain an apostrophe even with the box off. The order number, phones,
    // price and member number keep their values as written.
    data.AddWaybill({{"receiver_name", "=HYPERLINK(\"http://x\",\"y\")"},
                     {"receiver_address", "+886 台北市"},
                     {"product_name", "-1+1"},
                     {"comment", "@SUM(A1)"},
                     {"sender_name", "\tTab"},
                     {"order_no", "=A1"},
                     {"receiver_phone", "+886227208889"},
                     {"receiver_mobile", "-0912"},
                     {"product_price", "-5"},
                     {"member_no", "@7"}});
    // A sign inside the text, as in 王=小明 or a-b, is left alone, because only the first character
    // counts.
    data.AddWaybill({{"tracking_number", "900000000002"}, {"receiver_name", "王=小明"}, {"comment", "a-b"}});
    const std::string text = Cp950ToUtf8(Export(MarchRange(), false));
    // An apostrophe added to a field that needs quotes sits inside the quotes.
    EXPECT_EQ(text, Header + "\r\n" +
                        "2026-03-02,2026-03-03,=A1,900000000001,-5,0,,,'-1+1,'@SUM(A1),"
                        "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",+886227208889,-0912,10001,"
                        "\"'+886 台北市\",\"'\tTab\",1234567890,常溫,同縣市,60cm,中午前,@7\r\n"
                        "2026-03-02,2026-03-03,A1,900000000002,0,0,,,,a-b,王=小明,,,10001,"
                        "台北市中正區一路1號,,1234567890,常溫,同縣市,60cm,中午前,\r\n");
}

// A character that code page 950 lacks is still written as "?", and the
// waybill is named with the fields that lost it.
TEST_F(CsvFile, LostCharactersAreWarnedPerWaybillAndField)
{
    // The emoji and 堃 are not in code page 950. The second waybill loses nothing and is not named.
    data.AddWaybill({{"tracking_number", "900000000001"}, {"receiver_name", "陳堃"}, {"comment", "😀好"}});
    data.AddWaybill({{"tracking_number", "900000000002"}});
    data.AddWaybill({{"tracking_number", "900000000003"}, {"receiver_address", "台北市堃路"}});
    std::vector<std::string> warnings;
    TLostCharacters lost([&](const std::string &text) { warnings.push_back(text); });
    const std::string bytes = Export(MarchRange(), false, &lost);
    // Each lost character becomes one "?", whether it took four UTF-8 bytes or three.
    EXPECT_NE(bytes.find(Utf8ToCp950("?好,陳?,")), std::string::npos);
    EXPECT_EQ(lost.Waybills(), 2);
    ASSERT_EQ(warnings.size(), 2u);
    // All fields of one waybill are joined into one warning, with comment before receiver_name.
    EXPECT_EQ(warnings[0], "託運單 900000000001 的 comment、receiver_name 有 Big5 無法表示的字元，匯出檔中寫成 ?");
    EXPECT_EQ(warnings[1], "託運單 900000000003 的 receiver_address 有 Big5 無法表示的字元，匯出檔中寫成 ?");
    // BoxLine counts waybills, not characters or fields.
    EXPECT_EQ(lost.BoxLine(), "其中 2 筆託運單有 Big5 無法表示的字元，已寫成 ?（詳見記錄檔）");
}

TEST_F(CsvFile, NothingLostLeavesNoWarningAndNoBoxLine)
{
    // A "?" already in the text does not count as lost, so detection follows the conversion and
    // not the written bytes.
    data.AddWaybill({{"receiver_name", "臺北 ?"}});
    int warned = 0;
    TLostCharacters lost([&](const std::string &) { ++warned; });
    Export(MarchRange(), true, &lost);
    EXPECT_EQ(warned, 0);
    EXPECT_EQ(lost.BoxLine(), "");
}

} // namespace
