/*
 * Sends prepared pages to paint devices. DevicePageSink paints them one at a time on a paged
 * device through a PagePainter, and PdfPageSink pairs it with a PDF writer at 600 dpi. Printing
 * either paints the kept pages or prepares the report straight into the device; both go to a
 * printer, or to a dated PDF in a fallback folder when no printer is installed. The preview
 * handler, preview window and print dialog are process-wide function objects, replaced through the
 * setters.
 */
#include "ReportOutput.h"
#include "PagePainter.h"
#include "Report.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

PreviewHandler &previewHandler()
{
    // A function-local static, made on first use.
    static PreviewHandler value;
    return value;
}

PreviewWindow &previewWindow()
{
    static PreviewWindow value;
    return value;
}

PrintDialog &printDialog()
{
    static PrintDialog value;
    return value;
}

QPageSize PaperOf(const PreparedPage &page)
{
    // Example: an A4 page of 793.7 units wide gives 210 mm. ExactMatch keeps the size from being
    // snapped to a standard paper.
    return QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

std::string FreePdfName(const std::string &folder, const std::string &reportName)
{
    QDir().mkpath(QString::fromStdString(folder));
    // The folder is joined as it is, so it must end in a separator.
    const QString stem = QString::fromStdString(folder) +
                         QString::fromStdString(reportName.empty() ? "report" : reportName) + "_" +
                         QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    QString path = stem + ".pdf";
    // If the name exists, "_2" is tried, then "_3", until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + "_" + QString::number(n) + ".pdf";
    return path.toStdString();
}

// The printer the options name, else the report's, else the default one;
// null when the user cancels the print dialog.
std::unique_ptr<QPrinter> OpenPrinter(const Report &report, const PrintOptions &options)
{
    // The options' printer comes first. An empty or unknown name gives a null info, so the default
    // printer is used.
    const std::string name =
        options.printerName.empty() ? report.Page().printerName : options.printerName;
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(report.DisplayTitle()));
    // Zero or a negative count leaves the printer's own copy count.
    if (options.copies > 0)
        printer->setCopyCount(options.copies);
    // With showDialog set and no dialog installed, the print counts as cancelled.
    if (options.showDialog && !(printDialog() && printDialog()(*printer)))
        return nullptr;
    // Pages are laid out on the whole sheet; the device adds no margin.
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

// Where the pages of a print go: the printer, or the dated PDF file when no
// printer is installed at all. Empty printer and path: the user cancelled.
struct PrintTarget {
    std::unique_ptr<QPrinter> printer;
    std::string pdfPath;
};

PrintTarget OpenPrintTarget(const Report &report, const PrintOptions &options,
                            const std::string &fallbackFolder)
{
    PrintTarget target;
    // The PDF is used only when no printer at all is installed. A cancelled dialog leaves both the
    // printer and the path empty.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        target.pdfPath = FreePdfName(fallbackFolder, report.name);
    else
        target.printer = OpenPrinter(report, options);
    return target;
}

} // namespace

DevicePageSink::DevicePageSink(QPagedPaintDevice &device, double dpi)
    : m_device(device), m_pagePainter(dpi)
{
}

DevicePageSink::~DevicePageSink()
{
    // Ends the painting when Finish was not called.
    if (m_painter.isActive())
        m_painter.end();
}

bool DevicePageSink::Paint(const PreparedPage &page)
{
    // After one failure, every later page is refused.
    if (m_failed)
        return false;
    const QPageSize paper = PaperOf(page);
    // The first page sets the paper and begins the painter; later pages only add a new page.
    if (m_pages == 0) {
        // A printer takes its paper only before the painting begins.
        m_device.setPageSize(paper);
        m_device.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!m_painter.begin(&m_device)) {
            m_failed = true;
            return false;
        }
    } else {
        // Only a PDF device changes paper between pages; a printer or the
        // preview refuses it once active, so later pages keep the first's.
        if (!m_device.pageLayout().pageSize().isEquivalentTo(paper) &&
            m_painter.paintEngine()->type() == QPaintEngine::Pdf)
            m_device.setPageSize(paper);
        if (!m_device.newPage()) {
            m_failed = true;
            return false;
        }
    }
    m_pagePainter.Paint(m_painter, page);
    ++m_pages;
    return true;
}

bool DevicePageSink::Finish()
{
    // True only if the painter ended, no page failed and at least one page was painted; zero pages
    // gives false.
    const bool ended = !m_painter.isActive() || m_painter.end();
    return ended && !m_failed && m_pages > 0;
}

PdfPageSink::PdfPageSink(const std::string &path, const std::string &title)
    : m_writer(QString::fromStdString(path)), m_sink(m_writer, 600)
{
    m_writer.setTitle(QString::fromStdString(title));
    m_writer.setCreator("Pellix");
    m_writer.setResolution(600);
}

bool SavePdf(const std::vector<PreparedPage> &pages, const std::string &path,
             const std::string &title)
{
    // With no pages, no file is created.
    if (pages.empty())
        return false;
    PdfPageSink sink(path, title);
    for (const PreparedPage &page : pages)
        if (!sink.Paint(page))
            break;
    return sink.Finish();
}

bool PrepareToPdf(Report &report, const std::string &path, const std::string &title)
{
    PdfPageSink sink(path, title);
    const bool prepared = report.PrepareReport(sink);
    // Finish is called first, so the painter always ends even when preparation failed.
    return sink.Finish() && prepared;
}

QImage RenderPageImage(const PreparedPage &page, double dpi)
{
    const double scale = dpi / 96.0;
    // Example: a page 793.7 units wide at 300 dpi gives a scale of 3.125 and 2480 pixels. The dots
    // per metre become 11811.
    QImage image(int(page.width * scale + 0.5), int(page.height * scale + 0.5),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(dpi).Paint(painter, page);
    return image;
}

void PaintPages(const std::vector<PreparedPage> &pages, QPrinter &printer)
{
    printer.setFullPage(true);
    DevicePageSink sink(printer, printer.resolution());
    for (const PreparedPage &page : pages)
        if (!sink.Paint(page))
            break;
    // The result is dropped, so PrintReport marks the print as done as soon as a printer opened.
    sink.Finish();
}

PrintOutcome PrintReport(Report &report, const PrintOptions &options,
                         const std::string &fallbackFolder)
{
    PrintOutcome outcome;
    const auto &pages = report.PreparedPages();
    // With no kept pages, no printer is opened and the outcome stays at its defaults.
    if (pages.empty())
        return outcome;
    const PrintTarget target = OpenPrintTarget(report, options, fallbackFolder);
    if (!target.pdfPath.empty()) {
        outcome.pdfPath = target.pdfPath;
        outcome.printed = SavePdf(pages, outcome.pdfPath, report.DisplayTitle());
    } else if (target.printer) {
        PaintPages(pages, *target.printer);
        outcome.printed = true;
    }
    if (outcome.printed && report.OnPrintReport)
        report.OnPrintReport();
    return outcome;
}

PrintOutcome PrepareAndPrint(Report &report, const PrintOptions &options,
                             const std::string &fallbackFolder)
{
    PrintOutcome outcome;
    const PrintTarget target = OpenPrintTarget(report, options, fallbackFolder);
    if (!target.pdfPath.empty()) {
        outcome.pdfPath = target.pdfPath;
        outcome.printed = PrepareToPdf(report, outcome.pdfPath, report.DisplayTitle());
    } else if (target.printer) {
        DevicePageSink sink(*target.printer, target.printer->resolution());
        // The pages go straight to the printer as they are prepared, and none is kept.
        const bool prepared = report.PrepareReport(sink);
        outcome.printed = sink.Finish() && prepared;
    }
    if (outcome.printed && report.OnPrintReport)
        report.OnPrintReport();
    return outcome;
}

void ShowPreview(Report &report, QWidget *parent)
{
    // A preview handler takes precedence over the window. OnClosePreview runs even when neither is
    // set.
    if (previewHandler()) {
        previewHandler()(report);
    } else if (previewWindow()) {
        previewWindow()(report, parent);
    }
    if (report.OnClosePreview)
        report.OnClosePreview();
}

void SetPreviewHandler(PreviewHandler handler)
{
    previewHandler() = std::move(handler);
}

void ResetPreviewHandler()
{
    previewHandler() = nullptr;
}

void SetPreviewWindow(PreviewWindow window)
{
    previewWindow() = std::move(window);
}

void SetPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

} // namespace report
