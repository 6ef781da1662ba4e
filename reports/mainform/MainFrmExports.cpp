// The .eod and .csv exports of the report page.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Extinputquery.h"
#include "foundation/Iniconfig.h"
#include "foundation/Tokenize.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "print/mainform/PrintPage.h"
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

bool TReportPage::WriteExportFile(const std::string &extension, const std::string &folder,
                                  const std::string &caption,
                                  const std::function<bool(TExportStream &)> &write, std::string &path)
{
    std::string message;
    if (!ExportFilePath(folder, m_form.CurrentSection->ReadString("account_id"), platform::Now(), extension,
                        path, message)) {
        m_form.Log("ERROR", "7744", message);
        m_form.ShowBox(message, platform::MsgIcon::Error, caption);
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
    m_form.Log("ERROR", "7745", message);
    m_form.ShowBox(message, platform::MsgIcon::Error, caption);
    return false;
}

void TReportPage::ExportButton1Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    int position = 0;
    if (!ExtInputChoice("匯出eod檔案", "依照下列條件過濾託運單:", Tokenize(eod::FilterItems, ","),
                        position) ||
        position < 0) {
        m_form.ShowBox("您取消了這個操作。", platform::MsgIcon::Warning, EodCaption);
        return;
    }
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    const TSqlClause clause = eod::BuildClause(selection, eod::Filter(position));
    if (!clause.IsValid()) {
        m_form.ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, EodCaption);
        return;
    }
    // The rows of the selection, stepped as the file is written.
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*m_form.WaybillDb, rows,
                       [&] { eod::SelectRows(*m_form.WaybillDb, selection, clause); },
                       "指定的日期區間與過濾條件沒有託運單可匯出。", m_form.ReportMaxCount);
    if (opening.Refused()) {
        m_form.ShowBox(opening.refusal, opening.icon, EodCaption);
        return;
    }
    const std::int64_t count = opening.count;
    const QDate today = platform::Now().date();
    TLostCharacters lost([this](const std::string &text) { m_form.Log("WARNING", "7747", text); });
    m_form.WaybillListPage().ShowGauge(int(count), -1);
    const auto hide = qScopeGuard([this] { m_form.WaybillListPage().HideGauge(); });
    const auto write = [&](TExportStream &out) {
        std::string error;
        try {
            if (eod::WriteRows(rows, out, today, lost,
                               [this] { m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1); }))
                return true;
            error = "無法讀取託運單資料: " + rows.Error();
        } catch (const std::runtime_error &failure) {
            error = failure.what();
        }
        m_form.Log("ERROR", "7746", error);
        m_form.ShowBox(error, platform::MsgIcon::Error, EodCaption);
        return false;
    };
    std::string path;
    if (!WriteExportFile("eod", m_form.FolderSetting("EodFolder"), EodCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    m_form.Log("INFO", "7743",
        "匯出檔案名稱 " + path + " (日期" + m_form.ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + m_form.ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + shown +
            "筆託運單資料)");
    m_form.ShowBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
                   platform::MsgIcon::Information, EodCaption);
}

void TReportPage::ExportButton2Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    if (!selection.byBatch && !csv::BuildClause(selection).IsValid()) {
        m_form.ShowBox("報表日期欄位設定不正確: " + csv::BuildClause(selection).Error(), platform::MsgIcon::Error,
                       CsvCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*m_form.WaybillDb, rows, [&] { csv::SelectRows(*m_form.WaybillDb, selection); },
                       "指定的日期區間內沒有託運單可匯出。", m_form.ReportMaxCount);
    if (opening.Refused()) {
        m_form.ShowBox(opening.refusal, opening.icon, CsvCaption);
        return;
    }
    const std::int64_t count = opening.count;
    const bool apostrophe = m_form.cb_AddStrVal->isChecked();
    TLostCharacters lost([this](const std::string &text) { m_form.Log("WARNING", "7928", text); });
    m_form.WaybillListPage().ShowGauge(int(count), -1);
    const auto hide = qScopeGuard([this] { m_form.WaybillListPage().HideGauge(); });
    const auto write = [&](TExportStream &out) {
        if (csv::WriteRows(
                rows, out, apostrophe,
                [this](TWaybill &waybill) { m_form.PrintPage().PrepareWaybillPrintVars(&waybill); }, lost,
                [this] { m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1); }))
            return true;
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        m_form.Log("ERROR", "7929", error);
        m_form.ShowBox(error, platform::MsgIcon::Error, CsvCaption);
        return false;
    };
    std::string path;
    if (!WriteExportFile("csv", m_form.FolderSetting("CsvFolder"), CsvCaption, write, path))
        return;
    const std::string shown = FormatNumber(count);
    m_form.Log("INFO", "7927",
        "匯出檔案名稱" + path + "(日期" + m_form.ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() +
            "到" + m_form.ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + shown +
            "筆託運單資料)");
    m_form.ShowBox(WithLostLine("匯出檔案名稱 " + path + "\n共 " + shown + " 筆託運單資料", lost),
                   platform::MsgIcon::Information, CsvCaption);
}
