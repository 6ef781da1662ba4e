// The newest program version the gateway offers, against the running one.
#include "gateway/VersionCheck.h"

#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"

namespace {

// Joins the three parts with dots, so 1, 10 and 0 give "1.10.0".
std::string VersionText(int major, int minor, int tiny)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(tiny);
}

} // namespace

TVersionCheck::TVersionCheck(TKestrinApi &client, TLogger &logger, std::uint32_t processId)
    : m_client(client), m_logger(logger), m_processId(processId)
{
}

bool TVersionCheck::QueryLatest(int &major, int &minor, int &tiny, std::string &url)
{
    std::string majorText, minorText, tinyText;
    // On failure the three numbers are left as the caller passed them, while url may already hold
    // whatever the client wrote.
    if (!m_client.QueryPellixVersion(majorText, minorText, tinyText, url))
        return false;
    // The gateway sends the parts as text; StringToInt turns each into a number before they are
    // logged and compared.
    major = StringToInt(majorText);
    minor = StringToInt(minorText);
    tiny = StringToInt(tinyText);
    m_logger.Write("INFO", m_processId, "2318",
                   "取得最新的pellix版本號碼:" + VersionText(major, minor, tiny));
    return true;
}

bool TVersionCheck::Check(std::string &localVersion, std::string &serverVersion, std::string &url,
                          bool &newer)
{
    int major = 0, minor = 0, tiny = 0;
    if (!QueryLatest(major, minor, tiny, url)) {
        // The header promises "not newer" on failure, so newer is cleared only on this path.
        newer = false;
        return false;
    }
    serverVersion = VersionText(major, minor, tiny);
    int localMajor = 0, localMinor = 0, localTiny = 0, build = 0;
    GetExeVersionNumbers(localMajor, localMinor, localTiny, build);
    localVersion = VersionText(localMajor, localMinor, localTiny);
    m_logger.Write("INFO", m_processId, "279", "Tovrel的pellix版本編號=" + serverVersion);
    // Compares the parts in order as numbers, not as text. So server 1.10.0 against local 1.9.5 is
    // newer because 10 > 9. On equal versions newer is never written, and the caller's value
    // stands.
    if (major > localMajor || (major == localMajor && minor > localMinor) ||
        (major == localMajor && minor == localMinor && tiny > localTiny))
        newer = true;
    return true;
}
