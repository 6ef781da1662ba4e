// The report engine's windows: the modal preview of prepared pages and the
// print dialog, put behind the engine's seams.
#pragma once

// Puts the preview window and print dialog behind report::ShowPreview and the
// print's showDialog; the program does it once at start.
void InstallReportPreview();
