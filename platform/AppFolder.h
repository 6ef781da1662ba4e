#pragma once
#include <string>

namespace platform {

// The application folder: what the program keeps "beside the executable".
// Always ends with '/'.
std::string AppFolder();
// The executable's file name without folder and extension ("pellix").
std::string ExeBaseName();
// Full path of the running executable.
std::string ExePath();

// Tests point the program at a temporary copy of install/.
void SetAppFolder(const std::string &folder, const std::string &baseName = "pellix");
void ResetAppFolder();

} // namespace platform
