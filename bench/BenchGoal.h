// Goal lines and peak memory shared by the benchmarks.
#pragma once

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// "goal <name>: <value> <unit> (goal <op> <target>) met|MISSED", one per goal, so a reader
// sees at a glance which hold. op is "<=" (at most) or "<" (under).
inline bool Goal(const char *name, double value, const char *unit, const char *op, double target)
{
    const bool met = std::strcmp(op, "<=") == 0 ? value <= target : value < target;
    const auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
        return std::string(buffer);
    };
    std::printf("goal %s: %s %s (goal %s %s) %s\n", name, text(value).c_str(), unit, op,
                text(target).c_str(), met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// The process's peak resident set so far, in MB (VmHWM).
inline double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace bench
