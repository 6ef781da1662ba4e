/*
 * Tests the .eod export: a bar-separated file in code page 950 with 47 fields per waybill, each
 * line ending in a blank and a bar. eod::SelectRows runs the clause from eod::BuildClause, which
 * combines the date range, account choice and upload filter. eod::RecordFields builds a waybill's
 * fields, TruncateExportFields cuts them to width and eod::JoinLine joins them. The tests pin
 * whole lines, which waybills each filter selects, single field rules, quoting, the clause text,
 * batch choice and lost-character warnings.
 */
#include "ReportsDb.h"
#include "reports/EodExport.h"
#include "reports/LostCharacters.h"
#include "reports/ReportRows.h"

#include "platform/Cp950.h"
#include "foundation/TypedList.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

// Passed as today's date, this is the fallback delivery date when a waybill's own date cannot be
// read.
const QDate Today(2026, 3, 10);

// The line of the fixture's default waybill, as the carrier reads it.
const std::string DefaultLine =
    "1|1|900000000001|A1|1234567890|00|0001|00|0001||N|0|||王小明|||10001|台北市中正區一路1號|"
    "|||||20260302101112|20260303|4|1|0|||||||||0|||N|0||||| |";

// Unlike the CSV tests, the range here is on print_time.
TReportSelection MarchRange() { return MarchDays("print_time"); }

std::string Export(ReportsDb &data, const TReportSelection &selection, eod::Filter filter,
                   TLostCharacters *lost = nullptr)
{
    // Used when no collector is passed, so WriteRows always has one.
    TLostCharacters none(nullptr);
    return data.StreamedExport(
        [&] { return eod::SelectRows(*data.db, selection, eod::BuildClause(selection, filter)); },
        [&](TRowCursor &rows, TExportStream &out) { return eod::WriteRows(rows, out, Today, lost ? *lost : none); });
}

TEST(EodFile, TheDatabaseRowsBecomeCp950LinesEndingInBarBlankBar)
{
    ReportsDb data;
    data.AddWaybill({});
    const std::string bytes = Export(data, MarchRange(), eod::Filter::All);
    EXPECT_EQ(bytes, Utf8ToCp950(DefaultLine + "\r\n"));
    // The receiver's name in Big5 bytes, not UTF-8.
    EXPECT_NE(bytes.find("\xA4\xFD\xA4\x70\xA9\xFA"), std::string::npos);
    // Cp950Length counts converted bytes, so it equals the file's size minus the two CRLF bytes.
    EXPECT_EQ(Cp950Length(DefaultLine), bytes.size() - 2);
}

struct SelectionCase {
    const char *name;
    eod::Filter filter;
    bool exportAll;
    const char *expectedNumbers; // tracking numbers of the lines, in order
};

class EodSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(EodSelection, PrintedWaybillsOfTheAccountInTrackingOrder)
{
    ReportsDb data;
    // Waybills are added out of tracking order with different last_error values, so both the sort
    // and the filters show in the result.
    data.AddWaybill({{"tracking_number", "900000000003"}, {"last_error", "2"}});
    data.AddWaybill({{"tracking_number", "900000000001"}, {"last_error", "1"}});
    data.AddWaybill({{"tracking_number", "900000000002"}, {"last_error", "3"}});
    data.AddWaybill({{"tracking_number", "900000000004"}, {"last_error", "0"}});
    // Among the rest are the shared account, a cancelled waybill, an unprinted one, one printed
    // after the range, one with no tracking number and one of another account. The cancelled,
    // unprinted, out-of-range and numberless ones are never selected.
    data.AddWaybill({{"tracking_number", "900000000005"}, {"account_id", "0000000000"}});
    data.AddWaybill({{"tracking_number", "900000000006"}, {"cancelled", "1"}});
    data.AddWaybill({{"tracking_number", "900000000007"}, {"print_time", "NULL"}});
    data.AddWaybill({{"tracking_number", "900000000008"}, {"print_time", "2026-03-06 00:00:00"}});
    data.AddWaybill({{"tracking_number", "NULL"}, {"order_no", "no number"}});
    data.AddWaybill({{"tracking_number", "900000000009"}, {"account_id", "9999999999"}});
    TReportSelection s = MarchRange();
    s.exportAll = GetParam().exportAll;
    const std::string text = Cp950ToUtf8(Export(data, s, GetParam().filter));
    std::string numbers;
    // Each match starts at the bar before a twelve-digit number, so pos + 12 is its last digit:
    // "|900000000003" gives "3". Stepping by 12 moves past the number.
    for (std::size_t pos = 0; (pos = text.find("|9000000000", pos)) != std::string::npos; pos += 12)
        numbers += text.substr(pos + 12, 1) + " ";
    EXPECT_EQ(numbers, GetParam().expectedNumbers);
}

// Uploaded means last_error 1, and Failed means 2 or 3, so waybill 3 (error 2) and waybill 2
// (error 3) come out in tracking order. The default account alone leaves out the shared account,
// which only exportAll adds.
INSTANTIATE_TEST_SUITE_P(
    Filters, EodSelection,
    ::testing::Values(SelectionCase{"All", eod::Filter::All, false, "1 2 3 4 "},
                      SelectionCase{"Uploaded", eod::Filter::Uploaded, false, "1 "},
                      SelectionCase{"FailedIsTwoOrThree", eod::Filter::Failed, false, "2 3 "},
                      SelectionCase{"EveryAccountTakesOthersButTheShared", eod::Filter::All, true,
                                    "1 2 3 4 5 9 "}),
    [](const auto &info) { return std::string(info.param.name); });

struct FieldCase {
    const char *name;
    ReportsDb::Row row;
    int field; // from 1
    std::string expected;
};

class EodField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EodField, IsWrittenAsTheCarrierExpects)
{
    TWaybill waybill;
    // The base fills in the times and name that the field rules read. The case's values are set
    // after it and so override it.
    const ReportsDb::Row base = {{"print_time", "2026-03-02 10:11:12"},
                                 {"create_time", "2026-03-02 09:00:00"},
                                 {"delivery_date", "2026-03-03"},
                                 {"receiver_name", "王"}};
    for (const auto &[key, value] : base)
        waybill.Set(key, value);
    for (const auto &[key, value] : GetParam().row)
        waybill.Set(key, value);
    // RecordFields gives values before any width is applied; TruncateExportFields then cuts them,
    // which the width cases rely on.
    std::vector<std::string> fields = eod::RecordFields(waybill, Today);
    ASSERT_EQ(fields.size(), 47u);
    TruncateExportFields(fields);
    EXPECT_EQ(fields[std::size_t(GetParam().field - 1)], GetParam().expected);
}

// Sixteen two-byte characters, 32 bytes in code page 950.
const std::string Sixteen = "一二三四五六七八九十甲乙丙丁戊己";

// The receiver name keeps 30 bytes: 15 Chinese characters, or 15 letters plus 7 characters (29
// bytes), since an eighth would need 31. An amount counts as collected only when it reads as a
// number above zero. Time slot 3 is written as 2. A missing delivery date becomes creation plus
// two days, while an impossible day, year zero or a one-digit month give today. Tax in wins when
// it is non-zero.
INSTANTIATE_TEST_SUITE_P(
    Rules, EodField,
    ::testing::Values(
        FieldCase{"CollectAmountIsY", {{"product_price", "1500"}}, 11, "Y"},
        FieldCase{"CollectAmountKept", {{"product_price", "1500"}}, 12, "1500"},
        FieldCase{"ZeroAmountIsN", {{"product_price", "0"}}, 11, "N"},
        FieldCase{"EmptyAmountIsN", {{"product_price", ""}}, 11, "N"},
        FieldCase{"TextAmountIsN", {{"product_price", "12abc"}}, 11, "N"},
        FieldCase{"SixteenChineseKeepFifteen", {{"receiver_name", Sixteen}}, 15,
                  "一二三四五六七八九十甲乙丙丁戊"},
        FieldCase{"NoCharacterIsSplitAtTheWidth", {{"receiver_name", "ABCDEFGHIJKLMNO" + Sixteen}}, 15,
                  "ABCDEFGHIJKLMNO一二三四五六七"},
        FieldCase{"EmptyReceiverIsTwoApostrophes", {{"receiver_name", ""}}, 15, "''"},
        FieldCase{"OrderNumberCutToItsWidth", {{"order_no", std::string(40, '7')}}, 4, std::string(35, '7')},
        FieldCase{"SlotThreeIsTwo", {{"delivery_timezone", "3"}}, 28, "2"},
        FieldCase{"SlotFourStays", {{"delivery_timezone", "4"}}, 28, "4"},
        FieldCase{"PrintTimeCompact", {}, 25, "20260302101112"},
        FieldCase{"NoDeliveryDateIsTwoDaysAfterCreation",
                  {{"delivery_date", ""}, {"create_time", "2026-01-30 08:00:00"}}, 26, "20260201"},
        FieldCase{"UnreadableDeliveryDateIsToday", {{"delivery_date", "next week"}}, 26, "20260310"},
        FieldCase{"LeapDayKept", {{"delivery_date", "2024-02-29"}}, 26, "20240229"},
        FieldCase{"NoLeapDayIsToday", {{"delivery_date", "2023-02-29"}}, 26, "20260310"},
        FieldCase{"CenturyIsNoLeapYear", {{"delivery_date", "2100-02-29"}}, 26, "20260310"},
        FieldCase{"ThirtyFirstOfAprilIsToday", {{"delivery_date", "2026-04-31"}}, 26, "20260310"},
        FieldCase{"YearZeroIsToday", {{"delivery_date", "0000-01-01"}}, 26, "20260310"},
        FieldCase{"OneDigitMonthAsQtReadsIt", {{"delivery_date", "2026-3-03"}}, 26, "20260310"},
        FieldCase{"TwoDaysAfterCreationOverTheLeapDay",
                  {{"delivery_date", ""}, {"create_time", "2024-02-28 23:59:59"}}, 26, "20240301"},
        FieldCase{"TaxOutWhenNoTaxIn", {{"taxin", "0"}, {"taxout", "120"}}, 42, "120"},
        FieldCase{"TaxInFirst", {{"taxin", "50"}, {"taxout", "120"}}, 42, "50"},
        FieldCase{"NoTaxIsZero", {{"taxin", "0"}, {"taxout", "0"}}, 42, "0"},
        FieldCase{"FixedDistrictCode", {}, 6, "00"},
        FieldCase{"VisaChoice", {{"visa_print", "Y"}}, 44, "Y"},
        FieldCase{"PayChoice", {{"pay_print", "N"}}, 46, "N"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EodField, AnUnreadablePrintTimeStopsTheExport)
{
    // An unreadable print time throws instead of falling back as the delivery date does. Text, an
    // impossible day, hour 24 and year zero all fail.
    for (const char *time : {"yesterday", "2026-02-30 10:00:00", "2026-03-02 24:00:00", "0000-03-02 10:00:00"}) {
        TWaybill waybill;
        waybill.Set("print_time", time);
        EXPECT_THROW(eod::RecordFields(waybill, Today), std::runtime_error) << time;
    }
    TWaybill waybill;
    waybill.Set("print_time", "2026-03-02 10:00:00");
    // With no delivery date, the creation time is read, so an impossible creation day throws too.
    waybill.Set("create_time", "2026-02-29 10:00:00");
    EXPECT_THROW(eod::RecordFields(waybill, Today), std::runtime_error) << "creation on no day";
}

struct QuoteCase {
    const char *name;
    std::string value;
    std::string written;
};

class EodQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(EodQuoting, SeparatorsBlanksAndControlBytesAreQuoted)
{
    // Forty-seven empty fields, with the value at index 18, the 19th field: 18 bars come before it
    // and 28 after, followed by the " |" that ends every line.
    std::vector<std::string> fields(47);
    fields[18] = GetParam().value;
    const std::string line = eod::JoinLine(fields);
    EXPECT_EQ(line, std::string(18, '|') + GetParam().written + std::string(28, '|') + " |");
}

// A tab and a blank force quotes just as the bar does, inner quotes double, and an empty field
// stays empty rather than quoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, EodQuoting,
    ::testing::Values(QuoteCase{"Plain", "台北市", "台北市"},
                      QuoteCase{"Blank", "台北 市", "\"台北 市\""},
                      QuoteCase{"Bar", "a|b", "\"a|b\""},
                      QuoteCase{"Tab", "a\tb", "\"a\tb\""},
                      QuoteCase{"DoubleQuote", "a\"b", "\"a\"\"b\""},
                      QuoteCase{"TrailByteLikeABar", "四樓", "四樓"},
                      QuoteCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct ClauseCase {
    const char *name;
    bool station, exportAll;
    const char *accountEdit;
    eod::Filter filter;
    const char *expected;
};

class EodClause : public ::testing::TestWithParam<ClauseCase> {};

TEST_P(EodClause, NamesTheAccountAndTheFilter)
{
    TReportSelection s = MarchRange();
    // dateColumn is set after MarchRange, so the clause uses send_date.
    s.dateColumn = "send_date";
    s.stationEdition = GetParam().station;
    s.exportAll = GetParam().exportAll;
    s.accountEdit = GetParam().accountEdit;
    // The quote in the default account must come out doubled in the clause.
    s.defaultAccount = "12345'7890";
    EXPECT_EQ(eod::BuildClause(s, GetParam().filter).Expanded(),
              std::string("WHERE send_date BETWEEN '2026-03-01' AND '2026-03-05' ") +
                  GetParam().expected + " ORDER BY tracking_number ASC");
}

// Conditions common to every edition: a tracking number, a print time and not cancelled.
#define F0 "AND tracking_number IS NOT NULL AND print_time IS NOT NULL AND cancelled=0"
// A station page with a typed account puts the account test before the shared conditions and
// ignores exportAll. An empty one adds no account test, as exportAll does on other pages.
INSTANTIATE_TEST_SUITE_P(
    Editions, EodClause,
    ::testing::Values(
        ClauseCase{"AllAccounts", false, true, "", eod::Filter::Uploaded, F0 " AND last_error=1"},
        ClauseCase{"DefaultAccount", false, false, "", eod::Filter::All,
                   F0 " AND waybill.account_id='12345''7890'"},
        ClauseCase{"DefaultAccountFailed", false, false, "", eod::Filter::Failed,
                   F0 " AND waybill.account_id='12345''7890' AND last_error IN (2,3)"},
        ClauseCase{"StationTyped", true, true, "5555555555", eod::Filter::All,
                   "AND waybill.account_id='5555555555' " F0},
        ClauseCase{"StationEmpty", true, false, "", eod::Filter::Failed, F0 " AND last_error IN (2,3)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EodBatch, OneBatchOfTheDayOrEveryBatch)
{
    ReportsDb data;
    const long long a = data.AddWaybill({{"tracking_number", "900000000001"}});
    const long long b = data.AddWaybill({{"tracking_number", "900000000002"}});
    data.AddWaybill({{"tracking_number", "900000000003"}});
    // Two batches on one day with one waybill each. The third waybill belongs to no batch.
    data.AddBatch("1234567890", "2026-03-02 10:00:00", 1, "first", {a});
    data.AddBatch("1234567890", "2026-03-02 11:00:00", 2, "second", {b});
    TReportSelection s = MarchRange();
    s.byBatch = true;
    s.batchDay = QDate(2026, 3, 2);
    // Batch numbers 1 and 2 each give their one line, 0 takes every batch of the day (two lines),
    // and 3 matches none. The unbatched waybill never shows.
    for (const auto &[number, lines] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {0, 2}, {3, 0}}) {
        s.batchNumber = number;
        const std::string bytes = Export(data, s, eod::Filter::All);
        // Each line ends in CRLF, so counting newlines counts lines.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), lines) << "batch " << number;
    }
}

} // namespace

namespace {

// The .eod keeps its bytes ("?" for a character code page 950 lacks) and
// names the waybill and fields that lost characters.
TEST(EodFile, LostCharactersAreWarnedPerWaybillAndField)
{
    ReportsDb data;
    // Both fields of the first waybill hold a character the code page lacks.
    data.AddWaybill({{"tracking_number", "900000000001"}, {"receiver_name", "陳堃"}, {"sender_address", "堃"}});
    data.AddWaybill({{"tracking_number", "900000000002"}});
    std::vector<std::string> warnings;
    TLostCharacters lost([&](const std::string &text) { warnings.push_back(text); });
    const std::string bytes = Export(data, MarchRange(), eod::Filter::All, &lost);
    // The receiver field sits between bars and ends in a "?" where the lost character was.
    EXPECT_NE(bytes.find("|\xB3\xAF?|"), std::string::npos);
    EXPECT_EQ(lost.Waybills(), 1);
    ASSERT_EQ(warnings.size(), 1u);
    // Both fields are named in one warning, with receiver_name before sender_address.
    EXPECT_EQ(warnings[0],
              "託運單 900000000001 的 receiver_name、sender_address 有 Big5 無法表示的字元，匯出檔中寫成 ?");
}

} // namespace
