// The start and stop of the purge of unprinted waybills already under way.
#include "gui/gateway/DeliveredPurgeGroup.h"

#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/BusyCoordinator.h"
#include "gateway/DeliveredPurge.h"

#include <QHBoxLayout>

#include <utility>

// The stop button is built disabled, so only the start button is usable until a run begins.
TDeliveredPurgeGroup::TDeliveredPurgeGroup(platform::BoxShower boxes, TProgressHooks progress,
                                           TFlags flags, QWidget *parent)
    : QGroupBox(QString::fromUtf8("刪除有貨態的託運單"), parent), m_boxes(std::move(boxes)),
      m_progress(std::move(progress)), m_flags(flags)
{
    using K = form::Kind;
    const form::Row rows[] = {
        {"", "檢查貨態並刪除已有貨態的託運單資料     ", K::Label},
        {"PurgeWaybillButton", "確定", K::Button, {}, m_purgeButton},
        {"StopPurgeWaybillButton", "停止", K::Button, {}, m_stopButton, {.flags = form::Disabled}},
        {"", "", K::Stretch},
    };
    // form::Build fills m_purgeButton and m_stopButton through the rows, so the connects below
    // must come after it.
    form::Build(rows, this, new QHBoxLayout(this));
    connect(m_purgeButton, &QPushButton::clicked, this, [this] { PurgeWaybillButtonClick(); });
    connect(m_stopButton, &QPushButton::clicked, this, [this] { StopPurgeWaybillButtonClick(); });
}

TDeliveredPurgeGroup::~TDeliveredPurgeGroup() = default;

void TDeliveredPurgeGroup::Attach(const TLink &link) { m_link.emplace(link); }

void TDeliveredPurgeGroup::PurgeWaybillButtonClick()
{
    // Before Attach there is no database or client, so a click does nothing.
    if (!m_link)
        return;
    // The buttons swap so a second start cannot begin during a run, and the stop becomes usable.
    m_purgeButton->setEnabled(false);
    m_stopButton->setEnabled(true);
    m_running = true;
    {
        // The inner braces end the purging hold as soon as Run returns, before the flag and
        // buttons are reset.
        const TBusyHold purging = m_flags.busy.Hold(TBusy::Purging);
        // The account is read from the current section on each run, so it follows the latest
        // choice. Run is given m_running, the only link between the stop click and the run.
        TDeliveredPurge(m_link->db, m_link->client, m_link->logger, m_link->processId, m_boxes,
                        m_progress)
            .Run(m_link->current.ReadString("account_id"), m_running);
    }
    // This is reached after Run returns, whether the run finished or was stopped.
    m_running = false;
    m_stopButton->setEnabled(false);
    m_purgeButton->setEnabled(true);
}

void TDeliveredPurgeGroup::StopPurgeWaybillButtonClick()
{
    // Stopping only clears the flag and updates the gauge and status line. The buttons are
    // restored by the start handler once Run returns.
    m_running = false;
    m_progress.Hide();
    m_progress.Status("刪除有貨態的託運單作業停止中...");
}
