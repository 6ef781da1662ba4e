// The main window's mode and busy flags (main thread only).
#pragma once

// What the window is doing and which modes are on; the clock, the upload gate
// and the commands read it to keep out of each other's way.
struct TBusyState {
    bool IsScanMode = false;
    bool IsScanPrinting = false;
    bool IsPrinting = false;
    bool IsReporting = false;
    bool IsImporting = false;
    bool IsPurging = false;
    bool IsGatewayIdle = false;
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
