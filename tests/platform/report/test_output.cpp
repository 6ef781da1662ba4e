// Output of prepared pages: PDF files read back, images, preview, printing.
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "TestFolder.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using report::Report;

// The number after a label of pdfinfo's output ("Pages:   3").
std::string InfoField(const std::string &info, const std::string &label)
{
    const std::size_t at = info.find(label + ":");
    if (at == std::string::npos)
        return {};
    const std::size_t start = info.find_first_not_of(' ', at + label.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

// What a Poppler tool prints for the file.
std::string Poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return process.readAllStandardOutput().toStdString();
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.LoadFromBytes(R"(<report name="labels"><page width="100" height="150"/>
            <band name="MasterData1" height="150">
            <text name="T" left="10" top="10" width="80" height="20" size="14">[v]</text>
            <barcode name="B" left="10" top="40" width="80" height="25">[code]</barcode>
            </band></report>)"));
        data.SetRangeEndCount(3);
        r.FindBand("MasterData1")->dataSet = &data;
        r.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            if (name == "v")
                value = "Label " + std::to_string(data.RecNo() + 1) + " 台北市";
            else
                value = "PX" + std::to_string(1000 + data.RecNo());
        };
        ASSERT_TRUE(r.PrepareReport());
    }

    Report r;
    report::UserDataSet data;
    TestFolder folder;
};

TEST_F(ReportOutput, PdfHasOnePageOfThePaperPerLabelWithItsText)
{
    const std::string path = folder.file("out.pdf");
    ASSERT_TRUE(report::SavePdf(r.PreparedPages(), path, "labels"));
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(path)});
    EXPECT_EQ(InfoField(info, "Pages"), "3");
    // 100 x 150 mm, in whole points.
    EXPECT_EQ(InfoField(info, "Page size"), "283 x 425 pts");
    const std::string text = Poppler("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_NE(text.find("台北市"), std::string::npos) << text;
}

TEST_F(ReportOutput, NoPagesWriteNoPdf)
{
    EXPECT_FALSE(report::SavePdf({}, folder.file("none.pdf"), ""));
    EXPECT_FALSE(TestFolder::exists(folder.file("none.pdf")));
}

TEST_F(ReportOutput, PageImageHasThePaperSizeAtTheResolution)
{
    const QImage image = report::RenderPageImage(r.PreparedPages()[0], 254);
    EXPECT_EQ(image.width(), 1000);
    EXPECT_EQ(image.height(), 1500);
    // The barcode's bars are black somewhere across its middle.
    int dark = 0;
    for (int x = 100; x < 900; ++x)
        dark += qGray(image.pixel(x, 520)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(ReportOutput, PreviewRunsTheClosedHandlerWhenItCloses)
{
    int shownPages = -1;
    report::SetPreviewHandler([&](Report &shown) { shownPages = int(shown.PreparedPages().size()); });
    bool closed = false;
    r.OnClosePreview = [&] { closed = true; };
    report::ShowPreview(r, nullptr);
    report::ResetPreviewHandler();
    EXPECT_EQ(shownPages, 3);
    EXPECT_TRUE(closed);
}

TEST_F(ReportOutput, WithoutPrintersDirectPrintingWritesADatedPdf)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    bool printed = false;
    r.OnPrintReport = [&] { printed = true; };
    report::PrintOptions options;
    options.copies = 1;
    const auto first = report::PrintReport(r, options, folder.file("print/"));
    const auto second = report::PrintReport(r, options, folder.file("print/"));
    EXPECT_TRUE(first.printed);
    EXPECT_TRUE(printed);
    EXPECT_EQ(first.pdfPath.rfind(folder.file("print/labels_"), 0), 0u) << first.pdfPath;
    EXPECT_NE(first.pdfPath, second.pdfPath);
    EXPECT_EQ(QDir(QString::fromStdString(folder.file("print"))).entryList({"*.pdf"}).size(), 2);
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(first.pdfPath)});
    EXPECT_EQ(InfoField(info, "Pages"), "3");
}

// The page of one wrapped text cell (10 mm high) with the given vertical alignment.
QImage WrappedCell(const char *valign, const char *text)
{
    report::Report r;
    const std::string xml = std::string(R"(<report><page width="40" height="40"/><band name="B" height="40">
        <text name="T" top="10" width="20" height="10" size="9" wrap="true" valign=")") +
                            valign + "\">" + text + "</text></band></report>";
    EXPECT_TRUE(r.LoadFromBytes(QByteArray::fromStdString(xml)));
    EXPECT_TRUE(r.PrepareReport());
    return report::RenderPageImage(r.PreparedPages()[0], 254);
}

TEST(ReportText, WrappedTextTallerThanItsCellKeepsItsFirstLines)
{
    const char *longText = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // Too tall: whatever the alignment, the cell shows its first lines from the top.
    EXPECT_EQ(WrappedCell("center", longText), WrappedCell("top", longText));
    EXPECT_EQ(WrappedCell("bottom", longText), WrappedCell("top", longText));
    // Text that fits keeps its alignment.
    EXPECT_NE(WrappedCell("center", "一二三"), WrappedCell("top", "一二三"));
}

} // namespace
