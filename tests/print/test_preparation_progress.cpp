// The print preparation without a window: what its steps tell the progress
// seam, and an interruption the seam reports between waybills.
#include "print/PrintPreparation.h"

#include "store/Waybill.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Writes down what the steps show; onLine runs where a window would run events.
class RecordingProgress final : public TPrintProgress {
public:
    void ShowWindow() override { shown.push_back("window"); }
    void CloseWindow() override { shown.push_back("closed"); }
    void BeginStep(const char *title, const char *colour, int steps) override
    {
        shown.push_back(std::string("step ") + title + " " + colour + " " + std::to_string(steps));
    }
    void ShowTask(const std::string &title) override { shown.push_back("task " + title); }
    // The line is recorded before onLine runs, so the hook sees that line as shown.back().
    void ShowProgress(const std::string &line) override
    {
        shown.push_back(line);
        if (onLine)
            onLine();
    }
    void Advance() override { shown.push_back("+1"); }
    void ShowFailure(const std::string &status) override { shown.push_back("failed " + status); }

    Lines shown;
    // Runs where a window would process events; it is empty unless a test sets it.
    std::function<void()> onLine;
};

class PreparationProgressTest : public ::testing::Test {
protected:
    // The fixture owns the waybills, and the preparation only gets raw pointers to them.
    void Add(int count)
    {
        for (int i = 0; i < count; ++i) {
            waybills.push_back(std::make_unique<TWaybill>());
            preparation.AddWaybill(waybills.back().get());
        }
    }

    RecordingProgress progress;
    // Declared after progress, which it holds by reference, so progress is built first.
    TPrintPreparation preparation{progress};
    std::vector<std::unique_ptr<TWaybill>> waybills;
};

TEST_F(PreparationProgressTest, AStepShowsItsTitleEachWaybillAndItsFailure)
{
    Add(2);
    int formatted = 0;
    // Returns true for the first waybill and false for the second. So the second waybill shows its
    // line, but no +1, before the failure.
    preparation.Services.FormatWaybillDates = [&](TWaybill &) { return ++formatted < 2; };
    preparation.RunPrintTextStep(false);
    EXPECT_EQ(progress.shown, (Lines{"step 轉換列印文字 #000080 2", "正在處理 2 筆中的第 1 筆", "+1",
                                     "正在處理 2 筆中的第 2 筆", "failed 託運單內容錯誤"}));
    EXPECT_TRUE(preparation.Failed);
    EXPECT_EQ(preparation.StatusText, "託運單內容錯誤");
}

TEST_F(PreparationProgressTest, AnInterruptionBetweenWaybillsEndsTheStep)
{
    Add(3);
    // The user confirms the interruption while the second waybill's line shows.
    progress.onLine = [&] {
        if (progress.shown.back() == "正在處理 3 筆中的第 2 筆")
            preparation.Aborted = true;
    };
    preparation.RunTrackingNumberStep();
    EXPECT_EQ(progress.shown, (Lines{"step 分配託運單號碼 #008000 3", "正在處理 3 筆中的第 1 筆", "+1",
                                     "正在處理 3 筆中的第 2 筆"}));
    EXPECT_FALSE(preparation.Failed);
}

TEST_F(PreparationProgressTest, AnEmptyJobStillShowsAGaugeOfOne)
{
    // With no waybills the step still opens with a gauge of 1 and shows no progress lines.
    preparation.RunPrintTextStep(false);
    EXPECT_EQ(progress.shown, (Lines{"step 轉換列印文字 #000080 1"}));
}

} // namespace
