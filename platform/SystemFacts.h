// What Linux tells about the computer: memory, kernel, network adapters, names, processes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What Linux tells about the computer, read fresh at every call.
namespace platform {

struct MemoryFacts {
    std::uint64_t totalPhysical = 0, availablePhysical = 0;  // bytes
    std::uint64_t totalPageFile = 0, availablePageFile = 0;  // bytes: swap
    std::uint64_t totalVirtual = 0, availableVirtual = 0;    // bytes: this process's address space
};
// Nothing when /proc/meminfo cannot be read.
std::optional<MemoryFacts> ReadMemoryFacts();

// The platform numbers of a Windows version record; Linux is none of them.
inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWindows = 1;  // the Windows 95 family
inline constexpr std::uint32_t kPlatformNT = 2;
inline constexpr std::uint32_t kPlatformOther = 3;

struct OsFacts {
    int major = 0, minor = 0;  // kernel release "major.minor.patch..."
    std::uint32_t build = 0;   // its patch number
    std::uint32_t platformId = kPlatformOther;
    std::string servicePack;   // the kernel's build text
};
// Nothing when uname fails.
std::optional<OsFacts> ReadOsFacts();

struct NetAdapter {
    std::string name;
    std::array<std::uint8_t, 6> address{};
};
// Adapters with a six-byte hardware address, loopback left out, sorted by name.
std::vector<NetAdapter> ReadNetAdapters();

// Empty texts when a name cannot be read.
std::string HostName();     // before the first "."
std::string UserName();     // of the effective user
std::string NisDomainName();  // empty when none is set

struct ProcessEntry {
    std::uint32_t pid = 0;
    std::string exeName;  // file name of the executable, no folder
};
// Running processes in ascending id order.
std::vector<ProcessEntry> ReadProcesses();

} // namespace platform
