// Times N labels of the thermal collect template through the report engine
// into one PDF, and the same objects painted straight onto a PDF writer; then
// prepares M labels into a second PDF for the peak memory.
//   label_bench [--out FILE.pdf] [--count N] [--big M]
#include "BenchGoal.h"
#include "TestFolder.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "platform/ResourceLibrary.h"
#include "platform/report/BarcodePainter.h"
#include "platform/report/Expression.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "print/LabelTemplate.h"
#include "print/LabelValues.h"
#include "print/LabelVisuals.h"
#include "store/Waybill.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// For example, i = 5 gives "100000005", whose digits sum to 6, and 6 % 7 = 6 makes "1000000056".
std::string Number(int i)
{
    // Ten digits whose last is the sum of the first nine modulo 7.
    char digits[16];
    // 100000000 + i has nine digits for any i under 900000000, which fits the buffer with its
    // terminator.
    std::snprintf(digits, sizeof digits, "%09d", 100000000 + i);
    int sum = 0;
    for (int k = 0; k < 9; ++k)
        sum += digits[k] - '0';
    return std::string(digits) + char('0' + sum % 7);
}

// The waybills differ only in tracking number and order number. Every other field is the same, so
// each label does the same work.
std::vector<std::unique_ptr<TWaybill>> Waybills(int count)
{
    std::vector<std::unique_ptr<TWaybill>> list;
    for (int i = 0; i < count; ++i) {
        auto w = std::make_unique<TWaybill>();
        w->Set("tracking_number", Number(i));
        w->Set("account_id", "8800001234");
        w->Set("order_no", "SO-" + std::to_string(20240000 + i));
        w->Set("receiver_name", "陳大文");
        w->Set("receiver_address", "台北市信義區松仁路100號12樓之3 請放管理室");
        w->Set("receiver_mobile", "0912345678");
        w->Set("sender_name", "好物商行");
        w->Set("sender_address", "新北市板橋區文化路一段188巷3號");
        w->Set("receiver_tovrel5", "12345");
        w->Set("delivery_base", "AB");
        w->Set("delivery_timezone", "1");
        w->Set("package_size", "0002");
        w->Set("product_price_cap", "1,500元");
        w->Set("tovrel5_version", "24031012");
        list.push_back(std::move(w));
    }
    return list;
}

// The QR image of every number, as the gateway would have sent it.
void WriteQrImages(const std::string &folder, int count)
{
    // One image is painted once and saved under every number, so each label finds a file named
    // after its own tracking number.
    QDir().mkpath(QString::fromStdString(folder + "QRCodeImg"));
    QImage qr(240, 240, QImage::Format_RGB32);
    qr.fill(Qt::white);
    {
        QPainter painter(&qr);
        report::PaintBarcode(painter, QRectF(10, 10, 220, 220), "qrcode", "https://track.example/0");
    }
    for (int i = 0; i < count; ++i)
        qr.save(QString::fromStdString(folder + "QRCodeImg/" + Number(i) + ".jpg"), "JPG", 90);
}

// The same objects painted without the engine: no preparing, no copies.
void PaintStraight(const report::Report &label, const std::vector<std::unique_ptr<TWaybill>> &list,
                   const std::string &folder, const std::string &path)
{
    // The page is 100 by 150 mm at 600 dpi, with no margins.
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(QPageSize(QSizeF(100, 150), QPageSize::Millimeter));
    QPainter painter(&writer);
    // s turns 96-per-inch template units into 600 dpi device units. For example, a 96-unit width
    // becomes 600 units, which is one inch.
    const double s = 600.0 / 96.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A new page comes before every label but the first, so N labels make N pages.
        if (i > 0)
            writer.newPage();
        const TWaybill &w = *list[i];
        for (const auto &object : label.FindBand(LabelBandName)->objects) {
            const QRectF r(object->left * s, object->top * s, object->width * s, object->height * s);
            // The names in each object's text are resolved for this waybill through GetLabelValue.
            const std::string text = report::ExpandExpression(object->text, [&](const std::string &n) {
                std::optional<std::string> v;
                GetLabelValue(w, n, v, "2.1.0");
                return v;
            });
            switch (object->kind) {
            case report::ObjectKind::Text: {
                QFont font(QString::fromStdString(object->fontFamily));
                font.setPointSizeF(object->fontSize);
                font.setBold(object->bold);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(r, Qt::TextWordWrap, QString::fromStdString(text));
                break;
            }
            case report::ObjectKind::Barcode: report::PaintBarcode(painter, r, object->symbology, text); break;
            case report::ObjectKind::Picture:
                // The picture path is the folder followed by the expanded text.
                painter.drawImage(r, report::ReadPicture(folder + text));
                break;
            default:
                // A 0.3 mm pen at 600 dpi: 0.3 × 600 / 25.4 is about 7.1 device units.
                painter.setPen(QPen(Qt::black, 0.3 * 600 / 25.4));
                painter.drawRect(r);
                break;
            }
        }
    }
}

// The engine's label run: template 73 over the list, prepared straight into
// the PDF file. False when the template or the file failed.
bool EngineLabels(const std::vector<std::unique_ptr<TWaybill>> &list, const std::string &folder,
                  const std::string &out)
{
    // The ini sections and resource library are loaded on every call, so a timed run includes
    // loading them.
    TIniFile ini(PELLIX_DEFAULT_INI);
    const TIniConfig timezone(&ini, "delivery_timezone"), size(&ini, "package_size"),
        temperature(&ini, "temperature");
    const platform::ResourceLibrary library(PELLIX_RESOURCE_FILE);
    report::Report label;
    report::UserDataSet data("WaybillDataSet");
    std::string reason;
    if (!LoadLabelTemplate(label, &library, 73, reason)) {
        std::fprintf(stderr, "template 73: %s\n", reason.c_str());
        return false;
    }
    label.PictureFolder = folder;
    label.FindBand(LabelBandName)->dataSet = &data;
    // The data set ends after list.size() records. RecNo indexes the list in both callbacks below.
    data.SetRangeEndCount(int(list.size()));
    // Each object is set up from the current record before it prints, and names in expressions are
    // answered from that same record.
    label.OnBeforePrint = [&](report::ReportObject &object) {
        SetLabelObject(object, *list[std::size_t(data.RecNo())], {&timezone, &size, &temperature});
    };
    label.OnGetValue = [&](const std::string &name, std::optional<std::string> &value) {
        GetLabelValue(*list[std::size_t(data.RecNo())], name, value, "2.1.0");
    };
    return report::PrepareToPdf(label, out, "labels");
}

// The template's objects, for the straight painting.
std::unique_ptr<report::Report> Template73()
{
    // Returns null when the template fails to load; main then exits with 1.
    const platform::ResourceLibrary library(PELLIX_RESOURCE_FILE);
    auto label = std::make_unique<report::Report>();
    std::string reason;
    if (!LoadLabelTemplate(*label, &library, 73, reason))
        return nullptr;
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used only when none is set, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::string out = "labels.pdf";
    int count = 1000, big = 10000;
    // Options are read in pairs. A last option with no value, or an unknown option, is skipped.
    // atoi gives 0 for text that is not a number.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--count")
            count = std::atoi(argv[i + 1]);
        else if (option == "--big")
            big = std::atoi(argv[i + 1]);
    }
    const TestFolder temp("label-bench");
    const std::string folder = temp.path();
    // Images are written for the larger of the two counts, so both phases find their pictures.
    WriteQrImages(folder, std::max(count, big));

    const auto template73 = Template73();
    if (!template73)
        return 1;
    {
        auto list = Waybills(count);
        // Fonts and caches warm up before either is timed; then each runs
        // twice, alternating, and the faster run counts: the machine may be
        // busy with other work.
        const std::vector<std::unique_ptr<TWaybill>> warm = Waybills(20);
        // The 20-label warm-up goes to separate files, so it does not touch the timed output.
        if (!EngineLabels(warm, folder, folder + "warm.pdf"))
            return 1;
        PaintStraight(*template73, warm, folder, folder + "warm.straight.pdf");
        qint64 engine = -1, straight = -1;
        // -1 marks that no run has been recorded yet. After that, each engine run and each
        // straight run keeps the smaller time.
        for (int round = 0; round < 2; ++round) {
            QElapsedTimer timer;
            timer.start();
            if (!EngineLabels(list, folder, out))
                return 1;
            const qint64 engineRun = timer.elapsed();
            timer.restart();
            PaintStraight(*template73, list, folder, out + ".straight.pdf");
            const qint64 straightRun = timer.elapsed();
            std::printf("round %d: engine %lld ms, straight %lld ms\n", round + 1, engineRun,
                        straightRun);
            engine = engine < 0 ? engineRun : std::min(engine, engineRun);
            straight = straight < 0 ? straightRun : std::min(straight, straightRun);
        }
        QFile::remove(QString::fromStdString(out + ".straight.pdf"));

        // The divisor is at least 1, so a straight run under 1 ms does not divide by zero. For
        // example, 1200 ms against 1000 ms gives 1.2, within the goal of 1.3.
        const double ratio = double(engine) / double(std::max<qint64>(straight, 1));
        std::printf("labels: %d\n", count);
        // Labels per second is count × 1000 / ms: 1000 labels in 800 ms gives 1250.
        std::printf("engine:   %lld ms, %.0f labels/s\n", engine,
                    count * 1000.0 / double(std::max<qint64>(engine, 1)));
        std::printf("straight: %lld ms, %.0f labels/s\n", straight,
                    count * 1000.0 / double(std::max<qint64>(straight, 1)));
        std::printf("engine / straight: %.2f\n", ratio);
        bench::Goal("label_bench_vs_straight", ratio, "x", "<=", 1.3);
        bench::Goal("label_bench_time", double(engine) / 1000.0, "s", "<", 2);
    }
    // Passing --big 0 skips this phase.
    if (big > 0) {
        auto list = Waybills(big);
        QElapsedTimer timer;
        timer.start();
        const std::string bigOut = folder + "big.pdf";
        if (!EngineLabels(list, folder, bigOut))
            return 1;
        std::printf("labels: %d in %lld ms\n", big, timer.elapsed());
        QFile::remove(QString::fromStdString(bigOut));
        // VmHWM is the high-water mark of the whole process, so the figure also covers the earlier
        // phases.
        bench::Goal("label_bench_peak_rss", bench::PeakRssMb(), "MB", "<", 150);
    }
    return 0;
}
