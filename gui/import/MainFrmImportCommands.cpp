// The main window's order import commands: forwarders to the file and folder
// import services, the single-file import and the count of waiting files.
#include "gui/import/ImportPage.h"
#include "gui/import/FormatPage.h"

#include "gui/widgets/WaitCursor.h"
#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/ImportWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"
#include "gui/list/WaybillListPage.h"

#include "entry/WaybillDefaults.h"
#include "import/FolderImportCommand.h"
#include "import/OrderFileImport.h"
#include "import/WaybillEx.h"

#include "gui/widgets/Extinputquery.h"
#include "foundation/Iniconfig.h"
#include "platform/FolderPath.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "gui/gateway/GatewayPage.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/FilePicker.h"
#include "platform/excel/WorkbookFiles.h"
#include "store/Waybilldb.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

namespace {

using platform::MsgIcon;

// Caption of every message box that the single-file import shows.
const char *const kOpenCaption = "開啟訂單檔案";

// Gives the absolute folder of a path with WithSlash applied; the result becomes the next start
// folder of the file picker, so a file chosen under one folder reopens the picker there.
std::string FolderOf(const std::string &path)
{
    return WithSlash(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
}

} // namespace

// ---- File conversion ---------------------------------------------------------------

TOrderFileImport TImportPage::OrderFileImport()
{
    // Collects what a conversion reads. The workspace's format, matcher, expression and waybill
    // list are dereferenced, so CreateImportFormat must have run before any import.
    TOrderFileImportSources sources{m_settings.Configuration(), *m_imports.ImportFormat(), *m_imports.FormatMatcher(),
                                    *m_imports.FormatExpression(), *m_imports.ImportWaybills(), m_facts.DatabaseFile(),
                                    m_facts.ComputerName(), MainLogger(), m_facts.ProcessId(), m_form.Boxes()};
    // The rules are copied from the settings on every build, so a changed collect or insurance
    // limit takes effect on the next file or row.
    TOrderFileImportModes modes{m_workState.Work(), m_workState.Modes().IsAccountAgent, {}};
    modes.rules.collectLimit = std::uint32_t(m_settings.CollectLimit());
    modes.rules.insuranceMax = std::uint32_t(m_settings.InsuranceMax());
    modes.rules.insuranceMin = std::uint32_t(m_settings.InsuranceMin());
    modes.rules.visaEnabled = m_workState.Modes().IsVisaEnabled;
    modes.rules.payEnabled = m_workState.Modes().IsPayEnabled;
    modes.rules.offDates = &m_settings.OffDates();
    TOrderFileImportLinks links;
    // Lookups are bound to the gateway page object, which must outlive every TOrderFileImport
    // built here.
    links.lookups.resolveTovrel5 = std::bind_front(&TGatewayPage::ResolveTovrel5V3, &m_gateway);
    links.lookups.queryBase = std::bind_front(&TGatewayPage::QueryBaseOne, &m_gateway);
    links.lookups.isAsapArea = &IsAsapDeliveryArea;
    // Defaults take the current and ASAP-timezone sections, the off dates and CutOverDate, and
    // read the clock at each call rather than at build time.
    links.lookups.fillDefaults = [this](TWaybill &waybill) {
        const TConfiguration &config = m_settings.Configuration();
        FillWaybillDefaults(waybill, {*config.CurrentSection, *config.AsapTimezoneSection, m_settings.OffDates(), CutOverDate},
                            platform::Now());
    };
    QProgressBar *gauge = m_ui.ProgressGauge;
    // Each conversion starts with the gauge at zero in grey and the status text emptied.
    links.begin = [this, gauge] {
        gauge->setValue(0);
        gauge->setStyleSheet("QProgressBar::chunk { background: rgb(192, 192, 192); }");
        gauge->show();
        m_ui.StatusTextPanel->setText(QString());
    };
    links.progress.restart = [gauge](int maximum) {
        // std::max keeps a range of at least 0..1; a maximum of 0 would otherwise make Qt draw a
        // busy bar instead of an empty one.
        gauge->setRange(0, std::max(maximum, 1));
        gauge->setValue(0);
    };
    links.progress.step = [gauge] { gauge->setValue(gauge->value() + 1); };
    links.progress.hide = [gauge] {
        gauge->setValue(0);
        gauge->hide();
    };
    links.progress.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
    };
    // When the import opens its database, the page host's query and execute hooks are attached to
    // it and the waybill list is emptied.
    links.databaseOpened = [this](TWaybillDb &db) {
        db.OnBeforeQuery = std::bind_front(&TPageHost::WaybillDbBeforeQuery, &m_form);
        db.OnAfterQuery = std::bind_front(&TPageHost::WaybillDbAfterQuery, &m_form);
        db.OnBeforeExecute = std::bind_front(&TPageHost::WaybillDbBeforeExecute, &m_form);
        db.OnAfterExecute = std::bind_front(&TPageHost::WaybillDbAfterExecute, &m_form);
        m_list.ClearWaybillList();
    };
    return TOrderFileImport(std::move(sources), std::move(modes), std::move(links));
}

// Returns the count from Convert; ImportSingleFile treats 0 as nothing to report.
std::int32_t TImportPage::ConvertOrderFile(const std::string &path, bool header, bool fastDelivery)
{
    return OrderFileImport().Convert(path, header, fastDelivery);
}

// ---- Commands ----------------------------------------------------------------------

TFolderImportCommand TImportPage::FolderImportCommand()
{
    // The header flag that a loaded format carries is written back through SetFirstRowHeader.
    TFolderImportSources sources{m_settings.Configuration(),
                                 m_facts.TemplateFolder(),
                                 *m_imports.ImportFormat(),
                                 [this](bool on) { m_settings.SetFirstRowHeader(on); },
                                 m_workState.Modes().IsSenderReady,
                                 m_facts.DatabaseFile(),
                                 MainLogger(),
                                 m_facts.ProcessId(),
                                 m_form.Boxes()};
    TFolderImportLinks links;
    // Every file of a folder import is converted with fast delivery off and with the command's
    // ledger passed in.
    links.convert = [this](const std::string &path, bool header, TImportLedger &ledger) {
        return OrderFileImport().Convert(path, header, false, &ledger);
    };
    links.formatLoaded = [this] { m_ui.PageControl1->setCurrentWidget(m_ui.WaybillTabSheet); };
    links.openOtherFile = [this] { OpenOrderFile(nullptr); };
    // The wait cursor lives exactly as long as the work runs, because the TWaitCursor object is
    // destroyed when the lambda returns.
    links.whileBusy = [](const std::function<void()> &work) {
        const TWaitCursor cursor;
        work();
    };
    return TFolderImportCommand(std::move(sources), std::move(links));
}

// The steps run in a fixed order, and each can end the import quietly: account check, optional
// sender check, format choice, format load, file choice, conversion, then the report. folder is
// read as the picker's start and rewritten with the chosen file's folder.
void TImportPage::ImportSingleFile(bool checkSender, const char *formatTag, const char *fileTag,
                                   std::string &folder)
{
    if (m_settings.Configuration().CurrentSection->ReadString("account_id").empty()) {
        m_form.ShowBox("請指定預設契客代號。", MsgIcon::Error, kOpenCaption);
        return;
    }
    if (checkSender && !FolderImportCommand().CheckSenderReady())
        return;
    const std::vector<std::string> names = m_format.ListedFormats();
    int index = -1;
    const std::string current = m_settings.Configuration().CurrentSection->ReadString("template");
    // Preselects the first listed format whose name matches the current template setting; an empty
    // setting or no match leaves index at -1, so the choice opens with nothing selected.
    for (int i = 0; i < int(names.size()) && index < 0; ++i)
        if (!current.empty() && SameTextBytes(names[std::size_t(i)], current))
            index = i;
    bool extra = false;
    // A cancelled choice, or an index outside the list, ends without a message.
    if (!ExtInputChoiceEx("選擇格式", "請選擇一種解析格式:", names, extra, index) || index < 0 ||
        index >= int(names.size()))
        return;
    const std::string name = names[std::size_t(index)];
    bool header = false;
    // LoadFormat sets header from the format; a failed load ends here.
    if (!FolderImportCommand().LoadFormat(name, kOpenCaption, formatTag, header))
        return;
    // Only a first use, with no remembered folder, starts in the application folder.
    if (folder.empty())
        folder = WithSlash(platform::AppFolder());
    const auto chosen = platform::PickOpenFile(m_form.Window(), "開啟檔案", folder, excel::OpenFileFilter);
    if (!chosen)
        return;
    const std::string path = *chosen;
    folder = FolderOf(path);
    m_facts.Log("INFO", fileTag, "匯入檔案 " + path);
    std::int32_t count = 0;
    {
        const TWaitCursor cursor;
        count = ConvertOrderFile(path, header, false);
    }
    // A count of 0 shows no box. For example, 3 converted rows show "匯入 3 筆託運單資料。".
    if (count != 0)
        m_form.ShowBox("已經從檔案 " + path + "\n\n匯入 " + FormatNumber(count) + " 筆託運單資料。",
                       MsgIcon::Information, kOpenCaption);
}

void TImportPage::OpenFileButtonClick(QObject *)
{
    // The open-file button checks that the sender is ready and keeps its own tags and last folder.
    // OpenOrderFile skips that check and remembers a separate folder.
    ImportSingleFile(true, "12292", "12334", m_openFileFolder);
}

void TImportPage::OpenOrderFile(QObject *)
{
    ImportSingleFile(false, "6639", "6681", m_openOrderFolder);
}

void TImportPage::ShortcutToolButton2Click(QObject *)
{
    // A new command is built on every click, so it always reads the current settings.
    FolderImportCommand().Run();
}

// CountFolderEntries adds to count, which therefore starts at 0; the label then shows, for
// example, "您有 5 個檔案可以匯入。".
void TImportPage::CountImportableFiles()
{
    int count = 0;
    const std::string source = m_settings.FolderSetting("SourceFolder");
    // An empty setting is no folder: nothing under the root is counted.
    if (!source.empty())
        CountFolderEntries(WithSlash(source), count);
    m_ui.InfoLabel->setText(QString::fromStdString("您有 " + FormatNumber(count) + " 個檔案可以匯入。"));
}
