// The window's small handlers, the exception handler, destruction and the
// main unit's tables.
#include "gui/shell/MainFrm.h"
#include "WaybillTabKit.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"
#include "AppFolderFixture.h"

#include "foundation/Iniconfig.h"

#include "foundation/TimerThread.h"
#include "platform/Event.h"
#include "WindowDriver.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QTextCharFormat>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTreeWidget>
#include <stdexcept>
#include <utility>

namespace {
using apptest::LineLevel;
using apptest::LineText;

// Text the shell adds after the exception report in its error box. The test compares the whole box
// text with report + kSuggestions, so this must match the program's wording exactly, leading blank
// lines included.
const char *const kSuggestions = "\n\n系統建議的處理方式:\n1.重新執行一次剛才的操作過程。\n"
                                 "2.結束系統後再重新啟動。\n3.如果還是不能解決問題，請聯絡技術人員協助處理。";

// Declared inside the anonymous namespace, so the handler's report names its type "(anonymous
// namespace)::EIniSample", which is the prefix the report check expects.
class EIniSample : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object whose event handler fails.
class Thrower : public QObject {
public:
    // Becomes the exception's what() text; it is set per round and may be empty.
    std::string message;
    // Throws for QEvent::User and hands any other event to QObject::event, so the failure happens
    // just when the test posts a User event.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EIniSample(message);
        return QObject::event(e);
    }
};
} // namespace

class ShellTest : public AppFolderFixture {};

// The loop runs once with a message and once with an empty one. Each time there must be one error
// box, topmost over the main form with the program's caption, an EXCP line tagged 3303 holding the
// same report, and no termination request.
TEST_F(ShellTest, ExceptionOfAHandlerIsLoggedAndShown)
{
    auto form = MakeMainForm({"-t"});
    Messages.clear();
    for (const char *message : {"磁碟已滿", ""}) {
        SCOPED_TRACE(message);
        Messages.clear();
        Thrower thrower;
        thrower.message = message;
        // Posting and then flushing only this object's User events delivers the event within this
        // call. The throw and its handling are therefore finished before the assertions, and since
        // the test goes on, the exception does not leave sendPostedEvents.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&thrower, QEvent::User);

        const std::string report = std::string("[(anonymous namespace)::EIniSample]") + message;
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, report + kSuggestions);
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(Messages[0].parent, form.get());
        EXPECT_TRUE(Messages[0].topmost);
        EXPECT_EQ(Messages[0].caption, "Tovrel託運單列印管理系統");
        // The log is not cleared between rounds, so the second round's report is read from the
        // last 3303 line, not the first.
        const auto lines = LogLines("3303");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(LineLevel(lines.back()), "EXCP");
        EXPECT_EQ(LineText(lines.back()), report);
    }
    // The program goes on.
    EXPECT_FALSE(TerminateRequested());
}

// There are three cases. An empty current account leaves both labels empty. A current account that
// matches a stored value only when case is ignored (a123 against A123) puts that value's key
// before each suffix. One that matches no value leaves the bare suffixes.
TEST_F(ShellTest, AccountCaptions)
{
    const struct {
        const char *ini;
        const char *waybill;
        const char *report;
    } cases[] = {
        {"[current]\naccount_id=\n", "", ""},
        {"[account_id]\n台北店=A123\n[current]\naccount_id=a123\n", "台北店的託運單", "台北店的報表"},
        {"[account_id]\n台北店=A123\n[current]\naccount_id=B999\n", "的託運單", "的報表"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteFile(MainIniName(), c.ini);
        auto form = MakeMainForm({"-t"});
        // Both labels are set to "x" first, so the checks show that UpdateAccountCaptions itself
        // wrote them, even when it writes empty text.
        driver::Find<QLabel>(*form, "WaybillTitleLabel")->setText("x");
        driver::Find<QLabel>(*form, "ReportTitleLabel")->setText("x");
        form->UpdateAccountCaptions();
        EXPECT_EQ(driver::Text(*form, "WaybillTitleLabel").toStdString(), c.waybill);
        EXPECT_EQ(driver::Text(*form, "ReportTitleLabel").toStdString(), c.report);
    }
}

// ShowWaybillCount writes the model's row count into WaybillLabel in blue, with comma thousands
// separators; for example, 12345 rows read "共 12,345 筆資料".
TEST_F(ShellTest, WaybillCountInBlueWithThousands)
{
    WaybillTabKit tab({Folder() + kBaseName, "-t"});
    ASSERT_TRUE(tab.Construct());
    tab.List().ShowWaybillCount();
    EXPECT_EQ(driver::Text(tab.Window(), "WaybillLabel").toStdString(), "共 0 筆資料");
    EXPECT_EQ(driver::Find<QLabel>(tab.Window(), "WaybillLabel")->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    TListedWaybills rows;
    for (int i = 0; i < 12345; ++i)
        rows.Add(i, "", 0, false);
    tab.ListModel()->Fill(TWaybillListShape(), std::move(rows));
    tab.List().ShowWaybillCount();
    EXPECT_EQ(driver::Text(tab.Window(), "WaybillLabel").toStdString(), "共 12,345 筆資料");
}

// The test marks today's cell itself, then expects DatePickerDropDown to give today the same
// format as the other days of its weekday.
TEST_F(ShellTest, CalendarsDoNotMarkToday)
{
    auto form = MakeMainForm({"-t"});
    QCalendarWidget *calendar =
        driver::Find<QDateTimeEdit>(*form, "ReportDatePicker1")->calendarWidget();
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(Qt::red);
    const QDate today = QDate::currentDate();
    calendar->setDateTextFormat(today, marked);
    form->Shell().DatePickerDropDown(driver::Find<QDateTimeEdit>(*form, "ReportDatePicker1"));
    EXPECT_EQ(calendar->dateTextFormat(today),
              calendar->weekdayTextFormat(Qt::DayOfWeek(today.dayOfWeek())));
}

// Each button is disabled before its edit is typed into, so an enabled button afterwards shows
// that the typing enabled it.
TEST_F(ShellTest, SettingChangesEnableTheirSaveButtons)
{
    auto form = MakeMainForm({"-t"});
    const struct {
        std::function<void()> change;
        QWidget *button;
    } cases[] = {
        {[&] { driver::Type(*form, "SenderNameEdit", "甲"); },
         driver::Find<QPushButton>(*form, "SaveDefaultButton")},
        {[&] { driver::Type(*form, "XlsFolderEdit", "x/"); },
         driver::Find<QPushButton>(*form, "SaveFolderButton")},
        {[&] { driver::Type(*form, "KestrinPortEdit", "8800"); },
         driver::Find<QPushButton>(*form, "SaveKestrinButton")},
        {[&] { driver::Type(*form, "HoriOffsetEdit", "3"); },
         driver::Find<QPushButton>(*form, "SavePaperButton")},
    };
    for (const auto &c : cases) {
        c.button->setEnabled(false);
        c.change();
        EXPECT_TRUE(c.button->isEnabled()) << c.button->objectName().toStdString();
    }
}

// The observer records a name as each part is freed. The checked order is 14 object parts, then 31
// ini sections, then from position 45 eleven files and windows, 56 names in all.
TEST_F(ShellTest, DestructionFreesInOrderSectionsBeforeFiles)
{
    auto form = MakeMainForm({"-t"});
    std::vector<std::string> freed;
    form->SetDestructionObserver([&freed](const char *what) { freed.emplace_back(what); });
    // QPointer turns null when the thread object is deleted, which the last check uses to show
    // that the worker went with the form.
    QPointer<TTimerThread> thread = form->Session().UploadWorker();
    std::weak_ptr<platform::Event> stop = form->Session().UploadStopEvent();
    // Locked before the reset, so the event outlives the form and IsSet can still be read.
    auto event = stop.lock();
    ASSERT_TRUE(thread);
    form.reset();

    const std::vector<std::string> head(freed.begin(), freed.begin() + 14);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "KestrinApi", "UploadKestrinApi", "ContractFlags", "ClockTimer",
                        "ProgressGauge", "WaybillDb", "ReportWaybills", "ImportWaybills",
                        "ImportCustomers", "StatisticsTablesA", "StatisticsTablesB",
                        "ImportFormat", "FormatMatcher", "CodeLists"}));
    const std::vector<std::string> sections(freed.begin() + 14, freed.begin() + 14 + 31);
    EXPECT_EQ(sections, (std::vector<std::string>{
                            "[directory]", "[host]", "[special_zip]", "[tally_base]", "[account_id]",
                            "[delivery_timezone]", "[asap_delivery_timezone]",
                            "[old_delivery_timezone]", "[temperature]", "[package_size]",
                            "[distance]", "[fragileness]", "[precision]", "[current]", "[factor]",
                            "[print]", "[query]", "[barcode]", "[paper_type]", "[template]",
                            "[paper_id]", "[report_order_by]", "[report_kind]",
                            "[report_date_query]", "[version]", "[rangevisa_mode]",
                            "[rangepay_mode]", "[tallybase_mode]", "[directprint_mode]",
                            "[product_name]", "[replace]"}));
    const std::vector<std::string> tail(freed.begin() + 45, freed.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MainIni", "KestrinIni", "SpecialZipIni",
                                              "TallyBaseIni", "DefaultIni", "ReplaceIni", "CodeIni",
                                              "PaperIni", "StopEvent", "PrintProgressWindow",
                                              "PrintWaybills"}));
    // The upload thread was told to stop and is gone with the window.
    EXPECT_TRUE(event->IsSet());
    EXPECT_FALSE(thread);
}

// QWidget deletes the widgets after the window's own destructor: once that has
// begun, nothing they do (a resize, an edit, a focus move) may reach the window.
TEST_F(ShellTest, WidgetsGoingAwayCallNothingOfTheWindow)
{
    // In each case, before sets a marker, whileGoing acts on a widget once destruction has begun,
    // and check shows that the window did not react.
    const struct {
        const char *name;
        std::function<void(TMainFormCore &)> before;
        std::function<void(TMainFormCore &)> whileGoing;
        std::function<void(TMainFormCore &)> check;
    } cases[] = {
        {"scan bar resized",
         [](TMainFormCore &form) {
             driver::Find<QLineEdit>(form, "BarcodeEdit")->setMaximumWidth(12345);
         },
         [](TMainFormCore &form) {
             QResizeEvent resize(QSize(400, 30), QSize(300, 30));
             QCoreApplication::sendEvent(driver::Find<QToolBar>(form, "BarcodeToolBar"), &resize);
         },
         [](TMainFormCore &form) {
             EXPECT_EQ(driver::Find<QLineEdit>(form, "BarcodeEdit")->maximumWidth(), 12345);
         }},
        {"sender name changed",
         [](TMainFormCore &form) {
             // In the save-button test, typing a sender name enables this button; here it must
             // stay disabled.
             driver::Find<QPushButton>(form, "SaveDefaultButton")->setEnabled(false);
         },
         [](TMainFormCore &form) { driver::Type(form, "SenderNameEdit", "甲"); },
         [](TMainFormCore &form) {
             EXPECT_FALSE(driver::Find<QPushButton>(form, "SaveDefaultButton")->isEnabled());
         }},
        {"focus leaves an edited format grid",
         [](TMainFormCore &form) {
             QTableWidget *grid = driver::Find<QTableWidget>(form, "TermStringGrid");
             // Emitting focusChanged by hand reports focus entering the grid without moving real
             // focus. The cell is then changed from %A% to %B%, so the grid holds an edit when
             // focus leaves it.
             emit qApp->focusChanged(nullptr, grid);
             grid->setRowCount(1);
             grid->setItem(0, 1, new QTableWidgetItem("%A%"));
             grid->item(0, 1)->setText("%B%");
         },
         [](TMainFormCore &form) {
             emit qApp->focusChanged(driver::Find<QTableWidget>(form, "TermStringGrid"),
                                     driver::Find<QLineEdit>(form, "SenderNameEdit"));
         },
         [this](TMainFormCore &) { EXPECT_TRUE(Messages.empty()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MakeMainForm({"-t"});
        c.before(*form);
        Messages.clear();
        bool begun = false;
        // Taken before the reset because unique_ptr::reset stores the null pointer before deleting
        // the old object, so form.get() would be null inside the observer.
        TMainFormCore *going = form.get();
        form->SetDestructionObserver([&](const char *) {
            // The observer fires once per freed part. std::exchange returns the old flag, so only
            // the first call, at the start of destruction, runs the case.
            if (std::exchange(begun, true))
                return;
            c.whileGoing(*going);
            c.check(*going);
        });
        form.reset();
        EXPECT_TRUE(begun);
    }
}
