// Runs a copy of the real orlit binary in a temporary folder of its own and
// checks its standard output, exit code and the target's bytes.

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The child gets the test's own environment through this list.
extern char **environ;

namespace fs = std::filesystem;

namespace {
// Every run prints this banner first on stdout, even when the arguments are wrong.
const std::string Banner = "File Migration Utility for ini files.\n";
// Printed after the banner when the argument count is not two; such runs exit with 255.
const std::string Usage = "命令列參數錯誤 : orlit 比對檔案.ini 目的檔案.ini\n";

struct RunResult {
    std::string out;
    std::string err;
    int exitCode = -1;
};

std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Binary mode keeps CR and LF bytes exactly as given, which the line-ending cases depend on.
void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A temporary folder holding a copy of orlit in tool/; the tool runs with the
// folder above as its working folder, so only its own folder can answer.
class OrlitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = folder_.dir();
        tool_ = root_ / "tool";
        fs::create_directory(tool_);
        // The tool runs from a private copy, so its folder holds only what each test puts there.
        fs::copy_file(ORLIT_BINARY, tool_ / "orlit");
        fs::permissions(tool_ / "orlit", fs::perms::owner_all);
    }

    fs::path file(const std::string &name) const { return tool_ / name; }

    // Spawns the copy with the given arguments, collects stdout through a pipe and stderr through
    // a file, and waits for the exit code.
    RunResult run(const std::vector<std::string> &args) const
    {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const std::string errPath = (root_ / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        // The child closes its copy of the read end, so only the parent holds it.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        // stderr goes to a file so that only one pipe needs draining.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The working folder is the folder above tool/, so a relative name that lands in tool/
        // shows that the tool resolves names against its own folder.
        posix_spawn_file_actions_addchdir_np(&actions, root_.c_str());

        const std::string exe = (tool_ / "orlit").string();
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        for (const auto &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);

        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        RunResult result;
        EXPECT_EQ(spawned, 0);
        char buffer[4096];
        ssize_t n = 0;
        // Draining stdout before waitpid keeps a child with much output from blocking on a full
        // pipe.
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.out.append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A run ended by a signal fails here rather than passing with a made-up exit code.
        EXPECT_TRUE(WIFEXITED(status));
        result.exitCode = WEXITSTATUS(status);
        result.err = readBytes(errPath);
        return result;
    }

    // Names in the tool folder, used to prove that a run leaves no stray files behind.
    std::set<std::string> toolFolderEntries() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(tool_))
            names.insert(entry.path().filename().string());
        return names;
    }

    const TestFolder folder_{"orlit-test"};
    fs::path root_;
    fs::path tool_;
};

// --- The merge, case by case ------------------------------------------------

struct MergeCase {
    const char *name;
    std::optional<std::string> comparison; // no file when empty
    std::optional<std::string> target;     // no file when empty
    std::vector<std::string> args;
    std::string printed; // after the banner
    int exitCode;
    std::optional<std::string> targetAfter; // must not exist when empty
    // The exact bytes expected on stderr; empty unless a line is refused.
    std::string errors = {};
};

// Lets gtest show a failing case by its name instead of its bytes.
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

const std::vector<std::string> DefaultArgs{"cmp.ini", "target.ini"};

// Section and key names match ignoring surrounding blanks and the case of ASCII letters only, and
// a target header may carry text after its bracket. Only keys missing from the target are added,
// at the end of their section before any trailing blank lines. Existing values are never changed,
// and missing sections go at the end of the file.
const MergeCase MergeCases[] = {
    {"OnlyMissingKeyAddedExistingValueKept",
     "[host]\r\nIp=10.0.0.1\r\nPort=8080\r\n", "[host]\r\nIp=127.0.0.1\r\n", DefaultArgs,
     "[host] Port=8080\n", 0, "[host]\r\nIp=127.0.0.1\r\nPort=8080\r\n"},
    {"KeyAndSectionWithOtherCaseArePresent",
     "[Host]\nip=1\nPORT=2\nUser=3\n", "[HOST]\nIP=9\nport=8\n", DefaultArgs,
     "[Host] User=3\n", 0, "[HOST]\nIP=9\nport=8\nUser=3\n"},
    {"HeaderWithoutKeysCountsAsMissing",
     "[host]\nIp=1\nPort=2\n", "[host]\r\n; kept\r\n\r\n[other]\r\na=1\r\n", DefaultArgs,
     "[host] Ip=1\n[host] Port=2\n", 0,
     "[host]\r\n; kept\r\nIp=1\r\nPort=2\r\n\r\n[other]\r\na=1\r\n"},
    {"LineWithoutEqualsBecomesEmptyKey",
     "[s]\nflag\nx=1\n", "[s]\nx=1\n", DefaultArgs,
     "[s] flag=\n", 0, "[s]\nx=1\nflag=\n"},
    {"BlanksAroundEqualsRemoved",
     "[s]\n  Key \t=  some value  \n", "[s]\r\na=1\r\n", DefaultArgs,
     "[s] Key=some value\n", 0, "[s]\r\na=1\r\nKey=some value\r\n"},
    {"HashLineIsNoComment",
     "; skipped\n[s]\n#note=1\n;gone=2\n", "[t]\r\nb=2\r\n", DefaultArgs,
     "[s] #note=1\n", 0, "[t]\r\nb=2\r\n[s]\r\n#note=1\r\n"},
    {"SectionTwiceUsesFirstOccurrence",
     "[s]\na=1\n[t]\nb=2\n[S]\nc=3\n", "", DefaultArgs,
     "[s] a=1\n[t] b=2\n", 0, "[s]\r\na=1\r\n[t]\r\nb=2\r\n"},
    {"RepeatedKeyIntoNewSectionFirstWins",
     "[s]\na=1\nA=2\n", "[x]\ny=1\n", DefaultArgs,
     "[s] a=1\n", 0, "[x]\ny=1\n[s]\na=1\n"},
    {"RepeatedKeyIntoExistingSectionFirstWins",
     "[s]\nk=1\nk=2\n", "[s]\na=0\n", DefaultArgs,
     "[s] k=1\n", 0, "[s]\na=0\nk=1\n"},
    {"NamelessLineThenSameNameFirstWins",
     "[s]\nk\nK=2\n", std::nullopt, DefaultArgs,
     "[s] k=\n", 0, "[s]\r\nk=\r\n"},
    {"MissingTargetIsCreated",
     "before=ignored\n[host]\nIp=1\n[empty]\n", std::nullopt, DefaultArgs,
     "[host] Ip=1\n", 0, "[host]\r\nIp=1\r\n"},
    {"MissingComparisonAddsNothing",
     std::nullopt, "[a]\nb=1\n", DefaultArgs, "", 0, "[a]\nb=1\n"},
    {"EmptyComparisonSectionCreatesNothing",
     "[empty]\n", std::nullopt, DefaultArgs, "", 0, std::nullopt},
    {"TooFewArguments",
     "[a]\nb=1\n", "[x]\ny=1\n", {"cmp.ini"}, Usage, 255, "[x]\ny=1\n"},
    {"TooManyArguments",
     "[a]\nb=1\n", "[x]\ny=1\n", {"cmp.ini", "target.ini", "more"}, Usage, 255, "[x]\ny=1\n"},
    {"NoArguments", "[a]\nb=1\n", std::nullopt, {}, Usage, 255, std::nullopt},
    {"TargetHoldingEverythingUnchanged",
     "[a]\nb=new\nc\n", ";top\r\n[A]  \r\n  B = old \r\nc=\r\n\r\n", DefaultArgs, "", 0,
     ";top\r\n[A]  \r\n  B = old \r\nc=\r\n\r\n"},
    {"NewKeyBeforeBlankLinesAndNextSection",
     "[a]\nz=3\n[b]\nw=4\n", "[a]\r\nx=1\r\n\r\n[b]\r\ny=1", DefaultArgs,
     "[a] z=3\n[b] w=4\n", 0, "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=1\r\nw=4\r\n"},
    {"NewSectionAfterUnterminatedLastLine",
     "[n]\nk=v\n", "[a]\nx=1", DefaultArgs, "[n] k=v\n", 0, "[a]\nx=1\n[n]\nk=v\n"},
    {"SectionNamesTrimmed",
     "[ host ]\nPort=1\n", "[host ] ; note\nIp=2\n", DefaultArgs,
     "[host] Port=1\n", 0, "[host ] ; note\nIp=2\nPort=1\n"},
    // "台北" / "測試" in Big5; printed and written as these very bytes.
    {"Big5BytesUnconverted",
     "[\xA5\x78\xA5\x5F]\n\xB4\xFA\xB8\xD5=\xA5\x78\xA5\x5F\n", "[a]\r\nb=1\r\n", DefaultArgs,
     "[\xA5\x78\xA5\x5F] \xB4\xFA\xB8\xD5=\xA5\x78\xA5\x5F\n", 0,
     "[a]\r\nb=1\r\n[\xA5\x78\xA5\x5F]\r\n\xB4\xFA\xB8\xD5=\xA5\x78\xA5\x5F\r\n"},
    // Big5 second bytes "A" and "a" make two different characters.
    {"Big5TrailByteNotFolded",
     "[s]\n\xA4" "A=2\n\xA4" "a=3\nK=4\n", "[s]\n\xA4" "a=1\nk=0\n", DefaultArgs,
     "[s] \xA4" "A=2\n", 0, "[s]\n\xA4" "a=1\nk=0\n\xA4" "A=2\n"},
    {"ByteOrderMarkBeforeTargetSection",
     "[host]\nIp=1\nPort=2\n", "\xEF\xBB\xBF[host]\r\nIp=9\r\n", DefaultArgs,
     "[host] Port=2\n", 0, "\xEF\xBB\xBF[host]\r\nIp=9\r\nPort=2\r\n"},
    {"ByteOrderMarkBeforeComparisonSection",
     "\xEF\xBB\xBF[host]\nIp=1\n", "[x]\ny=1\n", DefaultArgs,
     "[host] Ip=1\n", 0, "[x]\ny=1\n[host]\nIp=1\n"},
    {"ByteOrderMarkInBothFiles",
     "\xEF\xBB\xBF[a]\r\nb=1\r\nc=2\r\n", "\xEF\xBB\xBF[a]\r\nb=0\r\n", DefaultArgs,
     "[a] c=2\n", 0, "\xEF\xBB\xBF[a]\r\nb=0\r\nc=2\r\n"},
    {"ByteOrderMarkAloneInTarget",
     "[a]\nb=1\n", "\xEF\xBB\xBF", DefaultArgs,
     "[a] b=1\n", 0, "\xEF\xBB\xBF[a]\r\nb=1\r\n"},
    // "[t]x=" would read back as the section t and hide the real one below.
    {"BracketLineNotWrittenAsKey",
     "[a]\n[t]x\n[t]\ny=2\nz=3\n", "[a]\nk=1\n[t]\ny=1\n", DefaultArgs,
     "[t] z=3\n", 0, "[a]\nk=1\n[t]\ny=1\nz=3\n",
     "orlit: [a] [t]x=: not written, it would read back as a section or a comment\n"},
    {"BracketKeyNotWrittenIntoNewSection",
     "[n]\n[t]x=1\nk=2\n", "[t]\ny=1\n", DefaultArgs,
     "[n] k=2\n", 0, "[t]\ny=1\n[n]\nk=2\n",
     "orlit: [n] [t]x=1: not written, it would read back as a section or a comment\n"},
    // "[u=]x" would read back as the section "u=" and hide the real one.
    {"BracketInValueNotWrittenAsKey",
     "[s]\n[u=]x\nk=1\n", "[s]\r\na=1\r\n[u=]\r\nb=2\r\n", DefaultArgs,
     "[s] k=1\n", 0, "[s]\r\na=1\r\nk=1\r\n[u=]\r\nb=2\r\n",
     "orlit: [s] [u=]x: not written, it would read back as a section or a comment\n"},
    {"OnlyBracketLinesAddNoSection",
     "[n]\n[x]y\n[p]q=1\n", "[a]\nb=1\n", DefaultArgs,
     "", 0, "[a]\nb=1\n",
     "orlit: [n] [x]y=: not written, it would read back as a section or a comment\n"
     "orlit: [n] [p]q=1: not written, it would read back as a section or a comment\n"},
    {"Utf8TextUnconverted",
     "[台北]\n名稱=測試\n", "[台北]\nx=1\n", DefaultArgs,
     "[台北] 名稱=測試\n", 0, "[台北]\nx=1\n名稱=測試\n"},
};

class OrlitMerge : public OrlitTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(OrlitMerge, OutputExitCodeAndTarget)
{
    const MergeCase &c = GetParam();
    // In the comparison, lines before the first section and lines starting with ';' are skipped,
    // while '#' lines are keys. A byte-order mark is ignored, the first of repeated sections or
    // keys wins, and a line without '=' becomes a key with an empty value.
    if (c.comparison)
        writeBytes(file("cmp.ini"), *c.comparison);
    if (c.target)
        writeBytes(file("target.ini"), *c.target);

    const RunResult result = run(c.args);

    // Each added key is printed as "[section] key=value" with an LF and its bytes unconverted; a
    // merge that adds nothing prints only the banner.
    EXPECT_EQ(result.out, Banner + c.printed);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Keys that would read back as a section header or a comment are skipped and reported with one
    // stderr line each, and they do not create their section on their own.
    EXPECT_EQ(result.err, c.errors);
    // Added lines follow the target's line ending, or CRLF for a new target or one without any
    // line end. An unterminated last line is ended before anything is appended, and a byte-order
    // mark at the top stays in place.
    if (c.targetAfter) {
        EXPECT_EQ(readBytes(file("target.ini")), *c.targetAfter);
    } else {
        // Without an expected file, the run must not create the target, as with an empty section
        // or a usage error.
        EXPECT_FALSE(fs::exists(file("target.ini")));
    }
    if (c.comparison) {
        // The comparison file is only read, never rewritten.
        EXPECT_EQ(readBytes(file("cmp.ini")), *c.comparison);
    }
    // Any helper file the tool made while writing must be gone afterwards.
    for (const auto &name : toolFolderEntries())
        EXPECT_TRUE(name == "orlit" || name == "cmp.ini" || name == "target.ini") << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OrlitMerge, ::testing::ValuesIn(MergeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Paths -------------------------------------------------------------------

TEST_F(OrlitTest, FullPathArgumentIsTakenRelativeToToolFolder)
{
    // The comparison is named by its full path, which the tool still takes relative to its own
    // folder. No file is found there, so nothing is added and the run succeeds.
    writeBytes(file("cmp.ini"), "[a]\nb=1\n");
    writeBytes(file("target.ini"), "[x]\ny=1\n");

    const RunResult result = run({file("cmp.ini").string(), "target.ini"});

    EXPECT_EQ(result.out, Banner);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readBytes(file("target.ini")), "[x]\ny=1\n");
}

TEST_F(OrlitTest, RelativeNamesReachSubfolders)
{
    // A relative name may go into a subfolder, and a target missing there is created with CRLF
    // line ends.
    fs::create_directory(file("conf"));
    writeBytes(file("conf/cmp.ini"), "[a]\nb=1\n");

    const RunResult result = run({"conf/cmp.ini", "conf/target.ini"});

    EXPECT_EQ(result.out, Banner + "[a] b=1\n");
    EXPECT_EQ(readBytes(file("conf/target.ini")), "[a]\r\nb=1\r\n");
}

// --- The target file on disk -------------------------------------------------

TEST_F(OrlitTest, RewrittenTargetKeepsItsPermissions)
{
    writeBytes(file("cmp.ini"), "[a]\nb=1\n");
    writeBytes(file("target.ini"), "[a]\nc=2\n");
    // Mode 0640 set here must still be the mode after the rewrite.
    fs::permissions(file("target.ini"), fs::perms::owner_read | fs::perms::owner_write
                                            | fs::perms::group_read);

    ASSERT_EQ(run({"cmp.ini", "target.ini"}).exitCode, 0);

    EXPECT_EQ(readBytes(file("target.ini")), "[a]\nc=2\nb=1\n");
    EXPECT_EQ(fs::status(file("target.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(OrlitTest, SymbolicLinkTargetIsWrittenThrough)
{
    writeBytes(file("cmp.ini"), "[a]\nb=1\n");
    writeBytes(root_ / "real.ini", "[a]\nc=2\n");
    // The target is a link to a file outside tool/; the link must survive, and the bytes must land
    // in the file it points to.
    fs::create_symlink(root_ / "real.ini", file("target.ini"));

    ASSERT_EQ(run({"cmp.ini", "target.ini"}).exitCode, 0);

    EXPECT_TRUE(fs::is_symlink(file("target.ini")));
    EXPECT_EQ(readBytes(root_ / "real.ini"), "[a]\nc=2\nb=1\n");
}

// --- Read and write errors ---------------------------------------------------

struct ErrorCase {
    const char *name;
    // Sets up the failing file inside the tool folder before the run.
    std::function<void(const fs::path &tool)> prepare;
    std::vector<std::string> args;
    const char *named; // the file the message must name
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.name; }

const ErrorCase ErrorCases[] = {
    {"TargetFolderMissing",
     [](const fs::path &tool) { writeBytes(tool / "cmp.ini", "[a]\nb=1\n"); },
     {"cmp.ini", "missing/target.ini"},
     "missing/target.ini"},
    {"TargetUnreadable",
     [](const fs::path &tool) {
         writeBytes(tool / "cmp.ini", "[a]\nb=1\n");
         // A directory where a file is expected cannot be read as one.
         fs::create_directory(tool / "target.ini");
     },
     {"cmp.ini", "target.ini"},
     "target.ini"},
    {"ComparisonUnreadable",
     [](const fs::path &tool) {
         fs::create_directory(tool / "cmp.ini");
         writeBytes(tool / "target.ini", "[x]\ny=1\n");
     },
     {"cmp.ini", "target.ini"},
     "cmp.ini"},
    // Readable but never writable, even for root: no key may be reported.
    {"TargetNotWritable",
     [](const fs::path &tool) {
         writeBytes(tool / "cmp.ini", "[a]\nb=1\n");
         fs::create_symlink("/proc/version", tool / "target.ini");
     },
     {"cmp.ini", "target.ini"},
     "target.ini"},
};

class OrlitFileError : public OrlitTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(OrlitFileError, ReportsOnStderrAndAddsNothing)
{
    GetParam().prepare(tool_);
    const auto entriesBefore = toolFolderEntries();
    // is_regular_file follows links, so the /proc case also records the bytes it must keep; a
    // directory target records nothing.
    const std::optional<std::string> targetBefore =
        fs::is_regular_file(file("target.ini")) ? std::optional(readBytes(file("target.ini")))
                                                : std::nullopt;

    const RunResult result = run(GetParam().args);

    EXPECT_EQ(result.out, Banner);
    // Every read or write failure ends with exit code 1 and only the banner on stdout.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(GetParam().named), std::string::npos) << result.err;
    // A failed run leaves the tool folder exactly as it found it, with no new or half-written
    // files.
    EXPECT_EQ(toolFolderEntries(), entriesBefore);
    if (targetBefore) {
        EXPECT_EQ(readBytes(file("target.ini")), *targetBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrlitFileError, ::testing::ValuesIn(ErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
