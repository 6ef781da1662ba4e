// BusyHolds: a hold of the busy coordinator that a test case takes or not.
#pragma once
#include "foundation/BusyCoordinator.h"

// The kind held when on; an empty hold when off.
inline TBusyHold HoldIf(TBusyCoordinator &busy, TBusy kind, bool on)
{
    return on ? busy.Hold(kind) : TBusyHold();
}
