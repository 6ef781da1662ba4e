/*
 * Splits the running executable's path into a folder ending in '/' and a file name.
 */
#include "ToolFolder.h"

#include <climits>
#include <unistd.h>

TToolFolder TToolFolder::OfRunningExe(const char *argv0)
{
    std::string exe;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A result filling the whole buffer may be truncated, so it falls back to argv0.
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer)
        exe.assign(buffer, static_cast<size_t>(n));
    else if (argv0)
        exe = argv0;

    const size_t slash = exe.rfind('/');
    // A bare name without any slash is taken to be in the current folder, "./".
    if (slash == std::string::npos)
        return {"./", exe};
    return {exe.substr(0, slash + 1), exe.substr(slash + 1)};
}
