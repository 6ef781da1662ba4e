// The main window's modes (main thread only).
#pragma once

// Which modes are on, as the command line, the gateway's answers and the
// user set them; what the program is busy with is TBusyCoordinator's.
struct TBusyState {
    bool IsScanMode = false;
    bool IsVisaEnabled = false;
    bool IsPayEnabled = false;
    bool IsOfflineMode = true;
    bool IsVeskEnabled = true;
    bool IsSenderReady = true;
    bool IsClockOn = false;
    bool IsAccountAgent = false;
    bool IsVersionCheck = true;
    bool IsShareMode = false;
    bool IsNoAutoUpload = false;
    bool IsAsapEnabled = false;
};
