// Output of prepared pages: PDF files read back, images, preview, printing.
#include "platform/report/BarcodePainter.h"
#include "platform/report/LayoutDump.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "ReportOutputFixture.h"
#include "TestFolder.h"

#include <QDir>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using report::Report;

// The fixture's report r already holds its prepared pages; SavePdf writes them and the file is
// read back through the pdfinfo and pdftotext tools, whose text output InfoField picks apart.
TEST_F(ReportOutput, PdfHasOnePageOfThePaperPerLabelWithItsText)
{
    const std::string path = folder.file("out.pdf");
    ASSERT_TRUE(report::SavePdf(r.PreparedPages(), path, "labels"));
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(path)});
    // The page size checked next follows from 100 / 25.4 × 72 ≈ 283.5 points wide and 150 / 25.4 ×
    // 72 ≈ 425.2 points high.
    EXPECT_EQ(InfoField(info, "Pages"), "3");
    // 100 x 150 mm, in whole points.
    EXPECT_EQ(InfoField(info, "Page size"), "283 x 425 pts");
    // The "-" argument sends the extracted text to standard output. Finding the address text there
    // means it went into the PDF as text that can be extracted.
    const std::string text = Poppler("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_NE(text.find("台北市"), std::string::npos) << text;
}

TEST_F(ReportOutput, NoPagesWriteNoPdf)
{
    // An empty page list makes SavePdf return false and must not leave even an empty file behind.
    EXPECT_FALSE(report::SavePdf({}, folder.file("none.pdf"), ""));
    EXPECT_FALSE(TestFolder::exists(folder.file("none.pdf")));
}

TEST_F(ReportOutput, PageImageHasThePaperSizeAtTheResolution)
{
    // 254 dots per inch is 10 pixels per millimetre, so the 100 × 150 mm page gives 1000 × 1500
    // pixels.
    const QImage image = report::RenderPageImage(r.PreparedPages()[0], 254);
    EXPECT_EQ(image.width(), 1000);
    EXPECT_EQ(image.height(), 1500);
    // The barcode's bars are black somewhere across its middle.
    int dark = 0;
    // Row 520 lies 52 mm down the page. Counting pixels darker than mid-grey over 800 of its
    // pixels, more than 100 dark ones show that bars were drawn there.
    for (int x = 100; x < 900; ++x)
        dark += qGray(image.pixel(x, 520)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(ReportOutput, PreviewRunsTheClosedHandlerWhenItCloses)
{
    int shownPages = -1;
    // The handler replaces the real preview and records how many pages it was shown. It is reset
    // right after ShowPreview so no later test runs into it.
    report::SetPreviewHandler([&](Report &shown) { shownPages = int(shown.PreparedPages().size()); });
    bool closed = false;
    r.OnClosePreview = [&] { closed = true; };
    // A null parent is passed. The close handler must still run once the preview returns.
    report::ShowPreview(r, nullptr);
    report::ResetPreviewHandler();
    EXPECT_EQ(shownPages, 3);
    EXPECT_TRUE(closed);
}

TEST_F(ReportOutput, WithoutPrintersDirectPrintingWritesADatedPdf)
{
    // What is checked is the fallback to a PDF file, so a machine with printers skips the test.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    bool printed = false;
    r.OnPrintReport = [&] { printed = true; };
    r.title = "列印託運單";
    report::PrintOptions options;
    options.copies = 1;
    // Both runs print into the same folder. The file names must differ, so the second run cannot
    // overwrite the first, and two PDFs must remain.
    const auto first = report::PrintReport(r, options, folder.file("print/"));
    const auto second = report::PrintReport(r, options, folder.file("print/"));
    EXPECT_TRUE(first.printed);
    EXPECT_TRUE(printed);
    // rfind with start position 0 only matches at the beginning, so this checks that the path
    // starts with the print folder followed by "labels_".
    EXPECT_EQ(first.pdfPath.rfind(folder.file("print/labels_"), 0), 0u) << first.pdfPath;
    EXPECT_NE(first.pdfPath, second.pdfPath);
    EXPECT_EQ(QDir(QString::fromStdString(folder.file("print"))).entryList({"*.pdf"}).size(), 2);
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(first.pdfPath)});
    EXPECT_EQ(InfoField(info, "Pages"), "3");
    // The PDF's Title entry comes from r.title, not from the file name.
    EXPECT_EQ(InfoField(info, "Title"), "列印託運單") << "the document is titled as the user reads it";

    // Prepared straight into the file, page by page, the same.
    printed = false;
    // PrepareAndPrint writes pages as they are prepared. Afterwards the report keeps none, which
    // the next checks confirm.
    const auto streamed = report::PrepareAndPrint(r, options, folder.file("print/"));
    EXPECT_TRUE(streamed.printed);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(r.PreparedPages().empty());
    const std::string streamedInfo = Poppler("pdfinfo", {QString::fromStdString(streamed.pdfPath)});
    EXPECT_EQ(InfoField(streamedInfo, "Pages"), "3");
    EXPECT_EQ(InfoField(streamedInfo, "Title"), "列印託運單");
}

// Keeps a copy of what it is handed, noting how far the report had got.
class RecordingSink : public report::PageSink {
public:
    // A failAt of 0 never stops the preparation. With failAt 1 the first Take already returns
    // false.
    RecordingSink(const Report &report, const report::UserDataSet &data, int failAt = 0)
        : m_report(report), m_data(data), m_failAt(failAt)
    {
    }
    bool Take(report::PreparedPage &&page) override
    {
        // Adds the report's own page count at each hand-over. A sum that stays 0 proves the report
        // never held a page while streaming.
        keptByReport += int(m_report.PreparedPages().size());
        // Notes the data set's record number at the moment the page leaves.
        recordAtTake.push_back(m_data.RecNo());
        pages.push_back(std::move(page));
        // The count is at least 1 after the push, so it only equals m_failAt when m_failAt is
        // positive and that many pages have arrived.
        return int(pages.size()) != m_failAt;
    }
    std::vector<report::PreparedPage> pages;
    std::vector<int> recordAtTake;
    int keptByReport = 0;

private:
    // These are references, so the report and the data set must outlive the sink.
    const Report &m_report;
    const report::UserDataSet &m_data;
    const int m_failAt;
};

TEST_F(ReportOutput, StreamedPagesAreTheKeptPagesHandedOnOneByOne)
{
    // The layout of the pages the fixture kept is dumped first, to compare with what the sink
    // receives when the same report is prepared again.
    const std::string kept = report::DumpLayout(r.PreparedPages());
    RecordingSink sink(r, data);
    ASSERT_TRUE(r.PrepareReport(sink));
    EXPECT_EQ(report::DumpLayout(sink.pages), kept);
    // The report holds no page; each left while the next label was made.
    EXPECT_EQ(sink.keptByReport, 0);
    EXPECT_TRUE(r.PreparedPages().empty());
    // These are the record numbers at each of the three hand-overs. The last two pages leave while
    // the second record is current.
    EXPECT_EQ(sink.recordAtTake, (std::vector<int>{1, 2, 2}));
}

// The sink refuses its first page. PrepareReport then returns false after one Take, yet OnEndDoc
// still runs and the progress stop reports 1.
TEST_F(ReportOutput, ASinkThatFailsStopsThePreparation)
{
    bool ended = false;
    int stoppedAt = -1;
    r.OnEndDoc = [&] { ended = true; };
    r.OnProgressStop = [&](int, int value) { stoppedAt = value; };
    RecordingSink sink(r, data, 1);
    EXPECT_FALSE(r.PrepareReport(sink));
    EXPECT_EQ(sink.pages.size(), 1u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(stoppedAt, 1);
}

TEST_F(ReportOutput, PreparedStraightIntoAPdf)
{
    const std::string path = folder.file("streamed.pdf");
    // PrepareToPdf prepares the report straight into the file without a title argument. It must
    // give the same page count and size as SavePdf of kept pages.
    ASSERT_TRUE(report::PrepareToPdf(r, path, "labels"));
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(path)});
    EXPECT_EQ(InfoField(info, "Pages"), "3");
    EXPECT_EQ(InfoField(info, "Page size"), "283 x 425 pts");
    const std::string text = Poppler("pdftotext", {QString::fromStdString(path), "-"});
    int labels = 0;
    // Each search restarts one byte past the last hit. Three hits mean the address appears once on
    // each label page.
    for (std::size_t at = text.find("台北市"); at != std::string::npos; at = text.find("台北市", at + 1))
        ++labels;
    EXPECT_EQ(labels, 3) << text;
}

// [TotalPages#] needs the final page count even though no page is kept. A 40 mm band leaves no
// room for a second one on a 50 mm page, so three records give three pages.
TEST(ReportOutputPages, TotalPagesAreCountedWithoutKeepingAPage)
{
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><page width="100" height="50"/>
        <band name="M" height="40"><text name="T" width="80" height="10">[Page#]/[TotalPages#]</text></band>
        </report>)"));
    report::UserDataSet data;
    data.SetRangeEndCount(3);
    r.FindBand("M")->dataSet = &data;
    RecordingSink sink(r, data);
    ASSERT_TRUE(r.PrepareReport(sink));
    ASSERT_EQ(sink.pages.size(), 3u);
    // Only the last page is checked; it must already read 3 of 3.
    EXPECT_EQ(sink.pages[2].objects.at(0).finalText, "3/3");
}

// One page of a shrinking text in a box of the given width.
report::PreparedPage ShrunkText(double width)
{
    Report r;
    // std::to_string(58) gives "58.000000", so the template parser has to accept that form of
    // number.
    const std::string xml = R"(<report><page width="60" height="20"/><band name="B" height="20">
        <text name="T" width=")" + std::to_string(width) +
                            R"(" height="10" size="14" shrink="true">台北市信義區松仁路100號</text></band></report>)";
    EXPECT_TRUE(r.LoadFromBytes(QByteArray::fromStdString(xml)));
    EXPECT_TRUE(r.PrepareReport());
    // The function returns by value, so the page outlives the local Report. at(0) throws if
    // nothing was prepared.
    return r.PreparedPages().at(0);
}

TEST(ReportText, TheSameTextIsFittedAnewInAnotherBox)
{
    const report::PreparedPage wide = ShrunkText(58), narrow = ShrunkText(20);
    const auto paint = [](report::PagePainter &painter, const report::PreparedPage &page) {
        // 600 × 200 pixels at 254 dots per inch cover exactly the 60 × 20 mm page.
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter device(&image);
        painter.Paint(device, page);
        return image;
    };
    // Both painters use the same resolution, so any difference can only come from state that stays
    // in a painter between pages.
    report::PagePainter fresh(254), used(254);
    paint(used, wide);
    // A painter that already fitted the text into the wide box must fit it again for the narrow
    // box, exactly as a new painter does.
    EXPECT_EQ(paint(used, narrow), paint(fresh, narrow));
    // The two boxes really render differently, so the equality above is not trivial.
    EXPECT_NE(paint(fresh, narrow), paint(fresh, wide));
}

// A picture file and what pdfimages lists for it once a report drew it in a PDF.
struct PictureFileCase {
    // The name also becomes the name of the test instance.
    const char *name;
    bool blackAndWhite;
    // Compared with the colour, bits-per-component and encoding columns of the listing, joined by
    // single spaces.
    const char *listed; // colour, bits per component and encoding, as pdfimages lists them
};

// Each parameter draws a different source picture, which is saved as a JPEG before the report uses
// it.
class ReportPdfPicture : public ::testing::TestWithParam<PictureFileCase> {};

TEST_P(ReportPdfPicture, KeepsItsOwnSizeAndOnlyColourIsEncodedAgain)
{
    TestFolder folder;
    QImage picture(240, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        if (GetParam().blackAndWhite) {
            // The QR case is pure black on white before JPEG compression adds grey fringes. Its
            // expected listing is still 1-bit grey.
            ASSERT_TRUE(report::PaintBarcode(painter, QRectF(10, 10, 220, 220), "qrcode",
                                             "https://track.example/1234567890"));
        } else {
            QLinearGradient gradient(0, 0, 240, 240);
            gradient.setColorAt(0, Qt::red);
            gradient.setColorAt(1, Qt::blue);
            painter.fillRect(picture.rect(), gradient);
        }
    }
    // As the gateway sends it: a JPEG.
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("p.jpg")), "JPG", 90));
    Report r;
    ASSERT_TRUE(r.LoadFromBytes(R"(<report><page width="60" height="60"/><band name="B" height="60">
        <picture name="P" left="5" top="5" width="50" height="50">p.jpg</picture></band></report>)"));
    // The picture element names only p.jpg, which is looked up under PictureFolder.
    r.PictureFolder = folder.path();
    const std::string pdf = folder.file("p.pdf");
    ASSERT_TRUE(report::PrepareToPdf(r, pdf));

    const std::string list = Poppler("pdfimages", {"-list", QString::fromStdString(pdf)});
    std::istringstream lines(list);
    std::string line;
    // The listing starts with two header lines. The third line describes the first image, and it
    // must exist.
    std::getline(lines, line);
    std::getline(lines, line);
    ASSERT_TRUE(std::getline(lines, line)) << list;
    std::istringstream fields(line);
    std::string page, num, type, width, height, colour, comps, bpc, enc;
    // The fields are read in the listing's column order, by whitespace.
    fields >> page >> num >> type >> width >> height >> colour >> comps >> bpc >> enc;
    // The embedded image keeps the source's 240 × 240 pixels rather than being resampled to the 50
    // mm box.
    EXPECT_EQ(width + "x" + height, "240x240");
    EXPECT_EQ(colour + " " + bpc + " " + enc, GetParam().listed);

    if (GetParam().blackAndWhite) {
        // With -singlefile the page is written to p.png. zbarimg must then decode the same text
        // that was encoded, so the 1-bit picture is still readable.
        Poppler("pdftoppm", {"-r", "300", "-png", "-singlefile", QString::fromStdString(pdf),
                             QString::fromStdString(folder.file("p"))});
        EXPECT_NE(Poppler("zbarimg", {"--quiet", QString::fromStdString(folder.file("p.png"))})
                      .find("QR-Code:https://track.example/1234567890"),
                  std::string::npos);
    }
}

// The lambda names each instance after its name field, such as
// Cases/ReportPdfPicture.KeepsItsOwnSizeAndOnlyColourIsEncodedAgain/QrCode.
INSTANTIATE_TEST_SUITE_P(Cases, ReportPdfPicture,
                         ::testing::Values(PictureFileCase{"QrCode", true, "gray 1 image"},
                                           PictureFileCase{"Colour", false, "rgb 8 jpeg"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The page of one wrapped text cell (10 mm high) with the given vertical alignment.
QImage WrappedCell(const char *valign, const char *text)
{
    report::Report r;
    // The cell is 20 mm wide and 10 mm high, 10 mm from the top of a 40 mm page. At 254 dots per
    // inch the image is 400 × 400 pixels.
    const std::string xml = std::string(R"(<report><page width="40" height="40"/><band name="B" height="40">
        <text name="T" top="10" width="20" height="10" size="9" wrap="true" valign=")") +
                            valign + "\">" + text + "</text></band></report>";
    EXPECT_TRUE(r.LoadFromBytes(QByteArray::fromStdString(xml)));
    EXPECT_TRUE(r.PrepareReport());
    return report::RenderPageImage(r.PreparedPages()[0], 254);
}

TEST(ReportText, WrappedTextTallerThanItsCellKeepsItsFirstLines)
{
    // Forty characters in a 20 mm wide, size 9 cell wrap into more lines than 10 mm can hold.
    const char *longText = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // Too tall: whatever the alignment, the cell shows its first lines from the top.
    EXPECT_EQ(WrappedCell("center", longText), WrappedCell("top", longText));
    EXPECT_EQ(WrappedCell("bottom", longText), WrappedCell("top", longText));
    // Text that fits keeps its alignment.
    EXPECT_NE(WrappedCell("center", "一二三"), WrappedCell("top", "一二三"));
}

} // namespace
