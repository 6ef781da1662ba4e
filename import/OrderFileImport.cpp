/*
 * Wires the order-file converter to the program. Converter settings are built from the
 * configuration sections and the modes. Its services come from the logger, the message box, the
 * database path and the links. Each parsed row goes through a fresh TOrderRowConverter that fills
 * the shared waybill list. Convert keeps a busy hold in a local for its whole run. A scope guard
 * hides the progress, shows the elapsed time and logs the count even when the conversion throws.
 */
#include "OrderFileImport.h"

#include "FolderImport.h"
#include "OrderFileConverter.h"
#include "OrderRowConverter.h"
#include "XlsParser.h"

#include "foundation/BusyCoordinator.h"
#include "foundation/Configuration.h"
#include "foundation/Logger.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCoreApplication>

namespace {

const char *const kConvertCaption = "轉換訂單檔案";
const char *const kDefaultHotline = "0800-000-000";

// Runs the action when the scope ends, also by an exception.
template <typename F>
class TScopeEnd {
public:
    explicit TScopeEnd(F action) : m_action(std::move(action)) {}
    ~TScopeEnd() { m_action(); }
    // Copying is deleted so the action runs exactly once.
    TScopeEnd(const TScopeEnd &) = delete;
    TScopeEnd &operator=(const TScopeEnd &) = delete;

private:
    F m_action;
};

} // namespace

TOrderFileImport::TOrderFileImport(TOrderFileImportSources sources, TOrderFileImportModes modes,
                                   TOrderFileImportLinks links)
    : m_sources(std::move(sources)), m_modes(std::move(modes)), m_links(std::move(links))
{
}

void TOrderFileImport::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

void TOrderFileImport::ConvertRow(TXlsParser &parser)
{
    const TConfiguration &config = m_sources.config;
    // A new row converter is built for every row from the configuration's sections as they are at
    // that moment.
    TOrderRowSources sources;
    sources.format = &m_sources.format;
    sources.current = config.CurrentSection.get();
    sources.factor = config.FactorSection.get();
    sources.defaultIni = config.DefaultIni.get();
    sources.productNames = config.ProductNameSection.get();
    sources.replace = config.ReplaceSection.get();
    sources.codeLists = &config.CodeLists;
    sources.accountAgent = m_modes.stationEdition;
    sources.pcName = m_sources.pcName;
    TOrderRowConverter converter(std::move(sources), m_sources.matcher, m_sources.evaluator);
    converter.OnRowStart = [this] {
        m_links.progress.Step();
        // Pending UI events are handled once per row, so the window keeps responding during a long
        // file.
        QCoreApplication::processEvents();
    };
    converter.Convert(parser, m_sources.waybills);
}

std::int32_t TOrderFileImport::Convert(const std::string &path, bool header, bool fastDelivery,
                                       TImportLedger *ledger)
{
    const TConfiguration &config = m_sources.config;
    if (m_links.begin)
        m_links.begin();
    const TBusyHold importing = m_modes.busy.Hold(TBusy::Importing);

    TOrderFileSettings settings;
    settings.format = &m_sources.format;
    settings.current = config.CurrentSection.get();
    settings.accounts = config.AccountSection.get();
    settings.factor = config.FactorSection.get();
    settings.specialZips = config.SpecialZipSection.get();
    // Without a tallybase section the mode is empty, which Route treats as not "0", so base
    // look-ups run.
    settings.tallybaseMode
        = config.TallyBaseModeSection ? config.TallyBaseModeSection->ReadString("tallybase_mode") : "";
    settings.stationEdition = m_modes.stationEdition;
    // The modes' rules are copied, then the per-file parts are filled in; now is taken once for
    // the whole file.
    settings.rules = m_modes.rules;
    settings.rules.temperatures = config.TemperatureSection.get();
    settings.rules.packageSizes = config.PackageSizeSection.get();
    settings.rules.hotline = config.DefaultIni->ReadString("service", "hotline");
    if (settings.rules.hotline.empty())
        settings.rules.hotline = kDefaultHotline;
    settings.rules.now = platform::Now();

    TOrderFileServices services;
    services.convertRow = [this](TXlsParser &parser) { ConvertRow(parser); };
    services.skipBlankRow = [this](TXlsParser &parser) {
        LogBlankOrderRow(parser, m_sources.logger, m_sources.processId);
    };
    services.lookups = m_links.lookups;
    services.openDatabase = [this] {
        auto db = std::make_unique<TWaybillDb>(m_sources.databasePath, m_sources.processId);
        if (m_links.databaseOpened)
            m_links.databaseOpened(*db);
        return db;
    };
    services.showError = [this](const std::string &text) {
        m_sources.box(text, platform::MsgIcon::Error, kConvertCaption);
    };
    services.log = [this](const char *level, const char *tag, const std::string &text) { Log(level, tag, text); };
    services.progress = m_links.progress;
    // Without a ledger no beforeCommit is set. A failed Record only logs a warning, and the commit
    // still proceeds.
    if (ledger)
        services.beforeCommit = [this, ledger, path](std::int64_t first, std::int64_t last,
                                                     const std::string &receiver) {
            if (!ledger->Record(path, first, last, receiver))
                Log("WARNING", "5290", "無法記錄匯入中的檔案 " + QuotedStr(path));
        };

    TOrderFileConverter converter(std::move(settings), std::move(services));
    std::int32_t count = 0;
    // Declared after the converter, the guard is destroyed first, while the converter it reads is
    // still alive; when Convert throws, it logs a count of 0.
    const TScopeEnd end([&] {
        m_links.progress.Hide();
        m_links.progress.Status("匯入資料使用時間 : " + converter.ElapsedText());
        Log("INFO", "2221",
            "從檔案" + path + "匯入" + std::to_string(count) + "筆託運單資料，使用時間:"
                + converter.ElapsedText());
    });
    // The count is assigned rather than initialised here, so the guard's log sees the stored
    // number.
    count = converter.Convert(path, header, fastDelivery, m_sources.waybills);
    return count;
}
