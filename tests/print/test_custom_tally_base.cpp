// The user's own order of the tally areas, saved into tallybase.ini.
#include "gui/print/CustomTallyBaseFrm.h"

#include "PrintIni.h"
#include "platform/MessageBox.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class CustomTallyBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler records each message instead of showing a box and answers Ok, so the saves
        // run without a user.
        platform::SetMessageHandler([this](const platform::MessageRequest &request) {
            messages.push_back(request);
            return platform::MsgAnswer::Ok;
        });
    }
    void TearDown() override { platform::ResetMessageHandler(); }

    // The names in the list box from top to bottom, compared against the expected order.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < dialog.lstBox_TallyBase->count(); ++i)
            names.push_back(dialog.lstBox_TallyBase->item(i)->text().toStdString());
        return names;
    }

    // Each line is name=code|position; the ALL line has no position and is not expected in the
    // list.
    PrintIni ini{"[tally_base]\n所有理貨區=ALL|\nA1北區=A1|1\nB2南區=B2|2\nC3東區=C3|3\n"};
    std::unique_ptr<TIniConfig> section = ini.Section("tally_base");
    Tfrm_CustomTallyBase dialog;
    std::vector<platform::MessageRequest> messages;
};

TEST_F(CustomTallyBaseTest, MovesStopAtTheEndsAndTheSelectionMovesAlong)
{
    // Loading selects the first row, which the steps below rely on.
    dialog.LoadTallyBases(section->Lines());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A1北區", "B2南區", "C3東區"}));
    EXPECT_EQ(dialog.lstBox_TallyBase->currentRow(), 0);
    struct Step {
        void (Tfrm_CustomTallyBase::*press)();
        std::vector<std::string> listed;
        int selected;
    };
    // Up on the first row and Down on the last row leave the order unchanged, and the selection
    // follows the moved name.
    const Step steps[] = {
        {&Tfrm_CustomTallyBase::btn_UpClick, {"A1北區", "B2南區", "C3東區"}, 0},
        {&Tfrm_CustomTallyBase::btn_DownClick, {"B2南區", "A1北區", "C3東區"}, 1},
        {&Tfrm_CustomTallyBase::btn_DownClick, {"B2南區", "C3東區", "A1北區"}, 2},
        {&Tfrm_CustomTallyBase::btn_DownClick, {"B2南區", "C3東區", "A1北區"}, 2},
        {&Tfrm_CustomTallyBase::btn_UpClick, {"B2南區", "A1北區", "C3東區"}, 1},
    };
    for (const Step &step : steps) {
        (dialog.*step.press)();
        EXPECT_EQ(Listed(), step.listed);
        EXPECT_EQ(dialog.lstBox_TallyBase->currentRow(), step.selected);
    }
    // A dialog with an empty list must take both moves without a crash and stay empty.
    Tfrm_CustomTallyBase empty;
    empty.btn_UpClick();
    empty.btn_DownClick();
    EXPECT_EQ(empty.lstBox_TallyBase->count(), 0);
}

TEST_F(CustomTallyBaseTest, SaveWritesTheNewPositionsWithTheOldCodes)
{
    // The section must be set before saving, because the save writes into it.
    dialog.SetTallyBaseSection(section.get());
    dialog.LoadTallyBases(section->Lines());
    // Moving C3 from row 2 up over B2 swaps the two.
    dialog.lstBox_TallyBase->setCurrentRow(2);
    dialog.btn_UpClick();
    dialog.btn_SaveClick();
    // Names keep their codes and get their new rows as positions: C3 becomes 2 and B2 becomes 3,
    // while the ALL line stays first with its empty position.
    const std::vector<std::string> saved{"所有理貨區=ALL|", "A1北區=A1|1", "C3東區=C3|2",
                                         "B2南區=B2|3"};
    EXPECT_EQ(section->Lines(), saved);
    EXPECT_EQ(ini.Section("tally_base")->Lines(), saved); // in the file as well
    // A successful save shows exactly one message, and its text and caption are both checked.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "儲存成功！");
    EXPECT_EQ(messages[0].caption, "理貨區自訂排序設定");

    // Saving again without changes writes the same lines.
    dialog.LoadTallyBases(section->Lines());
    dialog.btn_SaveClick();
    EXPECT_EQ(section->Lines(), saved);
}

} // namespace
