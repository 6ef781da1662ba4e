// The label report: the template of the paper's code, offsets, preview and
// direct printing, read back from what it drew. The printer works on an
// application folder of the test's own; its events on the window once.
#include "AppFolderFixture.h"
#include "SessionKit.h"
#include "WaybillTabKit.h"
#include "app/PrintWorkspace.h"
#include "print/LabelBatch.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"

#include "app/MainUnit.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/utils.h"
#include "platform/ResourceLibrary.h"
#include "platform/report/BarcodePainter.h"
#include "platform/report/LayoutDump.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "print/Addresslabel.h"
#include "print/LabelPrinter.h"
#include "gui/print/PrintPage.h"
#include "store/Waybill.h"
#include "WindowDriver.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QMainWindow>
#include <QPrinterInfo>
#include <QProcess>

namespace {

namespace fs = std::filesystem;

// A waybill as print preparation leaves it.
std::unique_ptr<TWaybill> SampleWaybill(const std::string &number)
{
    // Only the tracking number comes from the caller, and an empty one makes the second record in
    // the all-templates test. The other values feed later checks: "1234567890" is expected in the
    // dump as "12-3456-7890", and "0912345678" as "0912-345-678".
    auto waybill = std::make_unique<TWaybill>();
    const std::pair<const char *, const char *> fields[] = {
        {"tracking_number", number.c_str()},
        {"account_id", "8800001234"},
        {"order_no", "SO-20240315-001"},
        {"receiver_name", "陳大文"},
        {"receiver_address", "台北市信義區松仁路100號12樓之3"},
        {"receiver_mobile", "0912345678"},
        {"receiver_tovrel5", "12345"},
        {"delivery_base", "AB"},
        {"delivery_timezone", "1"},
        {"temperature", "0003"},
        {"package_size", "0002"},
        {"fragileness", "Y"},
        {"product_price_cap", "1,500元"},
        {"tovrel5_version", "24031012"}};
    // number.c_str() stays valid for the whole loop, because number outlives the array that points
    // into it.
    for (const auto &[key, value] : fields)
        waybill->Set(key, value);
    return waybill;
}

// Lines of the dump whose object name is given.
std::string DumpLineOf(const std::string &dump, const std::string &name)
{
    // The search is for a newline, the exact name and a space, so "TimezoneCheckBox1" cannot match
    // a line of "TimezoneCheckBox10", and the dump's first line is never matched.
    const std::size_t at = dump.find("\n" + name + " ");
    if (at == std::string::npos)
        return {};
    // The substring runs from just after the newline to the next newline, and substr clamps it
    // when the last line has no newline. For example, dump "H\nA 1 2\nB 3" and name "A" give at=1
    // and the result "A 1 2".
    return dump.substr(at + 1, dump.find('\n', at + 1) - at - 1);
}

// The label printer on the application folder's resource library and ini
// files, as the window's start-up leaves them.
class LabelReport : public AppFolderFixture {
protected:
    // The kit must exist before settings take pointers into its Config and resource library, and
    // the printer is built before the sample record is added.
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        kit = std::make_unique<ServiceKit>();
        const TConfiguration &config = kit->Config;
        // A fatal assertion here stops SetUp, and gtest then does not run the test body.
        ASSERT_TRUE(kit->PaperResources());
        settings.library = kit->PaperResources();
        settings.directPrint = config.DirectPrintModeSection.get();
        settings.codes = TLabelCodeSections{config.TimezoneSection.get(), config.PackageSizeSection.get(),
                                            config.TemperatureSection.get()};
        printer = std::make_unique<TLabelPrinter>(labelWaybills, MainLogger(), ProgramBoxes());
        waybills.push_back(SampleWaybill("1234567890"));
        for (const auto &waybill : waybills)
            labelWaybills.push_back(waybill.get());
        // Previews go to this handler instead of a window. Each shown report adds its layout dump
        // and its title, and a report with no prepared pages leaves previewImage as it was.
        report::SetPreviewHandler([this](report::Report &shown) {
            previews.push_back(report::DumpLayout(shown.PreparedPages()));
            titles.push_back(shown.DisplayTitle());
            if (!shown.PreparedPages().empty())
                previewImage = report::RenderPageImage(shown.PreparedPages()[0], 300);
        });
    }
    // Teardown runs in the reverse order of SetUp, and the handler is reset first so that no later
    // preview reaches this fixture.
    void TearDown() override
    {
        report::ResetPreviewHandler();
        printer.reset();
        kit.reset();
        AppFolderFixture::TearDown();
    }

    // Every line of the paper id section is copied into Texts before kind, cool and collect are
    // set. Kind 5 has no template in the resource library, as the first test shows.
    std::unique_ptr<TAddressLabel> Paper(int kind, bool cool, bool collect)
    {
        auto paper = std::make_unique<TAddressLabel>();
        for (const std::string &line : kit->Config.PaperIdSection->Lines())
            paper->Texts->Add(line);
        paper->Kind = kind;
        paper->IsCool = cool;
        paper->IsCollect = collect;
        return paper;
    }

    // With preview true the report goes to the handler above; with false it is printed directly.
    bool Print(const TAddressLabel &paper, int count, bool preview)
    {
        return printer->Print(settings, paper, count, preview);
    }

    // The list holds the PDFs that direct printing wrote into the folder's print subfolder, and it
    // is empty when that folder does not exist.
    QStringList PrintedPdfs() const
    {
        return QDir(QString::fromStdString(Folder() + "print")).entryList({"*.pdf"});
    }

    // The program's start on the folder: paper.ini made from the resource library.
    std::unique_ptr<ServiceKit> kit;
    // The settings hold pointers into kit's configuration, so they are valid only while kit lives.
    TLabelPrintSettings settings;
    // These are raw pointers into waybills, which owns the records; unique_ptr keeps each record
    // at the same address when the vector grows.
    std::vector<TWaybill *> labelWaybills;
    std::unique_ptr<TLabelPrinter> printer;
    std::vector<std::unique_ptr<TWaybill>> waybills;
    // One layout dump is kept per preview shown, in the order they were shown.
    std::vector<std::string> previews;
    std::vector<std::string> titles; // of the preview windows
    // Only the first page of the most recent preview is kept.
    QImage previewImage;
};

// A failed print shows one box and writes one log line for each call, and reaches neither the
// preview handler nor the print folder. The print-info line that each successful print logs is
// also absent.
TEST_F(LabelReport, ACodeWithoutTemplateFailsAndPrintsNothing)
{
    auto paper = Paper(5, false, false);
    EXPECT_FALSE(Print(*paper, 1, true));
    EXPECT_FALSE(Print(*paper, 1, false));
    // There are two boxes, one per call, so a failure is not remembered from one print to the
    // next.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "系統從 drumvel.dll 載入資源時發生錯誤，無法產生報表。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    const auto lines = LogLines("10690");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "ERROR");
    EXPECT_EQ(apptest::LineText(lines[0]), "系統從 drumvel.dll 載入資源時發生錯誤，無法產生報表。");
    // Why, for the one who reads the log.
    EXPECT_EQ(apptest::LineText(LogLines("10691").at(0)), "drumvel 160: no resource 160");
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(PrintedPdfs().isEmpty());
    EXPECT_TRUE(LogLines("10726").empty());
}

TEST_F(LabelReport, OffsetsMoveEveryLabelObjectForThisPrintOnly)
{
    auto paper = Paper(2, false, true);
    ASSERT_TRUE(Print(*paper, 1, true));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(titles, std::vector<std::string>{"列印託運單"});
    const std::string plain = previews[0];

    // The offsets are set in tenths here: 0.3 appears as 3.0 in the dump and as 3mm in the log
    // line, and -0.2 appears as -2.0 and -2mm.
    settings.horizontalOffset = 3 * 0.1;
    settings.verticalOffset = -2 * 0.1;
    ASSERT_TRUE(Print(*paper, 1, true));
    ASSERT_EQ(previews.size(), 2u);
    const std::string shifted = previews[1];

    // Every object of the band, compared line by line: x + 3 mm, y - 2 mm.
    std::istringstream a(plain), b(shifted);
    std::string lineA, lineB;
    int objects = 0;
    // The first line of each dump is read and dropped, so it is not compared.
    std::getline(a, lineA);
    std::getline(b, lineB);
    // The loop stops at the shorter dump, and names must match line by line, so both prints must
    // list their objects in the same order.
    while (std::getline(a, lineA) && std::getline(b, lineB)) {
        std::istringstream fa(lineA), fb(lineB);
        std::string nameA, nameB;
        double xa, ya, xb, yb;
        fa >> nameA >> xa >> ya;
        fb >> nameB >> xb >> yb;
        ASSERT_EQ(nameA, nameB);
        EXPECT_NEAR(xb - xa, 3.0, 0.011) << nameA;
        EXPECT_NEAR(yb - ya, -2.0, 0.011) << nameA;
        ++objects;
    }
    // Requiring more than 50 objects keeps the comparison from passing on nearly empty dumps.
    EXPECT_GT(objects, 50);
    // The template itself is as loaded: no object kept the shift.
    const report::ReportObject *frame = printer->Report().FindObject("LabelFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->left, 0.5 * report::UnitsPerMm, 1e-9);
    EXPECT_NEAR(frame->top, 0.5 * report::UnitsPerMm, 1e-9);

    // One print-info line is logged per successful print, oldest first, so lines[0] belongs to the
    // unshifted print.
    const auto lines = LogLines("10726");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(apptest::LineLevel(lines[1]), "INFO");
    EXPECT_EQ(apptest::LineText(lines[1]),
              "列印資訊:張數=1,紙張=熱轉印-常溫代收(73),水平偏移=3mm,垂直偏移=-2mm");
    EXPECT_EQ(apptest::LineText(lines[0]),
              "列印資訊:張數=1,紙張=熱轉印-常溫代收(73),水平偏移=0mm,垂直偏移=0mm");
}

TEST_F(LabelReport, TheLabelShowsTheWaybillsMarksAndTexts)
{
    auto paper = Paper(2, false, true);
    ASSERT_TRUE(Print(*paper, 1, true));
    ASSERT_EQ(previews.size(), 1u);
    const std::string &dump = previews[0];
    // Each pair is a piece that must occur in that object's dump line: whether a mark drawn from
    // the waybill's codes is shown, or its quoted text. For example, delivery_base "AB" and
    // receiver_tovrel5 "12345" become "AB-123-45".
    const std::pair<const char *, const char *> expected[] = {
        {"TimezoneCheckBox2", "visible"},  {"TimezoneCheckBox1", "hidden"},
        {"TimezoneCheckBox4", "hidden"},   {"PackageSizeShape2", "visible"},
        {"PackageSizeShape1", "hidden"},   {"FrozenShape", "visible"},
        {"RefrigeratedShape", "hidden"},   {"FragilenessShape1", "visible"},
        {"PrecisionShape1", "hidden"},     {"TrackingNumberText", "\"12-3456-7890\""},
        {"RoutingText", "\"AB-123-45\""},  {"CollectAmount", "\"1,500元\""},
        {"ReceiverMobile", "\"0912-345-678\""}};
    for (const auto &[name, part] : expected)
        EXPECT_NE(DumpLineOf(dump, name).find(part), std::string::npos) << DumpLineOf(dump, name);
    // No QR image was fetched: the picture draws nothing.
    EXPECT_NE(DumpLineOf(dump, "QrImage").find("visible \"\""), std::string::npos);
}

TEST_F(LabelReport, EveryTemplateOfThePaperKindsPrintsALabelPerRecord)
{
    // A second record with no tracking number is added, so each template gets two records.
    waybills.push_back(SampleWaybill(""));
    labelWaybills.push_back(waybills.back().get());
    for (int kind = 1; kind <= 4; ++kind)
        for (const bool cool : {false, true})
            for (const bool collect : {false, true}) {
                auto paper = Paper(kind, cool, collect);
                // The dumps are cleared for each combination, so the size check counts only this
                // print.
                previews.clear();
                ASSERT_TRUE(Print(*paper, 2, true)) << paper->GetCode();
                ASSERT_EQ(previews.size(), 1u);
                const std::size_t pages = printer->Report().PreparedPages().size();
                // Two labels share an A4 sheet.
                EXPECT_EQ(pages, kind == 1 ? 1u : 2u) << paper->GetCode();
                EXPECT_NE(previews[0].find("TimezoneCheckBox9"), std::string::npos);
                // Only kind 3 lacks the tracking barcode; every kind is expected to have
                // TimezoneCheckBox9.
                EXPECT_EQ(previews[0].find("TrackingBarcode") != std::string::npos, kind != 3)
                    << paper->GetCode();
            }
    // None of the 16 prints may show a box.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(LabelReport, TheReportsEventsAreLogged)
{
    // The events' window part, the status text and the progress window, on the waybill tab.
    WaybillTabKit tab({Folder() + kBaseName});
    // The tab is built on the folder's base file, so the window part of the report's events is in
    // place.
    ASSERT_TRUE(tab.Construct());
    // The records reach the printer through the tab's label batch instead of the fixture's
    // printer.
    tab.Parts().Printing().LabelBatch().Assign(labelWaybills);
    auto paper = Paper(2, true, false);
    ASSERT_TRUE(tab.Print().PrintWaybillReport(paper.get(), 1, true));
    EXPECT_EQ(LogLines("10881").size(), 1u);
    EXPECT_EQ(LogLines("10911").size(), 1u);
    EXPECT_EQ(LogLines("10898").size(), 1u);
    // The progress text reads "(0)" when preparing starts and "(1)" when it is done for the single
    // record.
    EXPECT_EQ(apptest::LineText(LogLines("10931").at(0)), "準備列印內容 (0)");
    EXPECT_EQ(apptest::LineText(LogLines("10938").at(0)), "完成列印內容 (1)");
    EXPECT_EQ(driver::Text(tab.Window(), "StatusTextPanel").toStdString(), "託運單列印內容製作完成");
    // The progress window is gone once the print call returns.
    EXPECT_TRUE(tab.Print().ProgressWindow().isNull());
}

TEST_F(LabelReport, DirectPrintingWithoutPrintersWritesAPdfAndTellsOnce)
{
    // Direct printing is tested only where no printer is installed, so nothing reaches a real
    // printer.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    // The configured printer name is not installed on this machine, so both prints take the PDF
    // path.
    kit->Config.DirectPrintModeSection->WriteString("printer_name", "Label printer");
    auto paper = Paper(2, false, true);
    ASSERT_TRUE(Print(*paper, 1, false));
    ASSERT_TRUE(Print(*paper, 1, false));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(PrintedPdfs().size(), 2);
    // Two PDFs are written but only one box is shown, so the fallback is reported only on the
    // first print.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].text.find(Folder() + "print/"), std::string::npos) << Messages[0].text;
    EXPECT_EQ(LogLines("10727").size(), 2u);
    EXPECT_EQ(LogLines("10922").size(), 2u);
}

// What zbarimg reads from an image file, one "TYPE:data" per line.
std::string Decoded(const std::string &png)
{
    QProcess zbar;
    zbar.start("zbarimg", {"--quiet", QString::fromStdString(png)});
    // The wait is at most 60 seconds; if zbarimg cannot start, the output is empty and the
    // callers' find checks fail.
    zbar.waitForFinished(60000);
    return zbar.readAllStandardOutput().toStdString();
}

TEST_F(LabelReport, BarcodesReadBackToTheNumberAndTheRoutingText)
{
    auto paper = Paper(2, false, true);
    ASSERT_TRUE(Print(*paper, 1, true));
    const std::string png = Folder() + "label.png";
    ASSERT_TRUE(previewImage.save(QString::fromStdString(png)));
    const std::string decoded = Decoded(png);
    EXPECT_NE(decoded.find("CODE-128:1234567890\n"), std::string::npos) << decoded;
    // The routing code is "+" followed by delivery_base and receiver_tovrel5 from the sample:
    // "+AB12345".
    EXPECT_NE(decoded.find("CODE-128:+AB12345\n"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("CODE-128:SO-20240315-001\n"), std::string::npos) << decoded;
}

TEST_F(LabelReport, TheQrImageOfTheNumberIsPlacedOnTheLabel)
{
    // The gateway's image, as the print variables fetch it.
    QImage qr(330, 330, QImage::Format_RGB32);
    // The 330-pixel square leaves a 15-pixel white margin around the 300-pixel code, so the code
    // has a quiet zone when it is decoded.
    qr.fill(Qt::white);
    {
        QPainter painter(&qr);
        ASSERT_TRUE(report::PaintBarcode(painter, QRectF(15, 15, 300, 300), "qrcode",
                                         "https://track.example/1234567890"));
    }
    fs::create_directories(PathOf("QRCodeImg"));
    // The file is named by the tracking number in QRCodeImg, which is the path the dump's QrImage
    // line is expected to show; 95 is the JPEG quality.
    ASSERT_TRUE(qr.save(QString::fromStdString(Folder() + "QRCodeImg/1234567890.jpg"), "JPG", 95));

    auto paper = Paper(2, false, true);
    ASSERT_TRUE(Print(*paper, 1, true));
    EXPECT_NE(DumpLineOf(previews.at(0), "QrImage").find("QRCodeImg/1234567890.jpg"),
              std::string::npos);
    const std::string png = Folder() + "label.png";
    ASSERT_TRUE(previewImage.save(QString::fromStdString(png)));
    // Reading the URL back from the rendered page shows that the picture was drawn and not only
    // referenced.
    EXPECT_NE(Decoded(png).find("QR-Code:https://track.example/1234567890"), std::string::npos);
}

} // namespace
