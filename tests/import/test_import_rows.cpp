// Order rows converted under a format of the test's own, against the settings
// files of an installation: until the first blank row, and a failed row naming
// its field and cell.
#include "LogLines.h"
#include "OrderSheet.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/Myregexpr.h"
#include "foundation/SHA1.h"
#include "foundation/TypedList.h"
#include "import/FormatExpression.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The installed settings with a default import format of the test's own:
// receiver name and address from columns A and B, the send date from C as a
// Western date, and the date layouts the program's start writes.
class ImportRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path install(PELLIX_INSTALL_DIR);
        for (const char *name : {"pellix.ini", "default.ini", "replace.ini"})
            std::filesystem::copy_file(install / name, folder.file(name));
        TestFolder::write(folder.file(Sha1Hex("訂單格式")),
                          "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                          "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                          "[send_date]\r\nvalue=出貨日期\r\nexpress=%C%\r\ncode=西元紀年\r\n");
        format.LoadFromIni(TIniFile(folder.file(Sha1Hex("訂單格式"))));
        mainIni = std::make_unique<TIniFile>(folder.file("pellix.ini"));
        defaultIni = std::make_unique<TIniFile>(folder.file("default.ini"));
        replaceIni = std::make_unique<TIniFile>(folder.file("replace.ini"));
        current = std::make_unique<TIniConfig>(mainIni.get(), "current");
        current->WriteString("adyear", "YYYY-MM-DD");
        current->WriteString("mkyear", "YYY-MM-DD");
        factor = std::make_unique<TIniConfig>(defaultIni.get(), "factor");
        products = std::make_unique<TIniConfig>(defaultIni.get(), "product_name");
        replace = std::make_unique<TIniConfig>(replaceIni.get(), "replace");
        logger = std::make_unique<TLogger>(folder.file("log"));
        matcher.Expression = "(%[^%]+%)|[^%]+";
        BindFormatMatcher(matcher, evaluator);
    }

    // An order sheet: a header, the given rows from A1 on.
    std::string OrderFile(const std::vector<std::vector<std::string>> &rows)
    {
        return MakeOrderWorkbook(folder, "orders.xlsx", rows);
    }

    // The row events as the program hands them to the conversion.
    void ConvertOrderRow(TXlsParser *sender)
    {
        TOrderRowSources sources;
        sources.format = &format;
        sources.current = current.get();
        sources.factor = factor.get();
        sources.defaultIni = defaultIni.get();
        sources.productNames = products.get();
        sources.replace = replace.get();
        sources.codeLists = &codeLists;
        sources.pcName = "PC01";
        TOrderRowConverter(std::move(sources), matcher, evaluator).Convert(*sender, ImportWaybills);
    }
    void SkipBlankOrderRow(TXlsParser *sender) { LogBlankOrderRow(*sender, *logger, 7); }

    // The log lines with the tag, in file order.
    std::vector<std::string> LogLines(const std::string &tag) const
    {
        return testlog::TaggedLines(folder.file("log"), tag);
    }

    TestFolder folder;
    TWaybillEx format;
    std::unique_ptr<TIniFile> mainIni, defaultIni, replaceIni;
    std::unique_ptr<TIniConfig> current, factor, products, replace;
    std::vector<std::unique_ptr<TIniConfig>> codeLists;
    std::unique_ptr<TLogger> logger;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    TTypedList<TWaybill> ImportWaybills{true};
};

TEST_F(ImportRowsTest, RowsConvertUntilTheFirstBlankRow)
{
    TXlsParser parser(OrderFile({{"姓名", "地址", "日期"},
                                 {"王小明", "台北市信義區", "2021/3/5"},
                                 {"陳大文", "高雄市", ""},
                                 {},
                                 {"林小華", "台南市", "2021/3/6"}}),
                      true);
    parser.OnRow = [&](TXlsParser *sender) { ConvertOrderRow(sender); };
    parser.OnBlankRow = [&](TXlsParser *sender) { SkipBlankOrderRow(sender); };
    EXPECT_EQ(parser.Parse(), 0);
    ASSERT_EQ(ImportWaybills.Count(), 2);
    const TWaybill &first = *ImportWaybills.Items(0);
    EXPECT_EQ(first.Get("receiver_name"), "王小明");
    EXPECT_EQ(first.Get("send_date"), "2021-03-05");
    EXPECT_EQ(first.Get("account_id"), "8012345678");
    EXPECT_EQ(ImportWaybills.Items(1)->Get("send_date"), "''");
    const auto lines = LogLines("948");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("第 4 行不轉換，因為所有儲存格都是空白"), std::string::npos);
    EXPECT_NE(lines[0].find("WARNING"), std::string::npos);
}

TEST_F(ImportRowsTest, AFailedRowNamesFieldAndCell)
{
    TXlsParser parser(OrderFile({{"姓名", "地址", "日期"}, {"王小明", "台北市", "2021/2/30"}, {"陳大文", "高雄市", ""}}),
                      true);
    parser.OnRow = [&](TXlsParser *sender) { ConvertOrderRow(sender); };
    EXPECT_EQ(parser.Parse(), -1);
    EXPECT_EQ(parser.CurrentRow, 2);
    EXPECT_EQ(parser.Message, "西元紀年格式轉換錯誤");
    EXPECT_EQ(parser.FieldKey, "send_date");
    EXPECT_EQ(parser.CellReference, "C2");
    EXPECT_EQ(parser.CellValue, "2021/2/30");
}

} // namespace
