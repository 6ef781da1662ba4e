/*
 * Runs each modal input dialog for real, under the event loop its own exec starts, and checks what
 * the caller gets back. whenShown queues a callback before the dialog call. That callback finds
 * the active modal dialog and then edits, inspects and closes it through widgets found by object
 * name. A parameterised suite crosses every dialog function with each way of ending it, and checks
 * that only OK writes the caller's Values. Further tests pin the geometry, captions, focus order,
 * prompt-driven width and combo-box result rules.
 */
#include "gui/widgets/Extinputquery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace extinput;

// Acts on the dialog as soon as it is shown modally.
void whenShown(std::function<void(QDialog &)> act)
{
    // A zero-delay timer fires once the dialog's modal loop is running. If no modal widget is
    // active yet, the callback re-arms itself and tries again on the next pass.
    QTimer::singleShot(0, [act = std::move(act)]() mutable {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            whenShown(std::move(act));
            return;
        }
        act(*dialog);
    });
}

template <typename T>
T *child(QDialog &dialog, const char *name)
{
    // Looks the widget up by object name and records a test failure naming it when it is absent.
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// These are the metrics the layout is expected to be measured with: the dialog face at the dialog
// point size.
QFontMetrics dialogMetrics() { return QFontMetrics(QFont(QString::fromUtf8(kFontFace), kDialogPointSize)); }

int screenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

enum class End { Ok, Enter, Cancel, Escape, CloseBox };
const char *const kEndNames[] = {"Ok", "Enter", "Cancel", "Escape", "CloseBox"};
// Lets gtest print End parameters by name. It indexes kEndNames, so that array must keep the
// enum's order.
void PrintTo(End end, std::ostream *os) { *os << kEndNames[static_cast<int>(end)]; }

// Enter and Escape go to the focused widget, so the dialog's default-button and reject handling
// are exercised. CloseBox closes the window directly.
void finish(QDialog &dialog, End end)
{
    switch (end) {
    case End::Ok: child<QPushButton>(dialog, "OkButton")->click(); break;
    case End::Enter: QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); break;
    case End::Cancel: child<QPushButton>(dialog, "CancelButton")->click(); break;
    case End::Escape: QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); break;
    case End::CloseBox: dialog.close(); break;
    }
}

// The caller's variables of every dialog.
struct Values {
    // Every field starts at a non-default value, and the two flags start opposite to each other.
    // After a toggle, any write-back of a changed control therefore shows as a difference.
    std::string text = "原值";
    std::string text2 = "second";
    bool flag = true;
    bool flag2 = false;
    int index = 1;
    bool extra = true;
    // The defaulted comparison covers every field, so a stray write to any variable fails the
    // equality check.
    bool operator==(const Values &) const = default;
};

const std::vector<std::string> kItems = {"甲", "乙", "丙"};

struct DialogCase {
    const char *name;
    std::function<bool(Values &)> call;
    // What OK hands back after the test changes every control.
    std::function<void(Values &)> changed;
};

// Each entry pairs a dialog call with the edits to Values that OK must produce once
// changeEverything has run. ChoiceExFlagFirst passes the flag before the index and expects the
// same outcome as ChoiceEx.
const DialogCase kDialogs[] = {
    {"Query", [](Values &v) { return ExtInputQuery("標題", "請輸入", v.text); },
     [](Values &v) { v.text = "changed"; }},
    {"QueryCheck", [](Values &v) { return ExtInputQueryCheck("標題", "請輸入", v.text, "記住", v.flag); },
     [](Values &v) { v.text = "changed"; v.flag = !v.flag; }},
    {"QueryTwoChecks", [](Values &v) { return ExtInputQueryTwoChecks("標題", "請輸入", v.text, v.flag, v.flag2); },
     [](Values &v) { v.text = "changed"; v.flag = !v.flag; v.flag2 = !v.flag2; }},
    {"Choice", [](Values &v) { return ExtInputChoice("標題", "請選擇", kItems, v.index); },
     [](Values &v) { v.index = 2; }},
    {"ChoiceEx", [](Values &v) { return ExtInputChoiceEx("標題", "請選擇", kItems, v.index, v.extra); },
     [](Values &v) { v.index = 2; v.extra = false; }},
    {"ChoiceExFlagFirst", [](Values &v) { return ExtInputChoiceEx("標題", "請選擇", kItems, v.extra, v.index); },
     [](Values &v) { v.index = 2; v.extra = false; }},
    {"Pair", [](Values &v) { return ExtInputQueryPair("標題", "第一", v.text, "第二", v.text2); },
     [](Values &v) { v.text = "changed"; v.text2 = "changed2"; }},
    {"PairCheck",
     [](Values &v) { return ExtInputQueryPairCheck("標題", "第一", v.text, "記住", v.flag, "第二", v.text2); },
     [](Values &v) { v.text = "changed"; v.text2 = "changed2"; v.flag = !v.flag; }},
};

// Changes every control the dialog has, the way a user would.
void changeEverything(QDialog &dialog)
{
    // Controls are looked up without expectations, so each dialog only has the controls it owns
    // changed. The fixed object names must match the ones the dialogs give their widgets.
    if (auto *edit = dialog.findChild<QLineEdit *>("Edit"))
        edit->setText("changed");
    if (auto *edit = dialog.findChild<QLineEdit *>("Edit2"))
        edit->setText("changed2");
    for (const char *name : {"Check", "Check2"})
        if (auto *box = dialog.findChild<QCheckBox *>(name))
            box->toggle();
    // Index 2 here matches the index that the changed functions in kDialogs expect.
    if (auto *combo = dialog.findChild<QComboBox *>("Choice"))
        combo->setCurrentIndex(2);
}

// Result lines name the case, not its bytes.
void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

class DialogEnds : public ::testing::TestWithParam<std::tuple<DialogCase, End>> {};

// The expected Values stay at their defaults unless the dialog ends with OK. The call blocks in
// the modal loop until the queued callback ends it. Afterwards, no modal widget may remain active.
TEST_P(DialogEnds, OnlyOkWritesTheCallersValues)
{
    const auto &[dialog, end] = GetParam();
    Values values;
    Values expected;
    const bool confirmed = end == End::Ok;
    if (confirmed)
        dialog.changed(expected);
    // The capture copies end explicitly, because a structured binding cannot be captured directly
    // before C++20.
    whenShown([end = end](QDialog &shown) {
        changeEverything(shown);
        finish(shown, end);
    });
    EXPECT_EQ(dialog.call(values), confirmed);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Builds names such as Query_Ok. gtest accepts only letters, digits and underscores, which the
// ASCII case names satisfy.
std::string dialogEndName(const ::testing::TestParamInfo<std::tuple<DialogCase, End>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + kEndNames[static_cast<int>(std::get<1>(info.param))];
}

// End::Enter is left out of this cross product, so Enter is covered only by the InputQuery tests.
INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogEnds,
                         ::testing::Combine(::testing::ValuesIn(kDialogs),
                                            ::testing::Values(End::Ok, End::Cancel, End::Escape, End::CloseBox)),
                         dialogEndName);

// A short prompt gives the 332 minimum in a fixed-size dialog with a 16-pixel left margin. The
// prompt label is as wide as the dialog, and the edit is 32 narrower. The edit sits 10 below the
// prompt, and the buttons sit 30 below the edit with a height of font height plus 12. The dialog
// ends 10 below the buttons, and it must be centred on the available screen area.
TEST(InputQuery, NarrowPromptGivesMinimumLayout)
{
    std::string value = "abc";
    whenShown([](QDialog &dialog) {
        const QFontMetrics metrics = dialogMetrics();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("新增格式"));
        EXPECT_EQ(dialog.width(), 332);
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.font().family(), QString::fromUtf8(kFontFace));
        EXPECT_EQ(dialog.font().pointSize(), 10);

        auto *prompt = child<QLabel>(dialog, "Prompt");
        EXPECT_EQ(prompt->geometry(), QRect(16, 10, 332, metrics.height()));
        auto *edit = child<QLineEdit>(dialog, "Edit");
        // QRect::bottom is top plus height minus 1, so adding 1 gives the first row below the
        // widget before the gap is added.
        EXPECT_EQ(edit->geometry(), QRect(16, prompt->geometry().bottom() + 1 + 10, 300, edit->sizeHint().height()));
        EXPECT_EQ(edit->font().pointSize(), 9);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(edit->selectedText(), "abc");
        // The edit must start focused with its text selected, so typing replaces the old value.
        EXPECT_EQ(dialog.focusWidget(), edit);

        auto *ok = child<QPushButton>(dialog, "OkButton");
        auto *cancel = child<QPushButton>(dialog, "CancelButton");
        const int buttonTop = edit->geometry().bottom() + 1 + 30;
        const int buttonHeight = metrics.height() + 12;
        EXPECT_EQ(ok->geometry(), QRect(32, buttonTop, 118, buttonHeight));
        EXPECT_EQ(cancel->geometry(), QRect(182, buttonTop, 118, buttonHeight));
        EXPECT_EQ(ok->text(), QString::fromUtf8("確定"));
        EXPECT_EQ(cancel->text(), QString::fromUtf8("取消"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(dialog.height(), buttonTop + buttonHeight + 10);
        EXPECT_EQ(edit->nextInFocusChain(), ok);
        EXPECT_EQ(ok->nextInFocusChain(), cancel);

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A Manhattan distance of up to 2 allows for integer rounding when the frame is centred.
        EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2);
        finish(dialog, End::Cancel);
    });
    EXPECT_FALSE(ExtInputQuery("新增格式", "名稱", value));
}

// Return accepts through the default button, and a cleared edit writes back an empty string rather
// than keeping the old value.
TEST(InputQuery, EnterConfirmsAndEmptyTextIsReturned)
{
    std::string value = "abc";
    whenShown([](QDialog &dialog) {
        child<QLineEdit>(dialog, "Edit")->clear();
        finish(dialog, End::Enter);
    });
    EXPECT_TRUE(ExtInputQuery("標題", "名稱", value));
    EXPECT_EQ(value, "");
}

TEST(InputQuery, TypingReplacesTheSelectedText)
{
    std::string value = "old";
    whenShown([](QDialog &dialog) {
        QTest::keyClicks(dialog.focusWidget(), "new");
        finish(dialog, End::Enter);
    });
    EXPECT_TRUE(ExtInputQuery("標題", "名稱", value));
    EXPECT_EQ(value, "new");
}

// A prompt whose measured width lies between the minimum and the cap.
std::string promptOfWidth(int low, int high)
{
    // Appends the same wide character until the measured width first exceeds low, then checks that
    // the result stays under high.
    std::string prompt;
    while (dialogMetrics().horizontalAdvance(QString::fromStdString(prompt)) <= low)
        prompt += "寬";
    EXPECT_LT(dialogMetrics().horizontalAdvance(QString::fromStdString(prompt)), high);
    return prompt;
}

TEST(InputQuery, WidthFollowsPromptUpToScreenCap)
{
    // This is the same integer ceiling as WidthCap. For example, 1024 gives (6144 + 9) / 10 = 615.
    const int cap = (screenWidth() * 6 + 9) / 10;
    ASSERT_GT(cap, 400) << "the offscreen screen is expected to be wider";
    // Above 310 the width exceeds the 300 that still yields the minimum. Staying under cap minus
    // 40 keeps the prompt width plus 32 below the cap.
    const std::string middle = promptOfWidth(310, cap - 40);
    const int middleWidth = dialogMetrics().horizontalAdvance(QString::fromStdString(middle));
    const std::string longPrompt(300, 'W');

    // The middle prompt widens the dialog to its width plus 32, while 300 W characters pass the
    // cap and are clamped to it.
    const std::pair<std::string, int> cases[] = {{middle, middleWidth + 32}, {longPrompt, cap}};
    for (const auto &[prompt, expectedWidth] : cases) {
        std::string value;
        whenShown([expectedWidth = expectedWidth](QDialog &dialog) {
            EXPECT_EQ(dialog.width(), expectedWidth);
            EXPECT_EQ(child<QLabel>(dialog, "Prompt")->width(), expectedWidth);
            EXPECT_EQ(child<QLineEdit>(dialog, "Edit")->width(), expectedWidth - 32);
            // The buttons keep a 32-pixel gap centred on the dialog, so OK starts at half the
            // width minus 16 minus 118.
            EXPECT_EQ(child<QPushButton>(dialog, "OkButton")->x(), expectedWidth / 2 - 16 - 118);
            EXPECT_EQ(child<QPushButton>(dialog, "CancelButton")->x(), expectedWidth / 2 + 16);
            finish(dialog, End::Cancel);
        });
        ExtInputQuery("標題", prompt, value);
    }
}

// The second prompt is 200 W characters long, yet the width still comes from the short first
// prompt only. The check box follows the second edit, and the buttons keep their 30-pixel gap
// below it.
TEST(InputQueryPair, SecondPromptDoesNotWidenTheDialog)
{
    std::string first = "1";
    std::string second = "2";
    whenShown([](QDialog &dialog) {
        EXPECT_EQ(dialog.width(), 332);
        auto *edit = child<QLineEdit>(dialog, "Edit");
        auto *prompt2 = child<QLabel>(dialog, "Prompt2");
        auto *edit2 = child<QLineEdit>(dialog, "Edit2");
        auto *check = child<QCheckBox>(dialog, "Check");
        EXPECT_EQ(prompt2->geometry(), QRect(16, edit->geometry().bottom() + 1 + 10, 332, dialogMetrics().height()));
        EXPECT_EQ(edit2->y(), prompt2->geometry().bottom() + 1 + 10);
        EXPECT_EQ(check->geometry(),
                  QRect(16, edit2->geometry().bottom() + 1 + 10, 300, check->sizeHint().height()));
        EXPECT_EQ(check->text(), QString::fromUtf8("同時更新"));
        EXPECT_EQ(child<QPushButton>(dialog, "OkButton")->y(), check->geometry().bottom() + 1 + 30);
        finish(dialog, End::Cancel);
    });
    bool checked = false;
    EXPECT_FALSE(ExtInputQueryPairCheck("標題", "短", first, "同時更新", checked, std::string(200, 'W'), second));
}

// The two captions are fixed because the call takes none, and the boxes start in the caller's
// states. OK without touching them writes those same states back.
TEST(InputQueryTwoChecks, BoxesCarryFixedCaptionsAndCallersStates)
{
    std::string value = "v";
    bool isDefault = false;
    bool isCopy = true;
    whenShown([](QDialog &dialog) {
        auto *first = child<QCheckBox>(dialog, "Check");
        auto *second = child<QCheckBox>(dialog, "Check2");
        EXPECT_EQ(first->text(), QString::fromUtf8("預設值"));
        EXPECT_EQ(second->text(), QString::fromUtf8("複製內容"));
        EXPECT_FALSE(first->isChecked());
        EXPECT_TRUE(second->isChecked());
        EXPECT_EQ(first->font().pointSize(), 9);
        EXPECT_EQ(second->y(), first->geometry().bottom() + 1 + 10);
        finish(dialog, End::Ok);
    });
    EXPECT_TRUE(ExtInputQueryTwoChecks("標題", "名稱", value, isDefault, isCopy));
    EXPECT_FALSE(isDefault);
    EXPECT_TRUE(isCopy);
}

// startIndex is passed to the call, and shownIndex is what the combo must display first. act is an
// optional edit, and resultIndex is what OK must hand back.
struct ChoiceCase {
    const char *name;
    int startIndex;
    int shownIndex;
    std::function<void(QComboBox &)> act;
    int resultIndex;
};

// Result lines name the case, not its bytes.
void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class ChoiceDialog : public ::testing::TestWithParam<ChoiceCase> {};

// The combo must be editable, hold the three items and be as wide as the edit fields. The test
// never touches extra, yet it must come back false.
TEST_P(ChoiceDialog, ReturnsTheSelectedItemOrMinusOne)
{
    const ChoiceCase &c = GetParam();
    int index = c.startIndex;
    bool extra = true;
    whenShown([&c](QDialog &dialog) {
        auto *combo = child<QComboBox>(dialog, "Choice");
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentIndex(), c.shownIndex);
        EXPECT_EQ(combo->width(), dialog.width() - 32);
        if (c.act)
            c.act(*combo);
        finish(dialog, End::Ok);
    });
    EXPECT_TRUE(ExtInputChoiceEx("標題", "格式", kItems, index, extra));
    EXPECT_EQ(index, c.resultIndex);
    EXPECT_FALSE(extra);
}

// An index of -1, or one equal to the item count, shows no item and returns -1. Typed text
// matching no item returns -1, while typing an item's exact text and pressing Return selects that
// item.
const ChoiceCase kChoiceCases[] = {
    {"KeepsStartIndex", 1, 1, nullptr, 1},
    {"MinusOneShowsNothing", -1, -1, nullptr, -1},
    {"IndexAtCountShowsNothing", 3, -1, nullptr, -1},
    {"PicksAnotherItem", 0, 0, [](QComboBox &combo) { combo.setCurrentIndex(2); }, 2},
    {"TypedTextOfNoItem", 1, 1, [](QComboBox &combo) { combo.setEditText("自訂"); }, -1},
    {"TypedItemText", -1, -1,
     [](QComboBox &combo) {
         combo.lineEdit()->setText(QString::fromUtf8("乙"));
         QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Table, ChoiceDialog, ::testing::ValuesIn(kChoiceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Return in the editable combo must not add the typed text as a fourth item. Return may already
// have accepted the dialog, so finish runs only if the dialog is still modal. The result is -1
// because the text matches no item.
TEST(ChoiceDialogItems, TypedTextNeverBecomesAnItem)
{
    int index = 0;
    whenShown([](QDialog &dialog) {
        auto *combo = child<QComboBox>(dialog, "Choice");
        combo->lineEdit()->setText("new");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(combo->count(), 3);
        if (QApplication::activeModalWidget() == &dialog)
            finish(dialog, End::Ok);
    });
    EXPECT_TRUE(ExtInputChoice("標題", "格式", kItems, index));
    EXPECT_EQ(index, -1);
}

TEST(DialogFont, StandInFaceDrawsChinese)
{
    const QFontInfo info(QFont(QString::fromUtf8(kFontFace), kDialogPointSize));
    // The dialog face has to resolve to an installed CJK family through the substitutes the test
    // main installs. The next check confirms that the face has a glyph used by the OK caption.
    EXPECT_TRUE(info.family().contains("Noto Sans CJK")) << info.family().toStdString();
    EXPECT_TRUE(QFontMetrics(QFont(QString::fromUtf8(kFontFace))).inFont(QChar(0x78BA)));  // 確
}

} // namespace
