// The database page: the purge of old waybills and the purge of unprinted
// waybills the carrier already reports as under way.
#include "gui/widgets/WaitCursor.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/settings/DatabasePage.h"
#include "gui/list/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "gui/gateway/DeliveredPurgeGroup.h"
#include "gui/gateway/UploadPage.h"
#include "platform/Clock.h"
#include "store/OldWaybillPurge.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include <algorithm>
#include <utility>

// Binds and runs the database page. The show handler sets the pickers' limits and dates from
// today, and the purge button runs TOldWaybillPurge over the main database. The delivered purge
// group is built once, with gauge hooks on the window's widgets. It is later attached to the
// database, the gateway and the current settings section. BuildDeliveredPurgeGroup must run before
// AttachDeliveredPurge and the two purge-button handlers, because they dereference m_purgeGroup.
void TDatabasePage::BindDatabasePage()
{
    // Show fires on each visit to the tab, so the dates are reset every time.
    new TEventWatcher(m_ui.DatabaseTabSheet, QEvent::Show,
                      [this] { DatabaseTabSheetShow(m_ui.DatabaseTabSheet); });
    connect(m_ui.PurgeButton, &QPushButton::clicked, this,
            [this] { PurgeButtonClick(m_ui.PurgeButton); });
}

void TDatabasePage::DatabaseTabSheetShow(QObject *)
{
    const QDate today = platform::Now().date();
    // This replaces the placeholder with " (today) ". After the first show the placeholder is
    // gone, so later shows leave the label unchanged.
    m_ui.DateToLabel->setText(m_ui.DateToLabel->text().replace(
        "YYYY-MM-DD", " (" + today.toString("yyyy-MM-dd") + ") "));
    // The old-waybill purge can reach no nearer than three days back; it starts sixty days back.
    m_ui.DatabaseDatePicker->setMaximumDate(today.addDays(-3));
    m_ui.DatabaseDatePicker->setDate(today.addDays(-60));
    m_ui.ReVeskDatePicker_S->setMaximumDate(today);
    // The range starts two days back and ends today, and neither end can pass today.
    m_ui.ReVeskDatePicker_S->setDate(today.addDays(-2));
    m_ui.ReVeskDatePicker_E->setMaximumDate(today);
    m_ui.ReVeskDatePicker_E->setDate(today);
}

void TDatabasePage::PurgeButtonClick(QObject *)
{
    // The purge gets the picked date and today; the temporary purge object lives only for this
    // call.
    TOldWaybillPurge(*m_connections.Database(), MainLogger(), m_facts.ProcessId(), m_form.Boxes())
        .Run(m_ui.DatabaseDatePicker->date(), platform::Now().date());
}

TDeliveredPurgeGroup *TDatabasePage::BuildDeliveredPurgeGroup()
{
    TProgressHooks gauge;
    gauge.show = [this](int lastStep) {
        // lastStep is passed to the list's gauge together with the list panel's current tab.
        m_list.ShowGauge(lastStep, m_list.Panel().Tab());
    };
    gauge.step = [this] {
        // Clamped at the maximum, so steps beyond the last one leave the bar full.
        m_ui.ProgressGauge->setValue(
            std::min(m_ui.ProgressGauge->value() + 1, m_ui.ProgressGauge->maximum()));
    };
    gauge.hide = [this] { m_list.HideGauge(); };
    gauge.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
    };
    m_purgeGroup = new TDeliveredPurgeGroup(m_form.Boxes(), std::move(gauge), {m_workState.Work()});
    return m_purgeGroup;
}

void TDatabasePage::AttachDeliveredPurge()
{
    // The group gets the database, the gateway client, the current section, the logger and the
    // process id, all of which exist only after the start.
    m_purgeGroup->Attach({*m_connections.Database(), *m_connections.Gateway(),
                          *m_settings.Configuration().CurrentSection, MainLogger(), m_facts.ProcessId()});
}

void TDatabasePage::PurgeWaybillButtonClick(QObject *) { m_purgeGroup->PurgeWaybillButtonClick(); }

void TDatabasePage::StopPurgeWaybillButtonClick(QObject *)
{
    m_purgeGroup->StopPurgeWaybillButtonClick();
}
