// The desktop's message boxes: QMessageBox behind platform's box seam.
#pragma once

// Puts the real boxes behind platform::ShowMessage; the program does it once
// at start, before its first box.
void InstallMessageBoxes();
