// The .eod and .csv exports of the report page.
#include "app/MainFrm.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Extinputquery.h"
#include "foundation/Iniconfig.h"
#include "foundation/Tokenize.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "reports/CsvExport.h"
#include "reports/EodExport.h"
#include "reports/ExportFile.h"
#include "reports/ExportStream.h"
#include "reports/LostCharacters.h"
#include "reports/ReportOpening.h"
#include "reports/ReportRows.h"
#include "store/RowCursor.h"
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

// The closing box's text, with the line on lost characters when some were lost.
std::string WithLostLine(const std::string &text, const TLostCharacters &lost)
{
    const std::string line = lost.BoxLine();
    return line.empty() ? text : text + "\n" + line;
}

} // namespace

bool TMainForm::WriteExportFile(const std::string &extension, const std::string &folder,
                                const std::string &caption, const std::function<bool(TExportStream &)> &write,
                                std::string &path)
{
    std::string message;
    if (!ExportFilePath(folder, CurrentSection->ReadString("account_id"), platform::Now(), extension, path,
                        message)) {
        Log("ERROR", "7744", message);
        ShowBox(message, platform::MsgIcon::Error, caption);
        return false;
    }
    TExportStream out(path);
    std::string error;
    if (out.Open(error)) {
        if (!write(out))
            return false;
        if (out.Commit(error))
            return true;
    }
    message = "無法寫入匯出檔案 " + path + "\n" + error;
    Log("ERROR", "7745", message);
    ShowBox(message, platform::MsgIcon::Error, caption);
    return false;
}

void TMainForm::ExportButton1Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    int position = 0;
    if (!ExtInputChoice("匯出eod檔案", "依照下列條件過濾託運單:", Tokenize(eod::FilterItems, ","),
                        position) ||
        position < 0) {
        ShowBox("您取消了這個操作。", platform::MsgIcon::Warning, EodCaption);
        return;
    }
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    const TSqlClause clause = eod::BuildClause(selection, eod::Filter(position));
    if (!clause.IsValid()) {
        ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, EodCaption);
        return;
    }
    // The rows of the selection, stepped as the file is written.
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*WaybillDb, rows, [&] { eod::SelectRows(*WaybillDb, selection, clause); },
                       "指定的日期區間與過濾條件沒有託運單可匯出。", ReportMaxCount);
    if (opening.Refused()) {
        ShowBox(opening.refusal, opening.icon, EodCaption);
        return;
    }
    const std::int64_t count = opening.count;
    const QDate today = platform::Now().date();
    TLostCharacters lost([this](const std::string &text) { Log("WARNING", "7747", text); });
    WaybillListPage().ShowGauge(int(count), -1);
    const auto hide = qScopeGuard([this] { WaybillListPage().HideGauge(); });
    const auto write = [&](TExportStream &out) {
        std::string error;
        try {
            if (eod::WriteRows(rows, out, today, lost,
                               [this] { ProgressGauge->setValue(ProgressGauge->value() + 1); }))
                return true;
            error = "無法讀取託運單資料: " + rows.Error();
        } catch (const std::runtime_error &failure) {
            error = failure.what();
        }
        Log("ERROR", "7746", error);
        ShowBox(error, platform::MsgIcon::Error, EodCaption);
        return false;
    };
    std::string path;
    if (!WriteExportFile("eod", FolderSetting("EodFolder"), EodCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    Log("INFO", "7743",
        "匯出檔案名稱 " + path + " (日期" + ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + shown +
            "筆託運單資料)");
    ShowBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
            platform::MsgIcon::Information, EodCaption);
}

void TMainForm::ExportButton2Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    if (!selection.byBatch && !csv::BuildClause(selection).IsValid()) {
        ShowBox("報表日期欄位設定不正確: " + csv::BuildClause(selection).Error(), platform::MsgIcon::Error,
                CsvCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening = OpenReportRows(*WaybillDb, rows, [&] { csv::SelectRows(*WaybillDb, selection); },
                                                  "指定的日期區間內沒有託運單可匯出。", ReportMaxCount);
    if (opening.Refused()) {
        ShowBox(opening.refusal, opening.icon, CsvCaption);
        return;
    }
    const std::int64_t count = opening.count;
    const bool apostrophe = cb_AddStrVal->isChecked();
    TLostCharacters lost([this](const std::string &text) { Log("WARNING", "7928", text); });
    WaybillListPage().ShowGauge(int(count), -1);
    const auto hide = qScopeGuard([this] { WaybillListPage().HideGauge(); });
    const auto write = [&](TExportStream &out) {
        if (csv::WriteRows(
                rows, out, apostrophe, [this](TWaybill &waybill) { PrepareWaybillPrintVars(&waybill); }, lost,
                [this] { ProgressGauge->setValue(ProgressGauge->value() + 1); }))
            return true;
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        Log("ERROR", "7929", error);
        ShowBox(error, platform::MsgIcon::Error, CsvCaption);
        return false;
    };
    std::string path;
    if (!WriteExportFile("csv", FolderSetting("CsvFolder"), CsvCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    Log("INFO", "7927",
        "匯出檔案名稱" + path + "(日期" + ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + shown +
            "筆託運單資料)");
    ShowBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
            platform::MsgIcon::Information, CsvCaption);
}
