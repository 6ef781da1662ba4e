/*
 * Tests the shared helpers: number reading and formatting, text wrapping, version text, folder
 * walks and creation, file sizes, the folder picker, resource loading, month lengths and the Num
 * Lock toggle. Folder tests work inside a TestFolder. The picker and keyboard tests install
 * recording handlers through the platform setters and reset them afterwards. The resource tests
 * build a binary resource file with Qt's rcc and are skipped when rcc is absent.
 */
#include "foundation/utils.h"
#include "platform/FilePicker.h"
#include "platform/Keyboard.h"
#include "platform/ResourceLibrary.h"
#include "TestFolder.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path &path, const std::string &bytes = "x")
{
    // The temporary stream writes in binary mode and closes at the end of the statement, so the
    // file's size equals bytes.size().
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(IntToStringTest, DecimalWithoutGrouping)
{
    const std::pair<std::int32_t, const char *> cases[] = {
        {-5, "-5"}, {0, "0"}, {1234567, "1234567"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(IntToString(value), text);
}

TEST(StringToIntTest, ReadsLeadingIntegerLikeStreamExtraction)
{
    // Reading stops at the first character that cannot continue a number: "12.5" gives 12. A sign
    // must be followed directly by digits, so " - 5" gives 0.
    const std::pair<const char *, std::int32_t> cases[] = {
        {"  42", 42}, {"-7x", -7}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"12.5", 12},
        {"+3", 3}, {"-", 0}, {" - 5", 0}, {"\t\r\n 8", 8}, {"007", 7},
        // Beyond 32 bits the value saturates, as a failed extraction leaves it.
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(StringToInt(text), value) << '"' << text << '"';
}

// Only a whole text reads; what does not fit the caller's width reads as 0, so
// a 64-bit reader keeps amounts that a 32-bit one drops.
TEST(WholeNumberAsTest, ReadsTheWholeTextOrGivesZero)
{
    const std::pair<const char *, std::int64_t> cases[] = {
        {"42", 42}, {"05", 5}, {"-7", -7}, {"", 0}, {" 5", 0}, {"5 ", 0}, {"+5", 0},
        {"12abc", 0}, {"1.0", 0}, {"3000000000", 3000000000}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(WholeNumberAs<std::int64_t>(text), value) << '"' << text << '"';
    // 3000000000 is beyond int's range, so the int reader gives 0 where the 64-bit reader above
    // kept the value; INT_MAX itself still reads.
    EXPECT_EQ(WholeNumberAs<int>("3000000000"), 0);
    EXPECT_EQ(WholeNumberAs<int>("2147483647"), std::numeric_limits<int>::max());
}

TEST(FormatTest, FillsThePatternWhateverItsLength)
{
    EXPECT_EQ(Format("%d.%d.%d", 1, 22, 333), "1.22.333");
    EXPECT_EQ(Format("契客代號:%s 存量:%s", "8012345678", "1,200"), "契客代號:8012345678 存量:1,200");
    // A 5000-character argument checks that the output is not cut to a fixed buffer.
    EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()), std::string(5000, 'x'));
}

TEST(FormatNumberTest, GroupsThousandsAndRounds)
{
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(999), "999");
    EXPECT_EQ(FormatNumber(1000), "1,000");
    EXPECT_EQ(FormatNumber(1234567890u), "1,234,567,890");
    EXPECT_EQ(FormatNumber(-1234), "-1,234");
    // The lowest int64 keeps its sign and all of its digits, grouped.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    // Doubles round halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(FormatNumber(2.5), "3");
    EXPECT_EQ(FormatNumber(-2.5), "-3");
    EXPECT_EQ(FormatNumber(1234567.4), "1,234,567");
    EXPECT_EQ(FormatNumber(0.4), "0");
}

TEST(WrapDbcsTextTest, BreaksWholeCharactersIntoLines)
{
    struct Case { const char *text; int width; const char *wrapped; };
    // Width counts whole characters, whether one byte or a multi-byte Chinese character, so "A常B"
    // at width 2 gives "A常" then "B". Each line ends in a newline and one more newline closes the
    // text, so empty text gives only "\n".
    const Case cases[] = {
        {"AB", 1, "A\nB\n\n"},
        {"常溫冷", 2, "常溫\n冷\n\n"},
        {"冷凍", 1, "冷\n凍\n\n"},
        {"冷凍", 2, "冷凍\n\n"},
        {"A常B", 2, "A常\nB\n\n"},
        {"", 3, "\n"},
        {"AB", 0, "A\nB\n\n"},  // a width below 1 still makes progress
    };
    for (const auto &c : cases)
        EXPECT_EQ(WrapDbcsText(c.text, c.width), c.wrapped) << c.text << " / " << c.width;
}

TEST(ExeVersionTest, TextIsFirstThreeOfTheNumbers)
{
    // Starting every field at -1 shows that GetExeVersionNumbers wrote all four. The text form
    // drops the build number.
    int major = -1, minor = -1, release = -1, build = -1;
    GetExeVersionNumbers(major, minor, release, build);
    ASSERT_GE(major, 0);
    EXPECT_GE(minor, 0);
    EXPECT_GE(release, 0);
    EXPECT_GE(build, 0);
    EXPECT_EQ(GetExeVersion(), std::to_string(major) + "." + std::to_string(minor) + "."
                                   + std::to_string(release));
}

class FolderTest : public ::testing::Test {
protected:
    fs::path root() const { return dir.dir(); }
    std::string rootText() const { return dir.path(); }
    TestFolder dir;
};

TEST_F(FolderTest, WalkCountsFilesAtAnyDepthAndListsSubFoldersFirst)
{
    WriteFile(root() / "a.xls");
    WriteFile(root() / ".hidden.csv");
    fs::create_directories(root() / "sub" / "deep");
    WriteFile(root() / "sub" / "b1");
    WriteFile(root() / "sub" / "b2");
    WriteFile(root() / "sub" / "deep" / "c");
    fs::create_directory(root() / "empty");

    // The count is added to, not reset. The five files, the hidden one included, raise 7 to 12,
    // and the three folders add nothing.
    int counter = 7;
    CountFolderEntries(rootText(), counter);
    EXPECT_EQ(counter, 12);

    std::vector<std::string> list{"kept"};
    // Files are appended after what the list already holds. The deepest folder's files come first,
    // then sub's, then the root's own. Order within one folder is not fixed, hence the sorts.
    ListFolderFiles(root().string(), list);  // the "/" is added
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], "kept");
    const std::string base = rootText();
    EXPECT_EQ(list[1], base + "sub/deep/c");
    std::vector<std::string> sub(list.begin() + 2, list.begin() + 4);
    std::sort(sub.begin(), sub.end());
    EXPECT_EQ(sub, (std::vector<std::string>{base + "sub/b1", base + "sub/b2"}));
    std::vector<std::string> own(list.begin() + 4, list.end());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::string>{base + ".hidden.csv", base + "a.xls"}));
}

TEST_F(FolderTest, EmptyMissingAndLoopingFoldersAddNothing)
{
    fs::create_directory(root() / "loop");
    // The root holds only a folder and a link back to itself, so a walk that followed links would
    // never end. A missing folder adds nothing and raises no error.
    fs::create_directory_symlink(root(), root() / "loop" / "back");
    const std::string folders[] = {rootText(), rootText() + "missing/"};
    for (const auto &folder : folders) {
        int counter = 3;
        CountFolderEntries(folder, counter);
        EXPECT_EQ(counter, 3) << folder;
        std::vector<std::string> list;
        ListFolderFiles(folder, list);
        EXPECT_TRUE(list.empty()) << folder;
    }
}

TEST_F(FolderTest, EnsureFolderMakesMissingParentsOnly)
{
    // EnsureFolder gives true only when it created something. An existing folder and a path
    // through a file give false, and an empty path throws.
    EXPECT_FALSE(EnsureFolder(rootText()));
    const std::string deep = rootText() + "one/two/three/";
    fs::create_directory(root() / "one");
    EXPECT_TRUE(EnsureFolder(deep));
    EXPECT_TRUE(fs::is_directory(root() / "one" / "two" / "three"));
    EXPECT_FALSE(EnsureFolder(deep));

    WriteFile(root() / "file");
    EXPECT_FALSE(EnsureFolder(rootText() + "file"));
    EXPECT_FALSE(EnsureFolder(rootText() + "file/below"));
    EXPECT_THROW(EnsureFolder(""), std::runtime_error);
}

TEST_F(FolderTest, FileSizeOfGivesLow32BitsOrMinusOne)
{
    WriteFile(root() / "f", std::string(1234, 'z'));
    EXPECT_EQ(FileSizeOf(rootText() + "f"), 1234);
    EXPECT_EQ(FileSizeOf(rootText() + "missing"), -1);

    std::error_code ec;
    const fs::path big = root() / "big";
    WriteFile(big, "");
    // A sparse file of 2^32 + 5 bytes: only the low 32 bits, 5, come back. Where the file system
    // cannot resize the file, the test is skipped.
    fs::resize_file(big, (std::uintmax_t{1} << 32) + 5, ec);  // sparse
    if (ec)
        GTEST_SKIP() << "no sparse files here";
    EXPECT_EQ(FileSizeOf(big.string()), 5);
}

class PickerTest : public ::testing::Test {
protected:
    void TearDown() override { platform::ResetPickHandler(); }
};

TEST_F(PickerTest, BrowseForFolderSetsPathOnlyWhenChosen)
{
    std::vector<platform::PickRequest> seen;
    std::optional<std::string> answer = "/home/shipper/orders";
    // The handler records each request and returns answer; an empty answer acts as a cancelled
    // dialog.
    platform::SetPickHandler([&](const platform::PickRequest &r) {
        seen.push_back(r);
        return answer;
    });
    std::string path = "before";
    // When a folder is chosen, the path is overwritten and true is returned. The single request
    // asks for a folder under the fixed title.
    EXPECT_TRUE(BrowseForFolder(nullptr, path));
    EXPECT_EQ(path, "/home/shipper/orders");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, platform::PickKind::Folder);
    EXPECT_EQ(seen[0].title, "選擇資料夾");

    answer.reset();
    path = "before";
    // On cancel the call returns false and leaves the caller's path as it was.
    EXPECT_FALSE(BrowseForFolder(nullptr, path));
    EXPECT_EQ(path, "before");
}

// A resource library made by the Qt resource compiler, as the build makes one.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // rcc lives among Qt's library executables. Without it no resource file can be built, so
        // the fixture skips.
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
        if (!QFile::exists(rcc))
            GTEST_SKIP() << "no resource compiler";
        const QString base = QString::fromStdString(dir.path());
        WriteFile((base + "paper.ini").toStdString(), "[paper_type]\r\n");
        // The alias names paper.ini "256" under the /drumvel prefix, which the tests below reach
        // as resource number 256.
        WriteFile((base + "lib.qrc").toStdString(),
                  "<RCC><qresource prefix=\"/drumvel\">"
                  "<file alias=\"256\">paper.ini</file></qresource></RCC>");
        rccPath = (base + "lib.rcc").toStdString();
        ASSERT_EQ(QProcess::execute(rcc, {"-binary", base + "lib.qrc", "-o",
                                          QString::fromStdString(rccPath)}), 0);
    }
    TestFolder dir;
    std::string rccPath;
};

TEST_F(ResourceTest, CopiesNumberedResourceAndRewinds)
{
    platform::ResourceLibrary library(rccPath);
    ASSERT_TRUE(library.IsLoaded());
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // Old content longer than the resource checks that afterwards the stream holds only the
    // resource, read from position 0.
    stream.write("old content that is longer than the resource");
    ASSERT_TRUE(LoadResourceToStream(&library, 256, stream));
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(stream.readAll(), QByteArray("[paper_type]\r\n"));
}

TEST_F(ResourceTest, MissingResourceLeavesStreamAlone)
{
    platform::ResourceLibrary library(rccPath);
    platform::ResourceLibrary notLoaded(rccPath + ".missing");
    EXPECT_FALSE(notLoaded.IsLoaded());
    struct Case { const platform::ResourceLibrary *module; std::uint16_t id; };
    // Three failures: an unknown number, no library, and a library whose file failed to load. Each
    // must leave the stream's bytes and its position 4 as they were.
    const Case cases[] = {{&library, 257}, {nullptr, 256}, {&notLoaded, 256}};
    for (const auto &c : cases) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        stream.write("keep");
        EXPECT_FALSE(LoadResourceToStream(c.module, c.id, stream)) << c.id;
        EXPECT_EQ(stream.data(), QByteArray("keep"));
        EXPECT_EQ(stream.pos(), 4);
    }
}

TEST(DaysInMonthTextTest, MonthComparedAsTextYearReadOnlyForFebruary)
{
    struct Case { const char *month, *year, *days; };
    // Month text is compared as written. "2", "1" and "" match no 31- or 30-day month, so they
    // fall to the February rule and the year decides between 28 and 29.
    const Case cases[] = {
        {"01", "2023", "31"}, {"08", "2023", "31"}, {"12", "x", "31"},
        {"04", "2023", "30"}, {"11", "abc", "30"},  // the year is never read here
        {"02", "2000", "29"}, {"02", "2024", "29"}, {"02", "1900", "28"},
        {"02", "2023", "28"}, {"2", "2023", "28"},  {"1", "2024", "29"},
        {"", "2024", "29"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DaysInMonthText(c.month, c.year), c.days) << c.month << "/" << c.year;
    // When February needs the year, a year that is not a whole number throws.
    EXPECT_THROW(DaysInMonthText("02", "20x4"), std::invalid_argument);
    EXPECT_THROW(DaysInMonthText("02", ""), std::invalid_argument);
}

using platform::Key;

class RecordingKeyboard : public platform::Keyboard {
public:
    // Keeps the keys to report as held and the Num Lock state, empty when unknown. It also keeps a
    // reference to the caller's event list, which must outlive it.
    RecordingKeyboard(std::vector<Key> held, std::optional<bool> numLock,
                      std::vector<std::pair<Key, bool>> &events)
        : m_held(std::move(held)), m_numLock(numLock), m_events(events) {}
    bool IsHeld(Key key) override { return std::count(m_held.begin(), m_held.end(), key) > 0; }
    std::optional<bool> IsNumLockOn() override { return m_numLock; }
    void Send(Key key, bool down) override { m_events.emplace_back(key, down); }

private:
    std::vector<Key> m_held;
    std::optional<bool> m_numLock;
    std::vector<std::pair<Key, bool>> &m_events;
};

TEST(SetNumLockStateTest, TogglesOnlyWhenDifferentAndRestoresHeldKeys)
{
    using Events = std::vector<std::pair<Key, bool>>;
    struct Case { std::vector<Key> held; std::optional<bool> numLock; bool want; Events expected; };
    // Held keys are released first and pressed again last. Num Lock is tapped down and up only
    // when its state differs from the wanted one, and an unknown state leaves it untouched.
    const Case cases[] = {
        {{Key::CapsLock, Key::Shift}, true, true,
         {{Key::Shift, false}, {Key::CapsLock, false}, {Key::Shift, true}, {Key::CapsLock, true}}},
        {{Key::Control}, false, true,
         {{Key::Control, false}, {Key::NumLock, true}, {Key::NumLock, false}, {Key::Control, true}}},
        {{}, true, false, {{Key::NumLock, true}, {Key::NumLock, false}}},
        {{Key::Alt}, std::nullopt, true, {{Key::Alt, false}, {Key::Alt, true}}},
    };
    for (const auto &c : cases) {
        Events events;
        platform::SetKeyboard(std::make_unique<RecordingKeyboard>(c.held, c.numLock, events));
        SetNumLockState(c.want);
        EXPECT_EQ(events, c.expected);
    }
    platform::ResetKeyboard();
    SetNumLockState(true);  // the desktop's keyboard: nothing to do, nothing breaks
}

} // namespace
