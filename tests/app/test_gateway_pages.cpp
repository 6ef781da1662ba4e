// The gateway-driven pages of the main window: status flags, contract
// accounts, the version check and the gateway information box; where no
// widget is read, on the services the pages forward to.
#include "gui/shell/MainFrm.h"
#include "test_gateway_services_fixture.h"

#include "app/PrintWorkspace.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/Iniconfig.h"
#include "gateway/GatewayInfo.h"
#include "gateway/GatewayStatus.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/UpdateOffer.h"
#include "gui/gateway/GatewayPage.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

namespace {

// The exact box text the pages show when the gateway gives no usable answer. Tests compare
// Messages against it for an unreachable port, a refused customer query and a failed
// address-version query.
const char *const kNoConnection = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。";

} // namespace

// All setup comes from GatewayServicesFixture. The tests drive its simulator Sim, read the boxes
// recorded in Messages, set their answers through Answer, and read log lines by key through
// LogLines.
class GatewayPagesTest : public GatewayServicesFixture {};

// ---- Status flags ----------------------------------------------------------------

TEST_F(GatewayPagesTest, OfflineModeAndUploadFlagsFollowTheOnlineKey)
{
    // Each body is served raw to both commands. Traced through the rows, only the exact value "0"
    // clears offline mode. "online=00" counts as online, and the status word matches without
    // regard to case ("ok"). A missing online key, a non-OK status, a missing status or no answer
    // at all all keep offline true and vesk false.
    const struct {
        const char *body;  // raw answer of both commands; empty: no answer at all
        bool offline;
        bool vesk;
    } cases[] = {
        {"status=OK&message=&online=0", false, false},
        {"status=ok&message=&online=1", true, true},
        {"status=OK&message=&online=00", true, true},
        {"status=OK&message=", true, false},
        {"status=ERR&message=busy&online=1", true, false},
        {"message=&online=1", true, false},
        {"", true, false},
    };
    // The status object reads the account and settings from the current section. It asks the
    // gateway through the same client the services hold.
    TKestrinApi *const client = &Services().Gateway();
    TGatewayStatus status(*client, *Config().CurrentSection, MainLogger(), kProcessId);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        // Each case starts from a fresh simulator, so raw answers or a failure mode set for one
        // row never leak into the next.
        ASSERT_TRUE(Sim->reset());
        // An empty body stands for no answer at all. Every command then fails with HTTP 500
        // instead of returning an empty body.
        if (*c.body) {
            ASSERT_TRUE(Sim->setRaw("internetonline", c.body));
            ASSERT_TRUE(Sim->setRaw("veskonline", c.body));
        } else {
            ASSERT_TRUE(Sim->setMode("*", "http500"));
        }
        // Each call asks the gateway anew; neither flag is cached from an earlier case.
        const bool offline = status.OfflineMode();
        const bool vesk = status.VeskEnabled();
        EXPECT_EQ(offline, c.offline);
        EXPECT_EQ(vesk, c.vesk);
    }
    // The last log line under each key records the final row, the no-answer case. That is why the
    // expected results are true for offline and false for vesk.
    EXPECT_EQ(apptest::LineText(LogLines("3244").back()), "kestrin->QueryIsOfflineMode : true");
    EXPECT_EQ(apptest::LineText(LogLines("3233").back()), "kestrin->QueryIsVeskEnabled : false");
}

TEST_F(GatewayPagesTest, PaymentPermissionsAreAskedForTheCurrentAccount)
{
    // Permissions per account, as the simulator holds them. An empty account id gives false for
    // both.
    const struct {
        const char *account;
        bool visa, pay;
    } cases[] = {
        {"8012345678", true, true},
        {"8023456789", false, true},
        {"8034567890", true, false},
        {"", false, false},
    };
    TKestrinApi *const client = &Services().Gateway();
    TIniConfig &current = *Config().CurrentSection;
    TGatewayStatus status(*client, current, MainLogger(), kProcessId);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        current.WriteString("account_id", c.account);
        const bool visa = status.VisaEnabled();
        const bool pay = status.PayEnabled();
        EXPECT_EQ(visa, c.visa);
        EXPECT_EQ(pay, c.pay);
        EXPECT_EQ(client->customer_id, c.account);
        // Each ask is logged with its result, so the last line under each key must match this row.
        EXPECT_EQ(apptest::LineText(LogLines("3256").back()),
                  std::string("kestrin->QueryIsVisa : ") + (c.visa ? "true" : "false"));
        EXPECT_EQ(apptest::LineText(LogLines("3267").back()),
                  std::string("kestrin->QueryIsPay : ") + (c.pay ? "true" : "false"));
    }
}

// ---- Contract accounts -------------------------------------------------------------

TEST_F(GatewayPagesTest, LoadsAuthorisedAccountsWithTheirContractFlags)
{
    // Accounts come back as name=id. An account with no name lists its id on both sides, as in
    // "8034567890=8034567890". Flags come back as id=0 or id=1.
    TKestrinApi *const client = &Services().Gateway();
    TGatewayInfo info(*Config().CurrentSection, MainLogger(), kProcessId, ProgramBoxes());
    std::vector<std::string> accounts, flags;
    ASSERT_TRUE(info.LoadAccounts(*client, accounts, &flags));
    EXPECT_EQ(accounts, (std::vector<std::string>{"測試商店=8012345678", "示範企業=8023456789",
                                                  "8034567890=8034567890"}));
    EXPECT_EQ(flags,
              (std::vector<std::string>{"8012345678=1", "8023456789=0", "8034567890=1"}));

    // Both the gateway and the client are moved to free ports, so nothing answers. The failed load
    // shows one box and leaves the three flags from the earlier load as they were.
    PointAtGateway(apptest::FreePort());
    client->port = apptest::FreePort();
    Messages.clear();
    EXPECT_FALSE(info.LoadAccounts(*client, accounts, &flags));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, kNoConnection);
    EXPECT_EQ(flags.size(), 3u) << "kept after a failed load";
}

TEST_F(GatewayPagesTest, AccountButtonReplacesTheStoredListOnlyWhenConfirmed)
{
    // The stored list holds one account that the gateway does not know, and it is also the current
    // account.
    SetMainIni("account_id", "舊帳號", "8099999999");
    SetMainIni("current", "account_id", "8099999999");
    auto sheet = MakeAccountSheet();

    // With No, the question is shown once with the gateway's count of 3. Nothing is written, and
    // the status line still names the old account.
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::No; };
    Messages.clear();
    sheet->GetAccountButtonClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text,
              "是否要將 kestrin 設定的 3 個已授權的契客代號全部更新到系統?\n\n"
              "確認後將覆寫原先的契客代號列表，但是不影響已經儲存的託運單資料。");
    EXPECT_EQ(Messages[0].caption, "設定");
    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8099999999");
    EXPECT_EQ(StatusText(), "預設契客代號 : '8099999999'");

    // With Yes, the stored list becomes the gateway's three entries and the current account is
    // cleared. The gateway work must be released afterwards.
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Yes; };
    sheet->GetAccountButtonClick();
    EXPECT_EQ(IniLines(MainIniName(), "account_id"),
              (std::vector<std::string>{"測試商店=8012345678", "示範企業=8023456789",
                                        "8034567890=8034567890"}));
    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "");
    EXPECT_EQ(StatusText(), "沒有預設契客代號");
    EXPECT_TRUE(Services().Work.GatewayIdle());

    // The stored list now equals the gateway's. The click shows only an information box, with no
    // question, even though Answer is still Yes.
    Messages.clear();
    sheet->GetAccountButtonClick();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "契客代號無異動。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
}

// A refusal leaves the client with the entries of its last good answer: the
// load must fail rather than pass them off as the gateway's list.
TEST_F(GatewayPagesTest, RefusedAccountListIsAFailedLoadOnTheButton)
{
    SetMainIni("account_id", "舊帳號", "8099999999");
    SetMainIni("current", "account_id", "8099999999");
    auto sheet = MakeAccountSheet();
    std::vector<std::string> accounts;
    // The first load succeeds and fills ContractFlags with three entries. They are copied here to
    // compare against later.
    ASSERT_TRUE(sheet->LoadGatewayCustomers(&accounts, &ContractFlags));
    const std::vector<std::string> flags = ContractFlags;
    ASSERT_EQ(flags.size(), 3u);
    // The stored list now equals the client's entries, so a stale load
    // would answer "no change".
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Yes; };
    sheet->GetAccountButtonClick();
    // The current account is moved to one of the new entries, so the checks below can show that
    // refusals leave it alone.
    Config().CurrentSection->WriteString("account_id", "8012345678");
    const auto stored = IniLines(MainIniName(), "account_id");

    // Both refusal modes must count as failed loads, with or without a message from the gateway.
    for (const char *mode : {"refuse", "refuse_silent"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(Sim->setMode("query_customers", mode, "維護中"));
        // Flags and accounts are primed with marker values, so the test can see that a failed load
        // writes neither.
        ContractFlags.assign({"8012345678=0"});
        Messages.clear();
        // Two failed loads follow, each showing a box, yet the test expects exactly one new log
        // line under this key per pass.
        const std::size_t errorsBefore = LogLines("6338").size();

        accounts = {"kept=1"};
        EXPECT_FALSE(sheet->LoadGatewayCustomers(&accounts, &ContractFlags));
        EXPECT_EQ(accounts, std::vector<std::string>{"kept=1"});
        sheet->GetAccountButtonClick();

        // One box comes from the direct load and one from the button. The button must report the
        // failure, not compare the client's stale entries with the stored list.
        ASSERT_EQ(Messages.size(), 2u) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(Messages[0].text, kNoConnection);
        EXPECT_EQ(Messages[1].text, kNoConnection) << "never \"契客代號無異動。\"";
        EXPECT_EQ(LogLines("6338").size(), errorsBefore + 1);
        EXPECT_EQ(ContractFlags, std::vector<std::string>{"8012345678=0"});
        EXPECT_EQ(IniLines(MainIniName(), "account_id"), stored);
        EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8012345678");
        EXPECT_EQ(StatusText(), "預設契客代號 : '8012345678'");
        EXPECT_TRUE(Services().Work.GatewayIdle());
    }
}

TEST_F(GatewayPagesTest, RefusedAccountListAtStartKeepsTheContractFlags)
{
    SetMainIni("account_id", "舊帳號", "8099999999");
    SetMainIni("current", "account_id", "8099999999");
    ASSERT_TRUE(Sim->setMode("query_customers", "refuse", "維護中"));
    auto kit = MakeRecordedKit({"-v"});
    ASSERT_TRUE(kit->Construct());
    // The flags are set between Construct and Show, so the refused load that Show runs is what
    // must leave them in place.
    kit->Printing().SetContractFlags({"8099999999=1"});
    kit->Show();
    EXPECT_EQ(*kit->Printing().ContractFlags(), std::vector<std::string>{"8099999999=1"});
    // Show logs one line under the first key and none under the second, and the current account is
    // unchanged.
    EXPECT_EQ(LogLines("4476").size(), 1u);
    EXPECT_TRUE(LogLines("4482").empty());
    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8099999999");
}

TEST_F(GatewayPagesTest, ChoosingAnAccountStoresItAndAsksItsPermissions)
{
    // The stored accounts are made to match the gateway's, so the drop-down lists exactly three.
    MatchGatewayAccounts();
    auto sheet = MakeAccountSheet();
    sheet->AccountComboBoxDropDown();
    ASSERT_EQ(driver::Find<QComboBox>(*sheet, "AccountComboBox")->count(), 3);
    // Index 1 is the second entry, 8023456789. The change handler stores it, shows and logs the
    // change, and asks its permissions: visa false and pay true, as the simulator holds them.
    driver::Choose(*sheet, "AccountComboBox", 1);
    sheet->AccountComboBoxChange();

    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8023456789");
    EXPECT_EQ(StatusText(), "變更契客代號為 8023456789");
    EXPECT_EQ(apptest::LineText(LogLines("6451").at(0)), "變更契客代號為 8023456789");
    EXPECT_FALSE(Services().Busy.IsVisaEnabled);
    EXPECT_TRUE(Services().Busy.IsPayEnabled);
    // The last customer-server request must carry the new account, which shows the ask used it and
    // not the previous one.
    const auto asks = Sim->requests("query_customers_server");
    ASSERT_FALSE(asks.empty());
    EXPECT_TRUE(showtest::Contains(asks.back().body, "8023456789"));
}

TEST_F(GatewayPagesTest, ChoosingAnAccountOnTheWindowEmptiesBothBatchPickers)
{
    MatchGatewayAccounts();
    auto form = MakeRecordedForm();
    const char *const pickers[] = {"PrintGroupComboBox1", "PrintGroupComboBox2"};
    // Both batch pickers are seeded with an item, so emptying them on an account change is
    // visible.
    for (const char *picker : pickers)
        driver::Find<QComboBox>(*form, picker)->addItem("舊客代的批次");
    auto *accounts = driver::Find<QComboBox>(*form, "AccountComboBox");
    form->GatewayPage().AccountComboBoxDropDown(accounts);
    driver::Choose(*form, "AccountComboBox", 1);
    form->GatewayPage().AccountComboBoxChange(accounts);

    EXPECT_EQ(IniValue(MainIniName(), "current", "account_id"), "8023456789");
    for (const char *picker : pickers)
        EXPECT_EQ(driver::Find<QComboBox>(*form, picker)->count(), 0) << picker;
}

// ---- Version check ------------------------------------------------------------------

TEST_F(GatewayPagesTest, VersionButtonTellsAndStartsTheUpdaterOnYes)
{
    auto kit = MakeRecordedKit();
    ASSERT_TRUE(kit->Construct());
    Messages.clear();
    // With the simulator's default version, the check finds nothing newer. It shows one box and
    // starts no updater.
    kit->GatewayPage().CheckVersionButtonClick(&kit->Window());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "您目前的系統版本是最新的版本。");
    EXPECT_TRUE(Updates.empty());

    // The gateway now offers a newer version; the expected box shows it as 2.1.5 against the
    // program's 2.1.0. No, then Yes, are each answered once, so only the Yes pass starts the
    // updater.
    ASSERT_TRUE(Sim->loadData("[gateway]\npellix_tiny=5\n"));
    for (auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        Answer = [answer](const platform::MessageRequest &) { return answer; };
        Messages.clear();
        kit->GatewayPage().CheckVersionButtonClick(&kit->Window());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, "目前的系統版本號碼 : 2.1.0\n\n可以更新的版本號碼 : 2.1.5\n\n"
                                    "按下[是] : 下載更新檔案\n按下[否] : 現在不更新");
        EXPECT_EQ(Messages[0].buttons, platform::MsgButtons::YesNo);
    }
    ASSERT_EQ(Updates.size(), 1u);
    // The updater gets the gateway's address behind "/url=".
    EXPECT_EQ(Updates[0].second, "/url=http://127.0.0.1/pellix/PellixSetup.exe");
    // The program is never asked to end, and the gateway work is released after the check.
    EXPECT_FALSE(TerminateRequested()) << "the button never ends the program";
    EXPECT_TRUE(kit->Work().GatewayIdle());
}

// The updater gets the address only when it is a web address; anything else
// is logged and starts nothing.
TEST_F(GatewayPagesTest, UpdaterStartsOnlyForWebAddresses)
{
    // Only http and https addresses with a host start the updater, and the scheme matches without
    // regard to case. An empty address, other schemes, an option-like word, a relative name and a
    // host-less http address are all refused.
    const struct {
        const char *name;
        const char *url;
        bool started;
    } cases[] = {
        {"http", "http://127.0.0.1/new.exe", true},
        {"https", "https://download.example/pellix/setup.exe?v=2", true},
        {"upperScheme", "HTTPS://download.example/setup.exe", true},
        {"empty", "", false},
        {"file", "file:///etc/passwd", false},
        {"option", "-install", false},
        {"relative", "setup.exe", false},
        {"ftp", "ftp://download.example/setup.exe", false},
        {"noHost", "http:///setup.exe", false},
    };
    TKestrinApi *const client = &Services().Gateway();
    TUpdateOffer offer(*client, MainLogger(), kProcessId, ProgramBoxes());
    // The starter is replaced, so nothing runs. It records the program and argument it would have
    // started.
    offer.Starter = [this](const std::string &program, const std::string &argument) {
        Updates.emplace_back(program, argument);
    };
    // Every question is answered Yes, so only the address check decides whether the updater
    // starts.
    Answer = [](const platform::MessageRequest &) { return platform::MsgAnswer::Yes; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Updates.clear();
        // The refusal count is taken before each case, so each refused address must add exactly
        // one ERROR line naming it.
        const std::size_t refusedBefore = LogLines("4562").size();
        ASSERT_TRUE(Sim->loadData(std::string("[gateway]\npellix_tiny=5\npellix_url=") + c.url +
                                  "\n"));
        offer.Offer();
        if (c.started) {
            ASSERT_EQ(Updates.size(), 1u);
            // The updater program is skelpo.exe in the application folder.
            EXPECT_EQ(Updates[0].first, Folder() + "skelpo.exe");
            EXPECT_EQ(Updates[0].second, std::string("/url=") + c.url);
            EXPECT_EQ(LogLines("4562").size(), refusedBefore);
        } else {
            EXPECT_TRUE(Updates.empty());
            ASSERT_EQ(LogLines("4562").size(), refusedBefore + 1);
            EXPECT_EQ(apptest::LineLevel(LogLines("4562").back()), "ERROR");
            EXPECT_EQ(apptest::LineText(LogLines("4562").back()),
                      std::string("更新檔案網址不是 http 或 https 網址，不啟動更新程式: ") + c.url);
        }
    }
}

// ---- Gateway information box ------------------------------------------------------------

TEST_F(GatewayPagesTest, InformationBoxShowsVersionsModeAndStock)
{
    MatchGatewayAccounts();
    auto sheet = MakeAccountSheet();
    Messages.clear();
    EXPECT_TRUE(sheet->ShowGatewayInfo(Services().Gateway()));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    // The box has three groups split by dashed lines: versions and state, the stock per kind with
    // thousands separators (5,000), and the numbering state per kind.
    EXPECT_EQ(Messages[0].text,
              "KESTRIN版本:3.2.1\n五碼郵號版本: 240601\n運作模式: 正式\n連線狀態: 連線中\n"
              "------------------------------\n預設契客代號:8012345678\n"
              "一般託運單號: 5,000\n代收託運單號: 3,000\n報值託運單號: 200\n"
              "------------------------------\n一般單取號狀態: 正常\n代收單取號狀態: 正常\n"
              "報值單取號狀態: 限制配號");
    // The local and server address versions are also written into their text boxes.
    EXPECT_EQ(driver::Text(*sheet, "txt_LocalTovrel5").toStdString(), "240601");
    EXPECT_EQ(driver::Text(*sheet, "txt_ServerTovrel5").toStdString(), "240715");
}

TEST_F(GatewayPagesTest, InformationBoxWithoutAccountInSandboxWarns)
{
    // In sandbox mode and offline, with no current account, the box stops after its first four
    // lines and carries a Warning icon. The mode and state are logged.
    ASSERT_TRUE(Sim->loadData("[gateway]\nsandbox_mode=1\ninternet_online=0\n"));
    SetMainIni("current", "account_id", "");
    TKestrinApi *const client = &Services().Gateway();
    TGatewayInfo info(*Config().CurrentSection, MainLogger(), kProcessId, ProgramBoxes());
    Messages.clear();
    EXPECT_TRUE(info.ShowInfo(*client));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(Messages[0].text,
              "KESTRIN版本:3.2.1\n五碼郵號版本: 240601\n運作模式: 測試\n連線狀態: 離線\n");
    EXPECT_EQ(apptest::LineText(LogLines("2273").back()), "kestrin運作模式:測試");
    EXPECT_EQ(apptest::LineText(LogLines("2275").back()), "kestrin連線狀態:離線");
}

TEST_F(GatewayPagesTest, FailedAddressVersionStillShowsTheBoxButReportsFalse)
{
    auto sheet = MakeAccountSheet();
    driver::Type(*sheet, "txt_LocalTovrel5", "old");
    // A failed address-version query shows the error box first, then still shows the information
    // box, but the call reports false.
    ASSERT_TRUE(Sim->setMode("query_address_version", "http500"));
    Messages.clear();
    EXPECT_FALSE(sheet->ShowGatewayInfo(Services().Gateway()));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, kNoConnection);
    EXPECT_TRUE(showtest::Contains(Messages[1].text, "KESTRIN版本:3.2.1"));
    // The local version box keeps its typed text, while the server version is still filled in.
    EXPECT_EQ(driver::Text(*sheet, "txt_LocalTovrel5").toStdString(), "old");
    EXPECT_EQ(driver::Text(*sheet, "txt_ServerTovrel5").toStdString(), "240715");
}

TEST_F(GatewayPagesTest, UnreachableGatewayGivesOneErrorBox)
{
    auto sheet = MakeAccountSheet();
    // With the client pointed at a free port, only one Error box is shown and no information box
    // follows.
    Services().Gateway().port = apptest::FreePort();
    driver::Type(*sheet, "txt_LocalTovrel5", "old");
    Messages.clear();
    EXPECT_FALSE(sheet->ShowGatewayInfo(Services().Gateway()));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, kNoConnection);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(driver::Text(*sheet, "txt_LocalTovrel5").toStdString(), "old");
}

// ---- Web links ------------------------------------------------------------------------------

TEST_F(GatewayPagesTest, StationFormCarriesTheSenderDefaultsAsStored)
{
    SetMainIni("current", "account_id", "8012345678");
    SetMainIni("current", "sender_address", "台北市 中正路&1號");
    SetMainIni("current", "sender_name", "王小明");
    SetMainIni("current", "sender_mobile", "");
    SetMainIni("current", "sender_phone", "02-1234");
    auto sheet = MakeAccountSheet();
    sheet->OpenStationSendForm();
    sheet->btn_DwnTovrel5Click();
    sheet->btn_DwnManualClick();
    ASSERT_EQ(Opened.size(), 3u);
    // The form address carries the stored sender values as they are, including the space and '&',
    // and the empty mobile as an empty parameter. The fixed codes follow them.
    EXPECT_TRUE(showtest::Contains(
        Opened[0], "/PackAtTovrelStation/Create?customerId=8012345678&sendAddress=台北市 "
                   "中正路&1號&sendName=王小明&sendCellphone=&sendTellphone=02-1234"
                   "&hopeArriveTimeCode=2&temperateCode=0001&packSizeCode=0001"));
    // Three pages open in order: the station form over https, the address program download, and
    // the manual PDF.
    EXPECT_TRUE(Opened[0].starts_with("https://"));
    EXPECT_TRUE(Opened[1].ends_with("/kestrin_address.exe"));
    EXPECT_TRUE(Opened[2].ends_with("/Tovrel5Update_manual.pdf"));
}
