#pragma once
#include "PreparedPage.h"
#include <QImage>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace report {

class Report;

// Prepared pages to PDF, image, printer and preview.
bool SavePdf(const std::vector<PreparedPage> &pages, const std::string &path,
             const std::string &title = {});
QImage RenderPageImage(const PreparedPage &page, double dpi);
// Paints every page on a printer set up for the pages' paper.
void PaintPages(const std::vector<PreparedPage> &pages, QPrinter &printer);

struct PrintOptions {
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

// Shows the prepared pages in a modal preview; the report's preview-closed
// handler runs when it closes. Tests put a handler of their own in its place.
void ShowPreview(Report &report, QWidget *parent);
using PreviewHandler = std::function<void(Report &report)>;
void SetPreviewHandler(PreviewHandler handler);
void ResetPreviewHandler();

} // namespace report
