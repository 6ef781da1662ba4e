/*
 * Gathers facts about the computer from the platform layer and turns them into text: process
 * lookup by name, the cut computer name, the name=value lines of the system page and a machine id
 * built from adapter addresses. Each public function has a form that reads the facts itself and a
 * form that takes facts already read, and the reading forms only forward to the others.
 */
#include "SystemInfo.h"
#include "utils.h"
#include <boost/format.hpp>

namespace {
// Only A to Z are folded to lower case; every other byte must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Whole kilobytes, rounded down: 1536 bytes gives 1.
std::string kiloText(std::uint64_t bytes) { return FormatNumber(bytes / 1024); }
std::string megaText(std::uint64_t bytes) { return FormatNumber(static_cast<double>(bytes) / 1048576.0); }

std::string platformName(const platform::OsFacts &os)
{
    switch (os.platformId) {
    case platform::kPlatformWin32s: return "Win32s";
    case platform::kPlatformWindows:
        // Within this family a version above 4.0, such as 4.10, counts as Windows 98, and 4.0
        // itself as Windows 95.
        return os.major > 4 || (os.major == 4 && os.minor > 0) ? "Windows 98" : "windows 95";
    case platform::kPlatformNT: return "Windows NT";
    default: return "Unknown";
    }
}

boost::format addressFormat(const char *pattern, const platform::NetAdapter &adapter)
{
    boost::format f(pattern);
    // Each address byte fills one field of the pattern in turn; boost::format raises when the
    // count of bytes differs from the pattern's fields.
    for (const std::uint8_t byte : adapter.address)
        f % static_cast<unsigned>(byte);
    return f;
}
} // namespace

std::uint32_t FindProcessId(std::string_view name, const std::vector<platform::ProcessEntry> &processes)
{
    std::uint32_t found = 0;
    // The loop does not stop at a match, so the last matching entry wins.
    for (const auto &process : processes)
        if (equalsIgnoringCase(process.exeName, name))
            found = process.pid;
    return found;
}

std::uint32_t FindProcessId(std::string_view name)
{
    return FindProcessId(name, platform::ReadProcesses());
}

std::string GetComputerNameText()
{
    // A computer name holds at most 15 characters; a longer host name is cut
    // there, as Windows cuts a long DNS name to its computer name.
    constexpr std::size_t kMaxComputerName = 15;
    return platform::HostName().substr(0, kMaxComputerName);
}

void AddMemoryStatusLines(std::vector<std::string> &list, const std::string &computerName,
                          const platform::MemoryFacts &m)
{
    // The computer name line comes only when a name was read; the three memory lines always
    // follow.
    list.clear();
    if (!computerName.empty())
        list.push_back((boost::format("電腦名稱=%s") % computerName).str());
    list.push_back((boost::format("實體記憶體=%sK Total/%sK Free") % kiloText(m.totalPhysical)
                    % kiloText(m.availablePhysical)).str());
    list.push_back((boost::format("虛擬記憶體=%sMB Total/%sMB Free") % megaText(m.totalVirtual)
                    % megaText(m.availableVirtual)).str());
    list.push_back((boost::format("分頁檔大小=%sMB Total/%sMB Free") % megaText(m.totalPageFile)
                    % megaText(m.availablePageFile)).str());
}

void AddMemoryStatusLines(std::vector<std::string> &list)
{
    // When the memory facts cannot be read, default facts are shown in their place.
    AddMemoryStatusLines(list, GetComputerNameText(),
                         platform::ReadMemoryFacts().value_or(platform::MemoryFacts{}));
}

void AddUserLines(std::vector<std::string> &list, const std::string &domain, const std::string &user)
{
    // These lines are appended; the list is not cleared.
    list.push_back("Domain Name=" + domain);
    list.push_back("Login User=" + user);
}

void AddUserLines(std::vector<std::string> &list)
{
    // A local account belongs to the computer itself.
    std::string domain = platform::NisDomainName();
    if (domain.empty())
        domain = platform::HostName();
    AddUserLines(list, domain, platform::UserName());
}

void AddOsVersionLines(std::vector<std::string> &list, const std::optional<platform::OsFacts> &os)
{
    if (!os) {
        list.push_back("Unable to get OS Version Info");
        return;
    }
    list.push_back((boost::format("Version Number=%d.%d") % os->major % os->minor).str());
    // The Windows 95 family keeps the build in the low word only.
    const std::uint32_t build = os->platformId == platform::kPlatformWindows ? os->build & 0xFFFFu
                                                                             : os->build;
    list.push_back("Build Number=" + std::to_string(build));
    list.push_back("Platform=" + platformName(*os));
    std::string servicePack = os->servicePack;
    // Only the NT family gets the placeholder text; other platforms may show an empty value.
    if (servicePack.empty() && os->platformId == platform::kPlatformNT)
        servicePack = "No Service Pack Installed";
    list.push_back("CSDVersion=" + servicePack);
}

void AddOsVersionLines(std::vector<std::string> &list) { AddOsVersionLines(list, platform::ReadOsFacts()); }

void AddMacAddressLines(std::vector<std::string> &list, const std::vector<platform::NetAdapter> &adapters)
{
    // Each line ends with a space and a newline inside its text.
    for (const auto &adapter : adapters)
        list.push_back(addressFormat("網卡Mac位置=%02X-%02X-%02X-%02X-%02X-%02X \n", adapter).str());
}

void AddMacAddressLines(std::vector<std::string> &list) { AddMacAddressLines(list, platform::ReadNetAdapters()); }

std::string GetMachineId(const std::vector<platform::NetAdapter> &adapters)
{
    std::string id;
    // Each adapter overwrites the id, so the last one decides it; with no adapters the id stays
    // empty.
    for (const auto &adapter : adapters)
        id = addressFormat("pellix-%02X%02X%02X%02X%02X%02X", adapter).str();
    return id;
}

std::string GetMachineId() { return GetMachineId(platform::ReadNetAdapters()); }
