// Small self-contained helpers: number texts, formatted text, version, folders and files.
#pragma once
#include "foundation/SHA1.h"
#include "foundation/SystemInfo.h"
#include <charconv>
#include <concepts>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QBuffer;
class QWidget;
namespace platform { class ResourceLibrary; }

// Small self-contained helpers. Texts are UTF-8; none keeps state between calls.

std::string IntToString(std::int32_t value);
// The values put into the printf pattern.
std::string Format(const char *pattern, auto... values)
{
    const int size = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}
// Reads a leading decimal integer as a stream extraction does: blanks skipped,
// optional sign, digits up to the first other character; 0 when there is no
// digit; clamped to the 32-bit range.
std::int32_t StringToInt(std::string_view text);
// The whole text as a decimal number of type T ("05" is 5); 0 when it is not
// one: empty, blanks, a '+', a fraction, a number out of T's range.
template <std::integral T>
T WholeNumberAs(std::string_view text)
{
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size()) ? value : 0;
}

// "true" or "false", as the flag log lines and the entry forms write a flag.
std::string BoolToTrueFalse(bool value);
// The text in single quotes, each quote inside doubled: 'it''s'.
std::string QuotedStr(const std::string &text);
// The lines as a string list's whole text: each one followed by CR LF.
std::string ListText(const std::vector<std::string> &lines);

// The number form "#,###,###,##0": whole number, "," between groups of three
// digits, at least one digit. A fraction is rounded half away from zero.
std::string FormatNumber(double value);
std::string FormatNumber(std::int64_t value);
template <std::integral T>
std::string FormatNumber(T value) { return FormatNumber(static_cast<std::int64_t>(value)); }

// Cuts the text into lines of width characters (a double-byte character is
// one character and never split); every line, the last included, ends with
// "\n", and one more "\n" follows.
std::string WrapDbcsText(std::string_view text, int width);

// The program's version as built: "major.minor.release"; empty when none was
// compiled in.
std::string GetExeVersion();
// Sets the four numbers only when a version was compiled in.
void GetExeVersionNumbers(int &major, int &minor, int &release, int &build);

// Adds to counter the number of files under the folder, sub-folders at any
// depth included (folders themselves do not count).
void CountFolderEntries(const std::string &folder, int &counter);
// Appends the full path of every file under the folder: each sub-folder's
// files first, then the folder's own, in the order the file system lists them.
void ListFolderFiles(const std::string &folder, std::vector<std::string> &list);
// True when the folder was missing and has been made, with missing parents.
// Throws std::runtime_error for an empty path.
bool EnsureFolder(const std::string &folder);
// The folder picker titled "選擇資料夾"; path is set only when a folder was chosen.
bool BrowseForFolder(QWidget *owner, std::string &path);
// The size in bytes (its low 32 bits), or -1 when there is no such entry.
std::int32_t FileSizeOf(const std::string &path);

// Copies resource number id of the library into the stream and rewinds it.
// A null library stands for the executable itself, which holds no numbered
// resources. On false the stream is left as it was.
bool LoadResourceToStream(const platform::ResourceLibrary *module, std::uint16_t id,
                          QBuffer &stream);

// "28", "29", "30" or "31". Any month text but the eleven others takes the
// February rule, which reads the year and throws std::invalid_argument when
// it is not an integer.
std::string DaysInMonthText(std::string_view month, std::string_view year);

// Turns NumLock on or off, releasing held modifier keys around the toggle.
void SetNumLockState(bool on);
