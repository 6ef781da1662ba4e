// DeliveredPurgeGroup: the database page's group that deletes unprinted waybills the carrier reports as under way.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <QGroupBox>

#include <cstdint>
#include <optional>

class QPushButton;
class TIniConfig;
class TBusyCoordinator;
class TKestrinApi;
class TLogger;
class TWaybillDb;

// Owns its start and stop buttons; a run holds purging. The database and the client come after the group: until
// Attach the start does nothing.
class TDeliveredPurgeGroup : public QGroupBox {
public:
    // Where a run holds purging (the upload held, the gateway in use).
    struct TFlags {
        TBusyCoordinator &busy;
    };
    // What a run works on; the "current" settings name the account.
    struct TLink {
        TWaybillDb &db;
        TKestrinApi &client;
        const TIniConfig &current;
        TLogger &logger;
        std::uint32_t processId;
    };

    // progress: the gauge of a run and the status line of the stop.
    TDeliveredPurgeGroup(platform::BoxShower boxes, TProgressHooks progress, TFlags flags,
                         QWidget *parent = nullptr);
    ~TDeliveredPurgeGroup() override;

    void Attach(const TLink &link);

    void PurgeWaybillButtonClick();
    void StopPurgeWaybillButtonClick();

private:
    const platform::BoxShower m_boxes;
    const TProgressHooks m_progress;
    const TFlags m_flags;
    // Set by the start of a run, cleared by its stop.
    bool m_running = false;
    std::optional<TLink> m_link;
    QPushButton *m_purgeButton = nullptr;
    QPushButton *m_stopButton = nullptr;
};
