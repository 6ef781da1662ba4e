// Folder paths as the program joins them: a folder ends with '/'.
#pragma once
#include <string>

// The folder with a trailing '/'; an empty one becomes "/".
inline std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
