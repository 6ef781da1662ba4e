// The seams through which the services ask the user: the desktop's windows
// stand behind them when gui/ has installed them, a test's handler stands in
// front, and without either a service asks nobody and changes nothing.
#include "platform/FilePicker.h"
#include "platform/MessageBox.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

class DesktopSeams : public ::testing::Test {
protected:
    // Every seam is reset so that handlers capturing a test's locals never outlive the test.
    void TearDown() override
    {
        platform::ResetMessageHandler();
        platform::SetDesktopBoxes(nullptr);
        platform::ResetPickHandler();
        platform::SetDesktopPickers(nullptr);
        report::ResetPreviewHandler();
        report::SetPreviewWindow(nullptr);
    }
};

TEST_F(DesktopSeams, WithoutTheDesktopABoxTakesTheAnswerThatChangesNothing)
{
    // With nothing installed, only an Ok box answers Ok. Every other set of buttons gives Cancel,
    // whatever default is passed.
    const std::pair<MsgButtons, MsgAnswer> cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::Cancel},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
    };
    for (const auto &[buttons, answer] : cases)
        EXPECT_EQ(platform::ShowMessage("刪除?", "", platform::MsgIcon::Question, buttons, MsgAnswer::Yes), answer)
            << static_cast<int>(buttons);
}

TEST_F(DesktopSeams, TheDesktopsBoxesAnswerAndATestHandlerStandsInFront)
{
    std::vector<std::string> desktop, handler;
    platform::SetDesktopBoxes([&](const platform::MessageRequest &request) {
        desktop.push_back(request.text);
        return MsgAnswer::Yes;
    });
    // With only the desktop's boxes installed, they answer.
    EXPECT_EQ(platform::ShowMessage("一", "", platform::MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    // The test handler stands in front of the desktop's boxes until it is reset.
    platform::SetMessageHandler([&](const platform::MessageRequest &request) {
        handler.push_back(request.text);
        return MsgAnswer::No;
    });
    EXPECT_EQ(platform::ShowMessage("二", "", platform::MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    platform::ResetMessageHandler();
    // TopmostBoxes returns a callable that takes the text, icon, a string and the buttons. After
    // the reset it reaches the desktop's boxes again.
    EXPECT_EQ(platform::TopmostBoxes(nullptr)("三", platform::MsgIcon::Question, "", MsgButtons::YesNo),
              MsgAnswer::Yes);
    EXPECT_EQ(desktop, (std::vector<std::string>{"一", "三"}));
    EXPECT_EQ(handler, (std::vector<std::string>{"二"}));
}

TEST_F(DesktopSeams, PicksAreCancelledWithoutTheDesktopAndTheHandlerComesFirst)
{
    // With no picker installed, a pick comes back empty as if the user had cancelled.
    EXPECT_EQ(platform::PickFolder(nullptr, "選擇資料夾"), std::nullopt);
    platform::SetDesktopPickers([](const platform::PickRequest &request) -> std::optional<std::string> {
        return "desktop:" + request.title;
    });
    EXPECT_EQ(platform::PickOpenFile(nullptr, "開啟"), "desktop:開啟");
    // The handler answers before the desktop's picker, which saw only the open-file request.
    platform::SetPickHandler([](const platform::PickRequest &) -> std::optional<std::string> { return "test"; });
    EXPECT_EQ(platform::PickSaveFile(nullptr, "儲存"), "test");
}

TEST_F(DesktopSeams, ThePreviewClosesWithOrWithoutAWindowAndTheHandlerComesFirst)
{
    report::Report r;
    int closed = 0;
    r.OnClosePreview = [&] { ++closed; };
    // With neither a handler nor a window installed, the close handler still runs.
    report::ShowPreview(r, nullptr);
    EXPECT_EQ(closed, 1);

    int windows = 0, handled = 0;
    report::SetPreviewWindow([&](report::Report &shown, QWidget *) {
        EXPECT_EQ(&shown, &r);
        ++windows;
    });
    report::ShowPreview(r, nullptr);
    report::SetPreviewHandler([&](report::Report &) { ++handled; });
    report::ShowPreview(r, nullptr);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(handled, 1);
    // It ran once on each of the three paths: no window, the window, and the handler.
    EXPECT_EQ(closed, 3);
}

} // namespace
