// The database page: the purge of old waybills and the purge of unprinted
// waybills the carrier already reports as under way.
#include "app/BusyScope.h"
#include "app/WaybillListPanel.h"
#include "app/MainFormCore.h"
#include "app/mainform/DatabasePage.h"
#include "app/mainform/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "gateway/DeliveredPurgeGroup.h"
#include "gateway/mainform/UploadPage.h"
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

void TDatabasePage::BindDatabasePage()
{
    // The watcher runs the show handler on every Show event of the sheet, so the dates are reset
    // on each visit.
    new TEventWatcher(m_form.DatabaseTabSheet, QEvent::Show,
                      [this] { DatabaseTabSheetShow(m_form.DatabaseTabSheet); });
    connect(m_form.PurgeButton, &QPushButton::clicked, this,
            [this] { PurgeButtonClick(m_form.PurgeButton); });
    // The resend button is handled by the upload page, not by this page.
    connect(m_form.ReVeskButton, &QPushButton::clicked, this,
            [this] { m_form.UploadPage().ReVeskButtonClick(m_form.ReVeskButton); });
}

void TDatabasePage::DatabaseTabSheetShow(QObject *)
{
    const QDate today = platform::Now().date();
    m_form.DateToLabel->setText(m_form.DateToLabel->text().replace(
        "YYYY-MM-DD", " (" + today.toString("yyyy-MM-dd") + ") "));
    // Purging can keep waybills from no later than three days ago. On day D, the latest date the
    // picker allows is D-3, and it starts at D-60.
    m_form.DatabaseDatePicker->setMaximumDate(today.addDays(-3));
    m_form.DatabaseDatePicker->setDate(today.addDays(-60));
    m_form.ReVeskDatePicker_S->setMaximumDate(today);
    // The resend range starts as the two days before today through today, and neither end can go
    // past today.
    m_form.ReVeskDatePicker_S->setDate(today.addDays(-2));
    m_form.ReVeskDatePicker_E->setMaximumDate(today);
    m_form.ReVeskDatePicker_E->setDate(today);
}

void TDatabasePage::PurgeButtonClick(QObject *)
{
    // A new purge object is made for each click and runs at once with the chosen keep-from date
    // and today.
    TOldWaybillPurge(*m_session.Database(), MainLogger(), m_session.ProcessId(), m_form.Boxes())
        .Run(m_form.DatabaseDatePicker->date(), platform::Now().date());
}

TDeliveredPurgeGroup *TDatabasePage::BuildDeliveredPurgeGroup()
{
    TProgressHooks gauge;
    gauge.show = [this](int lastStep) {
        m_form.WaybillListPage().ShowGauge(lastStep, m_form.WaybillListPage().Panel().Tab());
    };
    gauge.step = [this] {
        // Each step adds one but stops at the maximum, so extra steps leave the gauge full.
        m_form.ProgressGauge->setValue(
            std::min(m_form.ProgressGauge->value() + 1, m_form.ProgressGauge->maximum()));
    };
    gauge.hide = [this] { m_form.WaybillListPage().HideGauge(); };
    gauge.status = [this](const std::string &text) {
        m_form.StatusTextPanel->setText(QString::fromStdString(text));
    };
    // The group receives the boxes, the gauge hooks and the busy coordinator now; the database and
    // the client come later, in AttachDeliveredPurge.
    m_purgeGroup = new TDeliveredPurgeGroup(m_form.Boxes(), std::move(gauge),
                                            {m_session.Work()});
    return m_purgeGroup;
}

void TDatabasePage::AttachDeliveredPurge()
{
    // Must run after BuildDeliveredPurgeGroup, since it uses m_purgeGroup. It also uses the
    // session's database, gateway and current section, so all of them must exist by then.
    m_purgeGroup->Attach({*m_session.Database(), *m_session.Gateway(), *m_session.Configuration().CurrentSection, MainLogger(),
                          m_session.ProcessId()});
}

// The clicks are forwarded to the group, so the group must be built first.
void TDatabasePage::PurgeWaybillButtonClick(QObject *) { m_purgeGroup->PurgeWaybillButtonClick(); }

void TDatabasePage::StopPurgeWaybillButtonClick(QObject *)
{
    m_purgeGroup->StopPurgeWaybillButtonClick();
}
