#include "ReportOutput.h"
#include "PagePainter.h"
#include "Report.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

PreviewHandler &previewHandler()
{
    static PreviewHandler value;
    return value;
}

QPageSize PaperOf(const PreparedPage &page)
{
    return QPageSize(QSizeF(page.width / UnitsPerMm, page.height / UnitsPerMm),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Pages are laid out on the whole sheet; the device adds no margin.
void PaintOn(QPagedPaintDevice &device, QPainter &painter, const std::vector<PreparedPage> &pages,
             double dpi)
{
    PagePainter pagePainter(dpi);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageSize(PaperOf(pages[i]));
            device.newPage();
        }
        pagePainter.Paint(painter, pages[i]);
    }
}

std::string FreePdfName(const std::string &folder, const std::string &reportName)
{
    QDir().mkpath(QString::fromStdString(folder));
    const QString stem = QString::fromStdString(folder) +
                         QString::fromStdString(reportName.empty() ? "report" : reportName) + "_" +
                         QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    QString path = stem + ".pdf";
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + "_" + QString::number(n) + ".pdf";
    return path.toStdString();
}

} // namespace

bool SavePdf(const std::vector<PreparedPage> &pages, const std::string &path,
             const std::string &title)
{
    if (pages.empty())
        return false;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator("Pellix");
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(PaperOf(pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintOn(writer, painter, pages, writer.resolution());
    return painter.end();
}

QImage RenderPageImage(const PreparedPage &page, double dpi)
{
    const double scale = dpi / 96.0;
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
    if (pages.empty())
        return;
    printer.setFullPage(true);
    printer.setPageSize(PaperOf(pages.front()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    PaintOn(printer, painter, pages, printer.resolution());
    painter.end();
}

PrintOutcome PrintReport(Report &report, const PrintOptions &options,
                         const std::string &fallbackFolder)
{
    PrintOutcome outcome;
    const auto &pages = report.PreparedPages();
    if (pages.empty())
        return outcome;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        outcome.pdfPath = FreePdfName(fallbackFolder, report.name);
        outcome.printed = SavePdf(pages, outcome.pdfPath, report.name);
    } else {
        std::string name = options.printerName.empty() ? report.Page().printerName
                                                        : options.printerName;
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        QPrinter printer(info, QPrinter::HighResolution);
        if (options.copies > 0)
            printer.setCopyCount(options.copies);
        if (options.showDialog) {
            QPrintDialog dialog(&printer);
            if (dialog.exec() != QDialog::Accepted)
                return outcome;
        }
        PaintPages(pages, printer);
        outcome.printed = true;
    }
    if (outcome.printed && report.OnPrintReport)
        report.OnPrintReport();
    return outcome;
}

void ShowPreview(Report &report, QWidget *parent)
{
    if (previewHandler()) {
        previewHandler()(report);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QString::fromStdString(report.name));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&report](QPrinter *target) {
                             PaintPages(report.PreparedPages(), *target);
                         });
        dialog.exec();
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

} // namespace report
