// The database page: the purge of old waybills and the purge of unprinted
// waybills the carrier already reports as under way.
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFormCore.h"
#include "app/mainform/DatabasePage.h"
#include "app/mainform/WaybillListPage.h"
#include "app/EventWatcher.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "gateway/DeliveredPurge.h"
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
    new TEventWatcher(m_form.DatabaseTabSheet, QEvent::Show,
                      [this] { DatabaseTabSheetShow(m_form.DatabaseTabSheet); });
    connect(m_form.PurgeButton, &QPushButton::clicked, this,
            [this] { PurgeButtonClick(m_form.PurgeButton); });
    connect(m_form.PurgeWaybillButton, &QPushButton::clicked, this,
            [this] { PurgeWaybillButtonClick(m_form.PurgeWaybillButton); });
    connect(m_form.StopPurgeWaybillButton, &QPushButton::clicked, this,
            [this] { StopPurgeWaybillButtonClick(m_form.StopPurgeWaybillButton); });
    connect(m_form.ReVeskButton, &QPushButton::clicked, this,
            [this] { m_form.UploadPage().ReVeskButtonClick(m_form.ReVeskButton); });
}

void TDatabasePage::DatabaseTabSheetShow(QObject *)
{
    const QDate today = platform::Now().date();
    m_form.DateToLabel->setText(m_form.DateToLabel->text().replace(
        "YYYY-MM-DD", " (" + today.toString("yyyy-MM-dd") + ") "));
    m_form.DatabaseDatePicker->setMaximumDate(today.addDays(-3));
    m_form.DatabaseDatePicker->setDate(today.addDays(-60));
    m_form.ReVeskDatePicker_S->setMaximumDate(today);
    m_form.ReVeskDatePicker_S->setDate(today.addDays(-2));
    m_form.ReVeskDatePicker_E->setMaximumDate(today);
    m_form.ReVeskDatePicker_E->setDate(today);
}

void TDatabasePage::PurgeButtonClick(QObject *)
{
    TOldWaybillPurge(*m_form.WaybillDb, MainLogger(), m_form.ProcessId, m_form.Boxes())
        .Run(m_form.DatabaseDatePicker->date(), platform::Now().date());
}

void TDatabasePage::PurgeWaybillButtonClick(QObject *)
{
    m_form.PurgeWaybillButton->setEnabled(false);
    m_form.StopPurgeWaybillButton->setEnabled(true);
    m_form.IsPurging = true;
    {
        TUploadPause pause(m_form.UploadThread);
        TScopedFlag busy(m_form.IsGatewayIdle, false);
        TProgressHooks gauge;
        gauge.show = [this](int lastStep) {
            m_form.WaybillListPage().ShowGauge(lastStep, m_form.TabControl1->currentIndex());
        };
        gauge.step = [this] {
            m_form.ProgressGauge->setValue(
                std::min(m_form.ProgressGauge->value() + 1, m_form.ProgressGauge->maximum()));
        };
        gauge.hide = [this] { m_form.WaybillListPage().HideGauge(); };
        TDeliveredPurge(*m_form.WaybillDb, *m_form.KestrinApi, MainLogger(), m_form.ProcessId,
                        m_form.Boxes(), std::move(gauge))
            .Run(m_form.CurrentSection->ReadString("account_id"), m_form.IsPurging);
    }
    m_form.IsPurging = false;
    m_form.StopPurgeWaybillButton->setEnabled(false);
    m_form.PurgeWaybillButton->setEnabled(true);
}

void TDatabasePage::StopPurgeWaybillButtonClick(QObject *)
{
    m_form.IsPurging = false;
    m_form.WaybillListPage().HideGauge();
    m_form.StatusTextPanel->setText(QString::fromUtf8("刪除有貨態的託運單作業停止中..."));
}
