// The main window's label report: forwarders to the label printer, and the
// window's part of its events (the progress window, the status text, the upload).
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/MainUnit.h"

#include "gui/widgets/FormRows.h"
#include "print/Addresslabel.h"
#include "print/LabelPrinter.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TPrintPage::TPrintPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings,
                       TWorkState &workState, const TStartFacts &facts, TPrintWorkspace &printing,
                       TWaybillListPage &list)
    : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
      m_printing(printing), m_list(list)
{
}

TPrintPage::~TPrintPage() = default;

TLabelPrinter &TPrintPage::LabelPrinter()
{
    // The printer is made on first use and then reused, so every forwarder below shares one
    // printer and one set of hooks.
    if (!m_labelPrinter) {
        TLabelReportHooks hooks;
        hooks.previewParent = m_form.Window();
        hooks.documentBegins = [this] { ShowPrintProgress(); };
        hooks.documentEnds = [this] { HidePrintProgress(); };
        // The upload hold taken by HoldUploadUntilLabels is released when the labels are made and
        // also when the preview closes.
        hooks.labelsMade = [this] { m_uploadUntilLabels.Release(); };
        hooks.previewClosed = [this] { m_uploadUntilLabels.Release(); };
        hooks.progress.status = [this](const std::string &text) {
            m_ui.StatusTextPanel->setText(QString::fromStdString(text));
        };
        // The printer receives the batch's waybills when it is made.
        m_labelPrinter = std::make_unique<TLabelPrinter>(m_printing.LabelBatch().Waybills(), MainLogger(),
                                                         m_form.Boxes(), std::move(hooks));
    }
    return *m_labelPrinter;
}

// Assigning replaces any earlier hold; the printer hooks above release it.
void TPrintPage::HoldUploadUntilLabels() { m_uploadUntilLabels = m_workState.Work().Hold(TBusy::Upload); }

TLabelPrintSettings TPrintPage::LabelPrintSettings() const
{
    TLabelPrintSettings settings;
    settings.library = m_facts.PaperResources();
    settings.horizontalOffset = m_settings.PrintOffsetX();
    settings.verticalOffset = m_settings.PrintOffsetY();
    settings.directPrint = m_settings.Configuration().DirectPrintModeSection.get();
    settings.codes = TLabelCodeSections{m_settings.Configuration().TimezoneSection.get(),
                                        m_settings.Configuration().PackageSizeSection.get(),
                                        m_settings.Configuration().TemperatureSection.get()};
    settings.processId = m_facts.ProcessId();
    return settings;
}

bool TPrintPage::PrintWaybillReport(TAddressLabel *paper, int count, bool preview)
{
    // paper is dereferenced, so the caller must pass a non-null paper.
    return LabelPrinter().Print(LabelPrintSettings(), *paper, count, preview);
}

void TPrintPage::frxReportWaybillBeforePrint(report::ReportObject &object)
{
    LabelPrinter().BeforePrint(object);
}

void TPrintPage::frxReportWaybillGetValue(const std::string &name, std::optional<std::string> &value)
{
    LabelPrinter().GetValue(name, value);
}

void TPrintPage::SetWaybillReportObject(report::ReportObject &object, TWaybill *waybill)
{
    LabelPrinter().SetObject(object, *waybill);
}

void TPrintPage::GetWaybillReportValue(TWaybill *waybill, const std::string &name,
                                       std::optional<std::string> &value)
{
    // This calls the printer's static value lookup, so no printer is made.
    TLabelPrinter::GetWaybillValue(*waybill, name, value);
}

void TPrintPage::frxReportWaybillBeginDoc() { LabelPrinter().BeginDoc(); }
void TPrintPage::frxReportWaybillEndDoc() { LabelPrinter().EndDoc(); }
void TPrintPage::frxReportWaybillClosePreview() { LabelPrinter().ClosePreview(); }
void TPrintPage::frxReportWaybillPrintReport() { LabelPrinter().PrintReport(); }

// The first argument is ignored here and in ProgressStop.
void TPrintPage::frxReportWaybillProgressStart(int, int value)
{
    LabelPrinter().ProgressStart(value);
}

void TPrintPage::frxReportWaybillProgressStop(int, int value)
{
    LabelPrinter().ProgressStop(value);
}

void TPrintPage::ShowPrintProgress()
{
    // No window is shown when the scan-print box is checked or when one is already up.
    if (m_list.Panel().ScanPrintBox()->isChecked() || m_progressWindow)
        return;
    auto *window = new QWidget(m_form.Window(), Qt::Dialog);
    window->setWindowTitle("正在建立託運單列印文件");
    QProgressBar *animation = nullptr;
    const form::Row rows[] = {{"", "", form::Kind::Progress, {}, animation}};
    form::Build(rows, window, new QVBoxLayout(window));
    // A range of 0 to 0 makes the bar a busy indicator without a value.
    animation->setRange(0, 0);
    animation->setTextVisible(false);
    window->resize(320, 60);
    if (const QScreen *screen = window->screen())
        window->move(screen->geometry().center() - window->rect().center());
    window->show();
    window->raise();
    m_progressWindow = window;
}

void TPrintPage::ClosePrintProgress()
{
    // This deletes the window whatever the scan-print box says, which is where it differs from
    // HidePrintProgress.
    delete m_progressWindow.data();
}

void TPrintPage::HidePrintProgress()
{
    // While scan-print is checked the window is left up; deleting and resetting the pointer lets
    // ShowPrintProgress make a new window later.
    if (m_list.Panel().ScanPrintBox()->isChecked() || !m_progressWindow)
        return;
    delete m_progressWindow.data();
    m_progressWindow = nullptr;
}
