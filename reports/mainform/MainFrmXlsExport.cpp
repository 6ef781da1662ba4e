// The main window's .xls export of printed waybills: the .csv export's
// selection and record, written cell by cell into a workbook.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Iniconfig.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/excel/ExcelOLE.h"
#include "print/mainform/PrintPage.h"
#include "reports/CsvExport.h"
#include "reports/ExportFile.h"
#include "reports/ReportOpening.h"
#include "reports/ReportRows.h"
#include "reports/ReportSelection.h"
#include "reports/XlsExport.h"
#include "store/RowCursor.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const char *const kXlsCaption = "報表 - 匯出xls檔案";

} // namespace

void TReportPage::BindXlsExport()
{
    connect(m_form.ExportButton3, &QPushButton::clicked, this,
            [this] { ExportButton3Click(m_form.ExportButton3); });
}

void TReportPage::ExportButton3Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    const TSqlClause clause = csv::BuildClause(selection);
    if (!selection.byBatch && !clause.IsValid()) {
        m_form.ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, kXlsCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening =
        OpenReportRows(*m_form.WaybillDb, rows, [&] { csv::SelectRows(*m_form.WaybillDb, selection); },
                       "指定的日期區間內沒有託運單可匯出。", m_form.ReportMaxCount);
    if (opening.Refused()) {
        m_form.ShowBox(opening.refusal, opening.icon, kXlsCaption);
        return;
    }
    const std::int64_t count = opening.count;
    // Checked before Excel starts, so a refused name costs no workbook.
    std::string path, message;
    if (!ExportFilePath(m_form.FolderSetting("CsvFolder"), m_form.CurrentSection->ReadString("account_id"),
                        platform::Now(), "xls", path, message)) {
        m_form.ShowBox(message, platform::MsgIcon::Error, kXlsCaption);
        return;
    }

    const bool apostrophe = m_form.cb_AddStrVal->isChecked();
    m_form.WaybillListPage().ShowGauge(int(count), -1);
    TExcelOLE excel;
    TExportWorkbook book(excel, ExportCaptions());
    // Each record goes into the sheet as its row is read.
    ForEachCursorRow(rows, [&](TWaybill &waybill) {
        m_form.PrintPage().PrepareWaybillPrintVars(&waybill);
        book.AddRecord(csv::RecordValues(waybill, apostrophe));
        m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1);
    });
    m_form.WaybillListPage().HideGauge();
    if (rows.Failed()) {
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        m_form.Log("ERROR", "11631", error);
        m_form.ShowBox(error, platform::MsgIcon::Error, kXlsCaption);
        return;
    }
    const bool saved = book.Save(path);
    if (!saved) {
        // The workbook layer has shown why; nothing was exported.
        m_form.Log("ERROR", "11631", "無法儲存匯出檔案" + path);
        return;
    }
    const std::string exported = FormatNumber(count);
    m_form.Log("INFO", "11630",
               "匯出檔案名稱" + path + "(日期" +
                   m_form.ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() + "到" +
                   m_form.ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + exported +
                   "筆託運單資料)");
    m_form.ShowBox("匯出檔案名稱 " + path + "\n共 " + exported + " 筆託運單資料",
                   platform::MsgIcon::Information, kXlsCaption);
}
