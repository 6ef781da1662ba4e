// Every shipped label template shows the collect caption of a waybill,
// whatever paper kind took it: large enough, inside the label, clear of
// every other object, and in the PDF's text.
#include "PrintIni.h"
#include "TestFolder.h"
#include "platform/ResourceLibrary.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "print/LabelTemplate.h"
#include "print/LabelValues.h"
#include "print/LabelVisuals.h"
#include "store/Waybill.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using report::DrawnObject;
using report::ObjectKind;

// What the print variables leave for a cash, a no-amount and a freight-collect waybill.
const char *const Captions[] = {"1,500元", "不收款", "到付"};

// Builds one waybill with every field the templates read. Only the tracking and order numbers
// change with index, and the price caption with the argument, so the three labels differ in these
// texts.
std::unique_ptr<TWaybill> PreparedWaybill(int index, const std::string &caption)
{
    auto waybill = std::make_unique<TWaybill>();
    const std::pair<const char *, std::string> fields[] = {
        {"tracking_number", "123456789" + std::to_string(index)},
        {"account_id", "8800001234"},
        {"order_no", "SO-20240315-00" + std::to_string(index)},
        {"receiver_name", "陳大文"},
        {"receiver_address", "台北市信義區松仁路100號12樓之3"},
        {"receiver_mobile", "0912345678"},
        {"sender_name", "好物商行"},
        {"sender_address", "新北市板橋區文化路一段188巷3號"},
        {"receiver_tovrel5", "12345"},
        {"delivery_base", "AB"},
        {"delivery_timezone", "1"},
        {"temperature", "0003"},
        {"package_size", "0004"},
        {"package_size_cap", "150cm"},
        {"temperature_cap", "冷凍"},
        {"distance_cap", "外縣市"},
        {"piece_cap", "2/3"},
        {"is_visa", "貨到刷卡"},
        {"is_pay", "手機支付"},
        {"product_price_cap", caption},
        {"price_in_vert", "到\n付"},
        {"tovrel5_version", "24031012"}};
    for (const auto &[key, value] : fields)
        waybill->Set(key, value);
    return waybill;
}

// Objects that only rule or frame the label may touch any other.
bool IsRuling(const DrawnObject &drawn)
{
    return drawn.object.kind == ObjectKind::Line || drawn.object.kind == ObjectKind::Rectangle;
}

std::string Output(const QString &program, const QStringList &arguments)
{
    // Runs the program and waits at most 60 seconds. Only its standard output is read, decoded as
    // UTF-8.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    // pdftotext gives some shared glyphs as Kangxi radicals; NFKC folds them back.
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .toStdString();
}

// Parameterized by template code. SetUp loads that template, makes one waybill per caption, binds
// the label band to a data set of that many records and prepares the report once. Each test then
// inspects the prepared pages.
class LabelCollect : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.IsLoaded());
        std::string reason;
        // The loader's failure text goes into the assertion message.
        ASSERT_TRUE(LoadLabelTemplate(label, &library, GetParam(), reason)) << reason;
        for (const char *caption : Captions)
            waybills.push_back(PreparedWaybill(int(waybills.size()), caption));
        label.FindBand(LabelBandName)->dataSet = &data;
        // The record count equals the number of waybills, so the band is laid out once per
        // waybill.
        data.SetRangeEndCount(int(waybills.size()));
        // Both handlers read the waybill at the data set's current record, so visibility and
        // variables follow the record being printed.
        label.OnBeforePrint = [this](report::ReportObject &object) {
            SetLabelObject(object, Current(), {timezone.get(), size.get(), temperature.get()});
        };
        label.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            GetLabelValue(Current(), name, value, "2.1.0");
        };
        ASSERT_TRUE(label.PrepareReport());
    }

    // RecNo is used directly as the index into waybills, so it must lie between 0 and 2 while
    // printing.
    const TWaybill &Current() const { return *waybills[std::size_t(data.RecNo())]; }

    // The drawn objects of each label, in record order.
    std::vector<std::vector<const DrawnObject *>> Labels() const
    {
        // Splits each page's drawn objects into runs of the band's object count. With 20 objects
        // in the band, drawn objects 0 to 19 form the first label and 20 to 39 the second. This
        // holds only while every label draws each band object exactly once, in band order.
        const std::size_t perLabel = label.FindBand(LabelBandName)->objects.size();
        std::vector<std::vector<const DrawnObject *>> labels;
        for (const auto &page : label.PreparedPages())
            for (std::size_t i = 0; i < page.objects.size(); ++i) {
                if (i % perLabel == 0)
                    labels.emplace_back();
                labels.back().push_back(&page.objects[i]);
            }
        return labels;
    }

    // Members are initialised in declaration order. So ini is built before the three sections made
    // from it, and the sections outlive the OnBeforePrint handler that holds their raw pointers.
    const platform::ResourceLibrary library{PELLIX_RESOURCE_FILE};
    PrintIni ini;
    std::unique_ptr<TIniConfig> timezone = ini.Section("delivery_timezone");
    std::unique_ptr<TIniConfig> size = ini.Section("package_size");
    std::unique_ptr<TIniConfig> temperature = ini.Section("temperature");
    report::Report label;
    report::UserDataSet data{"WaybillDataSet"};
    std::vector<std::unique_ptr<TWaybill>> waybills;
};

TEST_P(LabelCollect, TheCaptionStandsLargeAndClearOfEverythingElse)
{
    const auto labels = Labels();
    // Exactly one label is expected per caption.
    ASSERT_EQ(labels.size(), std::size(Captions));
    const report::PageSetup &page = label.Page();
    // Measured on a printer-like device, as the painter measures.
    QImage device(10, 10, QImage::Format_RGB32);
    // This is 600 dpi expressed in dots per metre, about 23622, since QImage takes its resolution
    // per metre.
    device.setDotsPerMeterX(int(600 / 0.0254));
    device.setDotsPerMeterY(int(600 / 0.0254));
    // Report rects are taken as 96 units per inch, so a rect 100 units wide is 625 dots on the 600
    // dpi device.
    const double scale = 600.0 / 96.0;

    for (std::size_t n = 0; n < labels.size(); ++n) {
        SCOPED_TRACE(Captions[n]);
        const DrawnObject *shown = nullptr;
        // The last visible object whose final text equals the caption is the one checked. A label
        // that never shows the caption fails the next assertion.
        for (const DrawnObject *drawn : labels[n])
            if (drawn->object.visible && drawn->finalText == Captions[n])
                shown = drawn;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->object.kind, ObjectKind::Text);
        EXPECT_EQ(shown->object.rotation, 0);
        // As large as the tracking number's text, never fine print.
        EXPECT_GE(shown->object.fontSize, 14.0);
        EXPECT_TRUE(shown->object.bold);
        const QRectF rect = shown->rect;
        // The whole caption rect must lie on the page.
        EXPECT_TRUE(QRectF(0, 0, page.width, page.height).contains(rect));

        QFont font(QString::fromStdString(shown->object.fontFamily));
        font.setBold(true);
        font.setPointSizeF(shown->object.fontSize);
        // Metrics are taken for the bold font at its full point size, on the 600 dpi device.
        const QFontMetricsF metrics(font, &device);
        const QRectF need = metrics.boundingRect(QString::fromStdString(Captions[n]));
        // The width and height the text needs are compared with the rect scaled into device dots,
        // so a rect too small to hold the caption fails.
        EXPECT_LE(need.width(), rect.width() * scale) << "cut at its full size";
        EXPECT_LE(metrics.height(), rect.height() * scale) << "cut at its full size";

        for (const DrawnObject *other : labels[n]) {
            // Rules, frames, hidden objects and the caption itself are not checked for overlap.
            if (other == shown || IsRuling(*other) || !other->object.visible)
                continue;
            const QRectF overlap = rect.intersected(other->rect);
            // An overlap narrower or shorter than 0.05 units passes, so objects that only share an
            // edge are not counted.
            EXPECT_TRUE(overlap.width() < 0.05 || overlap.height() < 0.05)
                << other->object.name << " overlaps " << shown->object.name;
        }
    }
}

TEST_P(LabelCollect, NoRuleRunsThroughAText)
{
    // A rule may border a text; inside the text it strikes it through.
    const double margin = 0.3 * report::UnitsPerMm;
    for (const auto &objects : Labels())
        for (const DrawnObject *rule : objects) {
            if (rule->object.kind != ObjectKind::Line || !rule->object.visible)
                continue;
            for (const DrawnObject *text : objects) {
                // Hidden texts and texts with no final text are skipped.
                if (text->object.kind != ObjectKind::Text || !text->object.visible ||
                    text->finalText.empty())
                    continue;
                const QRectF inside = text->rect.adjusted(margin, margin, -margin, -margin);
                // normalized() turns a line drawn right to left or bottom to top into a positive
                // rect. The 0.01 widening gives a horizontal or vertical line a non-zero area,
                // since QRectF::intersects reports no intersection for a rect of zero width or
                // height.
                const QRectF line = rule->rect.normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
                EXPECT_FALSE(inside.intersects(line))
                    << rule->object.name << " runs through " << text->object.name;
            }
        }
}

TEST_P(LabelCollect, ThePdfCarriesTheCaptionOfEveryLabel)
{
    const TestFolder folder;
    const std::string pdf = folder.file("labels.pdf");
    // The prepared pages are saved as a PDF, and pdftotext with "-" writes the extracted text to
    // standard output.
    ASSERT_TRUE(report::SavePdf(label.PreparedPages(), pdf, "labels"));
    const std::string text = Output("pdftotext", {QString::fromStdString(pdf), "-"});
    // Each caption must appear somewhere in the text extracted from the whole document.
    for (const char *caption : Captions)
        EXPECT_NE(text.find(caption), std::string::npos) << caption << " in " << text;
}

// The four codes of each paper kind: plain, collect, cool, cool and collect.
INSTANTIATE_TEST_SUITE_P(Templates, LabelCollect,
                         ::testing::Values(32, 33, 34, 35, 72, 73, 74, 75, 120, 121, 122, 123, 136,
                                           137, 138, 139),
                         [](const auto &info) { return "Code" + std::to_string(info.param); });

} // namespace
