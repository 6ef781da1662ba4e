// What the gateway tells the user: its versions and mode, the accounts and
// their tracking-number stock.
#include "gateway/GatewayInfo.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/GatewayLists.h"
#include "gateway/Kestrin_api_a.h"

#include <utility>

// Shared text of every failure box in this class: LoadAccounts, QueryStock and ShowInfo all show
// it and add nothing of their own.
const char *const TGatewayInfo::kNoConnection =
    "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理。";

TGatewayInfo::TGatewayInfo(const TIniConfig &current, TLogger &logger, std::uint32_t processId,
                           platform::BoxShower box)
    : m_current(current), m_logger(logger), m_processId(processId), m_box(std::move(box))
{
}

platform::MsgAnswer TGatewayInfo::Box(const std::string &text, platform::MsgIcon icon,
                                      const std::string &caption)
{
    // With no shower set, no box appears and the answer is still Ok, so callers act the same
    // either way; only an Ok button is ever offered.
    return m_box ? m_box(text, icon, caption, platform::MsgButtons::Ok) : platform::MsgAnswer::Ok;
}

void TGatewayInfo::Log(const char *tag, const std::string &text)
{
    // Every line goes at INFO level under this process id, with the caller's tag.
    m_logger.Write("INFO", m_processId, tag, text);
}

bool TGatewayInfo::LoadAccounts(TKestrinApi &client, TStrings &accounts, TStrings *contractFlags)
{
    // A TGatewayLists is built for this one call on the same client and logger; it leaves both
    // lists untouched on failure, so this only adds the box.
    if (!TGatewayLists(client, m_logger, m_processId).QueryAccounts(accounts, contractFlags)) {
        Box(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

bool TGatewayInfo::QueryStock(TKestrinApi &client, const std::string &account, TStock &stock)
{
    // The account stays set on the shared client after this call, so later calls on the same
    // client ask about it too.
    client.customer_id = account;
    bool ok = client.QueryWaybillIdRemain("A", stock.normal);
    // The call comes before "&& ok" so every query still runs after a failure: if "A" fails, "B"
    // and "G" still fill their fields, and the result is false.
    ok = client.QueryWaybillIdRemain("B", stock.collect) && ok;
    ok = client.QueryWaybillIdRemain("G", stock.declared) && ok;
    ok = client.QueryDispatchInfo("A", stock.normalState) && ok;
    ok = client.QueryDispatchInfo("B", stock.collectState) && ok;
    ok = client.QueryDispatchInfo("G", stock.declaredState) && ok;
    // One box for the whole set, however many of the six queries failed.
    if (!ok)
        Box(kNoConnection, platform::MsgIcon::Error);
    return ok;
}

void TGatewayInfo::ShowStock(TKestrinApi &client)
{
    const std::string account = m_current.ReadString("account_id");
    TStock s;
    // QueryStock has already shown the failure box; nothing is logged then.
    if (!QueryStock(client, account, s))
        return;
    // Format takes C strings; this pointer stays valid while account lives in this scope.
    const char *a = account.c_str();
    const std::string normal = FormatNumber(s.normal), collect = FormatNumber(s.collect),
                      declared = FormatNumber(s.declared);
    Log("6399", Format("契客代號:%s 一般託運單號存量:%s", a, normal.c_str()));
    Log("6402", Format("契客代號:%s 代收託運單號存量:%s", a, collect.c_str()));
    Log("6405", Format("契客代號:%s 報值託運單號存量:%s", a, declared.c_str()));
    Log("6408", Format("契客代號:%s 一般單取號狀態:%s", a, s.normalState.c_str()));
    Log("6411", Format("契客代號:%s 代收單取號狀態:%s", a, s.collectState.c_str()));
    Log("6414", Format("契客代號:%s 報值單取號狀態:%s", a, s.declaredState.c_str()));
    const std::string text = Format(
        "契客代號 : %s\n\n一般託運單號存量 : %s\n\n代收託運單號存量 : %s\n\n報值託運單號存量 : %s"
        "\n\n------------------------------\n\n一般單取號狀態: %s\n\n代收單取號狀態: %s"
        "\n\n報值單取號狀態: %s",
        a, normal.c_str(), collect.c_str(), declared.c_str(), s.normalState.c_str(),
        s.collectState.c_str(), s.declaredState.c_str());
    // A warning icon marks a client in sandbox mode.
    Box(text, client.sandbox_mode ? platform::MsgIcon::Warning : platform::MsgIcon::Information,
        "設定");
}

bool TGatewayInfo::ShowInfo(TKestrinApi &client)
{
    bool ok = true;
    // Without the gateway's information, no field below can be read, so nothing else is asked.
    if (!client.QueryKestrinInfo()) {
        Box(kNoConnection, platform::MsgIcon::Error);
        return false;
    }
    std::string stock;
    const std::string account = m_current.ReadString("account_id");
    // The stock part appears only for a non-empty account whose six queries all succeeded; if they
    // fail, QueryStock's box comes first and the info box follows without stock.
    if (TStock s; !account.empty() && QueryStock(client, account, s))
        stock = "------------------------------\n預設契客代號:" + account +
                "\n一般託運單號: " + FormatNumber(s.normal) +
                "\n代收託運單號: " + FormatNumber(s.collect) +
                "\n報值託運單號: " + FormatNumber(s.declared) +
                "\n------------------------------\n一般單取號狀態: " + s.normalState +
                "\n代收單取號狀態: " + s.collectState + "\n報值單取號狀態: " + s.declaredState;
    const std::string mode = client.sandbox_mode ? "測試" : "正式";
    const std::string state = client.internet_online ? "連線中" : "離線";
    const std::string info = "KESTRIN版本:" + client.kestrin_version + "\n五碼郵號版本: " +
                             client.address_db_version + "\n運作模式: " + mode +
                             "\n連線狀態: " + state + "\n" + stock;
    Log("2269", "kestrin版本:" + client.kestrin_version);
    Log("2271", "kestrin五碼郵號版本:" + client.address_db_version);
    Log("2273", "kestrin運作模式:" + mode);
    Log("2275", "kestrin連線狀態:" + state);

    // The two version queries are independent: a failure marks the result false and shows a box,
    // but the other query and the final box still run. A callback is called only when it is set.
    if (client.QueryAddressVersion()) {
        if (OnLocalAddressVersion)
            OnLocalAddressVersion(client.local_address_version);
    } else {
        ok = false;
        Box(kNoConnection, platform::MsgIcon::Error);
    }
    if (client.QueryAddressVersionServer()) {
        if (OnServerAddressVersion)
            OnServerAddressVersion(client.server_address_version);
    } else {
        ok = false;
        Box(kNoConnection, platform::MsgIcon::Error);
    }
    // The info box comes last, after any error boxes, whatever the version queries gave.
    Box(info, client.sandbox_mode ? platform::MsgIcon::Warning : platform::MsgIcon::Information);
    return ok;
}
