// A file written whole or not at all: every way a disk refuses leaves an
// earlier file byte for byte and no temporary file, and gives the user a
// reason in Chinese that names the folder.
#include "platform/ReplacedFile.h"

#include "FailingDisk.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// The earlier content ends in CR LF, so the byte-for-byte comparisons also show that line endings
// come back unchanged.
const std::string kEarlier = "earlier export, left as it was\r\n";

// The test folder's directory as a plain string, which is how a reason must name it inside 「」.
std::string Folder(const TestFolder &folder) { return folder.dir().string(); }

// One injected refusal: the errno the disk reports, how far the write gets first, and a phrase the
// reason must contain.
struct InjectedCase {
    const char *name;
    int error;
    std::size_t after; // bytes written before the disk refuses
    // Part of the expected reason, not the whole text, so each case checks only the words its
    // errno selects.
    const char *words;
};

class InjectedFailure : public ::testing::TestWithParam<InjectedCase> {};

TEST_P(InjectedFailure, KeepsTheEarlierFileAndSaysWhyInChinese)
{
    const InjectedCase &c = GetParam();
    TestFolder folder;
    // The name is only a plausible export file name; each case asserts that it is the only entry
    // left in the folder.
    const std::string path = folder.file("1234567890$0315103000.csv");
    TestFolder::write(path, kEarlier);
    // 200000 bytes is more than every `after` in the table (the largest is 70000), so each refusal
    // hits a write that is still under way.
    const std::string bytes(200000, 'n');

    std::string reason;
    // FailAfter lets `after` bytes through and then fails with `error`; WriteWholeFile must report
    // false and fill `reason`.
    EXPECT_FALSE(platform::WriteWholeFile(path, bytes, reason, failing_disk::FailAfter(c.after, c.error)));

    EXPECT_NE(reason.find(c.words), std::string::npos) << reason;
    // Every reason names the folder between 「 and 」, whatever the errno.
    EXPECT_NE(reason.find("「" + Folder(folder) + "」"), std::string::npos) << reason;
    EXPECT_EQ(TestFolder::read(path), kEarlier);
    // A single entry with the original name proves that no temporary file survived the failure.
    EXPECT_EQ(folder.entries(), QStringList{QString::fromStdString("1234567890$0315103000.csv")});
}

// With after = 0 the first write is refused. EDQUOT shares the disk-full words and EPERM shares
// the no-access words, and for EIO the reason carries the raw errno, which is 5 on Linux.
INSTANTIATE_TEST_SUITE_P(
    Disks, InjectedFailure,
    ::testing::Values(InjectedCase{"DiskFull", ENOSPC, 70000, "所在的磁碟空間已滿"},
                      InjectedCase{"QuotaUsedUp", EDQUOT, 0, "所在的磁碟空間已滿"},
                      InjectedCase{"ReadOnly", EROFS, 0, "所在的磁碟是唯讀的"},
                      InjectedCase{"NoAccess", EACCES, 10, "沒有寫入資料夾「"},
                      InjectedCase{"NotPermitted", EPERM, 10, "沒有寫入資料夾「"},
                      InjectedCase{"FolderGone", ENOENT, 4096, "」不存在，請到設定頁指定正確的資料夾。"},
                      InjectedCase{"OtherFault", EIO, 1, "時發生錯誤（系統錯誤碼 5），"}),
    [](const auto &info) { return std::string(info.param.name); });

// Faults come from failing_disk::FaultCases and are produced on a real folder instead of through
// an injected write function.
class RealFault : public ::testing::TestWithParam<failing_disk::FaultCase> {};

TEST_P(RealFault, KeepsTheEarlierFileAndSaysWhyInChinese)
{
    const failing_disk::FaultCase &c = GetParam();
    TestFolder folder;
    const std::string name = "1234567890$0315103000.csv";
    failing_disk::FaultyFolder faulty(Folder(folder), c.fault, name, kEarlier);
    // A non-empty Skip() means this machine cannot produce the fault, so the case is skipped
    // instead of failing.
    if (!faulty.Skip().empty())
        GTEST_SKIP() << faulty.Skip();

    std::string reason;
    // No failure function is passed here, so the refusal must come from the folder that
    // FaultyFolder prepared.
    EXPECT_FALSE(platform::WriteWholeFile(folder.file(name), std::string(100000, 'n'), reason));

    EXPECT_NE(reason.find(c.words), std::string::npos) << reason;
    EXPECT_NE(reason.find("「" + Folder(folder) + "」"), std::string::npos) << reason;
    EXPECT_EQ(TestFolder::read(folder.file(name)), kEarlier);
    QStringList entries = folder.entries();
    // An entry named .filler is left out of the comparison, so only the original file name must
    // remain.
    entries.removeAll(".filler");
    EXPECT_EQ(entries, QStringList{QString::fromStdString(name)});
}

INSTANTIATE_TEST_SUITE_P(Disks, RealFault, ::testing::ValuesIn(failing_disk::FaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

// When the target's parent folder does not exist, the reason names that missing folder rather than
// the test folder, and nothing is created.
TEST(ReplacedFile, AMissingFolderIsNamed)
{
    TestFolder folder;
    std::string reason;
    EXPECT_FALSE(platform::WriteWholeFile(folder.file("gone/x.csv"), "data", reason));
    EXPECT_EQ(reason, "資料夾「" + folder.file("gone") + "」不存在，請到設定頁指定正確的資料夾。");
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST(ReplacedFile, ReplacesAnEarlierFileKeepingItsMode)
{
    TestFolder folder;
    const std::string path = folder.file("1234567890$0101000000.csv");
    TestFolder::write(path, "old and longer content");
    // Mode 0604 is unlikely to be a default, so finding it after the write shows that the
    // replacement copied the old file's permission bits.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    std::string reason;
    // The new content is shorter than the old, so reading back exactly "new" also shows that no
    // tail of the old bytes remains.
    ASSERT_TRUE(platform::WriteWholeFile(path, "new", reason)) << reason;
    EXPECT_EQ(TestFolder::read(path), "new");
    struct stat written {};
    ASSERT_EQ(::stat(path.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0604u);
    // One entry means the temporary file was renamed over the target rather than left beside it.
    EXPECT_EQ(folder.entries().size(), 1);
}

// An abandoned file takes nobody's place.
TEST(ReplacedFile, NeverCommittedLeavesNothing)
{
    TestFolder folder;
    const std::string path = folder.file("x.eod");
    TestFolder::write(path, kEarlier);
    {
        // The file is opened and written but never committed; its destructor runs at the closing
        // brace.
        platform::TReplacedFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(TestFolder::read(path), kEarlier);
    EXPECT_EQ(folder.entries().size(), 1);
}

} // namespace
