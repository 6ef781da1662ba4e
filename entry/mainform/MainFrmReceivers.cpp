// The main window's receiver-book methods: the import of a receiver file and
// the sample and export workbooks of the settings page's database tab.
#include "app/BusyScope.h"
#include "entry/mainform/ReceiverPage.h"

#include "app/MainFormCore.h"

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

// Caption of the import's own message boxes: the count box and both error boxes; the AppException
// reports do not use it.
const char *const kImportCaption = "開啟訂單檔案";

// Joins the row numbers with ", " between them and none in front, so three rows give "a, b, c" of
// their FormatNumber texts and an empty vector gives an empty string.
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
    // Slash, backslash and colon all count as separators, so "C:\data\in.xls" cuts at the
    // backslash at index 7 and gives "C:\data\"; a bare name gives an empty folder, which the next
    // click replaces with the application folder.
    const auto cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

void TReceiverPage::BuildReceiverGroups(QWidget *page, QVBoxLayout *column)
{
    using K = form::Kind;
    // Two groups, each running from its GroupH row to its End row, with a Stretch after the
    // buttons; form::Build reads the table in this order.
    const form::Row rows[] = {
        {"", "匯入收件人資料", K::GroupH},
          {"CustomerImportButton", "選擇檔案", K::Button, {}, m_form.CustomerImportButton},
          {"btnExportReceiverSample", "匯出收件人資料格式範本檔", K::Button, {}, m_form.btnExportReceiverSample},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "匯出收件人資料", K::GroupH},
          {"btnExportReceiverData", "匯出收件人資料", K::Button, {}, m_form.btnExportReceiverData},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    form::Build(rows, page, column);

    // Each lambda passes its own button as the sender, which the handlers ignore.
    connect(m_form.CustomerImportButton, &QPushButton::clicked, this,
            [this] { CustomerImportButtonClick(m_form.CustomerImportButton); });
    connect(m_form.btnExportReceiverSample, &QPushButton::clicked, this,
            [this] { btnExportReceiverSampleClick(m_form.btnExportReceiverSample); });
    connect(m_form.btnExportReceiverData, &QPushButton::clicked, this,
            [this] { btnExportReceiverDataClick(m_form.btnExportReceiverData); });
}

// ---- Import ------------------------------------------------------------------

void TReceiverPage::CustomerImportButtonClick(QObject *)
{
    // The rows are read with the window responsive; a second click waits its turn.
    if (m_form.IsImporting)
        return;
    // The first click starts in the application folder and later clicks start in the folder of the
    // last file chosen.
    if (ReceiverFileFolder.empty())
        ReceiverFileFolder = platform::AppFolder();
    const auto chosen =
        platform::PickOpenFile(&m_form, "開啟檔案", ReceiverFileFolder, excel::OpenFileFilter);
    // A cancelled dialog leaves the remembered folder unchanged.
    if (!chosen)
        return;
    const std::string path = *chosen;
    // The folder is remembered before the import runs, so it is kept even when the import throws.
    ReceiverFileFolder = FolderOf(path);
    m_form.Log("INFO", "12049", "匯入收件人資料檔案 " + path);
    std::int32_t count = 0;
    // Either exception is reported through AppException, and the count box is skipped; the OLE
    // error is caught first so that its own class name is shown.
    try {
        // The wait cursor's scope is only the try block, so it ends before any box opens.
        TWaitCursor hourglass;
        count = ImportReceiverFile(path);
    } catch (const excel::EOleError &error) {
        m_form.AppException(&m_form, error.ClassName(), error.what());
        return;
    } catch (const std::exception &error) {
        m_form.AppException(&m_form, "Exception", error.what());
        return;
    }
    // A zero count shows no box; ImportReceiverFile has already shown any error box.
    if (count != 0)
        m_form.ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆收件人資料。",
                       platform::MsgIcon::Information, kImportCaption);
}

std::int32_t TReceiverPage::ImportReceiverFile(const std::string &path)
{
    // A range of 0 to 1 holds until the parser has opened the file and can give its row count.
    m_form.ProgressGauge->setRange(0, 1);
    m_form.ProgressGauge->setValue(0);
    m_form.ProgressGauge->setStyleSheet("QProgressBar { border: none; text-align: center; } "
                                        "QProgressBar::chunk { background: #C0C0C0; }");
    m_form.ProgressGauge->show();
    m_form.ProgressGauge->raise();
    // Every way out, a file that cannot be read included, gives these back.
    struct TGaugeHide {
        QProgressBar *gauge;
        ~TGaugeHide()
        {
            gauge->setValue(0);
            gauge->hide();
        }
    } gaugeHide{m_form.ProgressGauge};
    // These flags and the upload pause last for the whole function, the store step included.
    TScopedFlag importing(m_form.IsImporting, true);
    TUploadPause pause(m_form.UploadThread);
    TScopedFlag notIdle(m_form.IsGatewayIdle, false);
    m_form.StatusTextPanel->clear();
    m_form.StatusBar->repaint();

    // Both lists are cleared together so that the receivers and their file rows stay
    // index-aligned.
    m_form.ImportCustomers->Clear();
    ImportCustomerRows.clear();
    TElapsedTime watch;
    {
        // The braces end the parser before the rows are stored.
        TXlsParser parser(path);
        parser.OnRow = [this](TXlsParser *sender) { ConvertReceiverRow(sender); };
        parser.OnBlankRow = [this](TXlsParser *sender) { m_form.ImportPage().SkipBlankOrderRow(sender); };
        // max with 1 keeps an empty file from giving a 0-to-0 range.
        m_form.ProgressGauge->setMaximum(std::max(parser.GetRowCount(), 1));
        // The watch starts after the parser is built, so the time shown covers parsing and storing
        // but not the opening of the file.
        watch.Start();
        parser.Parse();
    }

    const TReceiverWriteResult result = StoreImportedReceivers();
    if (result.committed)
        m_form.Log("INFO", "12156", FormatNumber(result.stored) + " 筆資料 commit");
    else
        m_form.Log("ERROR", "12162", FormatNumber(result.rolledBack) + " 筆資料 rollback");
    if (!result.failedRows.empty())
        m_form.Log("ERROR", "12164", "收件人資料寫入失敗，檔案第 " + JoinRows(result.failedRows) + " 行");

    // Hidden here so that the status text shows at once; the TGaugeHide destructor hides it again
    // on return.
    m_form.ProgressGauge->hide();
    const std::string elapsed = watch.ElapsedText();
    m_form.StatusTextPanel->setText(QString::fromStdString("收件人匯入資料使用時間 : " + elapsed));
    m_form.Log("INFO", "12181",
               "從檔案" + path + "匯入" + std::to_string(result.stored) + "筆收件人資料，使用時間:" + elapsed);

    // A failed commit takes precedence over the per-row failures, since in that case nothing was
    // stored.
    if (result.commitFailed)
        m_form.ShowBox("收件人資料無法存入資料庫，這次匯入的資料都沒有存入。", platform::MsgIcon::Error,
                       kImportCaption);
    else if (!result.failedRows.empty())
        m_form.ShowBox("檔案第 " + JoinRows(result.failedRows) + " 行的收件人資料無法存入資料庫。",
                       platform::MsgIcon::Error, kImportCaption);
    // The caller shows its count box only when this is nonzero.
    return result.stored;
}

TReceiverWriteResult TReceiverPage::StoreImportedReceivers()
{
    // A separate TWaybillDb object on the form's database path, with its query and execute hooks
    // forwarded to the form's handlers.
    TWaybillDb db(m_form.DatabasePath, m_form.ProcessId);
    db.OnBeforeQuery = [this](TWaybillDb *sender) { m_form.WaybillDbBeforeQuery(sender); };
    db.OnAfterQuery = [this](TWaybillDb *sender, bool ok) { m_form.WaybillDbAfterQuery(sender, ok); };
    db.OnBeforeExecute = [this](TWaybillDb *sender) { m_form.WaybillDbBeforeExecute(sender); };
    db.OnAfterExecute = [this](TWaybillDb *sender, bool ok) { m_form.WaybillDbAfterExecute(sender, ok); };
    // The gauge is reset and rescaled from parse rows to receivers, with one OnStep per receiver
    // written.
    m_form.ProgressGauge->setValue(0);
    m_form.ProgressGauge->setMaximum(std::max(m_form.ImportCustomers->Count(), 1));
    TReceiverWriter writer(db);
    writer.OnStep = [this] { m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1); };
    return writer.Write(*m_form.ImportCustomers, ImportCustomerRows);
}

void TReceiverPage::ConvertReceiverRow(TXlsParser *Sender)
{
    // Result is set to 0 before each row.
    Sender->Result = 0;
    QProgressBar &gauge = *m_form.ProgressGauge;
    // The gauge is clamped at its maximum in case the parser delivers more rows than GetRowCount
    // reported.
    gauge.setValue(std::min(gauge.value() + 1, gauge.maximum()));
    // Events are processed once per row, which is why a second click can arrive mid-import and why
    // the IsImporting check is needed.
    QCoreApplication::processEvents();
    // Appends to ImportCustomers and ImportCustomerRows in step.
    AddReceiverRow(*m_form.FormatMatcher, *m_form.FormatExpression, *Sender, *m_form.ImportCustomers,
                   ImportCustomerRows);
}

// ---- Workbooks -----------------------------------------------------------------

std::string TReceiverPage::ReceiverWorkbookPath(const std::string &suffix, const std::string &caption)
{
    std::string path, message;
    // The path is built from the CsvFolder setting and the current section's account_id; on
    // failure the returned message is shown under the caller's caption.
    if (!OutputFilePath(m_form.FolderSetting("CsvFolder"),
                        m_form.CurrentSection->ReadString("account_id"), suffix, path, message)) {
        m_form.ShowBox(message, platform::MsgIcon::Error, caption);
        return {};
    }
    return path;
}

void TReceiverPage::btnExportReceiverSampleClick(QObject *)
{
    const std::string caption = "匯出收件人資料格式範本檔";
    // The flags and the upload pause are taken before the path is asked for, and they last until
    // the handler returns.
    TScopedFlag reporting(m_form.IsReporting, true);
    TUploadPause pause(m_form.UploadThread);
    TScopedFlag notIdle(m_form.IsGatewayIdle, false);
    const std::string path = ReceiverWorkbookPath(ReceiverSampleSuffix, caption);
    // An empty path means ReceiverWorkbookPath has already shown its error.
    if (path.empty())
        return;
    TExcelOLE excel;
    // A failed save is logged but shows no box.
    if (!WriteReceiverSample(excel, path)) {
        m_form.Log("ERROR", "12398", "無法儲存收件人資料格式範本檔 " + path);
        return;
    }
    const std::string text = caption + " " + path;
    m_form.Log("INFO", "12397", text);
    m_form.ShowBox(text, platform::MsgIcon::Information, caption);
}

void TReceiverPage::btnExportReceiverDataClick(QObject *)
{
    const std::string caption = "匯出收件人資料";
    TScopedFlag reporting(m_form.IsReporting, true);
    TUploadPause pause(m_form.UploadThread);
    TScopedFlag notIdle(m_form.IsGatewayIdle, false);
    TRowCursor rows;
    {
        const TCursorQuery into(*m_form.WaybillDb, rows);
        m_form.WaybillDb->SelectCustomers(TSqlClause());
    }
    // A failed query shows as no receivers.
    const int count = rows.IsOpen() ? int(std::clamp<std::int64_t>(rows.CountRows(), 0, INT_MAX)) : 0;
    m_form.Log("INFO", "13287", "收件人資料帶入查詢結果，筆數=" + std::to_string(count));
    // The check runs before the path is built, so no workbook path is made when there are no rows.
    if (count == 0) {
        m_form.ShowBox("沒有任何收件人資料。", platform::MsgIcon::Information);
        return;
    }
    const std::string path = ReceiverWorkbookPath(ReceiverExportSuffix, caption);
    if (path.empty())
        return;
    TExcelOLE excel;
    // One gauge step per receiver, made by the row callback.
    m_form.ProgressGauge->setRange(0, count);
    m_form.ProgressGauge->setValue(0);
    m_form.ProgressGauge->show();
    m_form.ProgressGauge->raise();
    const bool saved = WriteReceiverBook(excel, rows, path, [this] {
        m_form.ProgressGauge->setValue(m_form.ProgressGauge->value() + 1);
    });
    // The gauge is hidden whether or not the save succeeded.
    m_form.ProgressGauge->hide();
    if (!saved) {
        m_form.Log("ERROR", "13375", "無法儲存匯出收件人資料 " + path);
        return;
    }
    const std::string text = caption + " " + path;
    m_form.Log("INFO", "13374", text);
    m_form.ShowBox(text, platform::MsgIcon::Information, caption);
}
