#include "TestFolder.h"
#include "WorkbookFixtures.h"

#include "platform/Cp950.h"
#include "platform/excel/CellText.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"
#include "reports/CsvExport.h"
#include "reports/XlsExport.h"
#include "store/Waybill.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Every cell of the first sheet's used range, row by row, as the layer reads it.
Grid LayerGrid(const std::string &path)
{
    const auto book = excel::ReadWorkbookFile(path);
    const excel::Sheet &sheet = *book->SheetAt(1);
    const excel::UsedRange used = sheet.Used();
    Grid grid;
    for (std::int32_t row = 1; row <= used.lastRow; ++row) {
        grid.emplace_back();
        for (std::int32_t column = 1; column <= 22; ++column)
            grid.back().push_back(excel::CellText(sheet.At(row, column)));
    }
    return grid;
}

// Undoes the escapes of a line of the dump below.
std::string Unescape(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

// The same through python3-xlrd: text cells as they are, tab-separated,
// with backslash, line feed and tab escaped.
Grid XlrdGrid(const std::string &path)
{
    const std::string out = RunPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(sheet.nrows):
    cells = []
    for c in range(22):
        cell = sheet.cell(r, c) if c < sheet.ncols else None
        if cell is None or cell.ctype == xlrd.XL_CELL_EMPTY:
            cells.append('')
        elif cell.ctype == xlrd.XL_CELL_TEXT:
            cells.append(cell.value.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t'))
        else:
            cells.append('<%r>' % cell.value)
    sys.stdout.write('\t'.join(cells) + '\n')
)",
                                      {QString::fromStdString(path)});
    Grid grid;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        grid.emplace_back();
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            grid.back().push_back(Unescape(line.substr(start, tab - start)));
        grid.back().push_back(Unescape(line.substr(start)));
    }
    return grid;
}

// The same through freexl.
Grid FreexlGrid(const std::string &path)
{
    Grid grid;
    const void *handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK || !handle)
        return grid;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK) {
        for (unsigned row = 0; row < rows; ++row) {
            grid.emplace_back();
            for (unsigned short column = 0; column < 22; ++column) {
                FreeXL_CellValue value{};
                std::string text;
                if (column < columns && freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK) {
                    if (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT)
                        text = value.value.text_value;
                    else if (value.type != FREEXL_CELL_NULL)
                        text = "<not text>";
                }
                grid.back().push_back(text);
            }
        }
    }
    freexl_close(handle);
    return grid;
}

// Waybills as the export has them after loading: values as stored and the
// derived captions, with the characters the .csv file has to quote.
std::vector<std::unique_ptr<TWaybill>> Waybills()
{
    struct Row {
        const char *order, *tracking, *price, *product, *comment, *receiver, *tovrel5, *member;
    };
    const Row rows[] = {
        {"0012", "900000000012", "1500", "禮盒, 易碎", "請 小心", "王小明", "00100", "0034"},
        {"A-2", "900000000023", "0", "茶葉 \"特級\"", "", "李 大華", "", ""},
        {"", "900000000034", "20000", "書", "第一行\n第二行", "陳美麗", "83049", "M01"},
    };
    std::vector<std::unique_ptr<TWaybill>> waybills;
    for (const Row &row : rows) {
        auto waybill = std::make_unique<TWaybill>();
        waybill->Set("send_date", "2024-03-15");
        waybill->Set("delivery_date", "2024-03-16");
        waybill->Set("order_no", row.order);
        waybill->Set("tracking_number", row.tracking);
        waybill->Set("product_price", row.price);
        waybill->Set("insurance", "0");
        waybill->Set("product_name", row.product);
        waybill->Set("comment", row.comment);
        waybill->Set("receiver_name", row.receiver);
        waybill->Set("receiver_phone", "0227208889");
        waybill->Set("receiver_mobile", "0912345678");
        waybill->Set("receiver_tovrel5", row.tovrel5);
        waybill->Set("receiver_address", "台北市信義區市府路1號");
        waybill->Set("sender_name", "好物商行");
        waybill->Set("account_id", "8012345678");
        waybill->Set("temperature_cap", "常溫");
        waybill->Set("distance_cap", "同縣市");
        waybill->Set("package_size_cap", "60公分");
        waybill->Set("delivery_timezone_cap", "不指定");
        waybill->Set("member_no", row.member);
        waybills.push_back(std::move(waybill));
    }
    return waybills;
}

// The .csv export's file read back as cells through the layer (code page
// 950, RFC 4180 quoting).
Grid CsvGrid(const std::string &bytes)
{
    const auto book = excel::ReadCsv(bytes);
    const excel::Sheet &sheet = *book->SheetAt(1);
    Grid grid;
    for (std::int32_t row = 1; row <= sheet.Used().lastRow; ++row) {
        grid.emplace_back();
        for (std::int32_t column = 1; column <= 22; ++column)
            grid.back().push_back(excel::CellText(sheet.At(row, column)));
    }
    return grid;
}

// With the apostrophe rule on (the window's default) every cell of the
// workbook equals the .csv field of the same selection, header included,
// less the apostrophe that marks a text.
TEST(XlsEqualsCsvTest, EveryCellEqualsTheCsvField)
{
    TestFolder folder;
    BoxRecorder boxes;
    std::vector<std::vector<std::string>> records;
    std::string csvText = csv::Header() + "\r\n";
    for (const auto &waybill : Waybills()) {
        records.push_back(csv::RecordValues(*waybill, true));
        csv::AppendLine(csvText, *waybill, true);
    }
    const std::string path = folder.file("8012345678$0315103000.xls");
    TExcelOLE excel;
    ASSERT_TRUE(WriteExportWorkbook(excel, ExportCaptions(), records, path));

    const Grid csv = CsvGrid(Utf8ToCp950(csvText));
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0][21], "會員編號");
    EXPECT_EQ(csv[1][21], "'0034");
    EXPECT_EQ(csv[3][9], "第一行\n第二行");
    // The apostrophe marks a text cell; the workbook shows what follows it.
    Grid shown = csv;
    for (auto &row : shown)
        for (std::string &cell : row)
            if (!cell.empty() && cell.front() == '\'')
                cell.erase(0, 1);
    EXPECT_EQ(shown[1][21], "0034");
    EXPECT_EQ(LayerGrid(path), shown);
    EXPECT_EQ(XlrdGrid(path), shown);
    EXPECT_EQ(FreexlGrid(path), shown);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Unchecked, columns 20 to 22 are not text: digits there become a number, as
// Excel makes them, while the text columns keep the same digits as typed.
TEST(XlsEqualsCsvTest, WithoutApostrophesDigitsAfterColumnSAreNumbers)
{
    TestFolder folder;
    BoxRecorder boxes;
    const auto waybills = Waybills();
    const std::string path = folder.file("plain.xls");
    TExcelOLE excel;
    ASSERT_TRUE(WriteExportWorkbook(excel, ExportCaptions(), {csv::RecordValues(*waybills[0], false)}, path));
    const Grid xlrd = XlrdGrid(path);
    ASSERT_EQ(xlrd.size(), 2u);
    EXPECT_EQ(xlrd[1][2], "0012");
    EXPECT_EQ(xlrd[1][3], "900000000012");
    EXPECT_EQ(xlrd[1][13], "00100");
    EXPECT_EQ(xlrd[1][16], "8012345678");
    EXPECT_EQ(xlrd[1][21], "<34.0>");
}

} // namespace
