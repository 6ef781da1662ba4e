// The waybill list panel in the window: made with the window's services, the
// window's buttons bound to it, and what the window shows around it (the
// buttons of a tab, the row count, the gauge, the account caption).
#include "app/MainFormCore.h"
#include "app/mainform/DatabasePage.h"
#include "app/mainform/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "foundation/TimerThread.h"
#include "store/Waybilldb.h"
#include "app/WaybillListPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

// The panel gets callbacks into the window and session rather than the window itself. It is added
// to the page's layout with stretch 1, and its row model is published as m_form.WaybillList. The
// removal handlers read that member, so this must run before them.
TWaybillListPanel *TWaybillListPage::BuildListPanel(QWidget *page, QVBoxLayout *layout)
{
    TWaybillListPanel::TServices services;
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_session.Log(level, tag, text);
    };
    // database hands back the session's shared connection, while openDatabase opens a separate one
    // on each call.
    services.database = [this] { return m_session.Database(); };
    services.openDatabase = [this] { return m_form.OpenOwnWaybillDb(); };
    services.computerName = [this] { return m_session.ComputerName(); };
    services.showGauge = [this](int maximum, int kind) { ShowGauge(maximum, kind); };
    // The gauge callbacks move and hide the window's one progress bar, so only one gauge shows at
    // a time.
    services.gaugeAt = [this](int value) { m_form.ProgressGauge->setValue(value); };
    services.hideGauge = [this] { HideGauge(); };
    services.clearStatus = [this] { m_form.StatusTextPanel->clear(); };
    services.rowsCounted = [this] { m_form.ShowWaybillCount(); };
    services.tabChosen = [this](int tab) { ShowTabButtons(tab); };
    m_panel = new TWaybillListPanel(m_session.Configuration(), m_session.Modes(), m_session.Work(),
                                    std::move(services), page);
    layout->addWidget(m_panel, 1);
    // Published here so the window's other handlers reach the rows without going through the
    // panel.
    m_form.WaybillList = m_panel->Rows();
    return m_panel;
}

// Binds three buttons and a Show watcher on the waybill sheet, then hands on to the database
// page's own bindings.
void TWaybillListPage::BindWaybillList()
{
    connect(m_form.CheckAllToolButton1, &QToolButton::clicked, this,
            [this] { CheckAllToolButton1Click(m_form.CheckAllToolButton1); });
    connect(m_form.CheckInvToolButton1, &QToolButton::clicked, this,
            [this] { CheckInvToolButton1Click(m_form.CheckInvToolButton1); });
    connect(m_form.CancelButton, &QPushButton::clicked, this,
            [this] { CancelButtonClick(m_form.CancelButton); });
    // WaybillTabSheetShow runs each time the sheet receives a Show event, not only the first time.
    new TEventWatcher(m_form.WaybillTabSheet, QEvent::Show,
                      [this] { WaybillTabSheetShow(m_form.WaybillTabSheet); });
    m_form.DatabasePage().BindDatabasePage();
}

// These forward to the panel, so BuildListPanel must have set m_panel first.
void TWaybillListPage::WaybillQueryButtonClick(QObject *) { m_panel->WaybillQueryButtonClick(); }
void TWaybillListPage::ResetQueryButtonClick(QObject *) { m_panel->ResetQueryButtonClick(); }
void TWaybillListPage::PaperTypeComboBoxChange(QObject *) { m_panel->PaperTypeComboBoxChange(); }

void TWaybillListPage::ShowGauge(int maximum, int kind)
{
    // The upper bound is at least 1, so a maximum of 0 gives the range 0 to 1 and not 0 to 0,
    // which QProgressBar would show as a busy indicator.
    m_form.ProgressGauge->setRange(0, std::max(maximum, 1));
    m_form.ProgressGauge->setValue(0);
    // A negative kind keeps whatever style sheet the gauge had before. Zero or more colours the
    // chunk with that tab's colour.
    if (kind >= 0) {
        const QColor colour = TWaybillListPanel::TabColour(kind);
        m_form.ProgressGauge->setStyleSheet(
            QString("QProgressBar { border: none; background: palette(button); text-align: "
                    "center; } QProgressBar::chunk { background: %1; }")
                .arg(colour.name()));
    }
    m_form.StatusTextPanel->clear();
    m_form.ProgressGauge->show();
    // raise puts the gauge above any sibling widget that shares its place.
    m_form.ProgressGauge->raise();
}

void TWaybillListPage::HideGauge() { m_form.ProgressGauge->hide(); }

// For tab 1, print, cancel and duplicate are all enabled. For tab 2, all three are disabled. For
// tab 0, only print is enabled, and the barcode toolbar is left as it was.
void TWaybillListPage::ShowTabButtons(int tab)
{
    m_form.WaybillLabel->clear();
    m_form.PrintWaybillButton->setEnabled(tab != 2);
    m_form.CancelButton->setEnabled(tab == 1);
    m_form.DuplicateButton->setEnabled(tab == 1);
    if (tab != 0)
        m_form.BarcodeToolBar->setVisible(false);
}

void TWaybillListPage::WaybillTabSheetShow(QObject *)
{
    // Each time the sheet is shown, the toolbar follows the panel's scan-print check box.
    m_form.BarcodeToolBar->setVisible(m_panel->ScanPrintBox()->isChecked());
    m_form.UpdateAccountCaptions();
    m_panel->TabControl1Change();
    m_panel->PaperTypeComboBoxChange();
    m_panel->View()->setFocus();
    // The upload resumes only after the list has been refreshed and focused.
    m_session.Work().ResumeUpload();
}
