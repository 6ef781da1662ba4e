// The file conversion and the folder import's pieces without a window: a
// real database made from the shipped schema, workbooks made here and files
// moved for real.
#include "OrderSheet.h"
#include "TestDb.h"

#include "import/FolderImport.h"
#include "import/FormatExpression.h"
#include "import/OrderFileConverter.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Receiver name and address from columns A and B, everything else from the
// defaults of the row conversion.
class OrderFileTest : public testing::Test {
protected:
    // Every test starts from one account in [current] and in the account list. The format takes
    // the receiver name from column A and the address from column B, and every other field keeps
    // the row conversion's defaults.
    void SetUp() override
    {
        TestFolder::write(folder.file("main.ini"), "[current]\r\naccount_id=8012345678\r\n"
                                                   "[account_id]\r\nshop=8012345678\r\n");
        mainIni = std::make_unique<TIniFile>(folder.file("main.ini"));
        current = std::make_unique<TIniConfig>(mainIni.get(), "current");
        accounts = std::make_unique<TIniConfig>(mainIni.get(), "account_id");
        format.SetFilter(format.IndexOfName("receiver_name"), "%A%", "不轉換");
        format.SetFilter(format.IndexOfName("receiver_address"), "%B%", "不轉換");
        BindFormatMatcher(matcher, evaluator);
    }

    void Sql(const std::string &sql)
    {
        // Each helper opens a new connection for its statement and closes it on return.
        TSqliteApi db(database.DatabasePath(), 1);
        ASSERT_TRUE(db.Exec(sql)) << sql;
    }
    std::string Scalar(const std::string &sql)
    {
        TSqliteApi db(database.DatabasePath(), 1);
        // "<failed>" never equals an expected count, so a broken query shows up as a mismatch
        // rather than as an empty string.
        return db.Query(sql) ? db.GetValue(1, 0) : "<failed>";
    }

    // A converter whose database connection enforces deferred foreign keys.
    TOrderFileConverter Converter()
    {
        TOrderFileSettings settings;
        settings.format = &format;
        settings.current = current.get();
        settings.accounts = accounts.get();
        // Mode "0" is used with no routing lookups; the routing test sets "1" and supplies its own
        // lookups.
        settings.tallybaseMode = "0";
        TOrderFileServices services;
        // Each row gets a new row converter over the fixture's format and [current]. It appends to
        // the fixture's list, which is the same list Convert is given.
        services.convertRow = [this](TXlsParser &parser) {
            TOrderRowSources sources;
            sources.format = &format;
            sources.current = current.get();
            TOrderRowConverter(sources, matcher, evaluator).Convert(parser, waybills);
        };
        services.openDatabase = [this] {
            auto db = std::make_unique<TWaybillDb>(database.DatabasePath(), 1);
            db->Exec("PRAGMA foreign_keys = ON");
            return db;
        };
        services.showError = [this](const std::string &text) { boxes.push_back(text); };
        services.log = [this](const char *, const char *tag, const std::string &text) {
            lines.push_back(std::string(tag) + " " + text);
        };
        // Keeps the id range and last receiver handed over just before the commit; the first test
        // turns them into a ledger entry.
        services.beforeCommit = [this](std::int64_t first, std::int64_t last, const std::string &receiver) {
            recorded = {first, last, receiver};
        };
        return TOrderFileConverter(settings, services);
    }

    std::string Orders(int count)
    {
        std::vector<std::vector<std::string>> rows;
        // Row i is named 收件人i and has a matching address, so Orders(3) ends with 收件人3.
        for (int i = 1; i <= count; ++i)
            rows.push_back({"收件人" + std::to_string(i), "台北市信義區" + std::to_string(i) + "號"});
        return MakeOrderWorkbook(folder, "orders.xlsx", rows);
    }

    testdb::TestFolder database;
    TestFolder folder;
    std::unique_ptr<TIniFile> mainIni;
    std::unique_ptr<TIniConfig> current, accounts;
    TWaybillEx format;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    TTypedList<TWaybill> waybills{true};
    std::vector<std::string> boxes, lines;
    std::tuple<std::int64_t, std::int64_t, std::string> recorded;
};

TEST_F(OrderFileTest, ACommittedFileIsRecognisedByItsRows)
{
    // The earlier row takes id 1, so the three imported waybills get ids 2 to 4, and the last of
    // them is 收件人3.
    Sql("INSERT INTO waybill (receiver_name) VALUES ('earlier')");
    EXPECT_EQ(Converter().Convert(Orders(3), false, false, waybills), 3);
    // The last log line gives the row count and the commit tag.
    EXPECT_EQ(lines.back(), "2193 3 筆資料 commit");
    const auto &[first, last, receiver] = recorded;
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(receiver, "收件人3");
    TImportLedger::Entry entry{"x", 0, 0, first, last, receiver};
    TSqliteApi db(database.DatabasePath(), 1);
    // IsStored holds while ids 2 to 4 exist and id 4 still carries the recorded receiver.
    EXPECT_TRUE(TImportLedger::IsStored(db, entry));
    Sql("DELETE FROM waybill WHERE id = 4");
    Sql("INSERT INTO waybill (id, receiver_name) VALUES (4, '別人')");
    EXPECT_FALSE(TImportLedger::IsStored(db, entry)) << "an id used again by another waybill";
    // Even with the receiver matching what id 4 now holds, the gap at id 3 leaves the range
    // incomplete.
    Sql("DELETE FROM waybill WHERE id = 3");
    entry.lastReceiver = "別人";
    EXPECT_FALSE(TImportLedger::IsStored(db, entry)) << "a row of the range is missing";
}

TEST_F(OrderFileTest, AFailedCommitRollsBackAndStoresNothing)
{
    // Every waybill leaves a row that breaks a deferred foreign key, so the
    // inserts succeed and the commit is what fails.
    Sql("CREATE TABLE audit (customer_id INTEGER REFERENCES customers(id) DEFERRABLE INITIALLY DEFERRED)");
    // The trigger writes the negated waybill id, which names no customer row. Each insert
    // therefore succeeds, and the deferred check fails only at commit.
    Sql("CREATE TRIGGER audit_waybill AFTER INSERT ON waybill BEGIN INSERT INTO audit VALUES (-NEW.id); END");
    EXPECT_EQ(Converter().Convert(Orders(2), false, false, waybills), 0);
    EXPECT_EQ(lines.back(), "2199 2 筆資料 rollback");
    for (const auto &line : lines)
        EXPECT_EQ(line.find("commit"), std::string::npos) << line;
    // The rollback undoes both the waybills and the trigger's audit rows, while the parsed list
    // keeps its two waybills.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM audit"), "0");
    EXPECT_EQ(waybills.Count(), 2);
}

// ---- Backup names and moves -----------------------------------------------------------

TEST(BackupName, StampedBeforeTheLastExtension)
{
    // The moment is written as yyyyMMddHHmmss (20210305140709) and goes in before the last
    // extension only. Counter 1 adds nothing, a higher counter adds "-n", and a name without an
    // extension gets the stamp appended after a dot.
    const QDateTime moment(QDate(2021, 3, 5), QTime(14, 7, 9));
    const struct {
        const char *file;
        int counter;
        const char *backup;
    } cases[] = {
        {"訂單.xls", 1, "訂單.20210305140709.xls"},   {"orders", 1, "orders.20210305140709"},
        {"a.b.xls", 1, "a.b.20210305140709.xls"},     {"訂單.xls", 2, "訂單.20210305140709-2.xls"},
        {"orders", 12, "orders.20210305140709-12"}, {"x.csv", 1, "x.20210305140709.csv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackupFileName(c.file, moment, c.counter), c.backup) << c.file;
}

TEST(BackupName, ATakenNameGetsTheNextCounter)
{
    TestFolder folder;
    const QDateTime moment(QDate(2021, 3, 5), QTime(14, 7, 9));
    // With nothing in the folder, the first candidate is the name without a counter.
    EXPECT_EQ(FreeBackupPath(folder.path(), "a.xls", moment), folder.file("a.20210305140709.xls"));
    TestFolder::write(folder.file("a.20210305140709.xls"), "1");
    TestFolder::write(folder.file("a.20210305140709-2.xls"), "2");
    // Counters are tried upward from 1; with the plain name and -2 both taken, the next free one
    // is -3.
    EXPECT_EQ(FreeBackupPath(folder.path(), "a.xls", moment), folder.file("a.20210305140709-3.xls"));
    const std::string noSlash = folder.path().substr(0, folder.path().size() - 1);
    // A folder given without its trailing slash yields the same path, so the separator is added
    // when it is missing.
    EXPECT_EQ(FreeBackupPath(noSlash, "a.xls", moment), folder.file("a.20210305140709-3.xls"));
}

TEST(MoveFile, NeverOverwritesAndKeepsTheSourceOnFailure)
{
    TestFolder folder;
    TestFolder::write(folder.file("from.xls"), "new");
    TestFolder::write(folder.file("to.xls"), "old");
    std::string error;
    // A taken target is refused with the error text for an existing file, and both files keep
    // their contents.
    EXPECT_FALSE(MoveFileNoReplace(folder.file("from.xls"), folder.file("to.xls"), error));
    EXPECT_EQ(error, "File exists");
    EXPECT_EQ(TestFolder::read(folder.file("to.xls")), "old");
    EXPECT_EQ(TestFolder::read(folder.file("from.xls")), "new");
    // A target folder that does not exist also fails and leaves the source in place.
    EXPECT_FALSE(MoveFileNoReplace(folder.file("from.xls"), folder.file("no/such/to.xls"), error));
    EXPECT_TRUE(TestFolder::exists(folder.file("from.xls")));
    EXPECT_TRUE(MoveFileNoReplace(folder.file("from.xls"), folder.file("moved.xls"), error));
    EXPECT_EQ(TestFolder::read(folder.file("moved.xls")), "new");
    EXPECT_FALSE(TestFolder::exists(folder.file("from.xls")));
}

TEST(MoveFile, AcrossFileSystems)
{
    struct stat shm {}, tmp {};
    TestFolder folder;
    // The test needs /dev/shm on a different device from the test folder; otherwise a plain rename
    // would serve and the cross-file-system path would not run.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    // The process id keeps parallel runs from sharing one source file.
    const std::string from = "/dev/shm/pellix-move-" + std::to_string(::getpid());
    TestFolder::write(from, std::string(200000, 'x'));
    std::string error;
    TestFolder::write(folder.file("taken"), "old");
    // Across devices the move cannot be a rename, yet a taken target is still refused and left
    // untouched.
    EXPECT_FALSE(MoveFileNoReplace(from, folder.file("taken"), error));
    EXPECT_EQ(TestFolder::read(folder.file("taken")), "old");
    EXPECT_TRUE(MoveFileNoReplace(from, folder.file("moved"), error)) << error;
    EXPECT_EQ(TestFolder::read(folder.file("moved")), std::string(200000, 'x'));
    // A successful move removes the source from the other file system.
    EXPECT_FALSE(fs::exists(from));
}

TEST(ImportLedger, AnEntryHoldsOnlyForTheSameFile)
{
    TestFolder folder;
    TImportLedger ledger(folder.file("ledger"));
    const std::string a = folder.file("a.xls"), b = folder.file("b.xls");
    TestFolder::write(a, "aaa");
    TestFolder::write(b, "bbb");
    EXPECT_FALSE(ledger.Find(a));
    ASSERT_TRUE(ledger.Record(a, 5, 9, "王\t小明"));
    ASSERT_TRUE(ledger.Record(b, 10, 10, "陳"));
    // A second record for a.xls replaces the first, so Find returns ids 11 to 12 and receiver 林.
    ASSERT_TRUE(ledger.Record(a, 11, 12, "林"));
    const auto entry = ledger.Find(a);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->firstId, 11);
    EXPECT_EQ(entry->lastReceiver, "林");
    // A new ledger opened on the same file finds b, so each Record reaches the file.
    EXPECT_TRUE(TImportLedger(folder.file("ledger")).Find(b)) << "kept in its file";
    TestFolder::write(b, "another file under the old name");
    // Writing new content to b under the same name makes its entry stop holding, so an entry is
    // tied to the file itself and not only to its path.
    EXPECT_FALSE(ledger.Find(b));
    EXPECT_TRUE(ledger.Remove(a));
    EXPECT_TRUE(ledger.Remove(b));
    EXPECT_FALSE(fs::exists(folder.file("ledger"))) << "an empty ledger leaves no file";
    // Recording a file that does not exist fails.
    EXPECT_FALSE(ledger.Record(folder.file("gone.xls"), 1, 1, "x"));
}

} // namespace

// With mode "1", the converter asks for routing once per distinct address, temperature and
// account, and asks for a base once per distinct code. A failed answer is not kept, so the next
// row asks the same question again.
TEST_F(OrderFileTest, OneRoutingLookUpPerAddressTemperatureAndAccount)
{
    // This test needs two accounts, so main.ini is rewritten and both configs are rebuilt on the
    // new file.
    TestFolder::write(folder.file("main.ini"), "[current]\r\naccount_id=8012345678\r\n"
                                               "[account_id]\r\nshop=8012345678\r\nother=8023456789\r\n");
    mainIni = std::make_unique<TIniFile>(folder.file("main.ini"));
    current = std::make_unique<TIniConfig>(mainIni.get(), "current");
    accounts = std::make_unique<TIniConfig>(mainIni.get(), "account_id");
    format.SetFilter(format.IndexOfName("temperature"), "%C%", "不轉換");
    format.SetFilter(format.IndexOfName("account_id"), "%D%", "不轉換");
    const std::string one = "台北市信義區1號", two = "台北市信義區2號", three = "台北市信義區3號";
    const std::string a = "8012345678", b = "8023456789";
    // Columns C and D give the temperature and the account. 甲 and 乙 ask the same question, and 己
    // and 庚 share the third address.
    const std::vector<std::vector<std::string>> rows = {
        {"甲", one, "0001", a},   {"乙", one, "0001", a}, // the same question
        {"丙", one, "0002", a},   {"丁", one, "0001", b}, // another temperature, account
        {"戊", two, "0001", a},   {"己", three, "0001", a}, {"庚", three, "0001", a},
    };
    std::vector<std::string> asked, basesAsked;
    TOrderFileSettings settings;
    settings.format = &format;
    settings.current = current.get();
    settings.accounts = accounts.get();
    settings.tallybaseMode = "1";
    TOrderFileServices services;
    services.convertRow = [this](TXlsParser &parser) {
        TOrderRowSources sources;
        sources.format = &format;
        sources.current = current.get();
        TOrderRowConverter(sources, matcher, evaluator).Convert(parser, waybills);
    };
    services.openDatabase = [this] { return std::make_unique<TWaybillDb>(database.DatabasePath(), 1); };
    services.showError = [this](const std::string &text) { boxes.push_back(text); };
    services.lookups.resolveTovrel5 = [&](const std::string &address, const std::string &temperature,
                                  const std::string &account, std::string &code, std::string &deptId,
                                  std::string &deptName, std::string &closed, std::string &) {
        asked.push_back(address + "|" + temperature + "|" + account);
        // The first question about the third address fails; it is asked again.
        if (address == three && std::count(asked.begin(), asked.end(), asked.back()) == 1)
            return false;
        code = address == two ? "11049" : "10048";
        // Account 8012345678 ends in 8, so temperature 0001 gives D00018; the other account ends
        // in 9 and gives D00019.
        deptId = "D" + temperature + account.substr(9);
        deptName = "所";
        closed = "Y";
        return true;
    };
    services.lookups.queryBase = [&](const std::string &code, std::string &base, std::string &) {
        basesAsked.push_back(code);
        base = "B" + code;
        return true;
    };
    // All seven rows are stored even though 己's lookup failed, so a failed routing answer leaves
    // that row's fields empty instead of failing the file.
    EXPECT_EQ(TOrderFileConverter(settings, services)
                  .Convert(MakeOrderWorkbook(folder, "orders.xlsx", rows), false, false, waybills),
              7)
        << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(asked, (std::vector<std::string>{one + "|0001|" + a, one + "|0002|" + a, one + "|0001|" + b,
                                               two + "|0001|" + a, three + "|0001|" + a,
                                               three + "|0001|" + a}));
    // Only codes 10048 and 11049 are asked about, because 己's failed lookup produced no code to
    // ask with.
    EXPECT_EQ(basesAsked, (std::vector<std::string>{"10048", "11049"}));
    // Every row holds the answer to its own question.
    EXPECT_EQ(Scalar("SELECT group_concat(receiver_name||':'||ifnull(receiver_tovrel5,'-')||':'||"
                     "ifnull(dept_id,'-')||':'||ifnull(delivery_base,'-'), ' ') FROM waybill"),
              "甲:10048:D00018:B10048 乙:10048:D00018:B10048 丙:10048:D00028:B10048 "
              "丁:10048:D00019:B10048 戊:11049:D00018:B11049 己:-:-:- 庚:10048:D00018:B10048");
}
