/*
 * Switches one flag of the modes, signalling only on a real change.
 */
#include "app/WorkState.h"

void TWorkState::SetMode(bool TBusyState::*mode, bool on)
{
    if (m_modes.*mode == on)
        return;
    m_modes.*mode = on;
    emit ModesChanged();
}
