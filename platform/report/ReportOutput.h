// Report output: pages to PDF, image, printer and the preview window.
#pragma once
#include "PagePainter.h"
#include "PageSink.h"
#include "PreparedPage.h"
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace report {

class Report;

// Paints each page on a paged device as it arrives and then lets it go; the
// painting begins with the first page, on that page's paper.
class DevicePageSink : public PageSink {
public:
    // dpi: the device's resolution.
    DevicePageSink(QPagedPaintDevice &device, double dpi);
    ~DevicePageSink() override;
    DevicePageSink(const DevicePageSink &) = delete;
    DevicePageSink &operator=(const DevicePageSink &) = delete;

    bool Take(PreparedPage &&page) override { return Paint(page); }
    bool Paint(const PreparedPage &page);
    // Ends the painting; false when the device failed or took no page.
    bool Finish();
    int Pages() const { return m_pages; }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    PagePainter m_pagePainter;
    int m_pages = 0;
    bool m_failed = false;
};

// A PDF file written page by page.
class PdfPageSink : public PageSink {
public:
    PdfPageSink(const std::string &path, const std::string &title);
    bool Take(PreparedPage &&page) override { return m_sink.Take(std::move(page)); }
    bool Paint(const PreparedPage &page) { return m_sink.Paint(page); }
    bool Finish() { return m_sink.Finish(); }
    int Pages() const { return m_sink.Pages(); }

private:
    QPdfWriter m_writer;
    DevicePageSink m_sink;
};

// Prepared pages to PDF, image, printer and preview.
bool SavePdf(const std::vector<PreparedPage> &pages, const std::string &path,
             const std::string &title = {});
QImage RenderPageImage(const PreparedPage &page, double dpi);
// Paints every page on a printer set up for the pages' paper.
void PaintPages(const std::vector<PreparedPage> &pages, QPrinter &printer);

struct PrintOptions {
    // Asks the user for the printer's settings through the desktop's print
    // dialog (SetPrintDialog); without one the print is cancelled.
    bool showDialog = false;
    // Empty: the report's own printer, else the default printer.
    std::string printerName;
    // 0 leaves the printer's count of copies as it is.
    int copies = 0;
};

struct PrintOutcome {
    bool printed = false;
    // Set when no printer is installed and the pages went to this PDF file.
    std::string pdfPath;
};

// Prints the prepared pages; with no printer installed at all, writes them
// to a PDF file named by date and time in fallbackFolder. Calls the report's
// printed handler after a print.
PrintOutcome PrintReport(Report &report, const PrintOptions &options,
                         const std::string &fallbackFolder);

// Prepares the report straight into a PDF file, page by page; false when
// nothing was prepared or the file could not be written.
bool PrepareToPdf(Report &report, const std::string &path, const std::string &title = {});
// Prepares the report straight onto the printer (or, with no printer
// installed, the dated PDF file): every page is painted as it is made and
// then dropped, so memory stays flat however long the report is.
PrintOutcome PrepareAndPrint(Report &report, const PrintOptions &options,
                             const std::string &fallbackFolder);

// Shows the prepared pages in a modal preview; the report's preview-closed
// handler runs when it closes. Tests put a handler of their own in its place.
void ShowPreview(Report &report, QWidget *parent);
using PreviewHandler = std::function<void(Report &report)>;
void SetPreviewHandler(PreviewHandler handler);
void ResetPreviewHandler();

// The desktop's preview window and print dialog, put here by gui/ at start;
// the engine itself shows no window. Without a window the preview shows
// nothing (its closed handler still runs). The dialog returns false when the
// user cancels.
using PreviewWindow = std::function<void(Report &report, QWidget *parent)>;
void SetPreviewWindow(PreviewWindow window);
using PrintDialog = std::function<bool(QPrinter &printer)>;
void SetPrintDialog(PrintDialog dialog);

} // namespace report
