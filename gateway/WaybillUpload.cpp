/*
 * Sends queued waybills to the gateway one at a time from a periodic tick. Each Tick returns the
 * delay before the next one. Tick first looks for the next unsent waybill for SharedEdition and
 * PcName, then for the next one to resend. It loads the selected row into "name=value" lines,
 * keeps the upload fields in their set order, and sends them with m_accountId as customer_id. The
 * result is then stamped on a separate database connection inside a transaction. m_busy stops a
 * tick that arrives during a request from starting another on the same client. Logs and status
 * text go out only through the optional OnLog and OnStatus callbacks.
 */
#include "gateway/WaybillUpload.h"

#include "foundation/NameValueLine.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "store/WaybillFields.h"
#include "store/Waybilldb.h"

#include <QString>

namespace {

std::string ClockText(const QDateTime &when)
{
    return when.toString("HH:mm:ss").toStdString();
}

} // namespace

TWaybillUpload::TWaybillUpload(TWaybillDb &db, TKestrinApi &client, std::string databasePath,
                               std::uint32_t processId)
    : m_db(db), m_client(client), m_databasePath(std::move(databasePath)), m_processId(processId)
{
}

TWaybillUpload::~TWaybillUpload() = default;

int TWaybillUpload::Tick(const std::string &accountId)
{
    // A request lets the event loop run; a tick that arrives meanwhile must
    // not start a second request on the same client.
    if (m_busy)
        return kIdleDelayMs;
    m_busy = true;
    // Clears m_busy on every return below, including early ones.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_busy};

    // With no account nothing is selected, and the longer idle delay applies.
    if (accountId.empty())
        return kIdleDelayMs;
    // Kept for UploadWaybill, which sets it as customer_id.
    m_accountId = accountId;
    if (!m_db.SelectNextUnsentWaybill(SharedEdition, PcName))
        return kIdleDelayMs;
    // An unsent waybill moves to Sent, or to WaitingResend when refused. A successful send asks
    // for the next tick after SendDelayMs; a failure waits the idle delay.
    if (HasRow())
        return TransferWaybills(m_db, UploadState::Sent, UploadState::WaitingResend) ? SendDelayMs
                                                                                      : kIdleDelayMs;
    if (!m_db.SelectNextResendWaybill(SharedEdition, PcName))
        return kIdleDelayMs;
    if (HasRow())
        return TransferWaybills(m_db, UploadState::Sent, UploadState::ResendFailed) ? SendDelayMs
                                                                                     : kIdleDelayMs;
    // Reached only when neither query found a row, so the status shows when the next idle tick is
    // due.
    Status("下一次的託運單傳送將在 " + ClockText(platform::Now().addMSecs(kIdleDelayMs)) +
           " 開始進行");
    return kIdleDelayMs;
}

// Row 0 holds the column names, so a data row exists only when there are more than one.
bool TWaybillUpload::HasRow() const { return m_db.RowCount() > 1; }

bool TWaybillUpload::TransferWaybills(TWaybillDb &db, UploadState success,
                                      UploadState failure)
{
    TStrings list;
    LoadUploadRecord(db, list);
    const bool accepted = UploadWaybill(list);
    // The stamp goes through StampDb's own connection; its result is not part of what this method
    // returns. afterSuccess only picks the log tag of a failed stamp.
    StampWaybill(ValueOf(list, "id"), accepted ? success : failure, accepted);

    const std::string trackingNumber = ValueOf(list, "tracking_number");
    const std::string now = ClockText(platform::Now());
    if (!accepted) {
        Status(now + " 傳送託運單 " + trackingNumber + " 時發生錯誤");
        Log("ERROR", "3040", "傳送託運單 " + trackingNumber + " 時發生錯誤");
    } else if (failure == UploadState::WaitingResend) {
        Status("託運單 " + trackingNumber + " 已經在 " + now + " 傳送完成，還有 " + WaitingCount() +
               " 筆託運單等待傳送");
    } else {
        Status("託運單 " + trackingNumber + " 已經在 " + now + " 重新傳送成功");
    }
    return accepted;
}

void TWaybillUpload::LoadUploadRecord(TWaybillDb &db, TStrings &list)
{
    list.clear();
    const int columns = db.ColumnCount();
    // Every data row is loaded, each value named by the header in row 0. Newlines become blanks so
    // each value stays on its own line.
    for (int row = 1; row < db.RowCount(); ++row)
        for (int column = 0; column < columns; ++column) {
            std::string value = db.GetField(row, column);
            for (char &c : value)
                if (c == '\n')
                    c = ' ';
            list.push_back(db.GetField(0, column) + "=" + value);
        }
}

TWaybillUpload::TStrings TWaybillUpload::BuildUploadRecord(const TStrings &list)
{
    TStrings record;
    // Field order follows UploadFields, not the row. A field with no matching line is left out,
    // and only the first match is used. The name is written as UploadFields spells it.
    for (const std::string_view name : waybillfields::UploadFields())
        for (const std::string &line : list)
            if (SameTextBytes(LineName(line), name)) {
                record.push_back(std::string(name) + "=" + line.substr(name.size() + 1));
                break;
            }
    return record;
}

bool TWaybillUpload::UploadWaybill(const TStrings &list)
{
    const TStrings record = BuildUploadRecord(list);
    // Both fields are set on the shared client before every send.
    m_client.customer_id = m_accountId;
    m_client.client_version = ClientVersion;
    if (!m_client.TransferWaybill(record))
        return false;
    // Only result 1 counts as accepted. Result 0 logs the client's message, and any other result
    // logs its exception text.
    if (m_client.result == 1)
        return true;
    if (m_client.result == 0)
        Log("ERROR", "2442", m_client.message);
    else
        Log("ERROR", "2446", m_client.exception_text);
    return false;
}

TWaybillDb &TWaybillUpload::StampDb()
{
    // Opened on first use and again whenever the connection is found closed. OpenStampDb, when
    // set, replaces the default open.
    if (!m_stampDb || !m_stampDb->IsOpen()) {
        m_stampDb = OpenStampDb ? OpenStampDb()
                                : std::make_unique<TWaybillDb>(m_databasePath, m_processId);
        // A database made before the index would count by reading every row.
        m_stampDb->EnsureWaitingIndex();
    }
    return *m_stampDb;
}

bool TWaybillUpload::StampWaybill(const std::string &id, UploadState state, bool afterSuccess)
{
    TWaybillDb &db = StampDb();
    // A commit that fails leaves the row as it was; it must not pass for a stamp.
    bool stamped = !id.empty() && db.BeginTransaction();
    if (stamped) {
        stamped = db.MarkWaybillTransferred(id, state) && db.Commit();
        if (!stamped)
            db.Rollback();
    }
    if (!stamped)
        Log("ERROR", afterSuccess ? "2968" : "3026", FormatNumber(1) + " 筆資料 rollback");
    return stamped;
}

std::string TWaybillUpload::WaitingCount()
{
    // "0" when the count query fails or yields no data row. A count that does not parse as a
    // number is returned as the raw field.
    if (!m_db.CountUnsentWaybills(SharedEdition, PcName) || m_db.RowCount() < 2)
        return "0";
    bool number = false;
    const qlonglong count = QString::fromStdString(m_db.GetField(1, 0)).toLongLong(&number);
    return number ? FormatNumber(std::int64_t(count)) : m_db.GetField(1, 0);
}

std::string TWaybillUpload::ValueOf(const TStrings &list, const std::string &name)
{
    // The name must match exactly, unlike BuildUploadRecord's SameTextBytes match. The first
    // matching line wins, and a missing name gives an empty value.
    for (const std::string &line : list)
        if (LineName(line) == name)
            return line.substr(name.size() + 1);
    return {};
}

void TWaybillUpload::Log(const char *level, const char *tag, const std::string &text) const
{
    // With no callback set, log lines and status text are dropped.
    if (OnLog)
        OnLog(level, tag, text);
}

void TWaybillUpload::Status(const std::string &text) const
{
    if (OnStatus)
        OnStatus(text);
}
