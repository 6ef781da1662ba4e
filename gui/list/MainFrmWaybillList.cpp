// The waybill list panel in the window: made with the window's services, the
// window's buttons bound to it, and what the window shows around it (the
// buttons of a tab, the row count, the gauge, the account caption).
#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "app/WaybillListModel.h"
#include "store/Waybilldb.h"
#include "gui/list/WaybillListPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

// Each service closure calls back into this page, the window or its settings, so all of them must
// outlive the panel. The panel is added with stretch 1 so that it takes the layout's spare height.
TWaybillListPanel *TWaybillListPage::BuildListPanel(QWidget *page, QVBoxLayout *layout)
{
    TWaybillListPanel::TServices services;
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_facts.Log(level, tag, text);
    };
    // The connection is read on every call, so the panel always sees the current database.
    services.database = [this] { return m_connections.Database(); };
    services.openDatabase = [this] { return m_form.OpenOwnWaybillDb(); };
    services.computerName = [this] { return m_facts.ComputerName(); };
    services.allAccounts = [this] { return m_settings.ShowAllAccounts(); };
    services.showGauge = [this](int maximum, int kind) { ShowGauge(maximum, kind); };
    services.gaugeAt = [this](int value) { m_ui.ProgressGauge->setValue(value); };
    services.hideGauge = [this] { HideGauge(); };
    services.clearStatus = [this] { m_ui.StatusTextPanel->clear(); };
    services.rowsCounted = [this] { ShowWaybillCount(); };
    services.tabChosen = [this](int tab) { ShowTabButtons(tab); };
    m_panel = new TWaybillListPanel(m_settings.Configuration(), m_workState.Modes(), m_workState.Work(),
                                    std::move(services), page);
    layout->addWidget(m_panel, 1);
    return m_panel;
}

// Returns null until BuildListPanel has run.
TWaybillListModel *TWaybillListPage::Rows() const { return m_panel ? m_panel->Rows() : nullptr; }

void TWaybillListPage::ShowWaybillCount()
{
    QPalette palette = m_ui.WaybillLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_ui.WaybillLabel->setPalette(palette);
    // Rows() is dereferenced without a check, so this must only run after the panel is built; 12
    // rows, for example, read "共 12 筆資料".
    m_ui.WaybillLabel->setText(QString::fromStdString("共 " + FormatNumber(Rows()->rowCount()) + " 筆資料"));
}

void TWaybillListPage::ShowAccountTitle(const std::string &name)
{
    m_ui.WaybillTitleLabel->setText(QString::fromStdString(name + "的託運單"));
}

void TWaybillListPage::ClearAccountTitle() { m_ui.WaybillTitleLabel->clear(); }

void TWaybillListPage::BindWaybillList()
{
    connect(m_ui.CheckAllToolButton1, &QToolButton::clicked, this,
            [this] { CheckAllToolButton1Click(m_ui.CheckAllToolButton1); });
    connect(m_ui.CheckInvToolButton1, &QToolButton::clicked, this,
            [this] { CheckInvToolButton1Click(m_ui.CheckInvToolButton1); });
    connect(m_ui.CancelButton, &QPushButton::clicked, this,
            [this] { CancelButtonClick(m_ui.CancelButton); });
    // The watcher calls WaybillTabSheetShow each time the waybill tab sheet receives a Show event,
    // not just the first time.
    new TEventWatcher(m_ui.WaybillTabSheet, QEvent::Show,
                      [this] { WaybillTabSheetShow(m_ui.WaybillTabSheet); });
}

void TWaybillListPage::WaybillQueryButtonClick(QObject *) { Requery(); }
void TWaybillListPage::Requery() { m_panel->WaybillQueryButtonClick(); }
void TWaybillListPage::ResetQueryButtonClick(QObject *) { m_panel->ResetQueryButtonClick(); }
void TWaybillListPage::PaperTypeComboBoxChange(QObject *) { m_panel->PaperTypeComboBoxChange(); }

void TWaybillListPage::ShowGauge(int maximum, int kind)
{
    // std::max keeps the range at least 0..1. A negative kind keeps the gauge's previous style
    // sheet; otherwise the chunk takes the colour of that tab.
    m_ui.ProgressGauge->setRange(0, std::max(maximum, 1));
    m_ui.ProgressGauge->setValue(0);
    if (kind >= 0) {
        const QColor colour = TWaybillListPanel::TabColour(kind);
        m_ui.ProgressGauge->setStyleSheet(
            QString("QProgressBar { border: none; background: palette(button); text-align: "
                    "center; } QProgressBar::chunk { background: %1; }")
                .arg(colour.name()));
    }
    m_ui.StatusTextPanel->clear();
    m_ui.ProgressGauge->show();
    // raise() lifts the gauge above the widgets it shares its parent with.
    m_ui.ProgressGauge->raise();
}

void TWaybillListPage::HideGauge() { m_ui.ProgressGauge->hide(); }

void TWaybillListPage::ShowTabButtons(int tab)
{
    // The tab indices follow the tab bar's captions: 0 unprinted, 1 printed, 2 cancelled. Printing
    // is off on tab 2, and cancel and duplicate are on only on tab 1. The barcode bar is hidden
    // away from tab 0 but is not shown here for tab 0.
    m_ui.WaybillLabel->clear();
    m_ui.PrintWaybillButton->setEnabled(tab != 2);
    m_ui.CancelButton->setEnabled(tab == 1);
    m_ui.DuplicateButton->setEnabled(tab == 1);
    if (tab != 0)
        m_ui.BarcodeToolBar->setVisible(false);
}

void TWaybillListPage::WaybillTabSheetShow(QObject *)
{
    // The barcode bar follows the scan-print box as it is at the start; the later paper-type
    // handler unchecks that box. Then the tab handler refills the filters and clears the list, and
    // uploads resume.
    m_ui.BarcodeToolBar->setVisible(m_panel->ScanPrintBox()->isChecked());
    m_form.UpdateAccountCaptions();
    m_panel->TabControl1Change();
    m_panel->PaperTypeComboBoxChange();
    m_panel->View()->setFocus();
    m_workState.Work().ResumeUpload();
}
