// Labels printed to a real CUPS queue (cups-pdf) of the test's own: the PDF the
// queue writes carries the paper kind's page size on every page, and Qt is
// never asked to change the paper of a printer that is printing.
#include "CupsPdfQueue.h"
#include "TestFolder.h"
#include "platform/ResourceLibrary.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/UserDataSet.h"
#include "print/LabelTemplate.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

// Every Qt message while alive, as it would have gone to stderr.
class QtMessages {
public:
    // Saves the handler that was installed before, so the destructor can put it back; s_current
    // points at only one instance at a time.
    QtMessages() { s_current = this, m_previous = qInstallMessageHandler(&Handle); }
    // Restores the previous handler before clearing s_current, so Handle is never called with a
    // null s_current.
    ~QtMessages() { qInstallMessageHandler(m_previous), s_current = nullptr; }
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;
    std::string Text() const
    {
        // Qt may report from other threads, so every read and every append of the text takes the
        // same mutex.
        const std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    // Every message type is recorded the same way, one line per message, without the context.
    static void Handle(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        const std::lock_guard lock(s_current->m_mutex);
        s_current->m_text += text.toStdString() + "\n";
    }
    static inline QtMessages *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::string m_text;
};

// Each page's size in whole points, as pdfinfo reads it.
std::vector<std::string> PageSizes(const QString &pdf)
{
    QProcess info;
    // Asking for pages 1 to 999 makes pdfinfo print a size line for each page, not only for the
    // first.
    info.start("pdfinfo", {"-f", "1", "-l", "999", pdf});
    // A pdfinfo that does not finish within 30 seconds yields no sizes, which the test's non-empty
    // check then reports.
    if (!info.waitForFinished(30000))
        return {};
    std::vector<std::string> sizes;
    static const QRegularExpression size(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
    for (auto m = size.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); m.hasNext();) {
        const auto match = m.next();
        // Sizes are rounded to whole points, so A4 at "595.276 x 841.89 pts" becomes "595 x 842".
        sizes.push_back(std::to_string(qRound(match.captured(1).toDouble())) + " x " +
                        std::to_string(qRound(match.captured(2).toDouble())));
    }
    return sizes;
}

// Straight prints through report::PrepareAndPrint; FromPreview prints through a
// QPrintPreviewWidget, as a user would from the preview.
enum class Road { Straight, FromPreview };

struct QueueCase {
    const char *name;
    int paperKind;
    // The label code loaded for the case, so the page size it expects is the one of that paper
    // kind.
    int labelCode; // the paper kind's first template
    const char *pageSize;
    Road road;
};

class CupsQueuePrint : public ::testing::TestWithParam<QueueCase> {
protected:
    // One daemon for the suite: the CUPS client keeps the server it first reached.
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TestFolder>("pellix-cups");
        s_queue = std::make_unique<CupsPdfQueue>(*s_folder);
        // CUPS_SERVER points Qt's CUPS client at this daemon's socket, but only when the queue
        // came up.
        if (s_queue->SkipReason().empty())
            qputenv("CUPS_SERVER", s_queue->Socket().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        // The queue is reset before the folder, so the daemon stops before the folder holding its
        // configuration and spool is removed.
        qunsetenv("CUPS_SERVER");
        s_queue.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        // Every case is skipped with the queue's own reason when no daemon of the test's own could
        // be started.
        if (!s_queue->SkipReason().empty())
            GTEST_SKIP() << "no CUPS queue of the test's own: " << s_queue->SkipReason();
        // Qt must see the queue through CUPS_SERVER; otherwise printing would go elsewhere.
        ASSERT_FALSE(QPrinterInfo::printerInfo(CupsPdfQueue::QueueName).isNull());
        std::string reason;
        ASSERT_TRUE(LoadLabelTemplate(report, &library, GetParam().labelCode, reason)) << reason;
        // The label band takes its rows from `labels`, and three rows make three labels per print.
        report.FindBand(LabelBandName)->dataSet = &labels;
        labels.SetRangeEndCount(Labels);
        // The process id and the case name make the job title unique, and it uses only characters
        // that cups-pdf keeps, so WaitForPdf finds only this job's PDF.
        title = QString("pellix_%1_%2").arg(getpid()).arg(GetParam().name);
        report.title = title.toStdString();
    }
    void TearDown() override
    {
        // cups-pdf writes into its own output folder outside the test folders, so the PDF is
        // removed by hand.
        if (!pdf.isEmpty())
            QFile::remove(pdf);
    }

    void PrintFromPreview()
    {
        ASSERT_TRUE(report.PrepareReport());
        QPrinter printer(QPrinterInfo::printerInfo(CupsPdfQueue::QueueName), QPrinter::HighResolution);
        printer.setDocName(title);
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                         [this](QPrinter *target) { report::PaintPages(report.PreparedPages(), *target); });
        preview.updatePreview();
        // The preview must have rendered every prepared page before print() sends them to the
        // queue.
        ASSERT_EQ(preview.pageCount(), int(report.PreparedPages().size()));
        preview.print();
    }

    static constexpr int Labels = 3;
    static inline std::unique_ptr<TestFolder> s_folder;
    static inline std::unique_ptr<CupsPdfQueue> s_queue;
    TestFolder folder{"pellix-cups-out"};
    const platform::ResourceLibrary library{PELLIX_RESOURCE_FILE};
    report::Report report;
    report::UserDataSet labels{"WaybillDataSet"};
    QString title;
    QString pdf;
};

TEST_P(CupsQueuePrint, EveryPageHasThePaperKindsSizeAndNoPaperChangeIsRefused)
{
    const QtMessages messages;
    if (GetParam().road == Road::Straight) {
        report::PrintOptions options;
        options.printerName = CupsPdfQueue::QueueName;
        // folder.path() is where output would go if it became a file; an empty pdfPath shows the
        // job went to the queue.
        const auto outcome = report::PrepareAndPrint(report, options, folder.path());
        ASSERT_TRUE(outcome.printed);
        ASSERT_TRUE(outcome.pdfPath.empty()) << "went to a file, not the queue";
    } else {
        PrintFromPreview();
    }
    // The PDF counts only once it is non-empty and lpstat shows no job left, so a half-written
    // file is not read.
    pdf = s_queue->WaitForPdf(title, std::chrono::seconds(60));
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing into " << CupsPdfQueue::OutputFolder().toStdString();
    // An A4 sheet may hold more than one label; every sheet is of the kind's paper.
    const std::vector<std::string> sizes = PageSizes(pdf);
    ASSERT_FALSE(sizes.empty());
    // Every page must match the case's size; a single page on other paper fails the whole
    // comparison.
    EXPECT_EQ(sizes, std::vector<std::string>(sizes.size(), GetParam().pageSize))
        << "paper kind " << GetParam().paperKind;
    // This Qt warning appears when a paper change is asked of a printer that is printing.
    EXPECT_EQ(messages.Text().find("Cannot be changed while printer is active"), std::string::npos)
        << messages.Text();
}

INSTANTIATE_TEST_SUITE_P(
    PaperKinds, CupsQueuePrint,
    ::testing::Values(QueueCase{"A4", 1, 32, "595 x 842", Road::Straight},
                      QueueCase{"A4FromPreview", 1, 32, "595 x 842", Road::FromPreview},
                      QueueCase{"Thermal", 2, 72, "283 x 425", Road::Straight},
                      QueueCase{"ThermalFromPreview", 2, 72, "283 x 425", Road::FromPreview}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
