// The report engine's preview window, as the desktop installs it.
#include "gui/widgets/ReportPreview.h"
#include "platform/report/ReportOutput.h"
#include "ReportOutputFixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using report::Report;

// The title the preview window shows when it opens; the window is closed.
std::string PreviewTitle(Report &report)
{
    InstallReportPreview();
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            title = window->windowTitle();
            window->close();
        }
    });
    poll.start(10);
    report::ShowPreview(report, nullptr);
    return title.toStdString();
}

TEST_F(ReportOutput, ThePreviewWindowCarriesTheTitleTheUserReads)
{
    EXPECT_EQ(PreviewTitle(r), "labels") << "without a title the name stands in";
    r.title = "TovrelWendrix出貨明細表";
    EXPECT_EQ(PreviewTitle(r), "TovrelWendrix出貨明細表");
    const std::string path = folder.file("titled.pdf");
    ASSERT_TRUE(report::SavePdf(r.PreparedPages(), path, r.DisplayTitle()));
    EXPECT_EQ(InfoField(Poppler("pdfinfo", {QString::fromStdString(path)}), "Title"), "TovrelWendrix出貨明細表");
}

} // namespace
