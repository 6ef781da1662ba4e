// The desktop's folder and file pickers: QFileDialog behind platform's picker seam.
#pragma once

// Puts the real dialogs behind platform::Pick; the program does it once at start.
void InstallFilePickers();
