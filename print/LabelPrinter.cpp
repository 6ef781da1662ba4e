/*
 * Drives the label report for a vector of waybills. The constructor routes the report's events to
 * this object's methods. Print loads the template of the paper's code, points the label band at a
 * record set of count records, then either prepares every page for the preview or streams pages to
 * the printer or a dated PDF. While the report runs, the record set's current record picks the
 * waybill that BeforePrint and GetValue fill each label from. Print keeps its settings in
 * m_settings, which Log and SetObject read during the events.
 */
#include "print/LabelPrinter.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "print/Addresslabel.h"
#include "print/LabelTemplate.h"
#include "print/LabelValues.h"
#include "store/Waybill.h"

TLabelPrinter::TLabelPrinter(const std::vector<TWaybill *> &waybills, TLogger &logger,
                             platform::BoxShower tell, TLabelReportHooks hooks)
    : m_waybills(waybills), m_logger(logger), m_tell(std::move(tell)), m_hooks(std::move(hooks)),
      m_report(std::make_unique<report::Report>()),
      m_records(std::make_unique<report::UserDataSet>("WaybillDataSet"))
{
    report::Report &r = *m_report;
    // The lambdas capture this; the report that holds them is owned by this printer and goes with
    // it.
    r.OnBeforePrint = [this](report::ReportObject &object) { BeforePrint(object); };
    r.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
        GetValue(name, value);
    };
    r.OnBeginDoc = [this] { BeginDoc(); };
    r.OnEndDoc = [this] { EndDoc(); };
    r.OnClosePreview = [this] { ClosePreview(); };
    r.OnPrintReport = [this] { PrintReport(); };
    // The first argument of the progress events is not used.
    r.OnProgressStart = [this](int, int value) { ProgressStart(value); };
    r.OnProgressStop = [this](int, int value) { ProgressStop(value); };
    r.OnWarning = [this](const std::string &text) { Log("WARN", "10700", text); };
}

TLabelPrinter::~TLabelPrinter() = default;

bool TLabelPrinter::Print(const TLabelPrintSettings &settings, const TAddressLabel &paper,
                          int count, bool preview)
{
    // Stored first because Log takes the process id from m_settings, including the failure logs
    // just below.
    m_settings = settings;
    report::Report &report = *m_report;
    std::string reason;
    // On a missing template the failure is logged twice, shown to the user, and nothing is
    // prepared.
    if (!LoadLabelTemplate(report, settings.library, paper.GetCode(), reason)) {
        const std::string text = "系統從 drumvel.dll 載入資源時發生錯誤，無法產生報表。";
        Log("ERROR", "10690", text);
        Log("ERROR", "10691", "drumvel " + std::to_string(paper.GetCode()) + ": " + reason);
        m_tell(text, platform::MsgIcon::Error, {});
        return false;
    }
    report.name = "frxReportWaybill";
    report.title = "列印託運單";
    report.PictureFolder = platform::AppFolder();

    // The template must contain the band named LabelBandName.
    report::ReportBand &band = *report.FindBand(LabelBandName);
    band.dataSet = m_records.get();
    // The band prints once per record; RecNo indexes m_waybills, so records past the vector's end
    // find no waybill and their labels are left unfilled.
    m_records->SetRangeEndCount(count);
    m_records->First();

    const TLabelShift shift(band, settings.horizontalOffset, settings.verticalOffset);
    // Offsets are centimetres, so times 10 logs millimetres: 0.3 is logged as 3mm.
    Log("INFO", "10726",
        "列印資訊:張數=" + FormatNumber(count) + ",紙張=" + paper.GetText() + "(" +
            std::to_string(paper.GetCode()) + "),水平偏移=" +
            FormatNumber(settings.horizontalOffset * 10) + "mm,垂直偏移=" +
            FormatNumber(settings.verticalOffset * 10) + "mm");

    if (preview) {
        // The preview pages back and forth, so it keeps every page.
        if (!report.PrepareReport(true))
            return false;
        report::ShowPreview(report, m_hooks.previewParent);
        return true;
    }
    report::PrintOptions options;
    // No direct-print config or no printer_name leaves the name empty, so the report's own printer
    // or the default is used.
    options.printerName = settings.directPrint ? settings.directPrint->ReadString("printer_name") : "";
    // A named printer always prints one copy; otherwise 0 keeps the printer's own count.
    if (!options.printerName.empty())
        options.copies = 1;
    // Each label goes to the printer as it is made: thousands of labels
    // never sit in memory at once.
    const report::PrintOutcome outcome =
        report::PrepareAndPrint(report, options, platform::AppFolder() + "print/");
    // A PDF that could not be written is no print either.
    if (!outcome.printed)
        return false;
    // pdfPath is set only when no printer is installed and the pages went to a PDF file.
    if (!outcome.pdfPath.empty())
        TellPdfPrint(outcome.pdfPath);
    return true;
}

void TLabelPrinter::TellPdfPrint(const std::string &path)
{
    Log("INFO", "10727", "沒有安裝印表機，列印內容存成 " + path);
    // Every PDF print is logged, but the message box shows only once per printer object.
    if (m_pdfPrintTold)
        return;
    m_pdfPrintTold = true;
    m_tell("這台電腦沒有安裝印表機，列印內容存成 PDF 檔案:\n" + path, platform::MsgIcon::Information, {});
}

TWaybill *TLabelPrinter::CurrentWaybill() const
{
    const int index = m_records->RecNo();
    // Guards the index against a record count larger than the vector; the events then do nothing
    // for that record.
    if (index < 0 || std::size_t(index) >= m_waybills.size())
        return nullptr;
    return m_waybills[std::size_t(index)];
}

void TLabelPrinter::BeforePrint(report::ReportObject &object)
{
    if (const TWaybill *waybill = CurrentWaybill())
        SetObject(object, *waybill);
}

void TLabelPrinter::GetValue(const std::string &name, std::optional<std::string> &value)
{
    if (const TWaybill *waybill = CurrentWaybill())
        GetWaybillValue(*waybill, name, value);
}

void TLabelPrinter::SetObject(report::ReportObject &object, const TWaybill &waybill) const
{
    SetLabelObject(object, waybill, m_settings.codes);
}

void TLabelPrinter::GetWaybillValue(const TWaybill &waybill, const std::string &name,
                                    std::optional<std::string> &value)
{
    GetLabelValue(waybill, name, value, GetExeVersion());
}

void TLabelPrinter::BeginDoc()
{
    if (m_hooks.documentBegins)
        m_hooks.documentBegins();
    Log("INFO", "10881", "建立託運單列印文件");
    Status("建立託運單列印文件");
}

void TLabelPrinter::EndDoc()
{
    if (m_hooks.documentEnds)
        m_hooks.documentEnds();
    Log("INFO", "10911", "託運單列印內容製作完成");
    Status("託運單列印內容製作完成");
    // labelsMade runs last, after documentEnds and the log and status lines.
    if (m_hooks.labelsMade)
        m_hooks.labelsMade();
}

void TLabelPrinter::ClosePreview()
{
    if (m_hooks.previewClosed)
        m_hooks.previewClosed();
    Log("INFO", "10898", "關閉列印預覽視窗");
}

void TLabelPrinter::PrintReport() { Log("INFO", "10922", "frxReportWaybill 完成列印頁"); }

void TLabelPrinter::ProgressStart(int value)
{
    Log("INFO", "10931", "準備列印內容 (" + std::to_string(value) + ")");
}

void TLabelPrinter::ProgressStop(int value)
{
    Log("INFO", "10938", "完成列印內容 (" + std::to_string(value) + ")");
}

void TLabelPrinter::Log(const char *level, const char *tag, const std::string &text) const
{
    // Uses the process id of the last Print's settings, 0 before any Print.
    m_logger.Write(level, m_settings.processId, tag, text);
}

void TLabelPrinter::Status(const std::string &text) const
{
    m_hooks.progress.Status(text);
}
