// The main window's label report: forwarders to the label printer, and the
// window's part of its events (the progress window, the status text, the upload).
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Session.h"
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

TPrintPage::TPrintPage(TPageHost &form, TMainFormWidgets &ui, TSession &session, TWaybillListPage &list)
    : m_form(form), m_ui(ui), m_session(session), m_list(list)
{
}

TPrintPage::~TPrintPage() = default;

TLabelPrinter &TPrintPage::LabelPrinter()
{
    if (!m_labelPrinter) {
        TLabelReportHooks hooks;
        hooks.previewParent = m_form.Window();
        hooks.documentBegins = [this] { ShowPrintProgress(); };
        hooks.documentEnds = [this] { HidePrintProgress(); };
        hooks.labelsMade = [this] { m_uploadUntilLabels.Release(); };
        hooks.previewClosed = [this] { m_uploadUntilLabels.Release(); };
        hooks.progress.status = [this](const std::string &text) {
            m_ui.StatusTextPanel->setText(QString::fromStdString(text));
        };
        m_labelPrinter = std::make_unique<TLabelPrinter>(*m_session.LabelBatch(), MainLogger(),
                                                         m_form.Boxes(), std::move(hooks));
    }
    return *m_labelPrinter;
}

void TPrintPage::HoldUploadUntilLabels() { m_uploadUntilLabels = m_session.Work().Hold(TBusy::Upload); }

TLabelPrintSettings TPrintPage::LabelPrintSettings() const
{
    TLabelPrintSettings settings;
    settings.library = m_session.PaperResources();
    settings.horizontalOffset = m_session.PrintOffsetX();
    settings.verticalOffset = m_session.PrintOffsetY();
    settings.directPrint = m_session.Configuration().DirectPrintModeSection.get();
    settings.codes = TLabelCodeSections{m_session.Configuration().TimezoneSection.get(), m_session.Configuration().PackageSizeSection.get(),
                                        m_session.Configuration().TemperatureSection.get()};
    settings.processId = m_session.ProcessId();
    return settings;
}

bool TPrintPage::PrintWaybillReport(TAddressLabel *paper, int count, bool preview)
{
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
    TLabelPrinter::GetWaybillValue(*waybill, name, value);
}

void TPrintPage::frxReportWaybillBeginDoc() { LabelPrinter().BeginDoc(); }
void TPrintPage::frxReportWaybillEndDoc() { LabelPrinter().EndDoc(); }
void TPrintPage::frxReportWaybillClosePreview() { LabelPrinter().ClosePreview(); }
void TPrintPage::frxReportWaybillPrintReport() { LabelPrinter().PrintReport(); }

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
    if (m_list.Panel().ScanPrintBox()->isChecked() || m_progressWindow)
        return;
    auto *window = new QWidget(m_form.Window(), Qt::Dialog);
    window->setWindowTitle("正在建立託運單列印文件");
    QProgressBar *animation = nullptr;
    const form::Row rows[] = {{"", "", form::Kind::Progress, {}, animation}};
    form::Build(rows, window, new QVBoxLayout(window));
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
    delete m_progressWindow.data();
}

void TPrintPage::HidePrintProgress()
{
    if (m_list.Panel().ScanPrintBox()->isChecked() || !m_progressWindow)
        return;
    delete m_progressWindow.data();
    m_progressWindow = nullptr;
}
