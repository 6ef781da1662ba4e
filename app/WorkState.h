// The modes the program runs in and what it is busy with.
#pragma once
#include <QObject>
#include <memory>

#include "app/BusyState.h"
#include "foundation/BusyCoordinator.h"

// The modes, switched one at a time and told by a signal, and the busy
// coordinator that holds the upload while any work lives.
class TWorkState : public QObject {
    Q_OBJECT

public:
    TWorkState() = default;

    const TBusyState &Modes() const { return m_modes; }
    void SetMode(bool TBusyState::*mode, bool on);
    // The coordinator lives as long as this state; it is lent, never replaced.
    TBusyCoordinator &Work() { return *m_work; }
    const TBusyCoordinator &Work() const { return *m_work; }

signals:
    // A mode was switched.
    void ModesChanged();

private:
    TBusyState m_modes;
    const std::unique_ptr<TBusyCoordinator> m_work = std::make_unique<TBusyCoordinator>();
};
