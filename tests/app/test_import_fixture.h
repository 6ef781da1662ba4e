/*
 * Sets up the folders, import formats, main settings and routing data that the import suites run
 * against, and gives them helpers that build workbooks and read back the results. SetUp writes
 * each format as a file named by the SHA-1 hex of its name, points the main settings at the first
 * format and at the source and backup folders, makes those folders and loads the routing data.
 * Tests then write workbooks under Source(), run the import, and query the database or list
 * folders. Each database helper opens and closes its own connection, so it reads whatever the last
 * import committed.
 */
#pragma once
// Two import formats, a source and a backup folder and routing data in the
// gateway stand-in, for the main window or the import's services; workbooks
// and database rows for the import suites.
#include "test_show_fixture.h"
#include "ImportServicesFixture.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "foundation/TypedList.h"
#include "gateway/GatewayLists.h"
#include "gateway/GatewayTables.h"
#include "platform/FilePicker.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Waybill.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace importtest {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using Record = std::map<std::string, std::string>;

// Default address of every Row, and the key the routing data in SetUp maps to 10048, so rows built
// without an address get routed.
const char *const kTaipei = "台北市中正區重慶南路一段122號";

// Columns A..F: receiver name, address, phone, collect amount, account,
// goods description.
const char *const kFormat = "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                            "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                            "[receiver_phone]\r\nvalue=收件人電話\r\nexpress=%C%\r\ncode=不轉換\r\n"
                            "[product_price]\r\nvalue=代收金額\r\nexpress=%D%\r\ncode=不轉換\r\n"
                            "[account_id]\r\nvalue=契客代號\r\nexpress=%E%\r\ncode=不轉換\r\n"
                            "[product_desc]\r\nvalue=品名描述\r\nexpress=%F%\r\ncode=不轉換\r\n";
// The same with the receiver's routing code from column G.
const char *const kRoutedFormat = "[receiver_tovrel5]\r\nvalue=收件人郵號\r\nexpress=%G%\r\ncode=不轉換\r\n";

// Six cells in the order of kFormat's columns A..F, with phone and goods fixed; there is no column
// G, so under the routed format that column reads empty.
inline std::vector<std::string> Row(const std::string &name, const std::string &address = kTaipei,
                             const std::string &price = "0", const std::string &account = "")
{
    return {name, address, "0223456789", price, account, "衣服"};
}

// Names run from 1 to count, so NumberedRows(3) names 收件人1, 收件人2, 收件人3; a count below 1 gives no
// rows.
inline Rows NumberedRows(int count, const std::string &prefix = "收件人")
{
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(Row(prefix + std::to_string(i)));
    return rows;
}

} // namespace importtest

using namespace importtest;

class ImportCommandsTest : public GatewayWindowFixture {
protected:
    // Yes to any Yes/No question and Ok to every other message; SetUp installs it as Answer, so
    // confirmations never stop an import.
    static platform::MsgAnswer YesToAll(const platform::MessageRequest &request)
    {
        return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes : platform::MsgAnswer::Ok;
    }

    void SetUp() override
    {
        // The base SetUp must run first: it provides Folder(), the main settings file and Sim,
        // which every later step uses.
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts();
        AddFormat("訂單格式", kFormat, false);
        // The second format is the first plus column G and is flagged as having a header row.
        AddFormat("郵號格式", std::string(kFormat) + kRoutedFormat, true);
        TIniFile ini(PathOf(MainIniName()).string());
        ini.WriteString("current", "template", "訂單格式");
        for (const auto &[key, value] : {std::pair{"sender_name", "寄件商店"}, {"sender_address", "台北市"},
                                         {"sender_phone", "0212345678"}})
            ini.WriteString("current", key, value);
        ini.WriteString("directory", "SourceFolder", Source());
        ini.WriteString("directory", "BackupFolder", Backup());
        // The writes above only reach the file here.
        ini.UpdateFile();
        // FilesUnder walks these folders with a recursive iterator, which throws on a missing
        // folder, so they must exist before any file is moved into them.
        fs::create_directories(Source());
        fs::create_directories(Backup());
        Answer = YesToAll;
        // Maps kTaipei to routing code 10048 and gives that code a base and a department; 88010
        // and 88020 become the special codes that MakeServices loads.
        ASSERT_TRUE(Sim->loadData(std::string("[routing]\n") + kTaipei +
                                  "=10048\n高雄市特區=88010\n[base]\n10048=AB\n[department]\n"
                                  "10048=D100,台北營業所,N\n[lists]\nspecialzip=88010,88020\n"));
    }

    // Registers the format under [template] in the main settings, with a ".IsHeader" file beside
    // it holding -1 for a header row and 0 for none.
    void AddFormat(const std::string &name, const std::string &text, bool header)
    {
        const std::string file = Sha1Hex(name);
        WriteFile("template/" + file, text);
        WriteFile("template/" + file + ".IsHeader", header ? "-1\r\n" : "0\r\n");
        SetMainIni("template", name, file);
    }

    // Both folders end in "/", so callers append a file name directly, as in Source() +
    // "F00.xlsx".
    std::string Source() const { return Folder() + "source/"; }
    std::string Backup() const { return Folder() + "backup/"; }

    // An order workbook at the path (made with its folders).
    static std::string Workbook(const std::string &path, const Rows &rows)
    {
        fs::create_directories(fs::path(path).parent_path());
        excel::Workbook book;
        excel::Sheet &sheet = book.AddSheet("Sheet1");
        // Cells are 1-based and empty strings are skipped, so Row's default empty account leaves
        // column E without a cell rather than holding an empty text.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    sheet.Set(std::int32_t(r + 1), std::int32_t(c + 1), excel::Cell::Text(rows[r][c]));
        excel::WriteWorkbookFile(book, path);
        return path;
    }

    // The shown window, defined apart so that only the suites that build it
    // depend on the shell.
    std::unique_ptr<TMainFormCore> ShowForm(std::vector<std::string> options = {"-t"});

    // The import's services as the window's start-up would make them now.
    std::unique_ptr<ImportServices> MakeServices()
    {
        auto services = std::make_unique<ImportServices>();
        // The start-up keeps the gateway's special routing codes.
        TGatewayLists lists(services->Client, MainLogger(), services->ProcessId());
        // Loads the special routing codes into the section the services read.
        TGatewayTables(lists, MainLogger(), services->ProcessId())
            .LoadSpecialZips(*services->Config.SpecialZipSection);
        // Drops the messages that building the services logged, so a test sees only what its own
        // steps produce.
        Messages.clear();
        return services;
    }

    // Every stored waybill, in id order, with the columns asked for.
    std::vector<Record> Stored(const std::vector<std::string> &columns = {"receiver_name"}) const
    {
        std::vector<Record> rows;
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().c_str(), &db);
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < columns.size(); ++i)
            sql += (i ? "," : "") + columns[i];
        sql += " FROM waybill ORDER BY id";
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Record row;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const auto *text = sqlite3_column_text(statement, int(i));
                // A NULL column shows as "<null>", so a test can tell it apart from an empty text.
                row[columns[i]] = text ? reinterpret_cast<const char *>(text) : "<null>";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    // Gives the first column of the first row, or an empty string when the statement fails to
    // prepare, returns no row or yields NULL; callers that parse a number must handle the empty
    // case.
    std::string Scalar(const std::string &sql) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().c_str(), &db);
        sqlite3_stmt *statement = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    void Sql(const std::string &sql) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().c_str(), &db);
        char *error = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // Stops the calling test with SQLite's error message when the statement fails.
        ASSERT_EQ(error, nullptr) << error;
        sqlite3_close(db);
    }

    std::vector<std::string> Texts(const std::string &tag) const
    {
        std::vector<std::string> texts;
        for (const auto &line : LogLines(tag))
            texts.push_back(apptest::LineText(line));
        return texts;
    }
    // Paths are relative to the folder and sorted, so a file moved into a dated subfolder still
    // shows with that subfolder in its name.
    std::vector<std::string> FilesUnder(const std::string &folder) const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

