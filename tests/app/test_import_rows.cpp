#include "AppFolderFixture.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "foundation/TypedList.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Waybill.h"

namespace {

// The main window with a default import format of its own: receiver name
// and address from columns A and B, the send date from C as a Western date.
class ImportRowsTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        const std::string file = Sha1Hex("訂單格式");
        WriteFile("template/" + file, "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                                      "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                                      "[send_date]\r\nvalue=出貨日期\r\nexpress=%C%\r\ncode=西元紀年\r\n");
        TIniFile main(Folder() + MainIniName());
        main.WriteString("current", "template", "訂單格式");
        main.WriteString("template", "訂單格式", file);
        main.DeleteKey("current", "adyear");
        main.DeleteKey("current", "mkyear");
        main.UpdateFile();
    }

    // An order sheet: a header, the given rows from A1 on.
    std::string OrderFile(const std::vector<std::vector<std::string>> &rows)
    {
        excel::Workbook book;
        excel::Sheet &sheet = book.AddSheet("Sheet1");
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                sheet.Set(std::int32_t(r + 1), std::int32_t(c + 1), excel::Cell::Text(rows[r][c]));
        const std::string path = Folder() + "orders.xlsx";
        excel::WriteWorkbookFile(book, path);
        return path;
    }
};

TEST_F(ImportRowsTest, StartLoadsTheDefaultFormatAndTheDateLayouts)
{
    auto form = MakeMainForm({"-t"});
    ASSERT_TRUE(form->ImportFormat);
    const TWaybillEx &format = *form->ImportFormat;
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_address")), "%B%");
    EXPECT_EQ(format.GetCode(format.IndexOfName("send_date")), "西元紀年");
    const TIniFile main(Folder() + MainIniName());
    EXPECT_EQ(main.ReadString("current", "adyear"), "YYYY-MM-DD");
    EXPECT_EQ(main.ReadString("current", "mkyear"), "YYY-MM-DD");
    EXPECT_EQ(form->GetFormatFilePath("ABC"), Folder() + "template/ABC");
}

TEST_F(ImportRowsTest, RowsConvertUntilTheFirstBlankRow)
{
    auto form = MakeMainForm({"-t"});
    TXlsParser parser(OrderFile({{"姓名", "地址", "日期"},
                                 {"王小明", "台北市信義區", "2021/3/5"},
                                 {"陳大文", "高雄市", ""},
                                 {},
                                 {"林小華", "台南市", "2021/3/6"}}),
                      true);
    parser.OnRow = [&](TXlsParser *sender) { form->ConvertOrderRow(sender); };
    parser.OnBlankRow = [&](TXlsParser *sender) { form->SkipBlankOrderRow(sender); };
    EXPECT_EQ(parser.Parse(), 0);
    ASSERT_EQ(form->ImportWaybills->Count(), 2);
    const TWaybill &first = *form->ImportWaybills->Items(0);
    EXPECT_EQ(first.Get("receiver_name"), "王小明");
    EXPECT_EQ(first.Get("send_date"), "2021-03-05");
    EXPECT_EQ(first.Get("account_id"), "8012345678");
    EXPECT_EQ(form->ImportWaybills->Items(1)->Get("send_date"), "''");
    const auto lines = LogLines("948");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("第 4 行不轉換，因為所有儲存格都是空白"), std::string::npos);
    EXPECT_NE(lines[0].find("WARNING"), std::string::npos);
}

TEST_F(ImportRowsTest, AFailedRowNamesFieldAndCell)
{
    auto form = MakeMainForm({"-t"});
    TXlsParser parser(OrderFile({{"姓名", "地址", "日期"}, {"王小明", "台北市", "2021/2/30"}, {"陳大文", "高雄市", ""}}),
                      true);
    parser.OnRow = [&](TXlsParser *sender) { form->ConvertOrderRow(sender); };
    EXPECT_EQ(parser.Parse(), -1);
    EXPECT_EQ(parser.CurrentRow, 2);
    EXPECT_EQ(parser.Message, "西元紀年格式轉換錯誤");
    EXPECT_EQ(parser.FieldKey, "send_date");
    EXPECT_EQ(parser.CellReference, "C2");
    EXPECT_EQ(parser.CellValue, "2021/2/30");
}

} // namespace
