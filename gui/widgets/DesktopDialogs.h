// The desktop's boxes, pickers and report windows behind the services' seams.
#pragma once

// Installs every one of them; the program calls it once at start, tests that
// drive the real windows call it in their set-up.
void InstallDesktopDialogs();
