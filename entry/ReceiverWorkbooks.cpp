/*
 * Runs the two workbook commands: writing the receiver sample workbook and exporting the whole
 * receiver book. Each holds the reporting busy state for its whole run, gets its output path from
 * OutputFilePath for the configured folder and account, writes through a TExcelOLE instance, and
 * ends with a log line and a message box naming the path. The export first reads all customers
 * into a row cursor and stops early when there are none; while writing it shows progress sized to
 * the row count.
 */
#include "ReceiverWorkbooks.h"

#include "ReceiverExport.h"

#include "foundation/Logger.h"
#include "foundation/OutputFile.h"
#include "foundation/BusyCoordinator.h"
#include "platform/excel/ExcelOLE.h"
#include "store/RowCursor.h"
#include "store/SqlClause.h"
#include "store/Waybilldb.h"

#include <algorithm>
#include <climits>

TReceiverWorkbooks::TReceiverWorkbooks(TReceiverWorkbookSources sources, TReceiverBookServices services)
    : m_sources(std::move(sources)), m_services(std::move(services))
{
}

std::string TReceiverWorkbooks::WorkbookPath(const std::string &suffix, const std::string &caption) const
{
    std::string path, message;
    // On failure OutputFilePath supplies the message shown; the empty return tells callers to
    // stop.
    if (!OutputFilePath(m_sources.folder, m_sources.account, suffix, path, message)) {
        ShowBox(message, platform::MsgIcon::Error, caption);
        return {};
    }
    return path;
}

void TReceiverWorkbooks::ExportSample()
{
    const std::string caption = "匯出收件人資料格式範本檔";
    // Held until the function returns, covering the path choice and the write.
    const TBusyHold reporting = m_sources.busy.Hold(TBusy::Reporting);
    const std::string path = WorkbookPath(ReceiverSampleSuffix, caption);
    if (path.empty())
        return;
    TExcelOLE excel;
    if (!WriteReceiverSample(excel, path)) {
        Log("ERROR", "12398", "無法儲存收件人資料格式範本檔 " + path);
        return;
    }
    const std::string text = caption + " " + path;
    Log("INFO", "12397", text);
    ShowBox(text, platform::MsgIcon::Information, caption);
}

void TReceiverWorkbooks::ExportBook()
{
    const std::string caption = "匯出收件人資料";
    const TBusyHold reporting = m_sources.busy.Hold(TBusy::Reporting);
    TRowCursor rows;
    {
        // The inner block ends the cursor query before the rows are counted and used.
        const TCursorQuery into(m_sources.db, rows);
        m_sources.db.SelectCustomers(TSqlClause());
    }
    // A failed query shows as no receivers.
    const int count = rows.IsOpen() ? int(std::clamp<std::int64_t>(rows.CountRows(), 0, INT_MAX)) : 0;
    Log("INFO", "13287", "收件人資料帶入查詢結果，筆數=" + std::to_string(count));
    if (count == 0) {
        ShowBox("沒有任何收件人資料。", platform::MsgIcon::Information);
        return;
    }
    const std::string path = WorkbookPath(ReceiverExportSuffix, caption);
    if (path.empty())
        return;
    TExcelOLE excel;
    // Progress is sized to the row count and stepped by the writer; it is hidden before the
    // outcome is checked, so it closes on failure too.
    m_services.progress.Show(count);
    const bool saved = WriteReceiverBook(excel, rows, path, m_services.progress.step);
    m_services.progress.Hide();
    if (!saved) {
        Log("ERROR", "13375", "無法儲存匯出收件人資料 " + path);
        return;
    }
    const std::string text = caption + " " + path;
    Log("INFO", "13374", text);
    ShowBox(text, platform::MsgIcon::Information, caption);
}

void TReceiverWorkbooks::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

void TReceiverWorkbooks::ShowBox(const std::string &text, platform::MsgIcon icon,
                                 const std::string &caption) const
{
    // Without a showBox service the message is dropped and only the log records the outcome.
    if (m_services.showBox)
        m_services.showBox(text, icon, caption);
}
