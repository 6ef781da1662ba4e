// What a user of a Chinese desktop reads on Qt's own parts once the program
// has started: standard buttons and dialogs in Traditional Chinese, boxes
// named after the program, and the answer Enter gives in a real box.
#include "app/MainUnit.h"
#include "gui/widgets/MessageBox.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// When no translation is found, QCoreApplication::translate returns the source text. So a result
// that differs from the English text shows that a translation is loaded.
QString Translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// Shows the box through the program's seam; the first box that opens gets
// Enter. Gives the answer and what the box showed.
struct ShownBox {
    // Ok is the answer when nothing else is recorded.
    platform::MsgAnswer answer = platform::MsgAnswer::Ok;
    QString title, defaultText;
    QStringList buttons;
};

// The seam is installed before every show. ShowMessage blocks in the box's modal loop, so a 10 ms
// timer running inside that loop finds the box.
ShownBox ShowAndPressEnter(const platform::MessageRequest &request)
{
    InstallMessageBoxes();
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The active modal widget may still be null, or not yet visible, on early ticks.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Polling stops before Enter is sent, so Enter reaches only the first box.
        poll.stop();
        shown.title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            shown.buttons << button->text();
        if (QPushButton *button = box->defaultButton())
            shown.defaultText = button->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key press at once to the focused button, or to the box when
        // nothing has focus.
        QCoreApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &enter);
    });
    poll.start(10);
    shown.answer = platform::ShowMessage(request);
    return shown;
}

} // namespace

TEST(DesktopTexts, QtsStandardButtonsSpeakTraditionalChinese)
{
    EXPECT_EQ(Translated("QPlatformTheme", "OK"), QString::fromUtf8("確定"));
    EXPECT_EQ(Translated("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
    // Only the start is compared, so a mnemonic marking after the word does not matter.
    EXPECT_TRUE(Translated("QPlatformTheme", "&Yes").startsWith(QString::fromUtf8("是")))
        << Translated("QPlatformTheme", "&Yes").toStdString();
    EXPECT_TRUE(Translated("QPlatformTheme", "&No").startsWith(QString::fromUtf8("否")))
        << Translated("QPlatformTheme", "&No").toStdString();
    // The file dialog's own texts come from the same translation.
    EXPECT_NE(Translated("QFileDialog", "Look in:"), QString("Look in:"));

    // A real QMessageBox uses the same translations for its standard buttons.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("確定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("取消"));
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QString::fromUtf8("是")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QString::fromUtf8("否")));
}

TEST(DesktopTexts, BoxesAreNamedAfterTheProgramNotItsFile)
{
    EXPECT_EQ(ApplicationTitle(), "Tovrel託運單列印管理系統");
    EXPECT_EQ(QApplication::applicationDisplayName().toStdString(), ApplicationTitle());

    // The request sets no caption or buttons. The title must then be the program's display name,
    // with a single OK button.
    platform::MessageRequest request;
    request.text = "沒有標題的訊息";
    const ShownBox shown = ShowAndPressEnter(request);
    EXPECT_EQ(shown.title.toStdString(), ApplicationTitle());
    EXPECT_EQ(shown.buttons, QStringList{QString::fromUtf8("確定")});
}

TEST(DesktopTexts, EnterGivesTheBoxsDefaultAnswer)
{
    struct Case {
        const char *name;
        platform::MsgButtons buttons;
        std::optional<platform::MsgAnswer> defaultButton;
        platform::MsgAnswer enter;
    };
    using platform::MsgAnswer;
    using platform::MsgButtons;
    // When a default button is given, Enter returns it. Without one, Enter returns Yes or Ok for
    // these button sets.
    const Case cases[] = {
        {"yes_no_safe", MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No},
        {"ok_cancel_safe", MsgButtons::OkCancel, MsgAnswer::Cancel, MsgAnswer::Cancel},
        {"yes_no_plain", MsgButtons::YesNo, std::nullopt, MsgAnswer::Yes},
        {"ok_cancel_plain", MsgButtons::OkCancel, std::nullopt, MsgAnswer::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MessageRequest request;
        request.text = "按下[是] : 再匯入一次\n按下[否] : 不匯入";
        request.caption = "匯入訂單";
        request.icon = platform::MsgIcon::Question;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        const ShownBox shown = ShowAndPressEnter(request);
        EXPECT_EQ(shown.answer, c.enter);
        EXPECT_EQ(shown.title, QString::fromUtf8("匯入訂單"));
        EXPECT_EQ(shown.buttons.size(), 2);
    }
}
