// The .eod and .csv exports of the report page.
#include "app/MainFrm.h"

#include "foundation/Cp950.h"
#include "foundation/Extinputquery.h"
#include "foundation/Iniconfig.h"
#include "foundation/Tokenize.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "reports/CsvExport.h"
#include "reports/EodExport.h"
#include "reports/ExportFile.h"
#include "reports/ReportRows.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <stdexcept>

namespace {

constexpr const char *EodCaption = "報表 - 匯出eod檔案";
constexpr const char *CsvCaption = "報表 - 匯出csv檔案";

} // namespace

// Checks the file name for the current account first, then writes the already converted bytes.
// Either failure is logged and shown in a box under caption, so on false the caller only returns.
bool TMainForm::SaveExportFile(const std::string &extension, const std::string &folder,
                               const std::string &bytes, const std::string &caption, std::string &path)
{
    std::string message;
    if (!ExportFilePath(folder, CurrentSection->ReadString("account_id"), platform::Now(), extension,
                        path, message)) {
        Log("ERROR", "7744", message);
        ShowBox(message, platform::MsgIcon::Error, caption);
        return false;
    }
    std::string error;
    if (!WriteExportFile(path, bytes, error)) {
        message = "無法寫入匯出檔案 " + path + "\n" + error;
        Log("ERROR", "7745", message);
        ShowBox(message, platform::MsgIcon::Error, caption);
        return false;
    }
    return true;
}

void TMainForm::ExportButton1Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    int position = 0;
    // position is the chosen item of eod::FilterItems; a negative position counts as a cancel,
    // just like a false return.
    if (!ExtInputChoice("匯出eod檔案", "依照下列條件過濾託運單:", Tokenize(eod::FilterItems, ","),
                        position) ||
        position < 0) {
        ShowBox("您取消了這個操作。", platform::MsgIcon::Warning, EodCaption);
        return;
    }
    EnterReportBusy();
    // The scope guard leaves the busy state on every return below, the early ones included.
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    // The clause is checked before any query runs, so a bad date column setting stops the export
    // with its error text.
    const TSqlClause clause = eod::BuildClause(selection, eod::Filter(position));
    if (!clause.IsValid()) {
        ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, EodCaption);
        return;
    }
    // The selected rows stay on WaybillDb; DataRowCount and ForEachWaybillRow below read them from
    // the same connection.
    eod::SelectRows(*WaybillDb, selection, clause);
    const int rows = DataRowCount(*WaybillDb);
    if (rows == 0) {
        ShowBox("指定的日期區間與過濾條件沒有託運單可匯出。", platform::MsgIcon::Information, EodCaption);
        return;
    }
    // The limit is checked on the count alone, before any row is read.
    if (ExceedsReportLimit(rows, ReportMaxCount)) {
        ShowBox(ReportLimitMessage(ReportMaxCount), platform::MsgIcon::Error, EodCaption);
        return;
    }
    // One record at a time: the file's text is built as the rows are read.
    std::string text;
    // Today's date is taken once, so every line of the file uses the same day, even if the export
    // runs past midnight.
    const QDate today = platform::Now().date();
    ShowGauge(rows, -1);
    // Hides the gauge on every exit after this point, the error return included.
    const auto hide = qScopeGuard([this] { HideGauge(); });
    try {
        ForEachWaybillRow(*WaybillDb, [&](TWaybill &waybill) {
            eod::AppendLine(text, waybill, today);
            ProgressGauge->setValue(ProgressGauge->value() + 1);
        });
    } catch (const std::runtime_error &error) {
        Log("ERROR", "7746", error.what());
        ShowBox(error.what(), platform::MsgIcon::Error, EodCaption);
        return;
    }
    // The whole text is converted in one go, after all rows are read.
    const std::string bytes = Utf8ToCp950(text);
    std::string path;
    // On false, SaveExportFile has already logged and shown the reason.
    if (!SaveExportFile("eod", FolderSetting("EodFolder"), bytes, EodCaption, path))
        return;
    const std::string count = FormatNumber(rows);
    Log("INFO", "7743",
        "匯出檔案名稱 " + path + " (日期" + ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + count +
            "筆託運單資料)");
    ShowBox("匯出檔案名稱 " + path + "\n共 " + count + " 筆託運單資料", platform::MsgIcon::Information,
            EodCaption);
}

// Takes the same steps as the .eod export, but with no filter question, a header line and the
// apostrophe option.
void TMainForm::ExportButton2Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    // A batch selection skips the date clause check. BuildClause runs a second time only to get
    // the error text for the box.
    if (!selection.byBatch && !csv::BuildClause(selection).IsValid()) {
        ShowBox("報表日期欄位設定不正確: " + csv::BuildClause(selection).Error(), platform::MsgIcon::Error,
                CsvCaption);
        return;
    }
    csv::SelectRows(*WaybillDb, selection);
    const int rows = DataRowCount(*WaybillDb);
    if (rows == 0) {
        ShowBox("指定的日期區間內沒有託運單可匯出。", platform::MsgIcon::Information, CsvCaption);
        return;
    }
    if (ExceedsReportLimit(rows, ReportMaxCount)) {
        ShowBox(ReportLimitMessage(ReportMaxCount), platform::MsgIcon::Error, CsvCaption);
        return;
    }
    // The header line comes first, ended with CRLF.
    std::string text = std::string(csv::Header) + "\r\n";
    // The option is read once before the loop, so every line uses the same setting.
    const bool apostrophe = cb_AddStrVal->isChecked();
    ShowGauge(rows, -1);
    // Each waybill's print variables are filled before its line is built, and the gauge moves one
    // step per row.
    ForEachWaybillRow(*WaybillDb, [&](TWaybill &waybill) {
        PrepareWaybillPrintVars(&waybill);
        csv::AppendLine(text, waybill, apostrophe);
        ProgressGauge->setValue(ProgressGauge->value() + 1);
    });
    // The gauge is hidden by hand here rather than by a scope guard, so this line runs only when
    // the loop returns normally.
    HideGauge();
    const std::string bytes = Utf8ToCp950(text);
    std::string path;
    if (!SaveExportFile("csv", FolderSetting("CsvFolder"), bytes, CsvCaption, path))
        return;
    const std::string count = FormatNumber(rows);
    Log("INFO", "7927",
        "匯出檔案名稱" + path + "(日期" + ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + count +
            "筆託運單資料)");
    ShowBox("匯出檔案名稱 " + path + "\n共 " + count + " 筆託運單資料", platform::MsgIcon::Information,
            CsvCaption);
}
