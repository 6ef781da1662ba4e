// Every dialog of the program on a 1366x768 laptop screen: the window lies
// on the screen and every button outside its scrolled rows is in reach.
#include "gui/entry/DefaultQtyFrm.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/InputOrderFrm.h"
#include "gui/entry/InputOrderReceiverQueryFrm.h"
#include "gui/entry/ReceiverQueryFrm.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/import/NewFormatFrm.h"
#include "platform/MessageBox.h"
#include "gui/print/CustomTallyBaseFrm.h"
#include "gui/print/PrintWaybillFrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The size the primary screen must have; SetUp skips every case on any other size, so the checks
// only run where the offscreen configuration or a display of this size provides it.
constexpr QSize Laptop{1366, 768};

// One parameter. The name becomes the test's suffix through the instantiation's name generator,
// and make builds a fresh dialog for each run, so no two cases share a widget.
struct DialogCase {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Builds a case for a dialog whose constructor takes only a parent, given as null; a dialog that
// needs more arguments, like NewFormat with its forty column names, is written out as a DialogCase
// instead.
template <typename T> DialogCase Case(const char *name)
{
    return {name, [] { return std::make_unique<T>(nullptr); }};
}

// Walks the parent chain from the widget's parent upward. A button anywhere inside a QScrollArea
// counts as lying in scrolled rows, and the test lets such buttons lie off the screen.
bool InScrolledRows(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QScrollArea *>(up))
            return true;
    return false;
}

class DialogOnLaptop : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        // Any message box a dialog raises while it is built or shown is answered with Ok at once,
        // so no box waits for input; TearDown restores the default handler.
        platform::SetMessageHandler([](const platform::MessageRequest &) { return platform::MsgAnswer::Ok; });
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Only the size is compared, not the position; a different size skips the case rather than
        // failing it.
        if (screen->size() != Laptop)
            GTEST_SKIP() << "the screen is " << screen->size().width() << "x" << screen->size().height()
                         << ", not the laptop's 1366x768";
    }
    void TearDown() override { platform::ResetMessageHandler(); }
};

TEST_P(DialogOnLaptop, LiesOnTheScreenWithItsButtonsInReach)
{
    const std::unique_ptr<QWidget> dialog = GetParam().make();
    dialog->show();
    // Frame and global positions are read only after the window system has exposed the window; if
    // it never appears, the case stops here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect room = dialog->screen()->availableGeometry();
    // availableGeometry leaves out areas the platform reserves, such as panels, so the whole frame
    // must fit in what remains.
    EXPECT_TRUE(room.contains(dialog->frameGeometry()))
        << "frame " << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height() << "+"
        << dialog->frameGeometry().x() << "+" << dialog->frameGeometry().y();
    // A window manager's title bar and borders take more than the bare frame here.
    const QMargins frame = screenfit::FrameAllowance;
    // The allowance is added to the client size on each side, so a dialog passes only if it would
    // still fit under larger decorations than the reported frame.
    EXPECT_LE(dialog->height() + frame.top() + frame.bottom(), room.height());
    EXPECT_LE(dialog->width() + frame.left() + frame.right(), room.width());
    // Checks the layout's smallest height as well, so the dialog cannot be forced taller than the
    // screen even when it is shown smaller.
    EXPECT_LE(dialog->minimumSizeHint().height() + frame.top() + frame.bottom(), room.height());
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || InScrolledRows(button))
            continue;
        // The button's top-left corner mapped to global coordinates, with its size, gives its
        // rectangle on the screen, in the same coordinates as room.
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(room.contains(place)) << button->objectName().toStdString() << " at "
                                          << place.y() << " of " << room.height();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogOnLaptop,
    ::testing::Values(Case<TInputOrderForm>("InputOrder"),
                      Case<TInputCustomerOrderForm>("InputCustomerOrder"),
                      Case<TfrmDefaultQty>("DefaultQty"),
                      Case<Tfrm_InputOrderReceiverQuery>("InputOrderReceiverQuery"),
                      Case<TfrmReceiverQuery>("ReceiverQuery"),
                      DialogCase{"NewFormat", [] {
                                     return std::make_unique<TfrmTemplate>(
                                         nullptr, std::vector<std::string>(40, "欄位"));
                                 }},
                      Case<Tfrm_CustomTallyBase>("CustomTallyBase"),
                      Case<TPrintWaybillForm>("PrintWaybill")),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
