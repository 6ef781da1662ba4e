/*
 * Builds BIFF byte streams by hand and checks which cached formula results
 * excel::ReadBiffResultCells finds in them, comparing a one-line dump of the cells with the
 * expected text. Stream wraps the given sheet records in a globals part that lists two sheets, the
 * second pointing at the sheet part by its byte offset. Formula, Result, Number, Text and BoolErr
 * assemble the record bodies. The parameterised cases cover numbers, dates in both date systems,
 * text results carried in following records, booleans, errors, and damaged or unsupported streams.
 */
#include "platform/excel/BiffResults.h"
#include "platform/excel/BiffStream.h"
#include "platform/excel/CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using excel::BiffData;
using excel::BiffStream;

namespace {

// Record types the test streams are made of; each is passed as the type argument of
// BiffStream::Record.
enum : std::uint16_t {
    kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kDate1904 = 0x0022, kFormat = 0x041E,
    kXf = 0x00E0, kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205, kContinue = 0x003C,
    kShared = 0x04BC, kNumber = 0x0203,
};

// One record of the sheet part, written in the given order between the sheet's BOF and EOF.
struct Rec {
    std::uint16_t type;
    std::string data;
};

// The version defaults to 0x0600; the ExcelFive case passes 0x0500 and expects an empty dump, so
// that stream yields no sheet at all.
std::string Bof(std::uint16_t kind, std::uint16_t version = 0x0600)
{
    return BiffData().U16(version).U16(kind).U16(0).U16(0).U32(0).U32(6).Bytes();
}

// Formats: XF 0 general, XF 1 the built-in date 14, XF 2 a custom date,
// XF 3 a custom number with a quoted "d".
std::string Stream(const std::vector<Rec> &sheet, bool date1904 = false, std::uint16_t version = 0x0600)
{
    // Called twice: first with 0 only to measure the globals, then with that size so the 訂單 entry
    // points just past them. The offset is a fixed-width U32, so the two calls give bytes of the
    // same length.
    auto globals = [&](std::uint32_t offset) {
        BiffStream out;
        out.Record(kBof, Bof(0x0005, version));
        out.Record(kDate1904, BiffData().U16(date1904 ? 1 : 0).Bytes());
        out.Record(kFormat, BiffData().U16(164).LongString(u"yyyy/m/d").Bytes());
        out.Record(kFormat, BiffData().U16(165).LongString(u"0.0\" d\"").Bytes());
        // XF records are indexed by their position, so this order makes XF 0 to 3 mean formats 0,
        // 14, 164 and 165; Formula's xf argument picks one of them.
        for (std::uint16_t format : {0, 14, 164, 165})
            out.Record(kXf, BiffData().U16(0).U16(format).Raw(std::string(16, '\0')).Bytes());
        // Expected dumps name only 訂單, so this entry, with offset 0 and the byte 2 after its first
        // U8, is one the reader passes over.
        out.Record(kBoundSheet, BiffData().U32(0).U8(0).U8(2).ShortString(u"圖表").Bytes());
        out.Record(kBoundSheet, BiffData().U32(offset).U8(0).U8(0).ShortString(u"訂單").Bytes());
        out.Record(kEof, {});
        return out.Bytes();
    };
    BiffStream stream;
    // The sheet part follows the globals directly, at exactly the offset the second call wrote.
    stream.Append(globals(std::uint32_t(globals(0).size())));
    stream.Record(kBof, Bof(0x0010, version));
    for (const Rec &r : sheet)
        stream.Record(r.type, r.data);
    stream.Record(kEof, {});
    return stream.Bytes();
}

// The eight result bytes of a non-numeric formula: a kind byte, then the value byte, and 0xFFFF in
// the last two. The cases use kind 0 for text in a following STRING record, 1 for a boolean, 2 for
// an error code and 3 for empty text.
std::string Result(std::uint8_t kind, std::uint8_t value)
{
    return BiffData().U8(kind).U8(0).U8(value).U8(0).U16(0).U16(0xFFFF).Bytes();
}

std::string Number(double value) { return BiffData().F64(value).Bytes(); }

// Row and column are zero-based in the record: Formula(1, 2, ...) shows up as C2 in the dump.
Rec Formula(std::uint16_t row, std::uint16_t column, std::uint16_t xf, const std::string &result)
{
    return {kFormula, BiffData().U16(row).U16(column).U16(xf).Raw(result).U16(0).U32(0).U16(0).Bytes()};
}

Rec Text(std::u16string_view text) { return {kString, BiffData().LongString(text).Bytes()}; }

// The flag byte picks between boolean and error: BoolErr(0, 2, 0x0F, true) dumps as C1=#VALUE!.
Rec BoolErr(std::uint16_t row, std::uint16_t column, std::uint8_t value, bool error)
{
    return {kBoolErr, BiffData().U16(row).U16(column).U16(0).U8(value).U8(error ? 1 : 0).Bytes()};
}

// Every cell found, "A1=text", an unreadable one as "A1?".
std::string Dump(const std::vector<excel::BiffSheetCells> &sheets)
{
    // Gives "" for no sheets (Empty, ExcelFive) and "[訂單]" for a sheet with no cells found; cells
    // appear in the reader's order, which the Numbers case shows is stream order, A1 C2 B3.
    std::string out;
    for (const auto &sheet : sheets) {
        out += "[" + sheet.name + "]";
        for (const auto &placed : sheet.cells) {
            // The reader hands back one-based positions, so zero-based (1, 2) becomes
            // ColumnName(3) and row 2, "C2".
            out += " " + excel::ColumnName(placed.column) + std::to_string(placed.row);
            out += placed.cell.kind == excel::CellKind::Unreadable ? "?" : "=" + excel::CellText(placed.cell);
        }
    }
    return out;
}

// name becomes the test's name suffix through the lambda at the end of the instantiation.
struct StreamCase {
    const char *name;
    std::string stream;
    const char *cells;
};

class BiffResultTest : public testing::TestWithParam<StreamCase> {};

TEST_P(BiffResultTest, ReadsTheCachedResults)
{
    EXPECT_EQ(Dump(excel::ReadBiffResultCells(GetParam().stream)), GetParam().cells);
}

// Truncated removes 10 bytes from the end, cutting the last FORMULA record short; the sheet is
// still listed but with no cell.
std::string Cut(std::string stream, std::size_t bytes)
{
    stream.resize(stream.size() - bytes);
    return stream;
}

// A text result split over a CONTINUE record, the second part wide.
std::vector<Rec> SplitText()
{
    std::string first = BiffData().U16(5).U8(0).Raw("abc").Bytes();
    return {Formula(0, 0, 0, Result(0, 0)), {kString, first},
            {kContinue, BiffData().U8(1).U16(u'台').U16(u'北').Bytes()}};
}

// TextMissing shows a text result not followed by its STRING record becomes unreadable while the
// next cell is still read. Column 256 is dropped and 255 is IV. A plain NUMBER record yields
// nothing, an unknown error code 0x99 or result kind 9 is unreadable, and the NotANumber bytes
// form a NaN that is unreadable too. In Dates, -1 under a date format stays -1, and XF 3's quoted
// "d" leaves 7 a number.
INSTANTIATE_TEST_SUITE_P(
    Streams, BiffResultTest,
    testing::Values(
        StreamCase{"Numbers", Stream({Formula(0, 0, 0, Number(250)), Formula(1, 2, 0, Number(1.0 / 3)),
                                      Formula(2, 1, 3, Number(7))}),
                   "[訂單] A1=250 C2=0.333333333333333 B3=7"},
        StreamCase{"Dates", Stream({Formula(0, 0, 1, Number(44260)), Formula(0, 1, 2, Number(44261.5)),
                                    Formula(0, 2, 2, Number(-1))}),
                   "[訂單] A1=2021/3/5 B1=2021/3/6 12:00:00 C1=-1"},
        StreamCase{"DatesOf1904", Stream({Formula(0, 0, 1, Number(42798))}, true), "[訂單] A1=2021/3/5"},
        StreamCase{"TextAfterSharedFormula",
                   Stream({Formula(0, 0, 0, Result(0, 0)), {kShared, std::string(10, '\0')}, Text(u"台北市信義區")}),
                   "[訂單] A1=台北市信義區"},
        StreamCase{"TextOverContinue", Stream(SplitText()), "[訂單] A1=abc台北"},
        StreamCase{"EmptyText", Stream({Formula(0, 0, 0, Result(3, 0))}), "[訂單]"},
        StreamCase{"TextMissing", Stream({Formula(0, 0, 0, Result(0, 0)), Formula(0, 1, 0, Number(1))}),
                   "[訂單] A1? B1=1"},
        StreamCase{"TextMissingAtEnd", Stream({Formula(4, 4, 0, Result(0, 0))}), "[訂單] E5?"},
        StreamCase{"TextCutShort", Stream({Formula(0, 0, 0, Result(0, 0)),
                                           {kString, BiffData().U16(9).U8(0).Raw("abc").Bytes()}}),
                   "[訂單] A1?"},
        StreamCase{"Booleans", Stream({Formula(0, 0, 0, Result(1, 1)), Formula(0, 1, 0, Result(1, 0)),
                                       BoolErr(0, 2, 1, false), BoolErr(0, 3, 0, false)}),
                   "[訂單] A1=TRUE B1=FALSE C1=TRUE D1=FALSE"},
        StreamCase{"Errors", Stream({Formula(0, 0, 0, Result(2, 0x07)), Formula(0, 1, 0, Result(2, 0x2A)),
                                     BoolErr(0, 2, 0x0F, true), BoolErr(0, 3, 0x1D, true),
                                     Formula(0, 4, 0, Result(2, 0x99))}),
                   "[訂單] A1=#DIV/0! B1=#N/A C1=#VALUE! D1=#NAME? E1?"},
        StreamCase{"UnknownResultKind", Stream({Formula(0, 0, 0, Result(9, 0))}), "[訂單] A1?"},
        StreamCase{"NotANumber", Stream({Formula(0, 0, 0, BiffData().U32(1).U32(0x7FF80000).Bytes())}),
                   "[訂單] A1?"},
        StreamCase{"BeyondTheLastColumn", Stream({Formula(0, 256, 0, Number(1)), Formula(0, 255, 0, Number(2))}),
                   "[訂單] IV1=2"},
        StreamCase{"ConstantsLeftToFreexl", Stream({{kNumber, BiffData().U16(0).U16(0).U16(0).F64(5).Bytes()}}),
                   "[訂單]"},
        StreamCase{"ExcelFive", Stream({Formula(0, 0, 0, Number(1))}, false, 0x0500), ""},
        StreamCase{"Truncated", Cut(Stream({Formula(0, 0, 0, Number(1))}), 10), "[訂單]"},
        StreamCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
