/*
 * Installs the message boxes, file pickers and report preview in one call.
 */
#include "gui/widgets/DesktopDialogs.h"
#include "gui/widgets/FilePicker.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/ReportPreview.h"

void InstallDesktopDialogs()
{
    InstallMessageBoxes();
    InstallFilePickers();
    InstallReportPreview();
}
