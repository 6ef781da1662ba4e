// The running executable's folder and file name.
#pragma once
#include <string>

// Where the running executable lives: its folder (ending with '/') and its
// file name. Arguments name files relative to that folder.
struct TToolFolder {
    std::string folder;
    std::string exeName;

    // From /proc/self/exe; argv0 only when that cannot be read.
    static TToolFolder OfRunningExe(const char *argv0);
};
