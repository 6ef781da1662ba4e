#include "app/Session.h"

#include "app/ConfigFiles.h"
#include "app/MainUnit.h"
#include "app/StartUp.h"
#include "foundation/Logger.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/MyTimer.h"
#include "foundation/Myregexpr.h"
#include "foundation/TimerThread.h"
#include "foundation/TypedList.h"
#include "gateway/Kestrin_api_a.h"
#include "import/FormatExpression.h"
#include "import/WaybillEx.h"
#include "platform/Event.h"
#include "platform/ResourceLibrary.h"
#include "print/PrintServices.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <algorithm>

TSession::TSession() = default;

// The window's close frees everything in its order first; what is left when a
// session ends without it goes here.
TSession::~TSession()
{
    if (m_stopEvent)
        m_stopEvent->Set();
}

std::unique_ptr<TStartUp> TSession::MakeStartUp(TParameters parameters, TLogger &logger,
                                                QWidget *boxParent)
{
    return std::make_unique<TStartUp>(std::move(parameters), m_configuration, m_modes, m_work,
                                      logger, boxParent);
}

void TSession::TakeStartUpObjects(TStartUp &startUp)
{
    m_processId = startUp.LoggedProcessId();
    m_computerName = startUp.ComputerName();
    m_editionName = startUp.EditionName();
    m_paperLibraryPath = startUp.PaperLibraryFile();
    m_paperLibrary = startUp.TakePaperResources();
}

void TSession::TakeDatabase(TStartUp &startUp)
{
    m_databasePath = startUp.DatabaseFile();
    m_database = startUp.TakeDatabase();
    m_installedVersion = startUp.InstalledSchemaVersion();
}

void TSession::TakeOptions(TStartUp &startUp) { m_templateFolder = startUp.TemplateFolderPath(); }

void TSession::TakeGatewayClients(TStartUp &startUp)
{
    m_gateway = startUp.TakeGateway();
    m_uploadGateway = startUp.TakeUploadGateway();
}

void TSession::CreateWorkObjects()
{
    m_importCustomers = std::make_unique<TTypedList<TCustomer>>(true);
    m_importWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    m_reportWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    m_statisticsA = std::make_unique<TTypedList<std::vector<std::string>>>(true);
    m_statisticsB = std::make_unique<TTypedList<std::vector<std::string>>>(true);
    m_formatMatcher = std::make_unique<TMyRegExpr>();
    m_formatMatcher->Expression = "(%[^%]+%)|[^%]+";
}

void TSession::CreateImportFormat()
{
    m_importFormat = std::make_unique<TWaybillEx>();
    m_formatExpression = std::make_unique<TFormatExpression>();
    m_contractFlags = std::make_unique<std::vector<std::string>>();
}

void TSession::CreatePrintServices() { m_printServices = std::make_unique<TPrintServices>(); }

void TSession::SetMode(bool TBusyState::*mode, bool on)
{
    if (m_modes.*mode == on)
        return;
    m_modes.*mode = on;
    emit ModesChanged();
}

void TSession::SetPrintOffsets(double x, double y)
{
    m_offsetX = x;
    m_offsetY = y;
}

void TSession::SetInsuranceRange(std::int32_t minimum, std::int32_t maximum)
{
    m_insuranceMin = minimum;
    m_insuranceMax = maximum;
}

void TSession::SetImportFieldTable(std::span<const ImportFieldRow> rows)
{
    std::copy_n(rows.begin(), std::min(rows.size(), m_importFieldTable.size()), m_importFieldTable.begin());
}

void TSession::ReplaceDatabase(std::unique_ptr<TWaybillDb> database)
{
    std::swap(m_database, database);
}

std::string TSession::FolderSetting(const char *key, const char *fallback) const
{
    return ::FolderSetting(m_configuration, key, fallback);
}

void TSession::Log(const char *level, const char *tag, const std::string &text) const
{
    MainLogger().Write(level, m_processId, tag, text);
}

TTimerThread &TSession::CreateUploadThread()
{
    m_stopEvent = std::make_shared<platform::Event>();
    m_uploadThread = new TTimerThread(m_stopEvent, 10000, this);
    m_uploadThread->SuspendOnTick = true;
    m_work.AttachUpload(m_uploadThread);
    return *m_uploadThread;
}

TMyTimer &TSession::CreateClock()
{
    m_clock = std::make_unique<TMyTimer>();
    return *m_clock;
}

void TSession::ReleaseCallers(const TFreed &freed)
{
    m_gateway.reset();
    freed("KestrinApi");
    m_uploadGateway.reset();
    freed("UploadKestrinApi");
    m_contractFlags.reset();
    freed("ContractFlags");
    m_clock.reset();
    freed("ClockTimer");
}

void TSession::ReleaseState(const TFreed &freed)
{
    m_database.reset();
    freed("WaybillDb");
    m_reportWaybills.reset();
    freed("ReportWaybills");
    m_importWaybills.reset();
    freed("ImportWaybills");
    m_importCustomers.reset();
    freed("ImportCustomers");
    m_statisticsA.reset();
    freed("StatisticsTablesA");
    m_statisticsB.reset();
    freed("StatisticsTablesB");
    m_importFormat.reset();
    freed("ImportFormat");
    m_formatMatcher.reset();
    freed("FormatMatcher");
    TConfiguration &c = m_configuration;
    c.CodeLists.clear();
    freed("CodeLists");

    std::unique_ptr<TIniConfig> *sections[] = {
        &c.DirectorySection, &c.HostSection, &c.SpecialZipSection, &c.TallyBaseSection,
        &c.AccountSection, &c.TimezoneSection, &c.AsapTimezoneSection, &c.OldTimezoneSection,
        &c.TemperatureSection, &c.PackageSizeSection, &c.DistanceSection, &c.FragilenessSection,
        &c.PrecisionSection, &c.CurrentSection, &c.FactorSection, &c.PrintSection,
        &c.QuerySection, &c.BarcodeSection, &c.PaperTypeSection, &c.TemplateSection,
        &c.PaperIdSection, &c.ReportOrderBySection, &c.ReportKindSection, &c.ReportDateQuerySection,
        &c.VersionSection, &c.RangeVisaModeSection, &c.RangePayModeSection, &c.TallyBaseModeSection,
        &c.DirectPrintModeSection, &c.ProductNameSection, &c.ReplaceSection,
    };
    for (std::unique_ptr<TIniConfig> *section : sections) {
        if (*section) {
            const std::string name = (*section)->Section();
            section->reset();
            freed(("[" + name + "]").c_str());
        }
    }
    std::pair<std::unique_ptr<TIniFile> *, const char *> files[] = {
        {&c.MainIni, "MainIni"},       {&c.KestrinIni, "KestrinIni"},
        {&c.SpecialZipIni, "SpecialZipIni"}, {&c.TallyBaseIni, "TallyBaseIni"},
        {&c.DefaultIni, "DefaultIni"}, {&c.ReplaceIni, "ReplaceIni"},
        {&c.CodeIni, "CodeIni"},       {&c.PaperIni, "PaperIni"},
    };
    for (auto &[file, name] : files) {
        if (*file) {
            file->reset();
            freed(name);
        }
    }

    // The upload thread looks at the event after each period and then ends;
    // the event is shared, so it stays valid for as long as the thread runs.
    if (m_stopEvent) {
        m_stopEvent->Set();
        freed("StopEvent");
    }
    m_stopEvent.reset();
}

void TSession::ReleaseLabelWaybills(const TFreed &freed)
{
    m_labelWaybills.clear();
    freed("PrintWaybills");
}

TTimerThread *TSession::UploadWorker() const { return m_uploadThread.data(); }
