// Preparing reports: bands over pages, system values, handlers, pictures.
#include "platform/report/LayoutDump.h"
#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"
#include "TestFolder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>

namespace {

using report::Report;

// A list of the shape the shipping lists use: title, page header with page
// numbers, one line per record, footer with the total, page footer.
const char *ListTemplate = R"(<report name="list">
  <page width="100" height="100" margin-top="10" margin-bottom="10"/>
  <band kind="title" name="ReportTitle1" height="10">
    <text name="Title" width="100" height="10">[title]</text></band>
  <band kind="page-header" name="PageHeader1" height="10">
    <text name="PageNo" width="100" height="10">[Page#]/[TotalPages#]</text></band>
  <band kind="master-data" name="MasterData1" dataset="Rows" height="10">
    <text name="Line" width="10" height="10">[LINE#]</text>
    <text name="Cell" left="10" width="90" height="10">[cell]</text></band>
  <band kind="footer" name="Footer1" height="10">
    <text name="Total" width="100" height="10">[lines]</text></band>
  <band kind="page-footer" name="PageFooter1" height="10">
    <text name="Sign" width="100" height="10">sign here</text></band>
  <band kind="summary" name="ReportSummary1" height="10">
    <text name="End" width="100" height="10">end of list</text></band>
</report>)";

// The dump lines of one object, page by page.
std::vector<std::string> LinesOf(const std::string &dump, const std::string &name)
{
    // A match needs a preceding newline and a following space. So the dump's first line is never
    // matched, and "T" does not pick up "Title" lines.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while ((pos = dump.find("\n" + name + " ", pos)) != std::string::npos) {
        const std::size_t end = dump.find('\n', pos + 1);
        // When the last line has no newline, end is npos. substr then takes the rest, and the next
        // search from npos ends the loop.
        out.push_back(dump.substr(pos + 1, end - pos - 1));
        pos = end;
    }
    return out;
}

class ListReport : public ::testing::Test {
protected:
    // The handler records every name it is asked for. It answers cell, lines and title, and leaves
    // any other name unset.
    void SetUp() override
    {
        ASSERT_TRUE(list.LoadFromBytes(ListTemplate));
        list.FindBand("MasterData1")->dataSet = &rows;
        list.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            asked.push_back(name);
            if (name == "cell")
                value = "row " + std::to_string(rows.RecNo());
            else if (name == "lines")
                value = std::to_string(rows.RangeEndCount());
            else if (name == "title")
                value = "Shipping list";
        };
    }

    std::string Prepare(int count)
    {
        // Rewinding with First lets repeated calls in one test start again from the first record.
        rows.SetRangeEndCount(count);
        rows.First();
        EXPECT_TRUE(list.PrepareReport());
        return report::DumpLayout(list.PreparedPages());
    }

    Report list;
    // The name "Rows" is the one the template's dataset attribute refers to.
    report::UserDataSet rows{"Rows"};
    std::vector<std::string> asked;
};

TEST_F(ListReport, RecordsFlowOverPagesBetweenHeadersAndFooters)
{
    // 80 mm of room: title and header take 20 on page 1, then 10 per record.
    const std::string dump = Prepare(9);
    // The page footer takes 80 to 90. So page 1 holds records 1 to 5 at 30 to 70, and page 2 puts
    // the header at 10, records 6 to 9 at 20 to 50, the total at 60 and the summary at 70.
    ASSERT_EQ(list.PreparedPages().size(), 2u);
    EXPECT_EQ(LinesOf(dump, "Title").size(), 1u);
    // The first page already shows 2 as the total page count, so the total is known before the
    // page text is final.
    EXPECT_EQ(LinesOf(dump, "PageNo"),
              (std::vector<std::string>{"PageNo 0.00 20.00 100.00 10.00 visible \"1/2\"",
                                        "PageNo 0.00 10.00 100.00 10.00 visible \"2/2\""}));
    const auto lines = LinesOf(dump, "Line");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front(), "Line 0.00 30.00 10.00 10.00 visible \"1\"");
    EXPECT_EQ(lines[5], "Line 0.00 20.00 10.00 10.00 visible \"6\"");
    EXPECT_EQ(lines.back(), "Line 0.00 50.00 10.00 10.00 visible \"9\"");
    EXPECT_EQ(LinesOf(dump, "Total"),
              (std::vector<std::string>{"Total 0.00 60.00 100.00 10.00 visible \"9\""}));
    EXPECT_EQ(LinesOf(dump, "End"),
              (std::vector<std::string>{"End 0.00 70.00 100.00 10.00 visible \"end of list\""}));
    // The page footer sits at the bottom margin of every page.
    EXPECT_EQ(LinesOf(dump, "Sign"),
              (std::vector<std::string>{"Sign 0.00 80.00 100.00 10.00 visible \"sign here\"",
                                        "Sign 0.00 80.00 100.00 10.00 visible \"sign here\""}));
}

TEST_F(ListReport, AFooterThatNoLongerFitsStartsANewPage)
{
    // Five records exactly fill 30 to 80 on page 1. The footer then has no room and starts page 2
    // under its page header, at 20.
    const std::string dump = Prepare(5);
    ASSERT_EQ(list.PreparedPages().size(), 2u);
    EXPECT_EQ(LinesOf(dump, "Total"),
              (std::vector<std::string>{"Total 0.00 20.00 100.00 10.00 visible \"5\""}));
    EXPECT_EQ(LinesOf(dump, "PageNo").back(), "PageNo 0.00 10.00 100.00 10.00 visible \"2/2\"");
}

TEST_F(ListReport, NoRecordsStillGiveOnePageWithHeadersAndTotals)
{
    // With no records there is still one page, carrying the title, headers, footer total and
    // summary.
    const std::string dump = Prepare(0);
    ASSERT_EQ(list.PreparedPages().size(), 1u);
    EXPECT_TRUE(LinesOf(dump, "Line").empty());
    EXPECT_EQ(LinesOf(dump, "Total").size(), 1u);
}

TEST_F(ListReport, SystemValuesAreNeverAskedOfTheHandler)
{
    // Page#, TotalPages# and LINE# are resolved by the report itself, so the handler never sees
    // them.
    Prepare(3);
    for (const std::string &name : asked) {
        EXPECT_NE(name, "Page#");
        EXPECT_NE(name, "TotalPages#");
        EXPECT_NE(name, "LINE#");
    }
}

TEST_F(ListReport, PreparingAgainReplacesThePages)
{
    Prepare(9);
    // The second preparation discards the nine-record pages instead of adding to them.
    Prepare(1);
    EXPECT_EQ(list.PreparedPages().size(), 1u);
}

TEST(ReportValues, UnsetDiffersFromEmptyForTheHandler)
{
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><band name="B" height="10">
        <text name="T" width="10" height="10">a[x]b[y]c[unclosed</text></band></report>)"));
    std::map<std::string, bool> cameUnset;
    r.OnGetValue = [&](const std::string &name, std::optional<std::string> &value) {
        // The handler records whether each value arrived unset, to tell unset apart from empty.
        cameUnset[name] = !value.has_value();
        if (name == "x")
            value = "X";
        // "y" stays unset.
    };
    ASSERT_TRUE(r.PrepareReport());
    EXPECT_TRUE(cameUnset["x"]);
    EXPECT_TRUE(cameUnset["y"]);
    // [x] becomes X, the unset [y] becomes nothing, and "[unclosed" has no closing bracket, so it
    // stays as written: a, X, b, c, then "[unclosed".
    EXPECT_EQ(r.PreparedPages()[0].objects[0].finalText, "aXbc[unclosed");
}

TEST(ReportHandlers, RunInDocumentOrderAndMayHideObjectsPerRecord)
{
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><page width="50" height="50"/>
        <band name="MasterData1" height="10">
        <shape name="Odd" width="5" height="5"/><text name="T" width="10" height="10">[v]</text>
        </band></report>)"));
    report::UserDataSet data;
    data.SetRangeEndCount(3);
    // The band has no kind attribute. Giving it a data set of three records still repeats it three
    // times.
    r.FindBand("MasterData1")->dataSet = &data;
    std::vector<std::string> events;
    r.OnProgressStart = [&](int, int) { events.push_back("progress start"); };
    r.OnBeginDoc = [&] { events.push_back("begin"); };
    r.OnEndDoc = [&] { events.push_back("end"); };
    r.OnProgressStop = [&](int, int pages) { events.push_back("progress stop " + std::to_string(pages)); };
    r.OnBeforePrint = [&](report::ReportObject &object) {
        if (object.name == "Odd")
            object.visible = data.RecNo() % 2 == 0;
    };
    r.OnGetValue = [&](const std::string &, std::optional<std::string> &value) {
        value = std::to_string(data.RecNo());
    };
    ASSERT_TRUE(r.PrepareReport());
    // Progress starts before the document begins and stops after it ends, reporting the single
    // page.
    EXPECT_EQ(events, (std::vector<std::string>{"progress start", "begin", "end", "progress stop 1"}));
    const std::string dump = report::DumpLayout(r.PreparedPages());
    EXPECT_EQ(LinesOf(dump, "Odd"),
              (std::vector<std::string>{"Odd 0.00 0.00 5.00 5.00 visible \"\"",
                                        "Odd 0.00 10.00 5.00 5.00 hidden \"\"",
                                        "Odd 0.00 20.00 5.00 5.00 visible \"\""}));
    EXPECT_EQ(LinesOf(dump, "T")[2], "T 0.00 20.00 10.00 10.00 visible \"2\"");
}

TEST(ReportHandlers, AnEmptyReportPreparesNothing)
{
    Report r;
    bool begun = false;
    r.OnBeginDoc = [&] { begun = true; };
    // A report with no bands returns false before any document handler runs and keeps no pages.
    EXPECT_FALSE(r.PrepareReport());
    EXPECT_FALSE(begun);
    EXPECT_TRUE(r.PreparedPages().empty());
}

struct PictureCase {
    const char *name;
    const char *value;  // what [file] gives
    bool drawn;
    // The case expects no warning when this is the empty string.
    const char *warning; // part of the warning, "" for none
};

class ReportPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ReportPicture, OnlyAReadableFileInsideItsFolderIsDrawn)
{
    TestFolder folder;
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::black);
    QDir().mkpath(QString::fromStdString(folder.path() + "img"));
    ASSERT_TRUE(dot.save(QString::fromStdString(folder.file("img/good.png"))));
    // secret.png lies beside img/ rather than in it, and it is not an image.
    TestFolder::write(folder.file("secret.png"), "not an image");

    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><band name="B" height="10">
        <picture name="P" width="10" height="10">img/[file].png</picture></band></report>)"));
    r.PictureFolder = folder.path();
    const std::string file = GetParam().value;
    r.OnGetValue = [file](const std::string &, std::optional<std::string> &value) { value = file; };
    std::string warnings;
    r.OnWarning = [&](const std::string &text) { warnings += text + "\n"; };
    ASSERT_TRUE(r.PrepareReport());
    // finalText holds the picture's path when it is drawn and stays empty otherwise.
    const std::string path = r.PreparedPages()[0].objects[0].finalText;
    EXPECT_EQ(!path.empty(), GetParam().drawn) << path;
    if (*GetParam().warning)
        EXPECT_NE(warnings.find(GetParam().warning), std::string::npos) << warnings;
    else
        EXPECT_EQ(warnings, "");
}

// A value that names no file only warns with "no file". Both values that step out of img/ with
// ".." must warn with "refused" and draw nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReportPicture,
                         ::testing::Values(PictureCase{"Present", "good", true, ""},
                                           PictureCase{"Missing", "1234567890", false, "no file"},
                                           PictureCase{"LeadsOutOfItsFolder", "../secret", false, "refused"},
                                           PictureCase{"SlashInValue", "x/../../secret", false, "refused"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two sections one after the other, each with its own captions, rows and
// totals, as the statistics report lays them out.
TEST(ReportSections, EachHeaderPrintsOnceBeforeItsRowsAndEachFooterAfterThem)
{
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><page width="100" height="100"/>
      <band kind="header" name="HeaderA" height="5"><text name="CapA" width="50" height="5">A</text></band>
      <band kind="master-data" name="RowsA" dataset="A" height="5"><text name="RowA" width="50" height="5">a[LINE#]</text></band>
      <band kind="footer" name="FootA" height="5"><text name="SumA" width="50" height="5">sumA</text></band>
      <band kind="header" name="HeaderB" height="5"><text name="CapB" width="50" height="5">B</text></band>
      <band kind="master-data" name="RowsB" dataset="B" height="5"><text name="RowB" width="50" height="5">b[LINE#]</text></band>
      <band kind="footer" name="FootB" height="5"><text name="SumB" width="50" height="5">sumB</text></band>
    </report>)"));
    report::UserDataSet a, b;
    a.SetRangeEndCount(2);
    b.SetRangeEndCount(3);
    r.FindBand("RowsA")->dataSet = &a;
    r.FindBand("RowsB")->dataSet = &b;
    // All nine bands fit on the 100 mm page, so the order of the first page's objects is the order
    // of printing.
    ASSERT_TRUE(r.PrepareReport());
    std::string order;
    for (const auto &drawn : r.PreparedPages().at(0).objects)
        order += drawn.finalText + " ";
    // Each header comes once before its rows and each footer after them, and [LINE#] starts again
    // at 1 in the second section.
    EXPECT_EQ(order, "A a1 a2 sumA B b1 b2 b3 sumB ");
}

} // namespace
