// The main window's .xls export of printed waybills: the .csv export's
// selection and record, written cell by cell into a workbook.
#include "app/BusyScope.h"
#include "app/MainFrm.h"

#include "foundation/Iniconfig.h"
#include "foundation/ScopedFlag.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/excel/ExcelOLE.h"
#include "reports/CsvExport.h"
#include "reports/ExportFile.h"
#include "reports/ReportRows.h"
#include "reports/ReportSelection.h"
#include "reports/XlsExport.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

const char *const kXlsCaption = "報表 - 匯出xls檔案";

// A check box of the report page by name; the fallback while it is missing.
bool Checked(const QObject &page, const char *name, bool fallback)
{
    // findChild searches all of the page's descendants by type and object name; a null result
    // gives the fallback.
    const auto *box = page.findChild<QCheckBox *>(name);
    return box ? box->isChecked() : fallback;
}

// The named line edit's text with surrounding whitespace removed; empty when the page has no such
// edit.
std::string EditText(const QObject &page, const char *name)
{
    const auto *edit = page.findChild<QLineEdit *>(name);
    return edit ? edit->text().trimmed().toStdString() : std::string();
}

} // namespace

void TMainForm::BindXlsExport()
{
    // The lambda passes the button itself as the sender argument.
    connect(ExportButton3, &QPushButton::clicked, this, [this] { ExportButton3Click(ExportButton3); });
}

void TMainForm::ExportButton3Click(QObject *)
{
    TReportSelection selection;
    // The current tab chooses the mode: only the tab named PrintGroupTabSheet2 selects by batch,
    // and no current tab means by date.
    selection.byBatch = GroupPageControl2->currentWidget() != nullptr &&
                        GroupPageControl2->currentWidget()->objectName() == "PrintGroupTabSheet2";
    // A batch export needs a chosen batch; a current index of -1 means the combo box has none
    // selected.
    if (selection.byBatch && PrintGroupComboBox2->currentIndex() < 0) {
        ShowBox("請選擇批次編號。", platform::MsgIcon::Information);
        return;
    }
    // These three scope objects last for the rest of the handler, and their destructors run on
    // every return below, the early ones included.
    TScopedFlag reporting(IsReporting, true);
    TUploadPause pause(UploadThread);
    TScopedFlag notIdle(IsGatewayIdle, false);

    // The date column is the section's value for the name shown in the combo box.
    selection.dateColumn = ReportDateQuerySection->ValueOfName(ReportDateQueryComboBox->currentText().toStdString());
    selection.firstDay = ReportDatePicker1->date();
    selection.lastDay = ReportDatePicker2->date();
    // The batch number is read even in date mode, from the combo box's current data taken as an
    // integer.
    selection.batchNumber = PrintGroupComboBox2->currentData().toInt();
    selection.batchDay = PrintGroupDatePicker2->date();
    selection.stationEdition = IsAccountAgent;
    // The widgets are looked up by name, so these fallbacks apply while the page lacks them: no
    // account text, export-all off, apostrophe on.
    selection.accountEdit = EditText(*ReportTabSheet, "ReportAccountEdit");
    selection.defaultAccount = CurrentSection->ReadString("account_id");
    selection.exportAll = Checked(*ReportTabSheet, "chb_ExpAll", false);
    const bool apostrophe = Checked(*ReportTabSheet, "cb_AddStrVal", true);

    // Clears the connection's earlier result before this query.
    WaybillDb->ClearResult();
    // A false from SelectRows is treated like an empty result and gives the no-waybill box.
    const int count = csv::SelectRows(*WaybillDb, selection) ? DataRowCount(*WaybillDb) : 0;
    if (count == 0) {
        ShowBox("指定的日期區間內沒有託運單可匯出。", platform::MsgIcon::Information, kXlsCaption);
        return;
    }
    if (ExceedsReportLimit(count, ReportMaxCount)) {
        ShowBox(ReportLimitMessage(ReportMaxCount), platform::MsgIcon::Error, kXlsCaption);
        return;
    }
    std::string path, message;
    // The name is checked from the CsvFolder setting and the account before any row is loaded or
    // Excel is started.
    if (!ExportFilePath(DirectorySection->ReadString("CsvFolder"), selection.defaultAccount, platform::Now(),
                        "xls", path, message)) {
        ShowBox(message, platform::MsgIcon::Error, kXlsCaption);
        return;
    }

    // The gauge runs from zero to count twice: once while the rows load, and once while they are
    // written into the workbook.
    ProgressGauge->setRange(0, count);
    ProgressGauge->setValue(0);
    ProgressGauge->show();
    ProgressGauge->raise();
    const auto step = [this] { ProgressGauge->setValue(ProgressGauge->value() + 1); };
    TTypedList<TWaybill> waybills(true);
    LoadWaybillRows(*WaybillDb, waybills, [this](TWaybill &waybill) { PrepareWaybillPrintVars(&waybill); }, step);
    // The writer gets plain pointers into the list, which stays alive until the handler returns.
    std::vector<const TWaybill *> records;
    for (std::int32_t i = 0; i < waybills.Count(); ++i)
        records.push_back(waybills.Items(i));
    ProgressGauge->setValue(0);
    TExcelOLE excel;
    const bool saved = WriteWaybillWorkbook(excel, records, apostrophe, path, step);
    ProgressGauge->hide();
    // A failed save is only logged here; this handler shows no box for it.
    if (!saved) {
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
