// The main window's receiver-book methods: the import of a receiver file and
// the sample and export workbooks of the settings page's database tab.
#include "app/BusyScope.h"
#include "app/MainFrm.h"

#include "entry/ReceiverExport.h"
#include "entry/ReceiverImport.h"
#include "foundation/Elapsedtime.h"
#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/OutputFile.h"
#include "foundation/ScopedFlag.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "import/XlsParser.h"
#include "import/mainform/ImportPage.h"
#include "platform/AppFolder.h"
#include "platform/FilePicker.h"
#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/RowCursor.h"
#include "store/Waybilldb.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

const char *const kImportCaption = "開啟訂單檔案";

std::string JoinRows(const std::vector<std::int32_t> &rows)
{
    std::string text;
    for (std::int32_t row : rows)
        text += (text.empty() ? "" : ", ") + FormatNumber(row);
    return text;
}

// The folder part of a chosen path, separator included.
std::string FolderOf(const std::string &path)
{
    const auto cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

void TMainForm::BuildReceiverGroups(QWidget *page, QVBoxLayout *column)
{
    using K = form::Kind;
    const form::Row rows[] = {
        {"", "匯入收件人資料", K::GroupH},
          {"CustomerImportButton", "選擇檔案", K::Button, {}, CustomerImportButton},
          {"btnExportReceiverSample", "匯出收件人資料格式範本檔", K::Button, {}, btnExportReceiverSample},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "匯出收件人資料", K::GroupH},
          {"btnExportReceiverData", "匯出收件人資料", K::Button, {}, btnExportReceiverData},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    form::Build(rows, page, column);

    connect(CustomerImportButton, &QPushButton::clicked, this,
            [this] { CustomerImportButtonClick(CustomerImportButton); });
    connect(btnExportReceiverSample, &QPushButton::clicked, this,
            [this] { btnExportReceiverSampleClick(btnExportReceiverSample); });
    connect(btnExportReceiverData, &QPushButton::clicked, this,
            [this] { btnExportReceiverDataClick(btnExportReceiverData); });
}

// ---- Import ------------------------------------------------------------------

void TMainForm::CustomerImportButtonClick(QObject *)
{
    // The rows are read with the window responsive; a second click waits its turn.
    if (IsImporting)
        return;
    if (ReceiverFileFolder.empty())
        ReceiverFileFolder = platform::AppFolder();
    const auto chosen =
        platform::PickOpenFile(this, "開啟檔案", ReceiverFileFolder, excel::OpenFileFilter);
    if (!chosen)
        return;
    const std::string path = *chosen;
    ReceiverFileFolder = FolderOf(path);
    Log("INFO", "12049", "匯入收件人資料檔案 " + path);
    std::int32_t count = 0;
    try {
        TWaitCursor hourglass;
        count = ImportReceiverFile(path);
    } catch (const excel::EOleError &error) {
        AppException(this, error.ClassName(), error.what());
        return;
    } catch (const std::exception &error) {
        AppException(this, "Exception", error.what());
        return;
    }
    if (count != 0)
        ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆收件人資料。",
                platform::MsgIcon::Information, kImportCaption);
}

std::int32_t TMainForm::ImportReceiverFile(const std::string &path)
{
    ProgressGauge->setRange(0, 1);
    ProgressGauge->setValue(0);
    ProgressGauge->setStyleSheet("QProgressBar { border: none; text-align: center; } "
                                 "QProgressBar::chunk { background: #C0C0C0; }");
    ProgressGauge->show();
    ProgressGauge->raise();
    // Every way out, a file that cannot be read included, gives these back.
    struct TGaugeHide {
        QProgressBar *gauge;
        ~TGaugeHide()
        {
            gauge->setValue(0);
            gauge->hide();
        }
    } gaugeHide{ProgressGauge};
    TScopedFlag importing(IsImporting, true);
    TUploadPause pause(UploadThread);
    TScopedFlag notIdle(IsGatewayIdle, false);
    StatusTextPanel->clear();
    StatusBar->repaint();

    ImportCustomers->Clear();
    ImportCustomerRows.clear();
    TElapsedTime watch;
    {
        TXlsParser parser(path);
        parser.OnRow = [this](TXlsParser *sender) { ConvertReceiverRow(sender); };
        parser.OnBlankRow = [this](TXlsParser *sender) { ImportPage().SkipBlankOrderRow(sender); };
        ProgressGauge->setMaximum(std::max(parser.GetRowCount(), 1));
        watch.Start();
        parser.Parse();
    }

    const TReceiverWriteResult result = StoreImportedReceivers();
    if (result.committed)
        Log("INFO", "12156", FormatNumber(result.stored) + " 筆資料 commit");
    else
        Log("ERROR", "12162", FormatNumber(result.rolledBack) + " 筆資料 rollback");
    if (!result.failedRows.empty())
        Log("ERROR", "12164", "收件人資料寫入失敗，檔案第 " + JoinRows(result.failedRows) + " 行");

    ProgressGauge->hide();
    const std::string elapsed = watch.ElapsedText();
    StatusTextPanel->setText(QString::fromStdString("收件人匯入資料使用時間 : " + elapsed));
    Log("INFO", "12181",
        "從檔案" + path + "匯入" + std::to_string(result.stored) + "筆收件人資料，使用時間:" + elapsed);

    if (result.commitFailed)
        ShowBox("收件人資料無法存入資料庫，這次匯入的資料都沒有存入。", platform::MsgIcon::Error,
                kImportCaption);
    else if (!result.failedRows.empty())
        ShowBox("檔案第 " + JoinRows(result.failedRows) + " 行的收件人資料無法存入資料庫。",
                platform::MsgIcon::Error, kImportCaption);
    return result.stored;
}

TReceiverWriteResult TMainForm::StoreImportedReceivers()
{
    TWaybillDb db(DatabasePath, ProcessId);
    db.OnBeforeQuery = [this](TWaybillDb *sender) { WaybillDbBeforeQuery(sender); };
    db.OnAfterQuery = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterQuery(sender, ok); };
    db.OnBeforeExecute = [this](TWaybillDb *sender) { WaybillDbBeforeExecute(sender); };
    db.OnAfterExecute = [this](TWaybillDb *sender, bool ok) { WaybillDbAfterExecute(sender, ok); };
    ProgressGauge->setValue(0);
    ProgressGauge->setMaximum(std::max(ImportCustomers->Count(), 1));
    TReceiverWriter writer(db);
    writer.OnStep = [this] { ProgressGauge->setValue(ProgressGauge->value() + 1); };
    return writer.Write(*ImportCustomers, ImportCustomerRows);
}

void TMainForm::ConvertReceiverRow(TXlsParser *Sender)
{
    Sender->Result = 0;
    ProgressGauge->setValue(std::min(ProgressGauge->value() + 1, ProgressGauge->maximum()));
    QCoreApplication::processEvents();
    AddReceiverRow(*FormatMatcher, *FormatExpression, *Sender, *ImportCustomers, ImportCustomerRows);
}

// ---- Workbooks -----------------------------------------------------------------

std::string TMainForm::ReceiverWorkbookPath(const std::string &suffix, const std::string &caption)
{
    std::string path, message;
    if (!OutputFilePath(FolderSetting("CsvFolder"), CurrentSection->ReadString("account_id"),
                        suffix, path, message)) {
        ShowBox(message, platform::MsgIcon::Error, caption);
        return {};
    }
    return path;
}

void TMainForm::btnExportReceiverSampleClick(QObject *)
{
    const std::string caption = "匯出收件人資料格式範本檔";
    TScopedFlag reporting(IsReporting, true);
    TUploadPause pause(UploadThread);
    TScopedFlag notIdle(IsGatewayIdle, false);
    const std::string path = ReceiverWorkbookPath(ReceiverSampleSuffix, caption);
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

void TMainForm::btnExportReceiverDataClick(QObject *)
{
    const std::string caption = "匯出收件人資料";
    TScopedFlag reporting(IsReporting, true);
    TUploadPause pause(UploadThread);
    TScopedFlag notIdle(IsGatewayIdle, false);
    TRowCursor rows;
    {
        const TCursorQuery into(*WaybillDb, rows);
        WaybillDb->SelectCustomers(TSqlClause());
    }
    // A failed query shows as no receivers.
    const int count = rows.IsOpen() ? int(std::clamp<std::int64_t>(rows.CountRows(), 0, INT_MAX)) : 0;
    Log("INFO", "13287", "收件人資料帶入查詢結果，筆數=" + std::to_string(count));
    if (count == 0) {
        ShowBox("沒有任何收件人資料。", platform::MsgIcon::Information);
        return;
    }
    const std::string path = ReceiverWorkbookPath(ReceiverExportSuffix, caption);
    if (path.empty())
        return;
    TExcelOLE excel;
    ProgressGauge->setRange(0, count);
    ProgressGauge->setValue(0);
    ProgressGauge->show();
    ProgressGauge->raise();
    const bool saved = WriteReceiverBook(excel, rows, path, [this] {
        ProgressGauge->setValue(ProgressGauge->value() + 1);
    });
    ProgressGauge->hide();
    if (!saved) {
        Log("ERROR", "13375", "無法儲存匯出收件人資料 " + path);
        return;
    }
    const std::string text = caption + " " + path;
    Log("INFO", "13374", text);
    ShowBox(text, platform::MsgIcon::Information, caption);
}
