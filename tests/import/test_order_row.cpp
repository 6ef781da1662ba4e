/*
 * Drives order rows through the row conversion and checks either the waybill it yields or the
 * failure it reports. A parameterised fixture writes the ini files an installation reads, applies
 * a case's field expressions and code names to the format, and parses a one-row workbook whose row
 * callback hands the row to the converter. A second fixture reads workbooks written by a
 * spreadsheet program from a fixed folder. A last test calls the converter directly to see which
 * failure message wins.
 */
#include "OrderSheet.h"
#include "WorkbookFixtures.h"

#include "import/FormatExpression.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <map>

namespace {

using Fields = std::vector<std::array<const char *, 3>>; // key, express, code
using Values = std::map<std::string, std::string>;

// A case that expects a failure may still set appended: most failing fields leave the waybill in
// the list, and only the kind checks keep it out.
struct RowCase {
    const char *name;
    Fields fields;
    std::vector<std::string> cells; // row 1 from column A
    std::string currentExtra;       // further [current] lines
    bool accountAgent;
    // A failure: its message, field key and cell reference; "" for none.
    const char *message, *fieldKey, *cellReference;
    bool appended;
    Values values; // expected record values
};

// The configuration of an installation as the row conversion reads it, in
// real ini files, and an order workbook of one row.
class OrderRowTest : public testing::TestWithParam<RowCase> {
protected:
    // [current] supplies the account, temperature and product number defaults. [factor] in
    // default.ini maps each code name to the code.ini section that lists its codes, and [replace]
    // holds text substitutions.
    void SetUp() override
    {
        const RowCase &c = GetParam();
        TestFolder::write(folder.file("main.ini"), "[current]\r\naccount_id=A001\r\ntemperature=0001\r\n"
                                                   "product_name_no=01\r\n" + c.currentExtra);
        TestFolder::write(folder.file("default.ini"),
                          "[factor]\r\n溫層代碼=temperature\r\n尺寸代碼=package_size\r\n"
                          "[temperature]\r\n常溫=0001\r\n冷藏=0002\r\n"
                          "[product_name]\r\n01=一般商品\r\n02=食品\r\n");
        // code.ini lists 常溫 under temperature, which is the name the TemperatureByCodeName case
        // converts to 0001.
        TestFolder::write(folder.file("code.ini"), "[temperature]\r\n常溫=0001\r\n[package_size]\r\n60cm=0001\r\n");
        // [replace] turns 北市 into 台北市 for the 文字取代 code; text with no rule, such as 高雄, stays as
        // it was.
        TestFolder::write(folder.file("replace.ini"), "[replace]\r\n北市=台北市\r\n");
        mainIni = std::make_unique<TIniFile>(folder.file("main.ini"));
        defaultIni = std::make_unique<TIniFile>(folder.file("default.ini"));
        codeIni = std::make_unique<TIniFile>(folder.file("code.ini"));
        replaceIni = std::make_unique<TIniFile>(folder.file("replace.ini"));
        current = std::make_unique<TIniConfig>(mainIni.get(), "current");
        factor = std::make_unique<TIniConfig>(defaultIni.get(), "factor");
        products = std::make_unique<TIniConfig>(defaultIni.get(), "product_name");
        replace = std::make_unique<TIniConfig>(replaceIni.get(), "replace");
        // One code list is made per factor entry, in factor order, each over the code.ini section
        // its value names: temperature, then package_size.
        for (int i = 0; i < factor->Count(); ++i)
            codeLists.push_back(std::make_unique<TIniConfig>(codeIni.get(), factor->ValueAt(i)));
        // Only the fields a case names get expressions; every other field keeps the conversion's
        // defaults.
        for (const auto &[key, express, code] : c.fields)
            format.SetFilter(format.IndexOfName(key), express, code);
        BindFormatMatcher(matcher, evaluator);
    }

    // A new set of sources is made for each converter, all pointing at the fixture's configs, so a
    // case sees exactly the files SetUp wrote.
    TOrderRowSources Sources() const
    {
        TOrderRowSources sources;
        sources.format = &format;
        sources.current = current.get();
        sources.factor = factor.get();
        sources.defaultIni = defaultIni.get();
        sources.productNames = products.get();
        sources.replace = replace.get();
        sources.codeLists = &codeLists;
        sources.accountAgent = GetParam().accountAgent;
        // PC01 is the value the ReceiversOnly case expects in pc_name.
        sources.pcName = "PC01";
        return sources;
    }

    TestFolder folder;
    BoxRecorder recorder;
    std::unique_ptr<TIniFile> mainIni, defaultIni, codeIni, replaceIni;
    std::unique_ptr<TIniConfig> current, factor, products, replace;
    std::vector<std::unique_ptr<TIniConfig>> codeLists;
    TWaybillEx format;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
};

TEST_P(OrderRowTest, Converts)
{
    const RowCase &c = GetParam();
    // The cells are copied so that the trailing column can be added without changing the case.
    std::vector<std::string> cells = c.cells;
    cells.push_back("end"); // a filled last column keeps the row from being blank
    TXlsParser parser(MakeOrderWorkbook(folder, "orders.xlsx", {cells}));
    TTypedList<TWaybill> waybills(true);
    TOrderRowConverter converter(Sources(), matcher, evaluator);
    int started = 0;
    // OnRowStart must fire exactly once for the single row, whether or not the row fails.
    converter.OnRowStart = [&] { ++started; };
    parser.OnRow = [&](TXlsParser *sender) { converter.Convert(*sender, waybills); };
    // Parse returns -1 when a row fails and 0 when every row passes.
    EXPECT_EQ(parser.Parse(), *c.message ? -1 : 0);
    EXPECT_EQ(started, 1);
    // The failure fields are checked only when a message is expected; the appended count below is
    // checked either way.
    if (*c.message) {
        EXPECT_EQ(parser.Message, c.message);
        EXPECT_EQ(parser.FieldKey, c.fieldKey);
        EXPECT_EQ(parser.CellReference, c.cellReference);
    }
    ASSERT_EQ(waybills.Count(), c.appended ? 1 : 0);
    if (!c.appended)
        return;
    // Only the keys a case lists are compared; other keys may hold anything.
    const TWaybill &waybill = *waybills.Items(0);
    for (const auto &[key, value] : c.values)
        EXPECT_EQ(waybill.Get(key), value) << key;
    // A row that converts cleanly must not have shown any message box.
    EXPECT_TRUE(recorder.boxes.empty());
}

// Columns A and B as receiver name and address form the base of most cases; With appends further
// fields after them.
const Fields kReceivers = {{"receiver_name", "%A%", "不轉換"}, {"receiver_address", "%B%", "不轉換"}};

Fields With(std::initializer_list<std::array<const char *, 3>> more)
{
    Fields fields = kReceivers;
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The cases show the conversion rules. A missing adyear key takes a default layout, while an empty
// one fails, and ROC year 110 becomes 2021. An empty date is stored as two quotes, and a leading
// apostrophe is dropped. An unknown temperature code falls back to [current]'s 0001, and an empty
// product name takes product_name_no. A failed account check leaves receiver_name empty. A C kind
// with a collected amount, or any other kind, fails under product_desc and appends nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, OrderRowTest,
    testing::Values(
        RowCase{"ReceiversOnly", kReceivers, {"王小明", "台北市信義區"}, "", false, "", "", "", true,
                {{"receiver_name", "王小明"}, {"receiver_address", "台北市信義區"}, {"pc_name", "PC01"},
                 {"account_id", "A001"}, {"product_price", "0"}, {"taxin", "0"}, {"taxout", "0"},
                 {"insurance", "0"}, {"is_delivepay", "N"}, {"is_insurance", "N"}, {"temperature", ""},
                 {"send_date", ""}}},
        RowCase{"WesternDateWithSlashes", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "2021/03/05"},
                "adyear=YYYY-MM-DD\r\n", false, "", "", "", true, {{"send_date", "2021-03-05"}}},
        RowCase{"WesternDateMissingLayoutTakesDefault", With({{"send_date", "%C%", "西元紀年"}}),
                {"王", "北", "2021/3/5"}, "", false, "", "", "", true, {{"send_date", "2021-03-05"}}},
        RowCase{"WesternDateSlashLayout", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "2021/3/5"},
                "adyear=YYYY/MM/DD\r\n", false, "", "", "", true, {{"send_date", "2021-03-05"}}},
        RowCase{"WesternDateCompact", With({{"delivery_date", "%C%", "西元紀年"}}), {"王", "北", "20210305"},
                "adyear=YYYYMMDD\r\n", false, "", "", "", true, {{"delivery_date", "2021-03-05"}}},
        RowCase{"EmptyDateIsExplicitBlank", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", ""}, "", false,
                "", "", "", true, {{"send_date", "''"}}},
        RowCase{"WesternDateInvalid", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "2021/02/30"}, "",
                false, "西元紀年格式轉換錯誤", "send_date", "C1", true, {}},
        RowCase{"WesternDateUnsetLayoutFails", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "2021/3/5"},
                "adyear=\r\n", false, "西元紀年格式轉換錯誤", "send_date", "C1", true, {}},
        RowCase{"RocDate", With({{"delivery_date", "%C%", "民國紀年"}}), {"王", "北", "110/03/05"},
                "mkyear=YYY-MM-DD\r\n", false, "", "", "", true, {{"delivery_date", "2021-03-05"}}},
        RowCase{"RocDateSlashLayout", With({{"delivery_date", "%C%", "民國紀年"}}), {"王", "北", "110/3/5"},
                "mkyear=YYY/MM/DD\r\n", false, "", "", "", true, {{"delivery_date", "2021-03-05"}}},
        RowCase{"RocDateCompact", With({{"delivery_date", "%C%", "民國紀年"}}), {"王", "北", "1100305"},
                "mkyear=YYYMMDD\r\n", false, "", "", "", true, {{"delivery_date", "2021-03-05"}}},
        RowCase{"RocTwoDigitYear", With({{"delivery_date", "%C%", "民國紀年"}}), {"王", "北", "99/12/31"}, "",
                false, "民國年無法轉換", "delivery_date", "C1", true, {}},
        RowCase{"RocInvalidDate", With({{"delivery_date", "%C%", "民國紀年"}}), {"王", "北", "110/02/29"}, "",
                false, "民國紀年格式轉換錯誤", "delivery_date", "C1", true, {}},
        // A year that does not fit the layout, as a typed date cell also reads ("2021/3/5").
        RowCase{"WesternDateUnderRocSlashLayout", With({{"delivery_date", "%C%", "民國紀年"}}),
                {"王", "北", "2021/03/05"}, "mkyear=YYY/MM/DD\r\n", false, "民國紀年格式轉換錯誤", "delivery_date",
                "C1", true, {}},
        RowCase{"WesternDateUnderRocHyphenLayout", With({{"delivery_date", "%C%", "民國紀年"}}),
                {"王", "北", "2021/3/5"}, "mkyear=YYY-MM-DD\r\n", false, "民國紀年格式轉換錯誤", "delivery_date",
                "C1", true, {}},
        RowCase{"WesternDateUnderRocCompactLayout", With({{"delivery_date", "%C%", "民國紀年"}}),
                {"王", "北", "20210305"}, "mkyear=YYYMMDD\r\n", false, "民國紀年格式轉換錯誤", "delivery_date",
                "C1", true, {}},
        RowCase{"RocDateUnderWesternLayout", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "110/03/05"},
                "adyear=YYYY/MM/DD\r\n", false, "西元紀年格式轉換錯誤", "send_date", "C1", true, {}},
        RowCase{"TwoDigitYearUnderWesternLayout", With({{"send_date", "%C%", "西元紀年"}}), {"王", "北", "21-3-5"},
                "adyear=YYYY-MM-DD\r\n", false, "西元紀年格式轉換錯誤", "send_date", "C1", true, {}},
        RowCase{"TrackingNumberLosesApostrophe", With({{"tracking_number", "%C%", "不轉換"}}),
                {"王", "北", "'1234567893"}, "", false, "", "", "", true, {{"tracking_number", "1234567893"}}},
        RowCase{"TrackingNumberInvalid", With({{"tracking_number", "%C%", "不轉換"}}), {"王", "北", "1234567890"},
                "", false, "託運單號碼錯誤", "tracking_number", "C1", true, {}},
        RowCase{"TemperatureByCodeName", With({{"temperature", "%C%", "溫層代碼"}}), {"王", "北", "常溫"}, "",
                false, "", "", "", true, {{"temperature", "0001"}}},
        RowCase{"TemperatureNotInCodeList", With({{"temperature", "%C%", "溫層代碼"}}), {"王", "北", "冰"}, "",
                false, "代碼轉換錯誤", "temperature", "C1", true, {}},
        RowCase{"TemperatureUnconvertedUnknownCode", With({{"temperature", "%C%", "不轉換"}}),
                {"王", "北", "0003"}, "", false, "", "", "", true, {{"temperature", "0001"}}},
        RowCase{"TemperatureUnconvertedKnownCode", With({{"temperature", "%C%", "不轉換"}}), {"王", "北", "0002"},
                "", false, "", "", "", true, {{"temperature", "0002"}}},
        RowCase{"ProductNameBecomesNumber", With({{"product_name", "%C%", "不轉換"}}), {"王", "北", "食品"}, "",
                false, "", "", "", true, {{"product_name", "02"}}},
        RowCase{"ProductNameEmptyTakesDefault", With({{"product_name", "%C%", "不轉換"}}), {"王", "北", ""}, "",
                false, "", "", "", true, {{"product_name", "01"}}},
        RowCase{"ProductNameUnknown", With({{"product_name", "%C%", "不轉換"}}), {"王", "北", "鞋子"}, "", false,
                "品名轉換錯誤", "product_name", "C1", true, {}},
        RowCase{"ReceiverNameEmpty", {{"receiver_name", "%C%", "不轉換"}, {"receiver_address", "%B%", "不轉換"}},
                {"王", "北", ""}, "", false, "收件人姓名不能空白", "receiver_name", "C1", true, {}},
        RowCase{"ReceiverAddressEmpty", {{"receiver_name", "%A%", "不轉換"}, {"receiver_address", "%C%", "不轉換"}},
                {"王", "北", ""}, "", false, "收件人地址不能空白", "receiver_address", "C1", true, {}},
        RowCase{"ReceiverNameDefault", {{"receiver_name", "%C%", "不轉換"}, {"receiver_address", "%B%", "不轉換"}},
                {"王", "北", ""}, "receiver_name=預設收件人\r\n", false, "", "", "", true,
                {{"receiver_name", "預設收件人"}}},
        RowCase{"ReplaceText", With({{"comment", "%C%", "文字取代"}}), {"王", "北", "北市"}, "", false, "", "", "",
                true, {{"comment", "台北市"}}},
        RowCase{"ReplaceTextWithoutRuleKeepsValue", With({{"comment", "%C%", "文字取代"}}), {"王", "北", "高雄"},
                "", false, "", "", "", true, {{"comment", "高雄"}}},
        RowCase{"BlankCode", With({{"receiver_phone", "", "指定空白"}}), {"王", "北"}, "", false, "", "", "", true,
                {{"receiver_phone", "''"}}},
        RowCase{"AccountAgentNeedsAccount", kReceivers, {"王", "北"}, "", true, "一定要指定契客代號", "account_id",
                "", true, {{"receiver_name", ""}, {"product_price", "0"}}},
        RowCase{"AccountAgentWithAccount", With({{"account_id", "%C%", "不轉換"}}), {"王", "北", "'B002"}, "", true,
                "", "", "", true, {{"account_id", "B002"}}},
        RowCase{"KindCWithoutCollect", With({{"tracking_type", "%C%", "不轉換"}, {"product_price", "%D%", "不轉換"}}),
                {"王", "北", "c", "0"}, "", false, "", "", "", true, {{"tracking_type", "c"}}},
        RowCase{"KindCWithCollect", With({{"tracking_type", "%C%", "不轉換"}, {"product_price", "%D%", "不轉換"}}),
                {"王", "北", "C", "100"}, "", false, "有代收貨款不得使用 [C] 單!", "product_desc", "C1", false, {}},
        RowCase{"KindOtherThanC", With({{"tracking_type", "%C%", "不轉換"}}), {"王", "北", "A"}, "", false,
                "目前僅支援 [C] 單!", "product_desc", "C1", false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A format of three fields over a workbook that a spreadsheet program wrote.
class WrittenWorkbookTest : public testing::TestWithParam<const char *> {
protected:
    // Each test fills the format itself through Convert, so the constructor only wires the sources
    // and binds the matcher.
    WrittenWorkbookTest()
    {
        sources.format = &format;
        sources.current = &current;
        sources.defaultIni = &defaultIni;
        // BindFormatMatcher is called once per fixture, before any converter is built from matcher
        // and evaluator.
        BindFormatMatcher(matcher, evaluator);
    }

    // The price expression is the only thing a test varies. The parser is kept as a member so its
    // message and cell fields can be read after Parse returns.
    std::int32_t Convert(const std::string &name, const char *priceExpression)
    {
        format.SetFilter(format.IndexOfName("receiver_name"), "%A%", "不轉換");
        format.SetFilter(format.IndexOfName("receiver_address"), "%B%", "不轉換");
        format.SetFilter(format.IndexOfName("product_price"), priceExpression, "不轉換");
        TOrderRowConverter converter(sources, matcher, evaluator);
        // The workbooks come from the folder named by the PELLIX_WRITTEN_WORKBOOKS macro.
        parser = std::make_unique<TXlsParser>(QDir(PELLIX_WRITTEN_WORKBOOKS).filePath(QString::fromStdString(name)).toStdString(), true);
        // Each parsed row is converted into the fixture's list, which the test reads after Parse.
        parser->OnRow = [&](TXlsParser *sender) { converter.Convert(*sender, waybills); };
        return parser->Parse();
    }

    TestFolder folder;
    BoxRecorder recorder;
    // MainIni writes the file before returning its path, and folder is declared ahead of mainIni,
    // so the file exists when mainIni is built. Declaring folder after mainIni would break that
    // order.
    static std::string MainIni(const TestFolder &folder)
    {
        TestFolder::write(folder.file("main.ini"), "[current]\r\naccount_id=A001\r\nreceiver_address=預設地址\r\n");
        return folder.file("main.ini");
    }

    TIniFile mainIni{MainIni(folder)}, defaultIni{folder.file("default.ini")};
    TIniConfig current{&mainIni, "current"};
    TWaybillEx format;
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    TOrderRowSources sources;
    std::unique_ptr<TXlsParser> parser;
    TTypedList<TWaybill> waybills{true};
};

// Rows 2 and 3 hold formulas (row 3 nothing else); row 4 constants.
TEST_P(WrittenWorkbookTest, FormulasGiveTheirResults)
{
    ASSERT_EQ(Convert(GetParam(), "%C%"), 0) << parser->Message;
    ASSERT_EQ(waybills.Count(), 3);
    // Row 4's empty address takes receiver_address from [current], and its price of 12.5 keeps its
    // fraction.
    const std::array<std::array<const char *, 3>, 3> expected = {{{"王小明", "台北市信義區", "250"},
                                                                  {"陳大文", "高雄市前鎮區", "100"},
                                                                  {"林", "預設地址", "12.5"}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TWaybill &waybill = *waybills.Items(std::int32_t(i));
        EXPECT_EQ(waybill.Get("receiver_name"), expected[i][0]);
        EXPECT_EQ(waybill.Get("receiver_address"), expected[i][1]);
        EXPECT_EQ(waybill.Get("product_price"), expected[i][2]);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// Dropping the 19 characters of "orders-libreoffice." leaves the test names xls and xlsx.
INSTANTIATE_TEST_SUITE_P(Forms, WrittenWorkbookTest,
                         testing::Values("orders-libreoffice.xls", "orders-libreoffice.xlsx"),
                         [](const auto &info) { return std::string(info.param).substr(19); });

TEST_F(WrittenWorkbookTest, AnUnreadableCellFailsTheRowNamingIt)
{
    // C2's result is of no known kind; the cell read after it is not the one named.
    EXPECT_EQ(Convert("unreadable-formula.xls", "%C%%A%"), -1);
    // The row stops at 2, the first formula row, and reports the price field with its own cell.
    EXPECT_EQ(parser->CurrentRow, 2);
    EXPECT_EQ(parser->Message, "儲存格內容無法讀取");
    EXPECT_EQ(parser->FieldKey, "product_price");
    EXPECT_EQ(parser->CellReference, "C2");
    // The unreadable cell contributes no text, so CellValue stays empty.
    EXPECT_EQ(parser->CellValue, "");
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(OrderRow, KindRuleReplacesTheMessageOfAFailedField)
{
    TestFolder folder;
    BoxRecorder recorder;
    // adyear is set, so the failure comes from the date itself and not from a missing layout.
    TestFolder::write(folder.file("main.ini"), "[current]\r\naccount_id=A001\r\nadyear=YYYY-MM-DD\r\n");
    TIniFile mainIni(folder.file("main.ini")), defaultIni(folder.file("default.ini"));
    TIniConfig current(&mainIni, "current");
    TWaybillEx format;
    // The kind is set before the failing field, which comes later in the catalogue.
    format.SetFilter(format.IndexOfName("tracking_type"), "%B%", "不轉換");
    // insurance reads column A with the 西元紀年 code, so "not a date" fails its date conversion.
    format.SetFilter(format.IndexOfName("insurance"), "%A%", "西元紀年");
    TMyRegExpr matcher;
    TFormatExpression evaluator;
    BindFormatMatcher(matcher, evaluator);
    TOrderRowSources sources;
    sources.format = &format;
    sources.current = &current;
    sources.defaultIni = &defaultIni;
    TOrderRowConverter converter(sources, matcher, evaluator);
    // Row 1 holds "not a date" in column A and kind A in column B.
    TXlsParser parser(MakeOrderWorkbook(folder, "orders.xlsx", {{"not a date", "A"}}));
    // Convert is called without Parse, so CurrentRow is set by hand to make cell references read
    // as row 1.
    parser.CurrentRow = 1;
    TTypedList<TWaybill> waybills(true);
    converter.Convert(parser, waybills);
    // The date failure on insurance sets the result. The kind rule's message replaces its text,
    // but the field key and cell of the date failure stay, and no waybill is appended.
    EXPECT_EQ(parser.Result, -1);
    EXPECT_EQ(parser.Message, "目前僅支援 [C] 單!");
    EXPECT_EQ(parser.FieldKey, "insurance");
    EXPECT_EQ(parser.CellReference, "A1");
    EXPECT_EQ(waybills.Count(), 0);
}

} // namespace
