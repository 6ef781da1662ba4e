/*
 * Runs the start-up's check of the gateway through two supplied steps: first the gateway
 * information, then the account list. If the first step fails, the check stops after one log line.
 * A loaded list whose text differs from the stored account section clears the current account,
 * reloads it and tells the user. Whenever the gateway answered, the database is asked to count the
 * waybills over the last seven days through today, and the count is shown when it is positive.
 */
#include "gateway/GatewayStartUpCheck.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/TextCompare.h"
#include "store/Waybilldb.h"

#include <QString>

#include <utility>

TGatewayStartUpCheck::TGatewayStartUpCheck(TKestrinApi &client, TIniConfig &accountSection,
                                           TIniConfig &currentSection, TWaybillDb &db,
                                           TLogger &logger, std::uint32_t processId,
                                           platform::BoxShower box, TSteps steps)
    : m_client(client), m_accountSection(accountSection), m_currentSection(currentSection),
      m_db(db), m_logger(logger), m_processId(processId), m_box(std::move(box)),
      m_steps(std::move(steps))
{
}

void TGatewayStartUpCheck::Log(const char *level, const char *tag, const std::string &text)
{
    m_logger.Write(level, m_processId, tag, text);
}

void TGatewayStartUpCheck::Box(const std::string &text, platform::MsgIcon icon,
                               const std::string &caption)
{
    m_box(text, icon, caption, platform::MsgButtons::Ok);
}

void TGatewayStartUpCheck::Run(const QDate &today)
{
    // Without the information, neither the account comparison nor the upload warning runs.
    if (!m_steps.ShowGatewayInfo()) {
        Log("ERROR", "4472", "無法取得 kestrin 連線資訊");
        return;
    }
    std::vector<std::string> accounts;
    const bool loaded = m_steps.LoadAccounts(accounts);
    if (!loaded) {
        Log("ERROR", "4476", "無法取得 kestrin 帳號資訊");
    } else if (!SameTextBytes(m_accountSection.Text(), ListText(accounts))) {
        // The section is reloaded so that its readers see the cleared account at once.
        m_currentSection.WriteString("account_id", "");
        m_currentSection.Reload();
        Log("WARN", "4482", "系統的契客代號與 kestrin 帳號不相同");
        Box("系統的契客代號與 kestrin 帳號不相同，\n請重新設定系統預設契客代號。",
            platform::MsgIcon::Error);
    }
    // A refusal is still an answer of the gateway: the database's warning
    // comes as well.
    if (loaded || m_client.result == 0)
        WarnOfFailedUploads(today);
}

void TGatewayStartUpCheck::WarnOfFailedUploads(const QDate &today)
{
    // For a given today, the range runs from seven days earlier at 00:00:00 to today at 23:59:59,
    // which covers eight calendar days.
    const std::string start = today.addDays(-7).toString("yyyy-MM-dd 00:00:00").toStdString();
    const std::string end = today.toString("yyyy-MM-dd 23:59:59").toStdString();
    if (!m_db.CountFailedInRange(start, end)) {
        Box("資料庫發生問題。", platform::MsgIcon::Error, "設定");
        return;
    }
    bool ok = false;
    // The count is read from field (1, 0); text that is not a number, or a count of zero, shows no
    // box.
    const int count = QString::fromStdString(m_db.GetField(1, 0)).toInt(&ok);
    if (ok && count > 0)
        Box("您尚有7天內未上傳或上傳失敗的託運單資料：" + std::to_string(count) +
                "筆，\n請到設定->資料庫->重送上傳失敗的託運單，補上傳。",
            platform::MsgIcon::Warning);
}
