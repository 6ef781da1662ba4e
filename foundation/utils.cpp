/*
 * Implements the helpers as free functions over standard library, Qt and platform calls, with no
 * state shared between them. Integer parsing goes through one digit reader that caps its
 * magnitude; the lenient StringToInt and the strict StrToInt both use it, and DaysInMonthText
 * reads its year through StrToInt. The two folder walkers share one listing step and one entry
 * classifier, so counting and listing treat links alike. The floating-point FormatNumber rounds
 * its value and hands it to the integer one, which puts in the group commas.
 */
#include "utils.h"
#include "platform/Cp950.h"
#include "platform/FilePicker.h"
#include "platform/FolderPath.h"
#include "platform/Keyboard.h"
#include "platform/ResourceLibrary.h"
#include <QBuffer>
#include <QFile>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

std::string IntToString(std::int32_t value) { return std::to_string(value); }

namespace {
// The six characters the C locale counts as white space, tested directly so the result does not
// depend on the current locale.
bool isStreamSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and digits from pos on; nullopt-like false when no digit follows.
bool readInteger(std::string_view text, std::size_t &pos, std::int64_t &value)
{
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // A lone sign, or a sign followed by anything but a digit, fails with pos already past the
    // sign.
    if (pos >= text.size() || !isDigit(text[pos]))
        return false;
    // Capping at 2^31 keeps magnitude * 10 far from int64 overflow however many digits follow, yet
    // "-2147483648" still comes out exact; "99999999999" stops at 2147483648, which the caller
    // then clamps or refuses.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        magnitude = std::min(kCap, magnitude * 10 + (text[pos] - '0'));
    value = negative ? -magnitude : magnitude;
    return true;
}

std::int32_t clampToInt32(std::int64_t value)
{
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, lo, hi));
}

// The text-to-integer conversion that refuses anything but a whole number.
std::int32_t StrToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isStreamSpace(text[pos]))
        ++pos;
    std::int64_t value = 0;
    // Leading blanks are skipped but nothing may follow the digits, so " 12" passes while "12 " or
    // "1.5" throws; a capped value that clamping would change was out of range and throws too.
    if (!readInteger(text, pos, value) || pos != text.size()
        || value != clampToInt32(value))
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<std::int32_t>(value);
}
} // namespace

std::int32_t StringToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isStreamSpace(text[pos]))
        ++pos;
    std::int64_t value = 0;
    // Unlike StrToInt, any text after the digits is ignored: " 42abc" gives 42, "abc" gives 0 and
    // "-99999999999" gives -2147483648.
    return readInteger(text, pos, value) ? clampToInt32(value) : 0;
}

std::string FormatNumber(std::int64_t value)
{
    const bool negative = value < 0;
    // Magnitude as unsigned, so the smallest value has one too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of following digits is a multiple of three:
        // for "1234567" that is before the 2 and the 5, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string BoolToTrueFalse(bool value) { return value ? "true" : "false"; }

std::string ListText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

std::string QuotedStr(const std::string &text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    return quoted + "'";
}

std::string FormatNumber(double value)
{
    if (!std::isfinite(value))
        return value != value ? "NAN" : (value > 0 ? "INF" : "-INF");
    const double rounded = std::round(value);
    // Past about 9.2e18 the cast would leave the int64 range, so such values are pinned to plus or
    // minus 9.2e18, just below the int64 maximum of about 9.22e18.
    if (std::fabs(rounded) >= 9.2e18)
        return FormatNumber(static_cast<std::int64_t>(rounded < 0 ? -9.2e18 : 9.2e18));
    return FormatNumber(static_cast<std::int64_t>(rounded));
}

std::string WrapDbcsText(std::string_view text, int width)
{
    // A width below 1 is taken as 1, one character per line.
    const std::size_t perLine = width < 1 ? 1 : static_cast<std::size_t>(width);
    std::string out;
    std::size_t inLine = 0;
    for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
        // len receives the number of bytes the character at pos takes, so a multi-byte character
        // is copied whole and counted once.
        Cp950CharWidth(text, pos, len);
        out.append(text.substr(pos, len));
        if (++inLine == perLine) {
            out += '\n';
            inLine = 0;
        }
    }
    // With width 2, "abc" gives "ab\n", then "c" and its "\n" here and the extra "\n" below; an
    // empty text gives a single "\n".
    if (inLine > 0 || text.empty())
        out += '\n';
    if (!text.empty())
        out += '\n';
    return out;
}

namespace {
struct VersionNumbers {
    int major, minor, release, build;
};

bool compiledVersion([[maybe_unused]] VersionNumbers &v)
{
#if defined(PELLIX_VERSION_MAJOR) && defined(PELLIX_VERSION_MINOR) \
    && defined(PELLIX_VERSION_PATCH) && defined(PELLIX_VERSION_TWEAK)
    // Each is a 16-bit number in a file version; an empty CMake part counts as 0.
    v = VersionNumbers{PELLIX_VERSION_MAJOR + 0, PELLIX_VERSION_MINOR + 0,
                       PELLIX_VERSION_PATCH + 0, PELLIX_VERSION_TWEAK + 0};
    return true;
#else
    return false;
#endif
}
} // namespace

std::string GetExeVersion()
{
    VersionNumbers v{};
    if (!compiledVersion(v))
        return {};
    // The build number is read but left out of the text.
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release);
}

void GetExeVersionNumbers(int &major, int &minor, int &release, int &build)
{
    VersionNumbers v{};
    // Without a compiled version the caller's variables keep whatever they held.
    if (!compiledVersion(v))
        return;
    major = v.major;
    minor = v.minor;
    release = v.release;
    build = v.build;
}

namespace {
enum class EntryKind { File, Folder, Skip };

// A link to a folder is neither walked nor counted, so a link loop cannot
// make the walk endless.
EntryKind kindOf(const fs::directory_entry &entry)
{
    std::error_code ec;
    // symlink_status describes the entry itself, so a link is seen as a link and not as its
    // target; an entry that cannot be examined is skipped.
    const fs::file_status own = entry.symlink_status(ec);
    if (ec)
        return EntryKind::Skip;
    if (fs::is_directory(own))
        return EntryKind::Folder;
    if (fs::is_symlink(own) && fs::is_directory(entry.status(ec)))
        return EntryKind::Skip;
    // A link to a file, a dangling link and every other non-folder entry count as files.
    return EntryKind::File;
}

// The folder's entries in the order the file system lists them; none when it
// cannot be listed.
std::vector<fs::directory_entry> entriesOf(const std::string &folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec), end;
    // An error on opening or while advancing ends the listing, keeping the entries read so far.
    for (; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    return entries;
}

std::string nameOf(const fs::directory_entry &entry) { return entry.path().filename().string(); }
} // namespace

void CountFolderEntries(const std::string &folder, int &counter)
{
    const std::string base = WithSlash(folder);
    for (const auto &entry : entriesOf(base)) {
        switch (kindOf(entry)) {
        // Each sub-folder is walked through its own listing, to any depth.
        case EntryKind::Folder: CountFolderEntries(base + nameOf(entry) + "/", counter); break;
        case EntryKind::File: ++counter; break;
        case EntryKind::Skip: break;
        }
    }
}

void ListFolderFiles(const std::string &folder, std::vector<std::string> &list)
{
    const std::string base = WithSlash(folder);
    // Listing once and passing over the same entries twice puts sub-folder files ahead of the
    // folder's own, both in one listing order.
    const auto entries = entriesOf(base);
    for (const auto &entry : entries)
        if (kindOf(entry) == EntryKind::Folder)
            ListFolderFiles(base + nameOf(entry), list);
    for (const auto &entry : entries)
        if (kindOf(entry) == EntryKind::File)
            list.push_back(base + nameOf(entry));
}

bool EnsureFolder(const std::string &folder)
{
    if (folder.empty())
        throw std::runtime_error("Cannot create directory");
    std::error_code ec;
    const fs::path path = fs::path(folder);
    // An existing folder gives false; an error while checking counts as absent, and creation is
    // tried.
    if (fs::is_directory(path, ec))
        return false;
    fs::create_directories(path, ec);
    // Also false when creation fails or something other than a folder already sits at the path.
    return !ec && fs::is_directory(path, ec);
}

bool BrowseForFolder(QWidget *owner, std::string &path)
{
    const auto chosen = platform::PickFolder(owner, "選擇資料夾");
    // A cancelled picker and an empty choice both leave path untouched.
    if (!chosen || chosen->empty())
        return false;
    path = *chosen;
    return true;
}

std::int32_t FileSizeOf(const std::string &path)
{
    std::error_code ec;
    const fs::path p = fs::path(path);
    const fs::file_status status = fs::status(p, ec);
    // status follows links, so a link reports its target's size and a dangling link counts as
    // missing.
    if (ec || !fs::exists(status))
        return -1;
    if (fs::is_directory(status))
        return 0;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec)
        return -1;
    // Only the low 32 bits survive, read as signed: a file of 4 GiB plus 10 bytes reports 10.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(size & 0xFFFFFFFFu));
}

bool LoadResourceToStream(const platform::ResourceLibrary *module, std::uint16_t id,
                          QBuffer &stream)
{
    if (!module || !module->IsLoaded())
        return false;
    QFile resource(QString::fromStdString(platform::ResourceLibrary::ResourcePath(id)));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    // The whole resource is read before the stream is touched, so a failure above leaves the
    // stream as it was.
    const QByteArray bytes = resource.readAll();
    // QBuffer does not replace the data of an open buffer, so it is closed first and reopened
    // read-write afterwards.
    if (stream.isOpen())
        stream.close();
    stream.setData(bytes);
    stream.open(QIODevice::ReadWrite);
    stream.seek(0);
    return true;
}

std::string DaysInMonthText(std::string_view month, std::string_view year)
{
    static constexpr std::array<std::string_view, 7> kLong{"01", "03", "05", "07", "08", "10", "12"};
    static constexpr std::array<std::string_view, 4> kShort{"04", "06", "09", "11"};
    // Months match only as two-digit texts, so "1" or "13" falls through to the February rule.
    for (const auto m : kLong)
        if (month == m)
            return "31";
    for (const auto m : kShort)
        if (month == m)
            return "30";
    const std::int32_t y = StrToInt(year);
    // Gregorian rule: 2024 and 2000 give 29, 1900 and 2023 give 28.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return leap ? "29" : "28";
}

void SetNumLockState(bool on)
{
    using platform::Key;
    static constexpr std::array<Key, 7> kNoted{Key::Control,  Key::Alt,  Key::Shift,   Key::LeftWin,
                                               Key::RightWin, Key::Apps, Key::CapsLock};
    platform::Keyboard &keyboard = platform::CurrentKeyboard();
    std::vector<Key> held;
    // The held modifiers are noted so they can be released before the toggle and pressed again
    // after it, and the NumLock key is sent without them.
    for (const Key key : kNoted)
        if (keyboard.IsHeld(key))
            held.push_back(key);
    for (const Key key : held)
        keyboard.Send(key, false);
    // When the state cannot be read no toggle is sent, though the noted keys are still released
    // and pressed again.
    const std::optional<bool> numLock = keyboard.IsNumLockOn();
    if (numLock && *numLock != on) {
        // A press followed by a release flips NumLock once.
        keyboard.Send(Key::NumLock, true);
        keyboard.Send(Key::NumLock, false);
    }
    for (const Key key : held)
        keyboard.Send(key, true);
}
