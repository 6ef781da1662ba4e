/*
 * Runs the report page's exports through one shared sequence. Each checks the batch, holds the
 * busy state, opens and counts the rows, checks the file name, then writes the records and shows
 * the result. The .eod and .csv exports stream through TExportStream inside WriteExportFile, which
 * reports name and write failures, while their write callbacks report read failures themselves. In
 * those two exports, characters that code page 950 lacks are gathered in a TLostCharacters and
 * added to the closing box. The .xls export fills an Excel workbook row by row instead.
 */
#include "ReportExports.h"

#include "CsvExport.h"
#include "EodExport.h"
#include "ExportFile.h"
#include "ExportStream.h"
#include "LostCharacters.h"
#include "ReportOpening.h"
#include "ReportRows.h"
#include "XlsExport.h"

#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/excel/ExcelOLE.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QScopeGuard>
#include <stdexcept>

namespace {

constexpr const char *EodCaption = "報表 - 匯出eod檔案";
constexpr const char *CsvCaption = "報表 - 匯出csv檔案";
constexpr const char *XlsCaption = "報表 - 匯出xls檔案";

// The closing box's text, with the line on lost characters when some were lost.
std::string WithLostLine(const std::string &text, const TLostCharacters &lost)
{
    // An empty box line means nothing was lost, and the text comes back unchanged; otherwise the
    // line is added on a line of its own.
    const std::string line = lost.BoxLine();
    return line.empty() ? text : text + "\n" + line;
}

// "(日期<first>到<last>共<count>筆託運單資料)" of the closing log line.
std::string RangeAndCount(const TReportSelection &selection, const std::string &count)
{
    // The dates come from the selection, not from the page's date pickers, and are written as
    // yyyy-MM-dd.
    return "(日期" + selection.firstDay.toString("yyyy-MM-dd").toStdString() + "到" +
           selection.lastDay.toString("yyyy-MM-dd").toStdString() + "共" + count + "筆託運單資料)";
}

} // namespace

// The sources are copied and the services are moved in.
TReportExports::TReportExports(TReportSources sources, TReportServices services)
    : m_sources(sources), m_services(std::move(services))
{
}

std::string TReportExports::Account() const
{
    return m_sources.config.CurrentSection->ReadString("account_id");
}

std::string TReportExports::Folder(const char *key) const
{
    // The configured folder name, empty when unset, is resolved by platform::InAppFolder.
    return platform::InAppFolder(m_sources.config.DirectorySection->ReadStringDef(key, ""));
}

// There are three outcomes. A refused name or an Open or Commit failure is logged and shown here.
// A false from write returns at once, since write has told the user already. True comes only after
// Commit succeeds.
bool TReportExports::WriteExportFile(const std::string &extension, const std::string &folder,
                                     const std::string &caption,
                                     const std::function<bool(TExportStream &)> &write, std::string &path)
{
    std::string message;
    if (!ExportFilePath(folder, Account(), platform::Now(), extension, path, message)) {
        m_services.log("ERROR", "7744", message);
        m_services.showBox(message, platform::MsgIcon::Error, caption);
        return false;
    }
    // When write fails, the stream goes out of scope without a Commit, so by TExportStream's rule
    // the named file stays as it was.
    TExportStream out(path);
    std::string error;
    if (out.Open(error)) {
        if (!write(out))
            return false;
        if (out.Commit(error))
            return true;
    }
    // Reached when Open or Commit fails; error holds that step's reason.
    message = "無法寫入匯出檔案 " + path + "\n" + error;
    m_services.log("ERROR", "7745", message);
    m_services.showBox(message, platform::MsgIcon::Error, caption);
    return false;
}

bool TReportExports::OpenExportRows(const TSqlClause &clause, const std::function<void()> &select,
                                    const char *nothing, const char *caption, TRowCursor &rows,
                                    std::int64_t &count)
{
    // An invalid clause stops before any query runs. Otherwise the rows are selected into rows and
    // counted, and an empty or over-limit count is shown under caption.
    if (!clause.IsValid()) {
        m_services.showBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, caption);
        return false;
    }
    const TReportOpening opening = OpenReportRows(m_sources.db, rows, select, nothing, m_sources.maxCount);
    if (opening.Refused()) {
        m_services.showBox(opening.refusal, opening.icon, caption);
        return false;
    }
    // count is set only when the report goes on.
    count = opening.count;
    return true;
}

bool TReportExports::OpenCsvRows(const TReportSelection &selection, const char *caption, TRowCursor &rows,
                                 std::int64_t &count)
{
    // A batch needs no date column: its clause is never refused.
    const TSqlClause clause = selection.byBatch ? TSqlClause() : csv::BuildClause(selection);
    // The lambda captures selection by reference; OpenExportRows calls it before this function
    // returns.
    return OpenExportRows(clause, [&] { csv::SelectRows(m_sources.db, selection); },
                          "指定的日期區間內沒有託運單可匯出。", caption, rows, count);
}

void TReportExports::ExportEod(const TReportSelection &selection, const FilterChoice &chooseFilter)
{
    if (!CheckReportBatch(selection, m_services))
        return;
    int position = 0;
    // A negative position counts as a cancel, as does a false return.
    if (!chooseFilter(position) || position < 0) {
        m_services.showBox("您取消了這個操作。", platform::MsgIcon::Warning, EodCaption);
        return;
    }
    // The hold is taken only after the filter question and lasts until the function returns.
    const TBusyHold busy = m_sources.busy.Hold(TBusy::Reporting);

    // OpenExportRows checks this clause before selecting, and the same clause is passed on to
    // SelectRows.
    const TSqlClause clause = eod::BuildClause(selection, eod::Filter(position));
    // The rows of the selection, stepped as the file is written.
    TRowCursor rows;
    std::int64_t count = 0;
    if (!OpenExportRows(clause, [&] { eod::SelectRows(m_sources.db, selection, clause); },
                        "指定的日期區間與過濾條件沒有託運單可匯出。", EodCaption, rows, count))
        return;
    // The date is taken once, so every record uses the same day.
    const QDate today = platform::Now().date();
    // Each waybill that loses characters is logged as a warning under 7747.
    TLostCharacters lost([this](const std::string &text) { m_services.log("WARNING", "7747", text); });
    // The count is cut to int for the gauge.
    m_services.progress.Show(int(count));
    // Hides the gauge on every return after this point, the failed ones included.
    const auto hide = qScopeGuard([this] { m_services.progress.Hide(); });
    const auto write = [&](TExportStream &out) {
        std::string error;
        try {
            // A false from WriteRows means a row could not be read, and the cursor's error is
            // reported. A runtime_error from a record is reported with its own text instead.
            if (eod::WriteRows(rows, out, today, lost, m_services.progress.step))
                return true;
            error = "無法讀取託運單資料: " + rows.Error();
        } catch (const std::runtime_error &failure) {
            error = failure.what();
        }
        // Both failures are logged under 7746 and shown here. The false that follows makes
        // WriteExportFile return without a second box.
        m_services.log("ERROR", "7746", error);
        m_services.showBox(error, platform::MsgIcon::Error, EodCaption);
        return false;
    };
    std::string path;
    // On false every reason has already been told, so the export just ends.
    if (!WriteExportFile("eod", Folder("EodFolder"), EodCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    m_services.log("INFO", "7743", "匯出檔案名稱 " + path + " " + RangeAndCount(selection, shown));
    // The log line gets the date range; the box gets the lost-character line when any waybill lost
    // characters.
    m_services.showBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
                       platform::MsgIcon::Information, EodCaption);
}

void TReportExports::ExportCsv(const TReportSelection &selection, bool apostrophe)
{
    if (!CheckReportBatch(selection, m_services))
        return;
    // With no filter question, the busy hold starts right after the batch check.
    const TBusyHold busy = m_sources.busy.Hold(TBusy::Reporting);

    TRowCursor rows;
    std::int64_t count = 0;
    // By batch the clause is empty; by date it is the date clause, checked before the query runs.
    if (!OpenCsvRows(selection, CsvCaption, rows, count))
        return;
    TLostCharacters lost([this](const std::string &text) { m_services.log("WARNING", "7928", text); });
    m_services.progress.Show(int(count));
    const auto hide = qScopeGuard([this] { m_services.progress.Hide(); });
    const auto write = [&](TExportStream &out) {
        // csv::WriteRows gets the rows, the prepare callback and the lost tally; a false return
        // means a read failure.
        if (csv::WriteRows(rows, out, apostrophe, m_services.prepare, lost, m_services.progress.step))
            return true;
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        m_services.log("ERROR", "7929", error);
        m_services.showBox(error, platform::MsgIcon::Error, CsvCaption);
        return false;
    };
    std::string path;
    if (!WriteExportFile("csv", Folder("CsvFolder"), CsvCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    m_services.log("INFO", "7927", "匯出檔案名稱" + path + RangeAndCount(selection, shown));
    m_services.showBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
                       platform::MsgIcon::Information, CsvCaption);
}

void TReportExports::ExportXls(const TReportSelection &selection, bool apostrophe)
{
    if (!CheckReportBatch(selection, m_services))
        return;
    const TBusyHold busy = m_sources.busy.Hold(TBusy::Reporting);

    TRowCursor rows;
    std::int64_t count = 0;
    if (!OpenCsvRows(selection, XlsCaption, rows, count))
        return;
    // Checked before Excel starts, so a refused name costs no workbook.
    std::string path, message;
    if (!ExportFilePath(Folder("CsvFolder"), Account(), platform::Now(), "xls", path, message)) {
        m_services.showBox(message, platform::MsgIcon::Error, XlsCaption);
        return;
    }

    m_services.progress.Show(int(count));
    TExcelOLE excel;
    // The workbook starts with the export's captions, and each AddRecord adds one record's values,
    // the same values a .csv record uses.
    TExportWorkbook book(excel, ExportCaptions());
    // Each record goes into the sheet as its row is read.
    ForEachCursorRow(rows, [&](TWaybill &waybill) {
        m_services.prepare(waybill);
        // The apostrophe option works as in the .csv export, because the values come from
        // csv::RecordValues.
        book.AddRecord(csv::RecordValues(waybill, apostrophe));
        m_services.progress.Step();
    });
    m_services.progress.Hide();
    // A read failure is found only after the loop, so the records read so far are dropped without
    // a save.
    if (rows.Failed()) {
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        m_services.log("ERROR", "11631", error);
        m_services.showBox(error, platform::MsgIcon::Error, XlsCaption);
        return;
    }
    if (!book.Save(path)) {
        // The workbook layer has shown why; nothing was exported.
        m_services.log("ERROR", "11631", "無法儲存匯出檔案" + path);
        return;
    }
    const std::string exported = FormatNumber(count);
    // The .xls box has no lost-character line, since this export keeps no TLostCharacters.
    m_services.log("INFO", "11630", "匯出檔案名稱" + path + RangeAndCount(selection, exported));
    m_services.showBox("匯出檔案名稱 " + path + "\n共 " + exported + " 筆託運單資料",
                       platform::MsgIcon::Information, XlsCaption);
}
