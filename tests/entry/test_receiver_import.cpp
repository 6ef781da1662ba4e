/*
 * Reads receiver files the way the import does and writes them into a database file in a
 * TestFolder. Read makes TXlsParser pass each row to AddReceiverRow, which fills receivers and the
 * matching source row numbers in rows, while blank-row events land in blankRows; Write hands both
 * to TReceiverWriter, and Book reads the customers table back as pipe-joined strings. The
 * constructor binds matcher to evaluator once, and Read clears every list before each parse so one
 * test can read several files.
 */
#include "ReceiverBook.h"
#include "ReceiverFiles.h"
#include "TestDb.h"

#include "entry/ReceiverImport.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "import/FormatExpression.h"
#include "import/XlsParser.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include <gtest/gtest.h>

namespace {

// The sample file's header captions, which are skipped only in row 1 and only when all five match.
const std::vector<std::string> kHeader{"收件人代碼", "收件人名稱", "收件人地址", "收件人電話", "收件人手機"};

// Reads receiver files as the import does and writes them into a real
// database file made from the shipped schema.
class ReceiverImportTest : public ::testing::Test {
protected:
    ReceiverImportTest() { BindFormatMatcher(matcher, evaluator); }

    // The receivers of a file, and the rows the blank-row event saw.
    void Read(const std::string &path)
    {
        // Clearing first keeps the results of an earlier Read out of this one.
        receivers.Clear();
        rows.clear();
        blankRows.clear();
        TXlsParser parser(path);
        parser.OnRow = [this](TXlsParser *sender) {
            sender->Result = 0;
            AddReceiverRow(matcher, evaluator, *sender, receivers, rows);
        };
        // The blank-row event records the row where the reading stopped.
        parser.OnBlankRow = [this](TXlsParser *sender) { blankRows.push_back(sender->CurrentRow); };
        parser.Parse();
    }

    TReceiverWriteResult Write()
    {
        // A new connection for each write, so every write starts from the file as it is now.
        TWaybillDb db(database.DatabasePath(), 1);
        return TReceiverWriter(db).Write(receivers, rows);
    }

    std::vector<std::string> Book() const { return BookRows(database.DatabasePath()); }

    std::vector<std::string> ReadCodes() const
    {
        std::vector<std::string> codes;
        for (std::int32_t i = 0; i < receivers.Count(); ++i)
            codes.push_back(receivers.Items(i)->Get("code"));
        return codes;
    }

    testdb::TestFolder database;
    TestFolder files;
    BoxRecorder boxes;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    TTypedList<TCustomer> receivers{true};
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> blankRows;
};

// Empty phone or mobile cells are stored as NULL, shown as "<null>" by Book.
const ReceiverRows kThree{
    {"C001", "王小明", "台北市信義區市府路1號", "0227208889", "0912345678"},
    {"C002", "李大華", "新北市板橋區中山路一段161號", "", "0933000111"},
    {"C003", "陳美麗", "高雄市苓雅區四維三路2號", "077995678", ""},
};

TEST_F(ReceiverImportTest, ThreeRowsOfEveryFileKindBecomeThreeReceivers)
{
    for (ReceiverFileKind kind : {ReceiverFileKind::Xls, ReceiverFileKind::Xlsx, ReceiverFileKind::Csv}) {
        SCOPED_TRACE(ExtensionOf(kind));
        RunSql(database.DatabasePath(), "DELETE FROM customers");
        const std::string path = MakeReceiverFile(files, "three", kind, kThree);
        ASSERT_FALSE(path.empty());
        Read(path);
        // Source row numbers start at 1 and match the receivers one to one.
        EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_TRUE(blankRows.empty());
        const TReceiverWriteResult result = Write();
        EXPECT_TRUE(result.committed);
        EXPECT_EQ(result.stored, 3);
        EXPECT_TRUE(result.failedRows.empty());
        EXPECT_EQ(Book(), (std::vector<std::string>{
                              "C001|王小明|台北市信義區市府路1號|0227208889|0912345678",
                              "C002|李大華|新北市板橋區中山路一段161號|<null>|0933000111",
                              "C003|陳美麗|高雄市苓雅區四維三路2號|077995678|<null>"}));
    }
}

// Row 1 is left out only when it is exactly the sample's header.
TEST_F(ReceiverImportTest, OnlyTheExactSampleHeaderIsSkipped)
{
    struct Case {
        const char *name;
        std::vector<std::string> first;
        std::vector<std::string> codes;
    };
    std::vector<std::string> spaced = kHeader;
    // A trailing blank or one missing caption makes row 1 an ordinary receiver, with the caption
    // as its code.
    spaced[0] += " ";
    std::vector<std::string> partial = kHeader;
    partial[4].clear();
    const Case cases[] = {
        {"the sample header", kHeader, {"C001"}},
        {"a header with a trailing blank", spaced, {"收件人代碼 ", "C001"}},
        {"a header without its fifth caption", partial, {"收件人代碼", "C001"}},
        {"a receiver", kThree[1], {"C002", "C001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Read(MakeReceiverFile(files, "header", ReceiverFileKind::Xlsx, {c.first, kThree[0]}));
        EXPECT_EQ(ReadCodes(), c.codes);
    }
    // A header further down is an ordinary row.
    Read(MakeReceiverFile(files, "later", ReceiverFileKind::Csv, {kThree[0], kHeader}));
    EXPECT_EQ(ReadCodes(), (std::vector<std::string>{"C001", "收件人代碼"}));
}

TEST_F(ReceiverImportTest, TheFirstBlankRowEndsTheReading)
{
    // Row 4 is all empty, so reading stops there and C009 in row 5 is never read.
    Read(MakeReceiverFile(files, "gap", ReceiverFileKind::Xlsx,
                          {kThree[0], kThree[1], kThree[2], {"", "", "", "", "", ""}, {"C009", "後面"}}));
    EXPECT_EQ(ReadCodes(), (std::vector<std::string>{"C001", "C002", "C003"}));
    EXPECT_EQ(blankRows, std::vector<std::int32_t>{4});
    // Blanks alone count as empty; a value after column E does not.
    Read(MakeReceiverFile(files, "blanks", ReceiverFileKind::Csv,
                          {kThree[0], {"  ", " ", "", "", "", "x"}, {"  ", " "}, kThree[1]}));
    EXPECT_EQ(ReadCodes(), (std::vector<std::string>{"C001", "  "}));
    EXPECT_EQ(blankRows, std::vector<std::int32_t>{3});
}

TEST_F(ReceiverImportTest, LastRowOfACodeWinsAndTheBookKeepsTheRest)
{
    // C003 is present and gets replaced; K100 is not in the file and must stay unchanged.
    RunSql(database.DatabasePath(),
           "INSERT INTO customers (code,name,address,phone,mobile,email) VALUES "
           "('C003','舊名','舊址','02','09','old@example.com'),('K100','留下','某處','1','2',NULL)");
    Read(MakeReceiverFile(files, "dups", ReceiverFileKind::Xls,
                          {{"C001", "第一次", "甲地", "01", ""},
                           {"C003", "新名", "", "", ""},
                           {"C001", "第二次", "乙地", "", "0900"},
                           {"", "無代碼一", "丙地"},
                           {"", "無代碼二", "丁地"}}));
    const TReceiverWriteResult result = Write();
    // Every read row counts as stored, the duplicate C001 and both rows without a code included.
    EXPECT_EQ(result.stored, 5);
    // C003 takes the file's empty cells as empty strings but keeps its email; C001 holds the
    // second row's values; rows without a code are added separately with NULL code.
    EXPECT_EQ(BookRows(database.DatabasePath(), "code,name,address,phone,mobile,email,updated_at IS NOT NULL"),
              (std::vector<std::string>{"C003|新名||||old@example.com|1", "K100|留下|某處|1|2|<null>|0",
                                        "C001|第二次|乙地||0900|<null>|1",
                                        "<null>|無代碼一|丙地|<null>|<null>|<null>|0",
                                        "<null>|無代碼二|丁地|<null>|<null>|<null>|0"}));
}

// A write the database refuses loses only its own row, wherever it falls,
// and the count is what was stored.
TEST_F(ReceiverImportTest, RefusedWritesAreNamedAndTheRestIsKept)
{
    // Only rows named 拒絕 are refused, so each case decides which source rows fail.
    RunSql(database.DatabasePath(), "CREATE TRIGGER refuse BEFORE INSERT ON customers WHEN NEW.name = '拒絕' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    struct Case {
        const char *name;
        ReceiverRows rows;
        std::int32_t stored;
        std::vector<std::int32_t> failed;
        std::size_t bookSize;
    };
    const Case cases[] = {
        {"the last row", {kThree[0], kThree[1], {"X1", "拒絕"}}, 2, {3}, 2},
        {"a middle row", {kThree[0], {"X1", "拒絕"}, kThree[2]}, 2, {2}, 2},
        {"every row", {{"X1", "拒絕"}, {"X2", "拒絕"}}, 0, {1, 2}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunSql(database.DatabasePath(), "DELETE FROM customers");
        Read(MakeReceiverFile(files, "refused", ReceiverFileKind::Xlsx, c.rows));
        const TReceiverWriteResult result = Write();
        EXPECT_EQ(result.stored, c.stored);
        EXPECT_EQ(result.failedRows, c.failed);
        // The write commits only when at least one row was stored, and a refused row never makes
        // the commit fail.
        EXPECT_EQ(result.committed, c.stored > 0);
        EXPECT_FALSE(result.commitFailed);
        EXPECT_EQ(Book().size(), c.bookSize);
    }
}

TEST_F(ReceiverImportTest, NothingReadIsRolledBack)
{
    // Row 1 is empty, so reading ends at once and the row after it is never read.
    Read(MakeReceiverFile(files, "empty", ReceiverFileKind::Xlsx, {{"", ""}, {"C001", "後面"}}));
    EXPECT_EQ(receivers.Count(), 0);
    const TReceiverWriteResult result = Write();
    EXPECT_FALSE(result.committed);
    EXPECT_EQ(result.stored, 0);
    // With nothing read the writer stores nothing, commits nothing and rolls back nothing.
    EXPECT_EQ(result.rolledBack, 0);
    EXPECT_TRUE(Book().empty());
}

} // namespace
