// The main window's .xls export of printed waybills: the .csv export's
// selection and record, written cell by cell into a workbook.
#include "app/MainFrm.h"

#include "app/mainform/WaybillListPage.h"
#include "foundation/Iniconfig.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/excel/ExcelOLE.h"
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

void TMainForm::BindXlsExport()
{
    connect(ExportButton3, &QPushButton::clicked, this, [this] { ExportButton3Click(ExportButton3); });
}

void TMainForm::ExportButton3Click(QObject *)
{
    if (!CheckReportBatch())
        return;
    EnterReportBusy();
    const auto leave = qScopeGuard([this] { LeaveReportBusy(); });

    const TReportSelection selection = CurrentReportSelection();
    const TSqlClause clause = csv::BuildClause(selection);
    if (!selection.byBatch && !clause.IsValid()) {
        ShowBox("報表日期欄位設定不正確: " + clause.Error(), platform::MsgIcon::Error, kXlsCaption);
        return;
    }
    TRowCursor rows;
    const TReportOpening opening = OpenReportRows(*WaybillDb, rows, [&] { csv::SelectRows(*WaybillDb, selection); },
                                                  "指定的日期區間內沒有託運單可匯出。", ReportMaxCount);
    if (opening.Refused()) {
        ShowBox(opening.refusal, opening.icon, kXlsCaption);
        return;
    }
    const std::int64_t count = opening.count;
    // Checked before Excel starts, so a refused name costs no workbook.
    std::string path, message;
    if (!ExportFilePath(FolderSetting("CsvFolder"), CurrentSection->ReadString("account_id"),
                        platform::Now(), "xls", path, message)) {
        ShowBox(message, platform::MsgIcon::Error, kXlsCaption);
        return;
    }

    const bool apostrophe = cb_AddStrVal->isChecked();
    WaybillListPage().ShowGauge(int(count), -1);
    TExcelOLE excel;
    TExportWorkbook book(excel, ExportCaptions());
    // Each record goes into the sheet as its row is read.
    ForEachCursorRow(rows, [&](TWaybill &waybill) {
        PrepareWaybillPrintVars(&waybill);
        book.AddRecord(csv::RecordValues(waybill, apostrophe));
        ProgressGauge->setValue(ProgressGauge->value() + 1);
    });
    WaybillListPage().HideGauge();
    if (rows.Failed()) {
        const std::string error = "無法讀取託運單資料: " + rows.Error();
        Log("ERROR", "11631", error);
        ShowBox(error, platform::MsgIcon::Error, kXlsCaption);
        return;
    }
    const bool saved = book.Save(path);
    if (!saved) {
        // The workbook layer has shown why; nothing was exported.
        Log("ERROR", "11631", "無法儲存匯出檔案" + path);
        return;
    }
    const std::string exported = FormatNumber(count);
    Log("INFO", "11630",
        "匯出檔案名稱" + path + "(日期" + ReportDatePicker1->date().toString("yyyy-MM-dd").toStdString() + "到" +
            ReportDatePicker2->date().toString("yyyy-MM-dd").toStdString() + "共" + exported + "筆託運單資料)");
    ShowBox("匯出檔案名稱 " + path + "\n共 " + exported + " 筆託運單資料", platform::MsgIcon::Information,
            kXlsCaption);
}
