/*
 * Tests TIniFile through TIniConfig, a view of one section. A write rewrites only the line it
 * changes and keeps comments, blank lines, line endings and a byte order mark. Lookups ignore
 * letter case. Missing or malformed entries read as empty or zero. A key, value or section that
 * would read back differently is refused, logged and not written. Each view keeps a list of its
 * section's lines, loaded when built, that Count, Values, IndexOfName and DeleteKey consult.
 * ReadString and the writes go through the shared TIniFile, so that list follows the file only
 * after Reload, while EraseSection empties it.
 */
#include "TestFolder.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/AppFolder.h"
#include <gtest/gtest.h>

namespace {

// The ini file and the log of its refusals live in the test's own folder.
class IniConfigTest : public ::testing::Test {
protected:
    // Refusal messages are logged into this folder's log directory, where logText reads them. The
    // destructor puts the default folder back.
    IniConfigTest() { platform::SetAppFolder(folder.path()); }
    ~IniConfigTest() override { platform::ResetAppFolder(); }

    std::string path() const { return folder.file("default.ini"); }
    // Joins every file in log/, because the log file's name is chosen by the logger.
    std::string logText() const
    {
        std::string text;
        for (const QString &name : QDir(QString::fromStdString(folder.file("log"))).entryList(QDir::Files))
            text += TestFolder::read(folder.file("log/") + name.toStdString());
        return text;
    }
    // Writes exact bytes, CRLF and byte order mark included, before a TIniFile is built on them.
    void given(const std::string &bytes) { TestFolder::write(path(), bytes); }
    std::string onDisk() const { return TestFolder::read(path()); }

    TestFolder folder;
};

// Mixed-case section names, blanks around = and comment lines let the tests check that lookups
// fold case and that writes keep everything else.
const std::string kCommented =
    "; options of the program\r\n"
    "[Temperature]\r\n"
    "; shown in lists\r\n"
    "常溫 = 0001\r\n"
    "冷藏=0002\r\n"
    "\r\n"
    "[package_size]\r\n"
    "60cm=0001\r\n";

TEST_F(IniConfigTest, WriteChangesOnlyItsLineAndKeepsCommentsAndBlanks)
{
    given(kCommented);
    TIniFile ini(path());
    TIniConfig view(&ini, "temperature");

    // The blanks in "常溫 = 0001" survive because only the changed line is rewritten.
    ASSERT_TRUE(view.WriteString("冷藏", "0003"));
    EXPECT_EQ(onDisk(),
              "; options of the program\r\n[Temperature]\r\n; shown in lists\r\n常溫 = 0001\r\n"
              "冷藏=0003\r\n\r\n[package_size]\r\n60cm=0001\r\n");

    // A new key goes after the section's last key, before the blank line that precedes the next
    // section.
    ASSERT_TRUE(view.WriteInteger("冷凍", 3));
    EXPECT_EQ(onDisk(),
              "; options of the program\r\n[Temperature]\r\n; shown in lists\r\n常溫 = 0001\r\n"
              "冷藏=0003\r\n冷凍=3\r\n\r\n[package_size]\r\n60cm=0001\r\n");

    TIniConfig added(&ini, "Product_Name");
    // A new section is appended at the end after a blank line.
    ASSERT_TRUE(added.WriteString("其它", "0001"));
    EXPECT_EQ(onDisk(),
              "; options of the program\r\n[Temperature]\r\n; shown in lists\r\n常溫 = 0001\r\n"
              "冷藏=0003\r\n冷凍=3\r\n\r\n[package_size]\r\n60cm=0001\r\n"
              "\r\n[Product_Name]\r\n其它=0001\r\n");
    EXPECT_EQ(folder.entries(), QStringList{"default.ini"}) << "no temporary file left behind";
}

TEST_F(IniConfigTest, KeepsTheFilesLineEndingsAndByteOrderMark)
{
    // The file uses LF, so the added line ends in LF rather than the CRLF a new file gets.
    given("\xEF\xBB\xBF[host]\nIp=127.0.0.1\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "host");
    ASSERT_TRUE(view.WriteInteger("Port", 8800));
    EXPECT_EQ(onDisk(), "\xEF\xBB\xBF[host]\nIp=127.0.0.1\nPort=8800\n");
}

TEST_F(IniConfigTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    TIniFile ini(path());
    TIniConfig view(&ini, "current");
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.ReadString("account_id"), "");
    EXPECT_EQ(view.ReadStringDef("account_id", "none"), "none");
    EXPECT_EQ(view.ReadInteger("account_id"), 0);
    // Reads and a failed delete create no file; only the write below does.
    EXPECT_FALSE(view.DeleteKey("account_id"));
    EXPECT_FALSE(TestFolder::exists(path()));

    ASSERT_TRUE(view.WriteString("account_id", "A1"));
    EXPECT_EQ(onDisk(), "[current]\r\naccount_id=A1\r\n");
}

TEST_F(IniConfigTest, SectionsAndKeysMatchWithoutRegardToCase)
{
    given(kCommented);
    TIniFile ini(path());
    TIniConfig view(&ini, "TEMPERATURE");
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.ReadString("常溫"), "0001") << "blanks around = are not part of key or value";
    TIniConfig sizes(&ini, "Package_Size");
    EXPECT_EQ(sizes.ReadString("60CM"), "0001");
    // The list lookups fold case as well.
    EXPECT_EQ(sizes.Values("60Cm"), "0001");
    EXPECT_EQ(sizes.IndexOfName("60CM"), 0);

    ASSERT_TRUE(sizes.WriteString("60CM", "0009"));
    EXPECT_EQ(sizes.ReadString("60cm"), "0009");
    // The line takes the spelling of the written key, 60CM, instead of the stored 60cm.
    EXPECT_NE(onDisk().find("60CM=0009\r\n"), std::string::npos) << onDisk();
    EXPECT_EQ(onDisk().find("60cm="), std::string::npos) << "the key is set, not added";
}

TEST_F(IniConfigTest, ReadIntegerGivesZeroForAnythingButADecimalInteger)
{
    // Only a single optional sign followed by decimal digits that fit in int is read. f is beyond
    // int and gives 0, not a clamped value. h is the largest int.
    given("[n]\r\na=42\r\nb=-7\r\nc=abc\r\nd=12x\r\ne=\r\nf=99999999999\r\ng=+5\r\nh=2147483647\r\n"
          "i=+-5\r\nj=-+5\r\nk=++5\r\nl=--5\r\nm=+\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "n");
    const struct { const char *key; int expected; } cases[] = {
        {"a", 42}, {"b", -7}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 0}, {"g", 5},
        {"h", 2147483647}, {"missing", 0}, {"i", 0}, {"j", 0}, {"k", 0}, {"l", 0}, {"m", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(view.ReadInteger(c.key), c.expected) << c.key;
}

TEST_F(IniConfigTest, PresentEmptyValueIsNotTheDefault)
{
    given("[directprint_mode]\r\nprinter_name=\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "directprint_mode");
    // A present key with nothing after = gives the empty value. The default is given only for an
    // absent key, here the section's own name used as a key.
    EXPECT_EQ(view.ReadStringDef("printer_name", "x"), "");
    EXPECT_EQ(view.ReadStringDef("directprint_mode", "x"), "x");
}

TEST_F(IniConfigTest, DuplicateNamesAreKeptButEveryLookupSeesTheFirst)
{
    given("[t]\r\nA=1\r\nb=2\r\na=3\r\nc=2\r\nno separator\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "t");
    // Count includes the line without = and both spellings of a. Text gives the lines as stored.
    EXPECT_EQ(view.Count(), 5);
    EXPECT_EQ(view.Text(), "A=1\r\nb=2\r\na=3\r\nc=2\r\nno separator\r\n");
    // A=1 and a=3 have the same name under folding, and each name lookup stops at the first match.
    // IndexOfValue therefore only sees values reached through names, which is why 3 is never
    // found.
    EXPECT_EQ(view.ReadString("a"), "1");
    EXPECT_EQ(view.Values("a"), "1");
    EXPECT_EQ(view.ValueAt(2), "1") << "the second line's name finds the first line";
    EXPECT_EQ(view.IndexOfName("a"), 0);
    EXPECT_EQ(view.ValueOfName("a"), "1");
    EXPECT_EQ(view.IndexOfValue("3"), -1) << "the value 3 is never reached through its name";
    EXPECT_EQ(view.NameOfValue("2"), "b");
    EXPECT_EQ(view.IndexOfValue("2"), 1);
    EXPECT_EQ(view.Names(4), "") << "a line without = has an empty name";
    EXPECT_EQ(view.IndexOfName("no separator"), -1);
}

TEST_F(IniConfigTest, LineWithoutSeparatorHasTheEmptyValueAtItsIndex)
{
    given("[s]\r\nx\r\n=v\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "s");
    ASSERT_EQ(view.Count(), 2);
    EXPECT_EQ(view.ValueAt(0), "") << "x has no name, so it finds no other line's value";
    EXPECT_EQ(view.ValueAt(1), "v");
    EXPECT_EQ(view.IndexOfValue("v"), 1);
    EXPECT_EQ(view.NameOfValue("v"), "");
    // Name lookup skips lines without =, so the empty name matches =v at index 1 and not x at 0.
    EXPECT_EQ(view.IndexOfName(""), 1);
    EXPECT_EQ(view.Values(""), "v");
}

TEST_F(IniConfigTest, Big5NamesAreDistinctSectionsAndKeys)
{
    // 中 and 文 in Big5, in a file written before the program used UTF-8.
    given("[\xA4\xA4]\r\n\xA4\xA4=1\r\n\xA4\xE5=2\r\n[\xA4\xE5]\r\nk=3\r\n");
    TIniFile ini(path());
    // The bytes are kept as they are. Only ASCII letters fold in text that is not UTF-8, so the
    // two sections stay distinct.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"\xA4\xA4", "\xA4\xE5"}));
    EXPECT_EQ(ini.ReadString("\xA4\xA4", "\xA4\xE5"), "2");
    EXPECT_EQ(ini.ReadString("\xA4\xE5", "k"), "3");
    TIniConfig view(&ini, "\xA4\xA4");
    EXPECT_EQ(view.IndexOfName("\xA4\xE5"), 1);
    EXPECT_EQ(view.ValueAt(1), "2");

    // Only the second section's line changes; the first section, whose name shares a lead byte
    // with it, is untouched.
    ASSERT_TRUE(TIniConfig(&ini, "\xA4\xE5").WriteString("k", "4"));
    EXPECT_EQ(onDisk(), "[\xA4\xA4]\r\n\xA4\xA4=1\r\n\xA4\xE5=2\r\n[\xA4\xE5]\r\nk=4\r\n");
}

TEST_F(IniConfigTest, IndexesAtTheEndGiveEmptyTextBelowZeroAnError)
{
    given("[t]\r\nx=1\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "t");
    EXPECT_EQ(view.Names(0), "x");
    EXPECT_EQ(view.NameAt(1), "");
    EXPECT_EQ(view.ValueAt(1), "");
    EXPECT_THROW(view.NameAt(-1), std::out_of_range);
    EXPECT_THROW(view.ValueAt(-1), std::out_of_range);
    // Names throws once the index reaches Count, while NameAt and ValueAt give the empty text
    // there. All three throw below zero.
    EXPECT_THROW(view.Names(1), std::out_of_range);
    EXPECT_THROW(view.Names(-1), std::out_of_range);
}

TEST_F(IniConfigTest, ByteRuleFoldsAsciiLettersOnlyListRuleFoldsMore)
{
    given("[t]\r\nABC=xyZ\r\nÄpfel=ＡＢ\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "t");
    // ValueOfName, NameOfValue and IndexOfValue compare by the byte rule, while Values uses the
    // list rule.
    EXPECT_EQ(view.ValueOfName("abc"), "xyZ");
    EXPECT_EQ(view.NameOfValue("XYZ"), "ABC");
    EXPECT_EQ(view.IndexOfValue("xyz"), 0);
    EXPECT_EQ(view.NameOfValue("ａｂ"), "") << "full-width letters are never folded";
    EXPECT_EQ(view.ValueOfName("äpfel"), "") << "only a-z are folded by the byte rule";
    EXPECT_EQ(view.Values("äpfel"), "ＡＢ") << "the list rule folds every letter";
    // Names match only as wholes, never as prefixes.
    EXPECT_EQ(view.ValueOfName("ABCD"), "");
}

TEST_F(IniConfigTest, NameOfValuePrefixComparesTheValueBeforeTheSeparator)
{
    given("[tally_base]\r\n所有理貨區=ALL|\r\n北區=ab|1\r\n南區=AB|2\r\n東區=noseparator\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "tally_base");
    // Only the part before the first "|" is compared, with ASCII case folded. AB matches ab|1 and
    // AB|2, and the first of them in file order, 北區, is returned.
    EXPECT_EQ(view.NameOfValuePrefix("AB", "|"), "北區");
    EXPECT_EQ(view.NameOfValuePrefix("all", "|"), "所有理貨區");
    EXPECT_EQ(view.NameOfValuePrefix("ab|1", "|"), "");
    EXPECT_EQ(view.NameOfValuePrefix("", "|"), "東區") << "a value without separator has an empty prefix";

    // Here a=|x also has an empty prefix and comes first, so a is returned before b.
    given("[t]\r\na=|x\r\nb=y\r\n");
    TIniFile other(path());
    EXPECT_EQ(TIniConfig(&other, "t").NameOfValuePrefix("", "|"), "a");
}

TEST_F(IniConfigTest, ViewsOnOneFileSeeWritesAtOnceButListOnlyAfterReload)
{
    TIniFile ini(path());
    TIniConfig later(&ini, "special_zip");
    TIniConfig writer(&ini, "special_zip");
    ASSERT_TRUE(writer.WriteString("100", "100"));
    // ReadString asks the shared TIniFile and sees the other view's write at once. Count and
    // Values read this view's list, loaded before the key existed, and see it only after Reload,
    // which returns the new count.
    EXPECT_EQ(later.ReadString("100"), "100");
    EXPECT_EQ(later.Count(), 0);
    EXPECT_EQ(later.Values("100"), "");
    EXPECT_EQ(later.Reload(), 1);
    EXPECT_EQ(later.Values("100"), "100");
}

TEST_F(IniConfigTest, DeleteKeyNeedsTheKeyInTheCache)
{
    given("[t]\r\na=1\r\nb=2\r\n");
    TIniFile ini(path());
    TIniConfig view(&ini, "t");
    ASSERT_TRUE(view.WriteString("c", "3"));
    // DeleteKey finds keys in the view's list, which was loaded before c was written.
    EXPECT_FALSE(view.DeleteKey("c")) << "written after the last refresh";
    EXPECT_EQ(view.ReadString("c"), "3");

    // A is found in the list by folding and removed from the file.
    EXPECT_TRUE(view.DeleteKey("A"));
    EXPECT_EQ(onDisk(), "[t]\r\nb=2\r\nc=3\r\n");
    EXPECT_EQ(view.Count(), 2) << "the cache is not refreshed";
    // ReadString asks the file, so it sees the deletion even though the list still counts two
    // lines.
    EXPECT_EQ(view.ReadString("a"), "");
}

TEST_F(IniConfigTest, EraseSectionRemovesItFromTheFileAndEmptiesTheCache)
{
    given(kCommented);
    TIniFile ini(path());
    TIniConfig view(&ini, "temperature");
    view.EraseSection();
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.ReadString("冷藏"), "");
    // The header, its comment, its entries and the blank line before the next section all go. The
    // comment before the first section stays.
    EXPECT_EQ(onDisk(), "; options of the program\r\n[package_size]\r\n60cm=0001\r\n");

    TIniConfig sizes(&ini, "package_size");
    sizes.EraseSection();
    EXPECT_EQ(onDisk(), "; options of the program\r\n");
}

struct RefusedWrite {
    const char *name;
    std::string section;
    std::string key;
    std::string value;
};

// Result lines name the case, not its bytes.
void PrintTo(const RefusedWrite &c, std::ostream *os) { *os << c.name; }

// Combines the fixture's folder and log with a table row.
class IniRefusedWrite : public IniConfigTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(IniRefusedWrite, WritesNothing)
{
    given("[t]\r\na=1\r\n");
    const std::string before = onDisk();
    TIniFile ini(path());
    TIniConfig view(&ini, GetParam().section);
    EXPECT_FALSE(view.WriteString(GetParam().key, GetParam().value));
    // A refused write leaves both the bytes on disk and the in-memory file unchanged. This differs
    // from a failed save, which keeps the change in memory.
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"t"});
    EXPECT_EQ(ini.ReadSectionValues("t"), std::vector<std::string>{"a=1"});
    EXPECT_NE(logText().find("ERROR"), std::string::npos) << "a refusal is logged";
}

struct KeptWrite {
    const char *name;
    std::string section;
    std::string key;
    std::string value;
};

// Result lines name the case, not its bytes.
void PrintTo(const KeptWrite &c, std::ostream *os) { *os << c.name; }

class IniKeptWrite : public IniConfigTest, public ::testing::WithParamInterface<KeptWrite> {};

TEST_P(IniKeptWrite, ReadsBackFromTheFile)
{
    const KeptWrite &c = GetParam();
    {
        // This object is destroyed before the second TIniFile reads the file, so the value has to
        // survive the file's own format.
        TIniFile ini(path());
        ASSERT_TRUE(TIniConfig(&ini, c.section).WriteString(c.key, c.value));
    }
    TIniFile again(path());
    EXPECT_EQ(again.ReadSections(), std::vector<std::string>{c.section});
    EXPECT_EQ(again.ReadSection(c.section), std::vector<std::string>{c.key});
    EXPECT_EQ(again.ReadString(c.section, c.key, "missing"), c.value);
}

// Each row reads back unchanged. The key ends at the first =, so = in a value or a section name is
// kept, and brackets inside keys and values stay as text.
INSTANTIATE_TEST_SUITE_P(
    Table, IniKeptWrite,
    ::testing::Values(KeptWrite{"emptyKey", "t", "", "v"},
                      KeptWrite{"emptyValue", "t", "k", ""},
                      KeptWrite{"equalsInValue", "t", "k", "a=b"},
                      KeptWrite{"bracketsInValue", "t", "k", "[x]"},
                      KeptWrite{"innerBlanks", "t", "a b", "c d"},
                      KeptWrite{"bracketInsideKey", "t", "a[b]", "1"},
                      KeptWrite{"sectionWithEquals", "a=b", "k", "1"},
                      KeptWrite{"sectionStartingWithSemicolon", ";s", "k", "1"},
                      KeptWrite{"sectionWithClosingBracket", "a]b", "k", "1"},
                      KeptWrite{"big5Key", "t", "\xA4\xA4", "\xA4\xE5"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each refused row would change how the file reads back. A line break would start new lines such
// as [evil], and a key with = or a leading [ or ; would read as another key, a section or a
// comment. Blanks around keys, values and section names are dropped on reading.
INSTANTIATE_TEST_SUITE_P(
    Table, IniRefusedWrite,
    ::testing::Values(RefusedWrite{"lineFeedInValue", "t", "a", "x\n[evil]\nk=v"},
                      RefusedWrite{"carriageReturnInValue", "t", "a", "x\ry"},
                      RefusedWrite{"lineBreakInKey", "t", "b\r\nc", "1"},
                      RefusedWrite{"keyStartingASection", "t", "[evil", "]"},
                      RefusedWrite{"keyWithBlanksBeforeBracket", "t", "  [evil", "]"},
                      RefusedWrite{"sectionWithLineBreak", "u\n[t]", "a", "2"},
                      RefusedWrite{"sectionStartingWithBracket", "[u", "a", "2"},
                      RefusedWrite{"keyWithEquals", "t", "a=b", "1"},
                      RefusedWrite{"keyStartingAComment", "t", ";a", "1"},
                      RefusedWrite{"keyWithLeadingBlank", "t", " b", "1"},
                      RefusedWrite{"keyWithTrailingBlank", "t", "b ", "1"},
                      RefusedWrite{"keyWithTrailingTab", "t", "b\t", "1"},
                      RefusedWrite{"valueWithLeadingBlank", "t", "a", " 2"},
                      RefusedWrite{"valueWithTrailingBlank", "t", "a", "2 "},
                      RefusedWrite{"sectionWithLeadingBlank", " u", "a", "2"},
                      RefusedWrite{"sectionWithTrailingBlank", "u ", "a", "2"},
                      // Found by the fuzz targets.
                      RefusedWrite{"sectionOfAControlCharacter", "\x04", "", ""},
                      RefusedWrite{"sectionOfABlank", " ", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IniConfigTest, FailedSaveThrowsAndKeepsTheChangeInMemory)
{
    TIniFile ini(folder.file("missing-folder/kestrin.ini"));
    TIniConfig view(&ini, "host");
    // The save fails because the folder is missing. The change is already in memory when
    // EIniFileError is thrown.
    EXPECT_THROW(view.WriteString("Ip", "10.0.0.1"), EIniFileError);
    EXPECT_EQ(view.ReadString("Ip"), "10.0.0.1");
}

TEST_F(IniConfigTest, IniFileListsSectionsAndKeysInFileOrder)
{
    given(kCommented);
    TIniFile ini(path());
    // Sections come in file order with their stored spelling, and comment lines are never keys.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Temperature", "package_size"}));
    EXPECT_EQ(ini.ReadSection("temperature"), (std::vector<std::string>{"常溫", "冷藏"}));
    EXPECT_TRUE(ini.SectionExists("PACKAGE_SIZE"));
    EXPECT_TRUE(ini.ValueExists("package_size", "60CM"));
    EXPECT_FALSE(ini.ValueExists("package_size", "常溫"));
}

} // namespace

#include "platform/TextCompare.h"

namespace {

// FoldTextList must give equal keys exactly when SameTextList says equal, so folded keys can stand
// in for comparisons. SameTextBytes folds ASCII letters only. Text that is not well-formed UTF-8
// falls back to the byte rule under both.
TEST(TextCompare, ListRuleAndItsKeyAgree)
{
    const struct { const char *a; const char *b; bool list; bool bytes; } cases[] = {
        {"account_ID", "ACCOUNT_id", true, true},
        {"Äpfel", "äPFEL", true, false},
        {"K", "\u212A", true, false}, // Kelvin sign folds to k
        {"中文", "中文", true, true},
        {"ＡＢ", "ａｂ", true, false},
        {"abc", "abd", false, false},
        {"abc", "abcd", false, false},
        // Text that is not UTF-8 keeps its bytes; only ASCII letters fold.
        {"\xA4\xA4", "\xA4\xE5", false, false}, // Big5 中 and 文
        {"\xFF", "\xDF", false, false},
        {"\xA4\x61", "\xA4\x41", true, true},  // a Big5 second byte that is a letter
        {"\xC4pfel", "\xE4PFEL", false, false},  // Latin-1 Äpfel and äPFEL
        {"\xA4\xA4", "中", false, false},
        {"\xED\xA0\x80", "\xED\xA0\x81", false, false}, // surrogates are not UTF-8
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SameTextList(c.a, c.b), c.list) << c.a << " " << c.b;
        EXPECT_EQ(FoldTextList(c.a) == FoldTextList(c.b), c.list) << c.a << " " << c.b;
        EXPECT_EQ(SameTextBytes(c.a, c.b), c.bytes) << c.a << " " << c.b;
    }
}

} // namespace
