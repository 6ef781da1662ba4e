// The look-up service on its own client, settings and log, against the
// gateway stand-in: no window is built.
#include "LookupsFixture.h"

#include "gateway/TrackingNumber.h"

#include <QDir>
#include <QFile>

namespace {

using Lines = std::vector<std::string>;

// The start of every connection-failure message. Tests append the failing call's name in
// parentheses, and the trailing blank is part of the prefix.
const std::string kLink = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 ";

} // namespace

class LookupServiceTest : public LookupsFixture {
protected:
    // Logged reads the folder with the same name given here. In flags, account 8045678901 has no
    // line at all, which the collect_without_flag_line case depends on. In kinds, "N" has no
    // entry, which the kind-name test depends on.
    LookupServiceTest() : LookupsFixture("lookups")
    {
        flags = {"8012345678=1", "8023456789=0", "8034567890=1"};
        kinds = {{"A", "一般單"}, {"B", "代收單"}, {"G", "報值單"}};
    }

    // The base SetUp runs first. The current account is then written, so the account "0" in a
    // request resolves to 8012345678.
    void SetUp() override
    {
        LookupsFixture::SetUp();
        current->WriteString("account_id", "8012345678");
    }

    // The service's log lines with the tag (fields padded to eight).
    Lines Logged(const std::string &tag) const
    {
        // Every file in the folder is scanned. Lines are split at \n and trimmed, which also drops
        // a trailing \r.
        const QDir dir(QString::fromStdString(folder() + "lookups"));
        Lines found;
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : file.readAll().split('\n')) {
                const std::string text = line.trimmed().toStdString();
                // The match is the field 77 padded to eight, then the tag padded to eight, so tags
                // must be at most eight characters. For example, "616" gets five blanks.
                if (text.find(",77      ," + tag + std::string(8 - tag.size(), ' ')) !=
                    std::string::npos)
                    found.push_back(text);
            }
        }
        return found;
    }

    // Looks only at the last matching line, so a test checks the most recent line of a tag. An
    // empty list gives false.
    static bool EndsWith(const Lines &lines, const std::string &text)
    {
        return !lines.empty() && lines.back().size() >= text.size() &&
               lines.back().compare(lines.back().size() - text.size(), text.size(), text) == 0;
    }
};

TEST_F(LookupServiceTest, RangeFollowsTheContractFlagsAndTheCurrentAccount)
{
    const struct {
        const char *name;
        const char *account;
        int count;
        const char *kind;
        bool ok;
        const char *message;
        std::size_t rangeRequests;
    } cases[] = {
        {"current_account", "0", 5, "A", true, "契客代號 8012345678 成功申請 5 個一般單單號", 1},
        {"collect_flagged", "8034567890", 3, "B", true, "契客代號 8034567890 成功申請 3 個代收單單號", 1},
        {"collect_not_flagged", "8023456789", 3, "B", false,
         "8023456789 不是Halvex簽約契客，無法申請代收單號!", 0},
        {"collect_without_flag_line", "8045678901", 3, "I", false,
         "系統沒有契客代號 8045678901 的資訊", 0},
        {"declared_not_dispatched", "8023456789", 2, "G", false,
         "8023456789 沒有簽約報值服務，無法申請報值單號!", 0},
        {"not_an_account_code", "801234567", 1, "A", false, "系統沒有契客代號 801234567 的資訊", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting between cases makes each case's request count start at zero.
        ASSERT_TRUE(sim->reset());
        // Starting with "stale" shows that the call clears the list, whether it succeeds or fails.
        Lines numbers{"stale"};
        std::string message;
        EXPECT_EQ(lookups->ApplyWaybillIdRange(c.account, c.count, c.kind, numbers, message), c.ok);
        EXPECT_EQ(message, c.message);
        // Each refused case expects zero range requests, so the contract checks run before the
        // range is asked for.
        EXPECT_EQ(sim->requests("query_waybill_id_range").size(), c.rangeRequests);
        EXPECT_EQ(numbers.size(), c.ok ? static_cast<std::size_t>(c.count) : 0u);
        for (const auto &number : numbers)
            EXPECT_TRUE(IsValidTrackingNumber(number)) << number;
    }
    // Checked after the loop, so each tag's last line must come from the last case that wrote that
    // tag.
    EXPECT_TRUE(EndsWith(Logged("616"), "契客代號 8034567890 成功申請 3 個代收單單號"));
    EXPECT_TRUE(EndsWith(Logged("576"), "8023456789 不是Halvex簽約契客，無法申請代收單號!"));
    EXPECT_TRUE(EndsWith(Logged("570"), "系統沒有契客代號 801234567 的資訊"));
}

TEST_F(LookupServiceTest, ContractFlagsAreReadWhenAsked)
{
    Lines numbers;
    std::string message;
    EXPECT_FALSE(lookups->ApplyWaybillIdRange("8023456789", 1, "B", numbers, message));
    flags[1] = "8023456789=1";
    ASSERT_TRUE(sim->loadData("[account 8023456789]\nhalvex=1\n"));
    EXPECT_TRUE(lookups->ApplyWaybillIdRange("8023456789", 1, "B", numbers, message)) << message;
}

TEST_F(LookupServiceTest, KindNamesComeFromTheGivenTable)
{
    EXPECT_EQ(lookups->WaybillTypeName("G"), "報值單");
    EXPECT_EQ(lookups->WaybillTypeName("N"), "[不明單種!]");
    // One number is answered for a request of two, and the kind has no name in the table. The
    // failure message therefore names the unknown kind, and the same text is logged under 622.
    ASSERT_TRUE(sim->setRaw("query_waybill_id_range", "status=OK&message=&waybill_id=1234567893"));
    Lines numbers;
    std::string message;
    EXPECT_FALSE(lookups->ApplyWaybillIdRange("0", 2, "N", numbers, message));
    EXPECT_EQ(message, "契客代號 8012345678 申請[不明單種!]單號發生錯誤");
    EXPECT_TRUE(EndsWith(Logged("622"), message));
}

TEST_F(LookupServiceTest, BatchLookUpsLogTheirCountsAndFailures)
{
    Lines codes;
    std::string message;
    // With 1,200 addresses, both the start line and the end line show the count with a thousands
    // separator.
    ASSERT_TRUE(lookups->ResolveTovrel5Batch(Lines(1200, "台北市信義區市府路1號"), codes, message));
    EXPECT_EQ(message, "順利完成");
    EXPECT_TRUE(EndsWith(Logged("662"), "開始解析五碼郵號 1,200 筆"));
    EXPECT_TRUE(EndsWith(Logged("666"), "完成解析五碼郵號 1,200 筆"));

    Lines visa, pay, ids, names, closed;
    ASSERT_TRUE(lookups->ResolveOrderBatch({"台北市中正區重慶南路一段122號"}, {"0001"}, codes,
                                           {"8012345678"}, visa, pay, ids, names, closed,
                                           message));
    EXPECT_EQ(visa.size(), 1u);
    EXPECT_EQ(pay.size(), 1u);

    // A refused pay look-up fails the whole order batch, and the message names QueryIsPay.
    ASSERT_TRUE(sim->setMode("query_customers_ispay_server", "refuse"));
    EXPECT_FALSE(lookups->ResolveOrderBatch({"台北市"}, {"0001"}, codes, {"8012345678"}, visa,
                                            pay, ids, names, closed, message));
    EXPECT_EQ(message, kLink + "(QueryIsPay)");

    ASSERT_TRUE(sim->setMode("*", "http500"));
    // The count is taken before the failing call. The check after the call shows that a failed
    // batch writes no end line.
    const auto ends = Logged("820").size();
    Lines routing{"10048"}, bases;
    EXPECT_FALSE(lookups->QueryBaseBatch(routing, bases, message));
    EXPECT_EQ(message, kLink + "(query_base)");
    EXPECT_EQ(Logged("820").size(), ends);
}

TEST_F(LookupServiceTest, SingleLookUpsAndTimeSlots)
{
    ASSERT_TRUE(sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n[department]\n"
                              "10048=D100,台北營業所,N\n[base]\n10048=AB\n"));
    std::string code, id, name, closed, message;
    // The blanks around the address, and around " 10048 " below, are trimmed before the look-up.
    ASSERT_TRUE(lookups->ResolveTovrel5V3(" 台北市中正區重慶南路一段122號 ", "0001", "8012345678",
                                          code, id, name, closed, message));
    EXPECT_EQ((Lines{code, id, name, closed}), (Lines{"10048", "D100", "台北營業所", "N"}));
    std::string base;
    ASSERT_TRUE(lookups->QueryBaseOne(" 10048 ", base, message));
    EXPECT_EQ(base, "AB");

    // The answer grants slot 3 for a request of slot 5. The blank code goes out as 00000 and is
    // rewritten in codes. The slot list keeps the original blank code with the granted slot, and
    // the mismatch is logged under 870.
    ASSERT_TRUE(sim->setRaw("test_delivery_timezone", "status=OK&message=&delivery_timezone_1=3"));
    Lines codes{"     "}, timezones;
    ASSERT_TRUE(lookups->CheckDeliveryTimezones(5, codes, timezones, message));
    EXPECT_EQ(codes.front(), "00000");
    EXPECT_EQ(timezones.front(), "     =3");
    EXPECT_TRUE(EndsWith(Logged("870"), "五碼郵號 00000 不支援配達時段=5"));

    // The given text is logged as it is, under tag 545.
    lookups->WritePrintLog("列印批次");
    EXPECT_TRUE(EndsWith(Logged("545"), "列印批次"));
}

// Every batch look-up logs its start with the count asked for and its end with
// the count answered; a refused card look-up is not hidden by the pay look-up
// after it, which still runs.
TEST_F(LookupServiceTest, EveryBatchLogsItsStartAndEndAndTheFailureIsNamed)
{
    Lines codes, visa, pay, ids, names, closed, permissions;
    std::string message;
    ASSERT_TRUE(lookups->QueryVisaBatch({"8012345678", "8034567890"}, permissions, message));
    ASSERT_TRUE(lookups->ResolveOrderBatch({"台北市"}, {"0001"}, codes, {"8012345678"}, visa, pay,
                                           ids, names, closed, message));
    Lines routing{"10048"}, bases;
    ASSERT_TRUE(lookups->QueryBaseBatch(routing, bases, message));
    const std::pair<std::string, std::string> logged[] = {
        {"738", "開始查詢是否可刷卡 2 筆"},      {"742", "完成查詢是否可刷卡 2 筆"},
        {"761", "開始解析五碼郵號 1 筆"},        {"766", "完成解析五碼郵號 1 筆"},
        {"780", "開始查詢是否可刷卡 1 筆"},      {"787", "完成查詢是否可刷卡 1 筆"},
        {"796", "開始查詢是否OmbrioPay 1 筆"},   {"800", "完成查詢是否OmbrioPay 1 筆"},
        {"816", "開始查詢轉運站名稱 1 筆"},      {"820", "完成查詢轉運單名稱 1 筆"}};
    for (const auto &[tag, text] : logged)
        EXPECT_TRUE(EndsWith(Logged(tag), text)) << tag;

    ASSERT_TRUE(sim->setMode("query_customers_server", "refuse"));
    // Taken before the call, so the check below counts only the end line this call writes.
    const auto payEnds = Logged("800").size();
    EXPECT_FALSE(lookups->ResolveOrderBatch({"台北市"}, {"0001"}, codes, {"8012345678"}, visa, pay,
                                            ids, names, closed, message));
    EXPECT_EQ(message, kLink + "(QueryIsVisa)");
    // The card look-up's end line stays at one, from the earlier successful run, because the
    // refusal writes none. The pay look-up still writes its own end line.
    EXPECT_EQ(Logged("787").size(), 1u);
    EXPECT_EQ(Logged("800").size(), payEnds + 1);
}
