// The window's own small handlers: captions, count, calendars, keys, the
// status bar's spinner, the settings pages' change marks and the exception
// handler.
#include "gui/shell/MainFrm.h"
#include "gui/widgets/KeyPreview.h"
#include "app/ProgramBox.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/settings/DatabasePage.h"
#include "gui/list/WaybillListPage.h"
#include "gui/gateway/UploadPage.h"
#include "gui/reports/ReportPage.h"
#include "gui/print/PrintSettingsPage.h"
#include "gui/reports/ReportPanel.h"
#include "app/WaybillListModel.h"
#include "app/MainUnit.h"
#include "gui/widgets/DatePickers.h"

#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/utils.h"
#include "platform/Clock.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

// Binds the database page and its re-send button; the click is handled by the upload page, with
// the button as the sender.
void TMainForm::BindListViews()
{
    // The waybill list is bound with its tab.
    DatabasePage().BindDatabasePage();
    // The re-send sits on the database page; the upload page sends.
    connect(m_ui.ReVeskButton, &QPushButton::clicked, this,
            [this] { UploadPage().ReVeskButtonClick(m_ui.ReVeskButton); });
}

void TMainForm::SetUpDatePickers()
{
    // One row per picker: the time of day it starts at and whether its calendar pop-up is filtered
    // for showing.
    struct Picker {
        QDateTimeEdit *picker;
        QTime time;
        bool dropDown;
    };
    const QTime start(0, 0, 0, 0);
    const QTime end(23, 59, 59, 999);
    const Picker pickers[] = {
        {m_ui.DatabaseDatePicker, start, true},
        {m_ui.ReVeskDatePicker_S, start, true},
        {m_ui.ReVeskDatePicker_E, start, true},
    };
    // Every picker starts on today's date at the time its row gives, here midnight for all three.
    const QDate today = platform::Now().date();
    for (const Picker &entry : pickers) {
        entry.picker->setDisplayFormat("yyyy-MM-dd");
        entry.picker->setDateTime(QDateTime(today, entry.time));
        // The window filters the pop-up calendar so that eventFilter can call DatePickerDropDown
        // when it shows.
        if (entry.dropDown)
            entry.picker->calendarWidget()->installEventFilter(this);
    }
    // The waybill tab's pickers are set up with its controls.
    ReportPage().Panel().StartDates([this](QDateTimeEdit *picker) { DatePickerDropDown(picker); });
}

void TMainForm::BindSettingChanges()
{
    // The sender defaults, folder, gateway address and print options sheets
    // mark their own changes.
}

void TMainForm::SetUpPages()
{
    // The left tool bar switches the pages; their tabs stay hidden.
    m_ui.PageControl1->tabBar()->hide();
    // With the tab bar hidden, setCurrentWidget is the only way between pages; the home sheet
    // comes first.
    m_ui.PageControl1->setCurrentWidget(m_ui.MainTabSheet);
}

void TMainForm::DefaultSettingChange(QObject *) { m_ui.DefaultTabSheet->SettingChange(); }
void TMainForm::FolderSettingChange(QObject *) { m_ui.DirectoryTabSheet->SettingChange(); }
void TMainForm::KestrinSettingChange(QObject *) { m_ui.KestrinTabSheet->SettingChange(); }
void TMainForm::PaperSettingChange(QObject *sender) { PrintSettingsPage().PaperSettingChange(sender); }

// The folder, gateway address and sender defaults sheets' buttons.
void TMainForm::BrowserButton1Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(1); }
void TMainForm::BrowserButton2Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(2); }
void TMainForm::BrowserButton3Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(3); }
void TMainForm::BrowserButton4Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(4); }
void TMainForm::BrowserButton5Click(QObject *) { m_ui.DirectoryTabSheet->BrowserButtonClick(5); }
void TMainForm::SaveFolderButtonClick(QObject *) { m_ui.DirectoryTabSheet->SaveFolderButtonClick(); }
void TMainForm::DefaultKestrinIpToolButtonClick(QObject *) { m_ui.KestrinTabSheet->DefaultKestrinIpToolButtonClick(); }
void TMainForm::DefaultKestrinPortToolButtonClick(QObject *) { m_ui.KestrinTabSheet->DefaultKestrinPortToolButtonClick(); }
void TMainForm::SaveKestrinButtonClick(QObject *) { m_ui.KestrinTabSheet->SaveKestrinButtonClick(); }
void TMainForm::TestKestrinButtonClick(QObject *) { m_ui.KestrinTabSheet->TestKestrinButtonClick(); }
void TMainForm::SaveDefaultButtonClick(QObject *) { m_ui.DefaultTabSheet->SaveDefaultButtonClick(); }

// Draws the current spinner frame at a 2-pixel inset; the frame comes from the image list's Tag,
// and a Tag outside 0 to Count − 1 falls back to frame 0, so Tag 7 with 6 images draws frame 0.
void TMainForm::StatusBarDrawPanel(QStatusBar *, int panel, const QRect &rect, QPainter &painter)
{
    // With "-t" nothing turns: panel 0 stays empty.
    if (panel != 0 || Session().Modes().IsNoAutoUpload || m_ui.SpinImageList.Count() == 0)
        return;
    const int frame = m_ui.SpinImageList.Tag >= 0 && m_ui.SpinImageList.Tag < m_ui.SpinImageList.Count()
                          ? m_ui.SpinImageList.Tag
                          : 0;
    painter.drawPixmap(rect.left() + 2, rect.top() + 2, m_ui.SpinImageList.Images[frame]);
}

void TMainFormCore::AppException(QObject *, const std::string &className, const std::string &message)
{
    // The class name goes in brackets before the message, so class Foo and message bad give
    // "[Foo]bad", which is both logged and shown in the error box.
    const std::string report = "[" + className + "]" + message;
    Log("EXCP", "3303", report);
    ShowBox(UncaughtExceptionText(report), platform::MsgIcon::Error);
}

void TMainFormCore::UpdateAccountCaptions()
{
    // With no current account both titles are cleared; otherwise both show the same name.
    const std::optional<std::string> name = Session().Settings().CurrentAccountName();
    if (!name) {
        WaybillListPage().ClearAccountTitle();
        ReportPage().Panel().ClearAccountTitle();
        return;
    }
    WaybillListPage().ShowAccountTitle(*name);
    ReportPage().Panel().ShowAccountTitle(*name);
}

void TMainFormCore::ShowWaybillCount() { WaybillListPage().ShowWaybillCount(); }

void TMainForm::DatePickerDropDown(QDateTimeEdit *sender) { UnmarkToday(sender); }

// Receives the ASCII key from eventFilter and does nothing with it.
void TMainForm::FormKeyPress(QObject *, char &) {}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A showing calendar is matched back to its picker by comparing each picker's calendarWidget.
    if (event->type() == QEvent::Show) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(watched)) {
            for (QDateTimeEdit *picker :
                 {m_ui.DatabaseDatePicker, m_ui.ReVeskDatePicker_S, m_ui.ReVeskDatePicker_E}) {
                if (picker && picker->calendarWidget() == calendar)
                    DatePickerDropDown(picker);
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Key preview: the window sees a key before its focused control.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only keys meant for widgets inside this window are previewed.
        if (widget && widget->window() == this) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            // FormKeyDown runs only when IsFirstKeyReceiver accepts the widget; it gets a copy of
            // the key code, so changes to it do not reach the event.
            if (IsFirstKeyReceiver(widget, *this)) {
                int code = keyEvent->key();
                FormKeyDown(watched, code, keyEvent->modifiers());
            }
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Only a one-character ASCII text becomes a key press: "a" gives 'a', while an
            // accented letter or an empty text, as from arrows or function keys, gives 0 and no
            // FormKeyPress.
            char key = text.size() == 1 && text[0].unicode() < 128 ? char(text[0].unicode()) : 0;
            if (key)
                FormKeyPress(watched, key);
        }
    }
    // This code never consumes the event itself; the base filter's answer decides whether it goes
    // on to the focused control.
    return QMainWindow::eventFilter(watched, event);
}
