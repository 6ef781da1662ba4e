/*
 * Imports a receiver spreadsheet the user picks into the receiver book. Run guards against a
 * second import, asks for the file in the last folder used, and reports exceptions and the final
 * count through the window's services. ImportFile opens the workbook and lets the parser call
 * ConvertRow for each row. ConvertRow steps the gauge, keeps the window responsive and adds the
 * converted receiver and its file row to the lists. Store then writes those lists through a
 * TReceiverWriter. Logging, boxes and the gauge go through the injected sources and services.
 */
#include "ReceiverFileImport.h"

#include "ReceiverImport.h"

#include "foundation/Elapsedtime.h"
#include "foundation/Logger.h"
#include "foundation/BusyCoordinator.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "import/ImportWorkbook.h"
#include "import/OrderRowConverter.h"
#include "import/XlsParser.h"
#include "platform/AppFolder.h"
#include "platform/FilePicker.h"
#include "platform/excel/OleValue.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Customer.h"
#include "store/Waybilldb.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const char *const kImportCaption = "開啟訂單檔案";

// Joins the file rows with commas: {3, 7} gives "3, 7", and an empty list gives empty text.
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
    // The last slash, backslash or drive colon ends the folder, so "C:\data\a.xls" gives
    // "C:\data\". A bare file name gives empty text.
    const auto cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Calls the action, when there is one, on every way out of the scope.
class TOnExit {
public:
    explicit TOnExit(const std::function<void()> &action) : m_action(action) {}
    ~TOnExit()
    {
        if (m_action)
            m_action();
    }
    TOnExit(const TOnExit &) = delete;
    TOnExit &operator=(const TOnExit &) = delete;

private:
    // Only a reference is kept, so the function passed in must outlive the guard; here it is a
    // member of the services.
    const std::function<void()> &m_action;
};

} // namespace

TReceiverFileImport::TReceiverFileImport(TReceiverImportSources sources, TReceiverBookServices services)
    : m_sources(std::move(sources)), m_services(std::move(services))
{
}

// The busy check comes first because ConvertRow lets events run, so a second request can arrive
// while an import is under way.
void TReceiverFileImport::Run(QWidget *parent)
{
    // The rows are read with the window responsive; a second request waits its turn.
    if (m_sources.busy.UnderWay(TBusy::Importing))
        return;
    // The folder is remembered between runs; the first run starts in the application folder.
    if (m_folder.empty())
        m_folder = platform::AppFolder();
    const auto chosen = platform::PickOpenFile(parent, "開啟檔案", m_folder, excel::OpenFileFilter);
    if (!chosen)
        return;
    const std::string path = *chosen;
    m_folder = FolderOf(path);
    Log("INFO", "12049", "匯入收件人資料檔案 " + path);
    std::int32_t count = 0;
    try {
        // The wait cursor is held only for the import and is released when the try block ends,
        // also on an exception.
        const auto hourglass = TReceiverBookServices::Hold(m_services.waitCursor);
        count = ImportFile(path);
    } catch (const excel::EOleError &error) {
        if (m_services.exception)
            m_services.exception(error.ClassName(), error.what());
        return;
    } catch (const std::exception &error) {
        if (m_services.exception)
            m_services.exception("Exception", error.what());
        return;
    }
    // A count of 0 shows nothing more, because failures inside ImportFile show their own box.
    if (count != 0)
        ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆收件人資料。",
                platform::MsgIcon::Information);
}

std::int32_t TReceiverFileImport::ImportFile(const std::string &path)
{
    m_services.progress.Show(1);
    // Every way out, a file that cannot be read included, gives these back.
    const TOnExit hideGauge(m_services.progress.hide);
    // Marks the import busy until return, which is what Run's UnderWay check sees.
    const TBusyHold importing = m_sources.busy.Hold(TBusy::Importing);
    m_services.progress.Status({});

    // Both lists are emptied, so nothing from an earlier import is stored again.
    m_sources.receivers.Clear();
    m_rows.clear();
    TElapsedTime watch;
    {
        std::string failure;
        const auto parser = OpenImportWorkbook(path, false, failure);
        if (!parser) {
            Log("ERROR", "12049", "無法匯入收件人資料檔案 " + path + " : " + failure);
            ShowBox(ImportWorkbookFailureText(path, failure), platform::MsgIcon::Error);
            return 0;
        }
        parser->OnRow = [this](TXlsParser *sender) { ConvertRow(*sender); };
        parser->OnBlankRow = [this](TXlsParser *sender) {
            LogBlankOrderRow(*sender, m_sources.logger, m_sources.processId);
        };
        // The maximum is at least 1, so the gauge never gets a zero maximum.
        m_services.progress.Restart(std::max(parser->GetRowCount(), 1));
        watch.Start();
        parser->Parse();
    }

    const TReceiverWriteResult result = Store();
    if (result.committed)
        Log("INFO", "12156", FormatNumber(result.stored) + " 筆資料 commit");
    else
        Log("ERROR", "12162", FormatNumber(result.rolledBack) + " 筆資料 rollback");
    if (!result.failedRows.empty())
        Log("ERROR", "12164", "收件人資料寫入失敗，檔案第 " + JoinRows(result.failedRows) + " 行");

    m_services.progress.Hide();
    const std::string elapsed = watch.ElapsedText();
    m_services.progress.Status("收件人匯入資料使用時間 : " + elapsed);
    Log("INFO", "12181",
        "從檔案" + path + "匯入" + std::to_string(result.stored) + "筆收件人資料，使用時間:" + elapsed);

    // A failed commit means nothing was stored, so its box takes the place of the per-row failure
    // box.
    if (result.commitFailed)
        ShowBox("收件人資料無法存入資料庫，這次匯入的資料都沒有存入。", platform::MsgIcon::Error);
    else if (!result.failedRows.empty())
        ShowBox("檔案第 " + JoinRows(result.failedRows) + " 行的收件人資料無法存入資料庫。",
                platform::MsgIcon::Error);
    return result.stored;
}

// The gauge restarts for the write, and the writer's OnStep moves it once per step.
TReceiverWriteResult TReceiverFileImport::Store()
{
    const std::unique_ptr<TWaybillDb> db = m_sources.openDatabase();
    m_services.progress.Restart(std::max(m_sources.receivers.Count(), 1));
    TReceiverWriter writer(*db);
    writer.OnStep = m_services.progress.step;
    return writer.Write(m_sources.receivers, m_rows);
}

void TReceiverFileImport::ConvertRow(TXlsParser &parser)
{
    // Result is set to 0 before the row is converted. Each row steps the gauge, and processEvents
    // keeps the window drawing during the parse.
    parser.Result = 0;
    m_services.progress.Step();
    QCoreApplication::processEvents();
    AddReceiverRow(m_sources.matcher, m_sources.evaluator, parser, m_sources.receivers, m_rows);
}

void TReceiverFileImport::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

void TReceiverFileImport::ShowBox(const std::string &text, platform::MsgIcon icon) const
{
    // Without a showBox callback the message is not shown; every box carries the import caption.
    if (m_services.showBox)
        m_services.showBox(text, icon, kImportCaption);
}
