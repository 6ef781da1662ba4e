// DeliveredPurgeGroup: the database page's group that deletes unprinted waybills the carrier reports as under way.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QPointer>

#include <cstdint>
#include <optional>

class QPushButton;
class TIniConfig;
class TKestrinApi;
class TLogger;
class TTimerThread;
class TWaybillDb;

// Owns its start and stop buttons; a run holds the upload thread and marks
// the gateway busy. The database and the client come after the group: until
// Attach the start does nothing.
class TDeliveredPurgeGroup : public QGroupBox {
public:
    // The shared flags a run sets: purging while it runs (the stop clears
    // it), the gateway not idle.
    struct TFlags {
        bool &purging;
        bool &gatewayIdle;
    };
    // What a run works on; the "current" settings name the account. The
    // upload thread is read when a run starts.
    struct TLink {
        TWaybillDb &db;
        TKestrinApi &client;
        const TIniConfig &current;
        TLogger &logger;
        std::uint32_t processId;
        const QPointer<TTimerThread> &uploadThread;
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
    std::optional<TLink> m_link;
    QPushButton *m_purgeButton = nullptr;
    QPushButton *m_stopButton = nullptr;
};
