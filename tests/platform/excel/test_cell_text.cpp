/*
 * Checks how excel::CellText turns each kind of cell into text, that serial numbers and QDateTime
 * convert both ways without loss, and how ParseCellReference and ColumnName handle A1-style
 * references. Each table case is one gtest instance named after its first field.
 */
#include "platform/excel/CellText.h"

#include <gtest/gtest.h>

using excel::Cell;

namespace {

struct TextCase {
    const char *name;
    Cell cell;
    const char *text;
};

class CellTextTest : public testing::TestWithParam<TextCase> {};

// Numbers: 0.1 + 0.2 shows as 0.3, so at most 15 significant digits are shown; 123456789012 stays
// whole while 1.5e20 turns to 1.5E+20.
TEST_P(CellTextTest, ShowsTheCellAsExcelHandsItOver)
{
    EXPECT_EQ(excel::CellText(GetParam().cell), GetParam().text);
}

// Serial 59 is 1900/2/28 and 61 is 1900/3/1, so serial 60 sits on the phantom day between them; a
// serial below 1 such as 0.75 shows only the time, 18:00:00.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextTest,
    testing::Values(TextCase{"Empty", Cell{}, ""}, TextCase{"Text", Cell::Text("台北市"), "台北市"},
                    TextCase{"WholeNumber", Cell::Number(12), "12"},
                    TextCase{"Fraction", Cell::Number(12.5), "12.5"},
                    TextCase{"Negative", Cell::Number(-3), "-3"},
                    TextCase{"FifteenDigits", Cell::Number(0.1 + 0.2), "0.3"},
                    TextCase{"TwelveDigitTrackingNumber", Cell::Number(123456789012), "123456789012"},
                    TextCase{"Huge", Cell::Number(1.5e20), "1.5E+20"},
                    TextCase{"Date", Cell::Date(44260), "2021/3/5"},
                    TextCase{"DateWithTime", Cell::Date(44260.5), "2021/3/5 12:00:00"},
                    TextCase{"DateWithSeconds", Cell::Date(44260 + 3661.0 / 86400), "2021/3/5 01:01:01"},
                    TextCase{"BeforePhantomLeapDay", Cell::Date(59), "1900/2/28"},
                    TextCase{"AfterPhantomLeapDay", Cell::Date(61), "1900/3/1"},
                    TextCase{"LeapDay2024", Cell::Date(45351), "2024/2/29"},
                    TextCase{"TimeOnly", Cell::Date(0.75), "18:00:00"},
                    TextCase{"True", Cell::Boolean(true), "TRUE"},
                    TextCase{"False", Cell::Boolean(false), "FALSE"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each date is taken at 13:14:15, covering both sides of the phantom leap day and the last day of
// year 9999.
TEST(CellText, SerialsAndDatesConvertBothWays)
{
    for (const QDate date : {QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2021, 3, 5),
                             QDate(9999, 12, 31)}) {
        const QDateTime value(date, QTime(13, 14, 15));
        EXPECT_EQ(excel::SerialToDateTime(excel::DateTimeToSerial(value)), value) << date.toString().toStdString();
    }
}

struct ReferenceCase {
    const char *name;
    const char *reference;
    bool ok;
    std::int32_t row, column;
};

class CellReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(CellReferenceTest, ReadsRowAndColumn)
{
    // Row and column start at -1 so a parse that reports success without writing them fails the
    // comparison.
    std::int32_t row = -1, column = -1;
    const ReferenceCase &c = GetParam();
    // ASSERT stops the case on a wrong verdict; positions are compared only when the reference is
    // valid.
    ASSERT_EQ(excel::ParseCellReference(c.reference, row, column), c.ok);
    if (c.ok) {
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
}

// Positions are one-based and capped at row 1048576 and column 16384 (XFD); $ signs and lower case
// are accepted, ranges and row 0 are refused.
INSTANTIATE_TEST_SUITE_P(
    References, CellReferenceTest,
    testing::Values(ReferenceCase{"B5", "B5", true, 5, 2}, ReferenceCase{"AB7", "AB7", true, 7, 28},
                    ReferenceCase{"LowerCase", "c12", true, 12, 3},
                    ReferenceCase{"Absolute", "$D$9", true, 9, 4},
                    ReferenceCase{"LastCell", "XFD1048576", true, 1048576, 16384},
                    ReferenceCase{"PastLastColumn", "XFE1", false, 0, 0},
                    ReferenceCase{"PastLastRow", "A1048577", false, 0, 0},
                    ReferenceCase{"RowZero", "A0", false, 0, 0},
                    ReferenceCase{"NoRow", "B", false, 0, 0},
                    ReferenceCase{"NoColumn", "17", false, 0, 0},
                    ReferenceCase{"Range", "A1:B2", false, 0, 0},
                    ReferenceCase{"Chinese", "欄1", false, 0, 0},
                    ReferenceCase{"Empty", "", false, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// One-based: 26 letters later, 27 wraps to AA.
TEST(CellText, ColumnNames)
{
    EXPECT_EQ(excel::ColumnName(1), "A");
    EXPECT_EQ(excel::ColumnName(19), "S");
    EXPECT_EQ(excel::ColumnName(27), "AA");
    EXPECT_EQ(excel::ColumnName(16384), "XFD");
}

} // namespace
