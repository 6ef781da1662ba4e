// A shown window made ready to print: labels go to PDF files, no QR code is fetched.
#pragma once

class TMainFormCore;

namespace driver {

// Every collected amount passes the limit, labels are written as PDF files
// of the application folder, and the print form fetches no QR code.
// Defined apart, so that only the suites that build the window depend on it.
void PrintToFiles(TMainFormCore &form);

} // namespace driver
