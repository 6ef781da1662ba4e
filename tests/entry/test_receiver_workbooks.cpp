/*
 * These tests check the receiver sample and export workbooks written through TExcelOLE, reading
 * each file back three separate ways: the program's excel layer, python3-xlrd through XlrdDump,
 * and freexl's sheet dimensions. Receivers go in with raw SQL, are selected into a TRowCursor and
 * are handed to WriteReceiverBook. A round trip then parses the written file with TXlsParser and
 * AddReceiverRow and stores it through TReceiverWriter into a second database. The last tests
 * cover a save into a folder that does not exist and the folder, account code and file-name
 * endings that OutputFilePath accepts.
 */
#include "ReceiverBook.h"
#include "ReceiverFiles.h"
#include "TestDb.h"

#include "entry/ReceiverExport.h"
#include "entry/ReceiverImport.h"
#include "foundation/Myregexpr.h"
#include "foundation/OutputFile.h"
#include "foundation/TypedList.h"
#include "import/FormatExpression.h"
#include "import/XlsParser.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include "store/RowCursor.h"
#include <freexl.h>
#include <gtest/gtest.h>

#include <QDir>

namespace {

// Every non-empty cell of the first sheet as "A1=value", read through the layer.
std::vector<std::string> LayerCells(const std::string &path)
{
    std::vector<std::string> cells;
    const auto book = excel::ReadWorkbookFile(path);
    const excel::Sheet &sheet = *book->SheetAt(1);
    for (std::int32_t row = 1; row <= sheet.StoredRows(); ++row)
        for (const excel::StoredCell &stored : sheet.StoredRow(row))
            cells.push_back(std::string(1, char('A' + stored.column - 1)) + std::to_string(row) + "=" +
                            stored.cell.text);
    return cells;
}

// The same through python3-xlrd, where a text cell stays text ("0912", not 912.0).
std::vector<std::string> XlrdCells(const std::string &path)
{
    std::vector<std::string> cells;
    std::istringstream in(XlrdDump(path));
    for (std::string line; std::getline(in, line);)
        cells.push_back(line.substr(line.find('!') + 1));
    return cells;
}

// Rows and columns of the first sheet as freexl counts them; -1 when it fails.
std::pair<int, int> FreexlDimensions(const std::string &path)
{
    const void *handle = nullptr;
    // On an open failure the function returns before any close; otherwise the handle is closed
    // whether or not the dimension calls succeed.
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK || !handle)
        return {-1, -1};
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Worksheet 0 is the first sheet, so the sample's single header row over five columns gives
    // {1, 5}.
    const bool ok = freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
                    freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    freexl_close(handle);
    return ok ? std::pair<int, int>{int(rows), int(columns)} : std::pair<int, int>{-1, -1};
}

class ReceiverWorkbookTest : public ::testing::Test {
protected:
    void AddReceivers(const std::string &database)
    {
        // The rows carry leading zeros that a number cell would lose ('007', '00123'), a name with
        // a comma and quotes, a NULL phone, and empty strings.
        RunSql(database, "INSERT INTO customers (code,name,address,phone,mobile) VALUES "
                         "('007','王小明','台北市信義區市府路1號','0227208889','0912345678'),"
                         "('C002','李, \"大華\"','新北市板橋區',NULL,'0933000111'),"
                         "('00123','陳美麗','','077995678','')");
    }

    TestFolder files;
    BoxRecorder boxes;
};

TEST_F(ReceiverWorkbookTest, SampleHoldsTheHeaderRowAlone)
{
    const std::string path = files.file("8012345678_收件人資料.xls");
    TExcelOLE excel;
    ASSERT_TRUE(WriteReceiverSample(excel, path));
    const std::vector<std::string> header{"A1=收件人代碼", "B1=收件人名稱", "C1=收件人地址", "D1=收件人電話",
                                          "E1=收件人手機"};
    EXPECT_EQ(LayerCells(path), header);
    EXPECT_EQ(XlrdCells(path), header);
    EXPECT_EQ(FreexlDimensions(path), (std::pair<int, int>{1, 5}));
    // A successful write shows no box.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ReceiverWorkbookTest, ExportHoldsOneReceiverPerRowAsText)
{
    testdb::TestFolder database;
    AddReceivers(database.DatabasePath());
    TWaybillDb db(database.DatabasePath(), 1);
    TRowCursor rows;
    {
        // The TCursorQuery lasts only for the select; the rows stay in rows after it is gone.
        const TCursorQuery into(db, rows);
        ASSERT_TRUE(db.SelectCustomers(TSqlClause()));
    }
    const std::string path = files.file("export.xls");
    TExcelOLE excel;
    int rowsWritten = 0;
    // The callback runs once for each receiver written, so three receivers give 3.
    ASSERT_TRUE(WriteReceiverBook(excel, rows, path, [&] { ++rowsWritten; }));
    EXPECT_EQ(rowsWritten, 3);
    // C002's NULL phone and C003's empty address and mobile leave no cells, so row 2 has no D cell
    // and row 3 has only A, B and D.
    const std::vector<std::string> cells{
        "A1=007",   "B1=王小明",        "C1=台北市信義區市府路1號", "D1=0227208889", "E1=0912345678",
        "A2=C002",  "B2=李, \"大華\"",  "C2=新北市板橋區",          "E2=0933000111", "A3=00123",
        "B3=陳美麗", "D3=077995678"};
    EXPECT_EQ(LayerCells(path), cells);
    EXPECT_EQ(XlrdCells(path), cells);
    EXPECT_EQ(FreexlDimensions(path), (std::pair<int, int>{3, 5}));
}

// What the export writes, the import reads back unchanged and adds nothing.
TEST_F(ReceiverWorkbookTest, ExportThenImportGivesTheSameBook)
{
    testdb::TestFolder source;
    AddReceivers(source.DatabasePath());
    const std::string path = files.file("book.xls");
    {
        TWaybillDb db(source.DatabasePath(), 1);
        TRowCursor rows;
        {
            const TCursorQuery into(db, rows);
            ASSERT_TRUE(db.SelectCustomers(TSqlClause()));
        }
        TExcelOLE excel;
        ASSERT_TRUE(WriteReceiverBook(excel, rows, path));
    }
    testdb::TestFolder target("target");
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    BindFormatMatcher(matcher, evaluator);
    TTypedList<TCustomer> receivers(true);
    std::vector<std::int32_t> rows;
    {
        TXlsParser parser(path);
        // Each row the parser reads goes to AddReceiverRow with the bound matcher and evaluator,
        // which fills receivers and rows for the writer.
        parser.OnRow = [&](TXlsParser *sender) { AddReceiverRow(matcher, evaluator, *sender, receivers, rows); };
        parser.Parse();
    }
    TWaybillDb db(target.DatabasePath(), 1);
    // All three rows are stored into the empty target book.
    EXPECT_EQ(TReceiverWriter(db).Write(receivers, rows).stored, 3);
    // An empty cell comes back as NULL, as an import of any file gives it.
    EXPECT_EQ(BookRows(target.DatabasePath(), "code,name,coalesce(address,''),coalesce(phone,''),coalesce(mobile,'')"),
              BookRows(source.DatabasePath(), "code,name,coalesce(address,''),coalesce(phone,''),coalesce(mobile,'')"));
}

TEST_F(ReceiverWorkbookTest, AFailedSaveIsReportedAndLeavesNoFile)
{
    // The "missing" subfolder is never created, so the save has to fail.
    const std::string path = files.file("missing/sample.xls");
    TExcelOLE excel;
    EXPECT_FALSE(WriteReceiverSample(excel, path));
    // The failure is reported in one box, no file is left behind, and the workbook is closed
    // again.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(TestFolder::exists(path));
    EXPECT_FALSE(excel.IsWorkbookOpen());
}

TEST(OutputFilePathTest, OnlyAnExistingFolderAndAnAccountCodeMakeAPath)
{
    TestFolder folder;
    const std::string existing = folder.path();
    // plain drops the trailing '/', and the expected path shows that OutputFilePath puts the slash
    // back between folder and account.
    const std::string plain = existing.substr(0, existing.size() - 1);
    struct Case {
        std::string folder, account, rest;
        bool made;
        std::string path;
    };
    // In these cases a path is made only for an existing directory with a 10- or 12-digit account;
    // a 9-digit code, a code holding '/' or '..', a file in place of the folder, and an ending
    // that climbs out with '/../' are all refused.
    const Case cases[] = {
        {existing, "8012345678", "_收件人資料.xls", true, existing + "8012345678_收件人資料.xls"},
        {plain, "8012345678", "$1231235959.xls", true, existing + "8012345678$1231235959.xls"},
        {existing, "801234567890", "_x.xls", true, existing + "801234567890_x.xls"},
        {"", "8012345678", "_x.xls", false, ""},
        {existing + "nowhere", "8012345678", "_x.xls", false, ""},
        {existing + "file.txt", "8012345678", "_x.xls", false, ""},
        {existing, "", "_x.xls", false, ""},
        {existing, "801234567", "_x.xls", false, ""},
        {existing, "../1234567", "_x.xls", false, ""},
        {existing, "80123/5678", "_x.xls", false, ""},
        {existing, "8012345678", "/../x.xls", false, ""},
    };
    // file.txt is created so that one case points the folder at a plain file.
    TestFolder::write(existing + "file.txt", "x");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder + " " + c.account + c.rest);
        std::string path, message;
        EXPECT_EQ(OutputFilePath(c.folder, c.account, c.rest, path, message), c.made);
        EXPECT_EQ(path, c.path);
        // A message is filled in exactly when no path is made.
        EXPECT_EQ(message.empty(), c.made);
    }
}

} // namespace
