// The main window's receiver-book methods: the import of a receiver file and
// the sample and export workbooks of the settings page's database tab.
#include "gui/widgets/WaitCursor.h"
#include "gui/entry/ReceiverPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "app/ImportWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"

#include "entry/ReceiverFileImport.h"
#include "entry/ReceiverWorkbooks.h"
#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "import/XlsParser.h"
#include "store/Waybilldb.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

// The page holds only references, so every argument must outlive it.
TReceiverPage::TReceiverPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings,
                             TWorkState &workState, const TStartFacts &facts, const TConnections &connections,
                             const TImportWorkspace &imports)
    : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
      m_connections(connections), m_imports(imports)
{}

TReceiverPage::~TReceiverPage() = default;

void TReceiverPage::BuildReceiverGroups(QWidget *page, QVBoxLayout *column)
{
    using K = form::Kind;
    const form::Row rows[] = {
        {"", "匯入收件人資料", K::GroupH},
          {"CustomerImportButton", "選擇檔案", K::Button, {}, m_ui.CustomerImportButton},
          {"btnExportReceiverSample", "匯出收件人資料格式範本檔", K::Button, {}, m_ui.btnExportReceiverSample},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "匯出收件人資料", K::GroupH},
          {"btnExportReceiverData", "匯出收件人資料", K::Button, {}, m_ui.btnExportReceiverData},
          {"", "", K::Stretch},
        {"", "", K::End},
    };
    form::Build(rows, page, column);

    connect(m_ui.CustomerImportButton, &QPushButton::clicked, this,
            [this] { CustomerImportButtonClick(m_ui.CustomerImportButton); });
    connect(m_ui.btnExportReceiverSample, &QPushButton::clicked, this,
            [this] { btnExportReceiverSampleClick(m_ui.btnExportReceiverSample); });
    connect(m_ui.btnExportReceiverData, &QPushButton::clicked, this,
            [this] { btnExportReceiverDataClick(m_ui.btnExportReceiverData); });
}

// Each call builds a fresh set of callbacks that drive the main window's progress gauge.
TReceiverBookServices TReceiverPage::WindowServices()
{
    TReceiverBookServices services;
    services.showBox = m_form.Boxes();
    services.progress.show = [this](int maximum) {
        m_ui.ProgressGauge->setRange(0, maximum);
        m_ui.ProgressGauge->setValue(0);
        m_ui.ProgressGauge->show();
        // raise brings the gauge above any overlapping widgets.
        m_ui.ProgressGauge->raise();
    };
    // Restart keeps the gauge visible, setting the value back to zero and giving it a new maximum.
    services.progress.restart = [this](int maximum) {
        m_ui.ProgressGauge->setValue(0);
        m_ui.ProgressGauge->setMaximum(maximum);
    };
    services.progress.step = [this] {
        QProgressBar &gauge = *m_ui.ProgressGauge;
        // Steps stop at the maximum; for example, with the value at 10 and the maximum at 10, a
        // step leaves it at 10.
        gauge.setValue(std::min(gauge.value() + 1, gauge.maximum()));
    };
    services.progress.hide = [this] {
        m_ui.ProgressGauge->setValue(0);
        m_ui.ProgressGauge->hide();
    };
    return services;
}

// ---- Import ------------------------------------------------------------------

TReceiverFileImport &TReceiverPage::ReceiverImport()
{
    // The import is built on first use and reused for every later import through this page.
    if (m_import)
        return *m_import;
    TReceiverBookServices services = WindowServices();
    // The original show callback is copied out before it is replaced, so the wrapper calls the
    // original callback and not itself.
    const auto shown = services.progress.show;
    services.progress.show = [this, shown](int maximum) {
        m_ui.ProgressGauge->setStyleSheet("QProgressBar { border: none; text-align: center; } "
                                            "QProgressBar::chunk { background: #C0C0C0; }");
        shown(maximum);
    };
    services.progress.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
        // Cleared before the import, while the window gets no events.
        if (text.empty())
            m_ui.StatusBar->repaint();
    };
    // Each call makes a new wait cursor that lasts as long as some holder keeps the shared
    // pointer.
    services.waitCursor = [] { return std::make_shared<TWaitCursor>(); };
    services.exception = [this](const std::string &className, const std::string &message) {
        m_form.AppException(m_form.Window(), className, message);
    };
    // Each call opens a new database handle whose query and execute hooks go to the main window's
    // handlers.
    auto openDatabase = [this] {
        auto db = std::make_unique<TWaybillDb>(m_facts.DatabaseFile(), m_facts.ProcessId());
        db->OnBeforeQuery = [this](TWaybillDb *sender) { m_form.WaybillDbBeforeQuery(sender); };
        db->OnAfterQuery = [this](TWaybillDb *sender, bool ok) { m_form.WaybillDbAfterQuery(sender, ok); };
        db->OnBeforeExecute = [this](TWaybillDb *sender) { m_form.WaybillDbBeforeExecute(sender); };
        db->OnAfterExecute = [this](TWaybillDb *sender, bool ok) {
            m_form.WaybillDbAfterExecute(sender, ok);
        };
        return db;
    };
    // The format matcher, expression and customer objects are dereferenced here, so the import
    // workspace must already hold them when the first import is built.
    m_import = std::make_unique<TReceiverFileImport>(
        TReceiverImportSources{*m_imports.FormatMatcher(), *m_imports.FormatExpression(),
                               *m_imports.ImportCustomers(), std::move(openDatabase), MainLogger(),
                               m_facts.ProcessId(), m_workState.Work()},
        std::move(services));
    return *m_import;
}

void TReceiverPage::CustomerImportButtonClick(QObject *) { ReceiverImport().Run(m_form.Window()); }

std::int32_t TReceiverPage::ImportReceiverFile(const std::string &path)
{
    // File imports and row conversion go through the same lazily built import that the button
    // uses.
    return ReceiverImport().ImportFile(path);
}

void TReceiverPage::ConvertReceiverRow(TXlsParser *Sender) { ReceiverImport().ConvertRow(*Sender); }

// ---- Workbooks -----------------------------------------------------------------

TReceiverWorkbooks TReceiverPage::ReceiverWorkbooks()
{
    // A new workbooks object is made for each click, reading the CSV folder and the current
    // account_id at that moment.
    return TReceiverWorkbooks({*m_connections.Database(), m_settings.FolderSetting("CsvFolder"),
                               m_settings.Configuration().CurrentSection->ReadString("account_id"),
                               MainLogger(), m_facts.ProcessId(), m_workState.Work()},
                              WindowServices());
}

void TReceiverPage::btnExportReceiverSampleClick(QObject *) { ReceiverWorkbooks().ExportSample(); }

void TReceiverPage::btnExportReceiverDataClick(QObject *) { ReceiverWorkbooks().ExportBook(); }
