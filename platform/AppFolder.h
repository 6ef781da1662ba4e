// The application folder and executable paths, and settings resolved inside that folder.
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

// A folder or file setting as the program uses it: a relative one lies in the
// application folder, whatever the working directory is. Empty stays empty
// (nothing set); a trailing '/' is kept.
std::string InAppFolder(const std::string &setting);

// Tests point the program at a temporary copy of install/.
void SetAppFolder(const std::string &folder, const std::string &baseName = "pellix");
void ResetAppFolder();

} // namespace platform
