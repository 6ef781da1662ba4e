/*
 * Reads facts about the running Linux system fresh on each call: memory from /proc and the
 * address-space limit, the kernel release from uname, link-layer adapters, host, user and domain
 * names, and the process list. The functions share no state and need no call order. A failure
 * gives nullopt, an empty list or an empty text rather than an exception.
 */
#include "SystemFacts.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {
namespace {
// "Key:   123 kB" lines of a /proc status file, in bytes.
std::map<std::string, std::uint64_t> readKilobyteTable(const char *path)
{
    std::map<std::string, std::uint64_t> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Lines whose text after the colon does not start with a number, such as "Name:" in a
        // status file, are skipped; an unreadable file gives an empty table.
        std::istringstream rest(line.substr(colon + 1));
        std::uint64_t kb = 0;
        if (rest >> kb)
            table[line.substr(0, colon)] = kb * 1024;
    }
    return table;
}

// Linux x86-64 and arm64 give a process 128 TiB of address space.
constexpr std::uint64_t kUserAddressSpace = std::uint64_t{1} << 47;
} // namespace

std::optional<MemoryFacts> ReadMemoryFacts()
{
    auto mem = readKilobyteTable("/proc/meminfo");
    if (!mem.count("MemTotal"))
        return std::nullopt;
    MemoryFacts facts;
    facts.totalPhysical = mem["MemTotal"];
    // Older kernels lack MemAvailable, so free memory stands in; operator[] on a missing swap key
    // inserts it and yields 0.
    facts.availablePhysical = mem.count("MemAvailable") ? mem["MemAvailable"] : mem["MemFree"];
    facts.totalPageFile = mem["SwapTotal"];
    facts.availablePageFile = mem["SwapFree"];

    rlimit limit{};
    // An RLIMIT_AS below 128 TiB caps the total; no limit or a failing call leaves the full span.
    facts.totalVirtual = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                             ? std::min<std::uint64_t>(limit.rlim_cur, kUserAddressSpace)
                             : kUserAddressSpace;
    auto self = readKilobyteTable("/proc/self/status");
    const std::uint64_t used = self["VmSize"];
    // Clamped to 0 instead of wrapping when the process already uses more than the limit; a
    // missing VmSize counts as 0.
    facts.availableVirtual = used < facts.totalVirtual ? facts.totalVirtual - used : 0;
    return facts;
}

std::optional<OsFacts> ReadOsFacts()
{
    utsname info{};
    if (uname(&info) != 0)
        return std::nullopt;
    OsFacts facts;
    facts.servicePack = info.version;
    // "6.1.0-18-amd64": the numbers up to the first other character.
    std::uint32_t parts[3] = {0, 0, 0};
    const char *p = info.release;
    const char *end = p + std::char_traits<char>::length(p);
    // Example "5.15": 5, then '.', then 15 and the end, so build stays 0; a release that does not
    // start with a digit leaves all three at 0.
    for (int i = 0; i < 3 && p < end; ++i) {
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc())
            break;
        p = next;
        if (p == end || *p != '.')
            break;
        ++p;
    }
    facts.major = static_cast<int>(parts[0]);
    facts.minor = static_cast<int>(parts[1]);
    facts.build = parts[2];
    return facts;
}

std::vector<NetAdapter> ReadNetAdapters()
{
    std::vector<NetAdapter> adapters;
    ifaddrs *raw = nullptr;
    if (getifaddrs(&raw) != 0)
        return adapters;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
    for (const ifaddrs *it = raw; it; it = it->ifa_next) {
        // AF_PACKET entries carry the link-layer address; the IPv4 and IPv6 entries of the same
        // interface are skipped.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || (it->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto *link = reinterpret_cast<const sockaddr_ll *>(it->ifa_addr);
        if (link->sll_halen != 6)
            continue;
        NetAdapter adapter;
        adapter.name = it->ifa_name;
        std::copy_n(link->sll_addr, 6, adapter.address.begin());
        adapters.push_back(std::move(adapter));
    }
    std::sort(adapters.begin(), adapters.end(),
              [](const NetAdapter &a, const NetAdapter &b) { return a.name < b.name; });
    return adapters;
}

std::string HostName()
{
    char buffer[256] = {};
    // The zero-filled buffer and the size one short keep the text terminated even when the name is
    // truncated.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    std::string name(buffer);
    // "box.lan" gives "box"; a name without a dot is returned whole.
    return name.substr(0, name.find('.'));
}

std::string UserName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A zero result with found left null means the effective uid has no passwd entry.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->pw_name;
}

std::string NisDomainName()
{
    char buffer[256] = {};
    if (getdomainname(buffer, sizeof buffer - 1) != 0)
        return {};
    const std::string name(buffer);
    // Linux reports "(none)" when no domain is set.
    return name == "(none)" ? std::string() : name;
}

namespace {
std::string baseName(std::string path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's file name; the command name when the link is not ours to read.
std::string exeNameOf(const std::filesystem::path &dir)
{
    std::error_code ec;
    // Reading another user's exe link can fail with a permission error; the error-code overload
    // keeps this from throwing.
    std::string target = std::filesystem::read_symlink(dir / "exe", ec).string();
    if (!ec && !target.empty()) {
        static const std::string kDeleted = " (deleted)";
        // The kernel appends " (deleted)" once the executable file is removed; a target that is
        // only that suffix is kept as is.
        if (target.size() > kDeleted.size() && target.ends_with(kDeleted))
            target.resize(target.size() - kDeleted.size());
        return baseName(target);
    }
    std::ifstream comm(dir / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}
} // namespace

std::vector<ProcessEntry> ReadProcesses()
{
    std::vector<ProcessEntry> processes;
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec), end;
    // The error-code overloads end the walk on failure instead of throwing, so a /proc that cannot
    // be opened gives an empty list.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::uint32_t pid = 0;
        const auto [last, err] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // Only names made wholly of digits are process folders; "self", "meminfo" and "12a" are
        // skipped.
        if (err != std::errc() || last != name.data() + name.size())
            continue;
        processes.push_back(ProcessEntry{pid, exeNameOf(it->path())});
    }
    std::sort(processes.begin(), processes.end(),
              [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
    return processes;
}

} // namespace platform
