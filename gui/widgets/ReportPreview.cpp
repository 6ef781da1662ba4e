/*
 * Connects Qt's print preview and print dialogs to the report engine's hooks. The preview draws
 * the report's prepared pages onto its high-resolution printer whenever Qt asks for a repaint. The
 * print hook lets the user edit the printer and returns true only if the dialog was accepted.
 */
#include "gui/widgets/ReportPreview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void ShowPreviewWindow(report::Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(report.DisplayTitle()));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromStdString(report.DisplayTitle()));
    // The lambda holds report by reference, which holds up because the dialog is destroyed when
    // this function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { report::PaintPages(report.PreparedPages(), *target); });
    dialog.exec();
}

bool AskPrinterSettings(QPrinter &printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void InstallReportPreview()
{
    report::SetPreviewWindow(ShowPreviewWindow);
    report::SetPrintDialog(AskPrinterSettings);
}
