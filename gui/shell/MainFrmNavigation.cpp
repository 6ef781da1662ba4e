// The window as a whole: page switching, the home page's hints, sheet events,
// the placements that follow a resize and the window's keys; the settings
// tab's sheet events are passed on to it.
#include "gui/shell/MainFrm.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "app/StringResources.h"
#include "gui/settings/SettingsTab.h"

#include "foundation/SystemInfo.h"
#include "foundation/utils.h"
#include "gui/entry/EntryPage.h"
#include "gui/waybill/WaybillTab.h"
#include "gui/import/ImportPage.h"
#include "platform/Utf8.h"
#include "gui/print/PrintPage.h"
#include "gui/reports/ReportPanel.h"
#include "gui/reports/ReportPage.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "gui/shell/SpinnerPanel.h"

namespace {

// Taken off panel 0's height when the progress gauge is placed, so the gauge ends this many pixels
// above the panel's bottom.
constexpr int kStatusBorderWidth = 4;

} // namespace

// Wires the tool buttons, the home page's shortcuts and the watched events to their handlers; each
// call adds further connections and watchers, so a second call would make every handler run twice.
void TMainForm::BindSettingsAndNavigation()
{
    // Adapts the form-style handlers, which take a sender, to clicked(): the clicked button itself
    // is passed as the sender.
    auto onClick = [this](QAbstractButton *button, void (TMainForm::*handler)(QObject *)) {
        connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
            (this->*handler)(button);
        });
    };
    // The folder, gateway address and sender defaults sheets bind their own buttons.
    onClick(m_ui.HomeToolButton, &TMainForm::HomeToolButtonClick);
    onClick(m_ui.WaybillToolButton, &TMainForm::WaybillToolButtonClick);
    onClick(m_ui.ReportToolButton, &TMainForm::ReportToolButtonClick);
    onClick(m_ui.SettingToolButton, &TMainForm::SettingToolButtonClick);
    onClick(m_ui.ShortcutToolButton3, &TMainForm::ShortcutToolButton3Click);
    onClick(m_ui.ExitToolButton, &TMainForm::ExitToolButtonClick);
    // The home page's entry shortcuts open the waybill tab's forms.
    connect(m_ui.ShortcutToolButton4, &QToolButton::clicked, this,
            [this] { EntryPage().ShortcutToolButton4Click(m_ui.ShortcutToolButton4); });
    connect(m_ui.ShortcutToolButton1, &QToolButton::clicked, this,
            [this] { EntryPage().ShortcutToolButton1Click(m_ui.ShortcutToolButton1); });
    // The waybill tab can ask for its own sheet to be brought forward through PageWanted.
    connect(m_waybillTab.get(), &TWaybillTab::PageWanted, this,
            [this] { m_ui.PageControl1->setCurrentWidget(m_ui.WaybillTabSheet); });

    // Each watcher calls the handler with the watched object as sender whenever that object sees
    // an event of the given type.
    auto onEvent = [this](QObject *watched, QEvent::Type type, void (TMainForm::*handler)(QObject *)) {
        new TEventWatcher(watched, type, [this, watched, handler] { (this->*handler)(watched); });
    };
    onEvent(m_ui.ShortcutToolButton1, QEvent::MouseMove, &TMainForm::ShortcutToolButton1MouseMove);
    onEvent(m_ui.ShortcutToolButton2, QEvent::MouseMove, &TMainForm::ShortcutToolButton2MouseMove);
    onEvent(m_ui.ShortcutToolButton3, QEvent::MouseMove, &TMainForm::ShortcutToolButton3MouseMove);
    onEvent(m_ui.MainTabSheet, QEvent::MouseMove, &TMainForm::MainTabSheetMouseMove);
    onEvent(m_ui.HintLabel, QEvent::MouseMove, &TMainForm::HintLabelMouseMove);

    // Every showing of the home sheet recounts the importable files, not only the first.
    onEvent(m_ui.MainTabSheet, QEvent::Show, &TMainForm::MainTabSheetShow);
    // The settings tab binds its own sheets' events.
    onEvent(m_ui.MainTabSheet, QEvent::Resize, &TMainForm::MainTabSheetResize);
    // Any resize of the status bar places the gauge again beside panel 0.
    onEvent(m_ui.StatusBar, QEvent::Resize, &TMainForm::StatusBarResize);
    // The first layout of the status bar moves panel 0 into its place.
    new TEventWatcher(m_ui.StatusSpinnerPanel, QEvent::Move, [this] { StatusBarResize(m_ui.StatusBar); });
}

// ---- Page switching ----------------------------------------------------------------------

void TMainForm::HomeToolButtonClick(QObject *) { m_ui.PageControl1->setCurrentWidget(m_ui.MainTabSheet); }
void TMainForm::WaybillToolButtonClick(QObject *) { m_ui.PageControl1->setCurrentWidget(m_ui.WaybillTabSheet); }
void TMainForm::ReportToolButtonClick(QObject *) { m_ui.PageControl1->setCurrentWidget(m_ui.ReportTabSheet); }
void TMainForm::SettingToolButtonClick(QObject *) { m_ui.PageControl1->setCurrentWidget(m_ui.SettingTabSheet); }
// The third home shortcut leads to the report sheet, as the report button does.
void TMainForm::ShortcutToolButton3Click(QObject *) { m_ui.PageControl1->setCurrentWidget(m_ui.ReportTabSheet); }
// The close query decides whether the window really closes.
void TMainForm::ExitToolButtonClick(QObject *) { close(); }

// ---- Hints of the home page ---------------------------------------------------------------

void TMainForm::ShortcutToolButton1MouseMove(QObject *)
{
    // Hovering a shortcut switches the IsClockOn mode off and shows that shortcut's text resource
    // in the hint label; the sheet and label handlers below switch the mode on again.
    Session().SetMode(&TBusyState::IsClockOn, false);
    m_ui.HintLabel->setText(Q(LoadStr(2108)));
}

void TMainForm::ShortcutToolButton2MouseMove(QObject *)
{
    Session().SetMode(&TBusyState::IsClockOn, false);
    m_ui.HintLabel->setText(Q(LoadStr(2109)));
}

void TMainForm::ShortcutToolButton3MouseMove(QObject *)
{
    Session().SetMode(&TBusyState::IsClockOn, false);
    m_ui.HintLabel->setText(Q(LoadStr(2110)));
}

// Reaching the bare sheet or the hint label means the pointer has left every shortcut, so the
// clock mode comes back.
void TMainForm::MainTabSheetMouseMove(QObject *) { Session().SetMode(&TBusyState::IsClockOn, true); }
void TMainForm::HintLabelMouseMove(QObject *) { Session().SetMode(&TBusyState::IsClockOn, true); }

// ---- Sheet events --------------------------------------------------------------------------

void TMainForm::MainTabSheetShow(QObject *)
{
    // Before the configuration is open nothing can be counted.
    if (Session().Configuration().DirectorySection)
        ImportPage().CountImportableFiles();
}

// The settings tab owns these sheets' logic; the window's handlers only pass the sender on.
void TMainForm::SettingTabSheetShow(QObject *sender) { m_settingsTab->SettingTabSheetShow(sender); }
void TMainForm::PageControl2Change(QObject *sender) { m_settingsTab->PageControl2Change(sender); }
void TMainForm::PageControl3Change(QObject *sender) { m_settingsTab->PageControl3Change(sender); }

void TMainForm::ReportDatePicker1CloseUp(QObject *sender)
{
    // The report panel handles the close-up of its own date picker.
    ReportPage().Panel().ReportDatePicker1CloseUp(sender);
}

void TMainForm::SystemTabSheetShow(QObject *sender) { m_settingsTab->SystemTabSheetShow(sender); }

// ---- Placements after a resize -----------------------------------------------------------

void TMainForm::MainTabSheetResize(QObject *)
{
    // Example: a 600×400 contents rect gives a 600×200 hint label in the top half, the shortcut
    // bar at y 200, and the info label on the bottom edge.
    const QRect client = m_ui.MainTabSheet->contentsRect();
    const int hintHeight = client.height() / 2;
    m_ui.HintLabel->setGeometry(0, 0, client.width(), hintHeight);
    // Centring uses the sum of the four buttons' widths, not the bar's own width; four 80-pixel
    // buttons give 320, so in a 600-wide sheet the bar starts at x (600 − 320) / 2 = 140.
    int buttons = 0;
    for (const QToolButton *button :
         {m_ui.ShortcutToolButton1, m_ui.ShortcutToolButton2, m_ui.ShortcutToolButton3, m_ui.ShortcutToolButton4})
        buttons += button->width();
    m_ui.ShortcutToolBar->resize(m_ui.ShortcutToolBar->sizeHint());
    m_ui.ShortcutToolBar->move((client.width() - buttons) / 2, hintHeight);
    // The file count keeps to the bottom edge.
    const int infoHeight = m_ui.InfoLabel->sizeHint().height() + 8;
    // The label is 8 pixels taller than its hint; a 16-pixel hint in a 400-high sheet puts it at y
    // 376, 24 high.
    m_ui.InfoLabel->setGeometry(0, client.height() - infoHeight, client.width(), infoHeight);
}

void TMainForm::SystemTabSheetResize(QObject *sender) { m_settingsTab->SystemTabSheetResize(sender); }

void TMainForm::StatusBarResize(QObject *)
{
    // The gauge fills what panel 0 leaves: with 300 pixels of bar contents and a 20×20 panel at x
    // 2, y 2, it goes to x 22, y 2, 280 wide and 20 − 4 = 16 high.
    const QRect panel0 = m_ui.StatusSpinnerPanel->geometry();
    const int panel1Width = m_ui.StatusBar->contentsRect().width() - panel0.width();
    m_ui.ProgressGauge->setGeometry(panel0.width() + panel0.left(), panel0.top(), panel1Width,
                               panel0.height() - kStatusBorderWidth);
}

// ---- Keys ------------------------------------------------------------------------------------

void TMainForm::FormKeyDown(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    // Every key goes to the waybill tab's scan handling first, whatever the modifiers.
    m_waybillTab->ScanKey(key);
    const bool controlShift =
        shift.testFlag(Qt::ControlModifier) && shift.testFlag(Qt::ShiftModifier);
    // Ctrl+Shift+D and Ctrl+Shift+H each open an information box with their own text resource; any
    // other modifier mix does nothing here.
    if (controlShift && key == Qt::Key_D)
        ShowBox(LoadStr(2000), platform::MsgIcon::Information, "Development");
    if (controlShift && key == Qt::Key_H)
        ShowBox(LoadStr(2001), platform::MsgIcon::Information, "Parameters");
}

// Only forwards; the waybill tab keeps the scan-print state.
void TMainForm::LeaveScanPrintMode() { m_waybillTab->LeaveScanPrintMode(); }
