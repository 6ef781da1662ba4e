// The main window's label report: loading the template of the paper's code,
// the print offsets, preview and direct printing, the report's events and
// the per-waybill marks and variables.
#include "print/mainform/PrintPage.h"

#include "app/MainFormCore.h"
#include "app/MainUnit.h"

#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/report/ReportOutput.h"
#include "print/Addresslabel.h"
#include "print/LabelTemplate.h"
#include "print/LabelValues.h"
#include "print/LabelVisuals.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// Builds the report on first use together with its data set, with each hook routed to this page's
// handlers; later calls return the same report. The hooks capture this page.
report::Report &TPrintPage::WaybillReport()
{
    if (!m_form.frxReportWaybill) {
        m_form.frxReportWaybill = std::make_unique<report::Report>();
        m_form.frxUserDataSet = std::make_unique<report::UserDataSet>("WaybillDataSet");
        report::Report &r = *m_form.frxReportWaybill;
        r.OnBeforePrint = [this](report::ReportObject &object) {
            frxReportWaybillBeforePrint(object);
        };
        r.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            frxReportWaybillGetValue(name, value);
        };
        r.OnBeginDoc = [this] { frxReportWaybillBeginDoc(); };
        r.OnEndDoc = [this] { frxReportWaybillEndDoc(); };
        r.OnClosePreview = [this] { frxReportWaybillClosePreview(); };
        r.OnPrintReport = [this] { frxReportWaybillPrintReport(); };
        r.OnProgressStart = [this](int kind, int value) { frxReportWaybillProgressStart(kind, value); };
        r.OnProgressStop = [this](int kind, int value) { frxReportWaybillProgressStop(kind, value); };
        // Report warnings are only logged.
        r.OnWarning = [this](const std::string &text) { m_form.Log("WARN", "10700", text); };
    }
    return *m_form.frxReportWaybill;
}

// paper must not be null. The template for the paper's code is loaded on each call, and the label
// band is bound to the data set for count records from the first. The report is then either
// previewed or printed directly.
bool TPrintPage::PrintWaybillReport(TAddressLabel *paper, int count, bool preview)
{
    report::Report &report = WaybillReport();
    std::string reason;
    // On a load failure one log line carries the paper code and reason, the box shows the general
    // text, and nothing prints.
    if (!LoadLabelTemplate(report, m_form.PaperLibrary.get(), paper->GetCode(), reason)) {
        const std::string text = "系統從 drumvel.dll 載入資源時發生錯誤，無法產生報表。";
        m_form.Log("ERROR", "10690", text);
        m_form.Log("ERROR", "10691", "drumvel " + std::to_string(paper->GetCode()) + ": " + reason);
        m_form.ShowBox(text, platform::MsgIcon::Error);
        return false;
    }
    report.name = "frxReportWaybill";
    report.title = "列印託運單";
    report.PictureFolder = platform::AppFolder();

    // The loaded template is expected to contain a band named LabelBandName.
    report::ReportBand &band = *report.FindBand(LabelBandName);
    band.dataSet = m_form.frxUserDataSet.get();
    m_form.frxUserDataSet->SetRangeEndCount(count);
    m_form.frxUserDataSet->First();

    const TLabelShift shift(band, m_form.HorizontalOffset, m_form.VerticalOffset);
    // The offsets are logged multiplied by ten, in millimetres.
    m_form.Log("INFO", "10726",
               "列印資訊:張數=" + FormatNumber(count) + ",紙張=" + paper->GetText() + "(" +
                   std::to_string(paper->GetCode()) + "),水平偏移=" + FormatNumber(m_form.HorizontalOffset * 10) +
                   "mm,垂直偏移=" + FormatNumber(m_form.VerticalOffset * 10) + "mm");

    if (preview) {
        // The preview pages back and forth, so it keeps every page.
        if (!report.PrepareReport(true))
            return false;
        report::ShowPreview(report, &m_form);
        return true;
    }
    report::PrintOptions options;
    options.printerName = m_form.DirectPrintModeSection->ReadString("printer_name");
    // A configured printer gets exactly one copy; without one the defaults of PrintOptions stay.
    if (!options.printerName.empty())
        options.copies = 1;
    // Each label goes to the printer as it is made: thousands of labels
    // never sit in memory at once.
    const report::PrintOutcome outcome =
        report::PrepareAndPrint(report, options, platform::AppFolder() + "print/");
    // A PDF that could not be written is no print either.
    if (!outcome.printed)
        return false;
    // A non-empty pdfPath means the output went to a PDF because no printer is installed.
    if (!outcome.pdfPath.empty())
        TellPdfPrint(outcome.pdfPath);
    return true;
}

// Logs every PDF output, but shows the box only once while IsPdfPrintTold stays set.
void TPrintPage::TellPdfPrint(const std::string &path)
{
    m_form.Log("INFO", "10727", "沒有安裝印表機，列印內容存成 " + path);
    if (IsPdfPrintTold)
        return;
    IsPdfPrintTold = true;
    m_form.ShowBox("這台電腦沒有安裝印表機，列印內容存成 PDF 檔案:\n" + path,
                   platform::MsgIcon::Information);
}

// Maps the data set's current record to PrintWaybills. It gives null before the data set exists or
// when the record is out of range, and then the report handlers do nothing.
TWaybill *TPrintPage::CurrentReportWaybill() const
{
    const int index = m_form.frxUserDataSet ? m_form.frxUserDataSet->RecNo() : -1;
    if (index < 0 || std::size_t(index) >= m_form.PrintWaybills.size())
        return nullptr;
    return m_form.PrintWaybills[std::size_t(index)];
}

void TPrintPage::frxReportWaybillBeforePrint(report::ReportObject &object)
{
    if (TWaybill *waybill = CurrentReportWaybill())
        SetWaybillReportObject(object, waybill);
}

void TPrintPage::frxReportWaybillGetValue(const std::string &name, std::optional<std::string> &value)
{
    if (TWaybill *waybill = CurrentReportWaybill())
        GetWaybillReportValue(waybill, name, value);
}

void TPrintPage::SetWaybillReportObject(report::ReportObject &object, TWaybill *waybill)
{
    SetLabelObject(object, *waybill,
                   TLabelCodeSections{m_form.TimezoneSection.get(), m_form.PackageSizeSection.get(),
                                      m_form.TemperatureSection.get()});
}

void TPrintPage::GetWaybillReportValue(TWaybill *waybill, const std::string &name,
                                       std::optional<std::string> &value)
{
    // The executable version is passed along for the label's values.
    GetLabelValue(*waybill, name, value, GetExeVersion());
}

void TPrintPage::frxReportWaybillBeginDoc()
{
    // The busy window appears only when barcode mode is off and none is already showing. The range
    // 0 to 0 makes the bar an endless busy animation, and the window is centred on its screen.
    if (!(m_form.BarcodeCheckBox && m_form.BarcodeCheckBox->isChecked()) && !m_form.PrintProgressWindow) {
        auto *window = new QWidget(&m_form, Qt::Dialog);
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
        m_form.PrintProgressWindow = window;
    }
    m_form.Log("INFO", "10881", "建立託運單列印文件");
    m_form.StatusTextPanel->setText("建立託運單列印文件");
}

void TPrintPage::frxReportWaybillEndDoc()
{
    // The window is removed under the same barcode condition that created it.
    if (!(m_form.BarcodeCheckBox && m_form.BarcodeCheckBox->isChecked()) && m_form.PrintProgressWindow) {
        delete m_form.PrintProgressWindow.data();
        m_form.PrintProgressWindow = nullptr;
    }
    m_form.Log("INFO", "10911", "託運單列印內容製作完成");
    m_form.StatusTextPanel->setText("託運單列印內容製作完成");
    // Building the print document ends by resuming the upload thread.
    if (m_form.UploadThread)
        m_form.UploadThread->Resume();
}

void TPrintPage::frxReportWaybillClosePreview()
{
    // Closing the preview resumes the upload thread only when it is suspended.
    if (m_form.UploadThread && m_form.UploadThread->Suspended())
        m_form.UploadThread->Resume();
    m_form.Log("INFO", "10898", "關閉列印預覽視窗");
}

void TPrintPage::frxReportWaybillPrintReport()
{
    m_form.Log("INFO", "10922", "frxReportWaybill 完成列印頁");
}

// The progress kind is ignored; only the value is logged.
void TPrintPage::frxReportWaybillProgressStart(int, int value)
{
    m_form.Log("INFO", "10931", "準備列印內容 (" + std::to_string(value) + ")");
}

void TPrintPage::frxReportWaybillProgressStop(int, int value)
{
    m_form.Log("INFO", "10938", "完成列印內容 (" + std::to_string(value) + ")");
}
