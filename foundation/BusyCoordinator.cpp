/*
 * Counts how many holds of each busy kind are open, and derives two things from the counts:
 * whether the upload thread must stay suspended, and whether the gateway is idle. Hold takes a
 * count and returns a movable THold, whose Release gives the count back exactly once. Suspend and
 * Resume are called only on the transitions into and out of any upload-holding kind. PauseUpload
 * and ResumeUpload act on the thread directly, outside the counts, but a resume still waits for
 * the last hold. Every change emits Changed.
 */
#include "foundation/BusyCoordinator.h"

#include "foundation/TimerThread.h"

#include <utility>

namespace {

// Every kind listed here except Upload also appears in UsesTheGateway, and Upload itself does not.
bool HoldsTheUpload(TBusy kind)
{
    switch (kind) {
    case TBusy::Printing:
    case TBusy::Importing:
    case TBusy::Reporting:
    case TBusy::Purging:
    case TBusy::Upload:
        return true;
    default:
        return false;
    }
}

// Gateway stops the gateway being idle but, unlike the other kinds listed here, does not suspend
// the upload.
bool UsesTheGateway(TBusy kind)
{
    switch (kind) {
    case TBusy::Printing:
    case TBusy::Importing:
    case TBusy::Reporting:
    case TBusy::Purging:
    case TBusy::Gateway:
        return true;
    default:
        return false;
    }
}

std::size_t Index(TBusy kind) { return static_cast<std::size_t>(kind); }

} // namespace

// The moved-from hold's owner is nulled, so its Release does nothing.
TBusyCoordinator::THold::THold(THold &&other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_kind(other.m_kind)
{
}

TBusyCoordinator::THold &TBusyCoordinator::THold::operator=(THold &&other) noexcept
{
    if (this != &other) {
        // Any count this hold already owns is given back before it takes over the other hold.
        Release();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_kind = other.m_kind;
    }
    return *this;
}

void TBusyCoordinator::THold::Release()
{
    // exchange nulls the owner first, so a second Release, or one made after a move, gives nothing
    // back.
    if (TBusyCoordinator *owner = std::exchange(m_owner, nullptr))
        owner->Give(m_kind);
}

TBusyCoordinator::TBusyCoordinator(QObject *parent) : QObject(parent) {}

TBusyCoordinator::~TBusyCoordinator() = default;

void TBusyCoordinator::AttachUpload(TTimerThread *thread)
{
    m_upload = thread;
    // A thread attached while holds are open is suspended at once.
    if (m_upload && HoldsUpload())
        m_upload->Suspend();
}

TBusyCoordinator::THold TBusyCoordinator::Hold(TBusy kind)
{
    Take(kind);
    return THold(*this, kind, TOwnerKey());
}

void TBusyCoordinator::Take(TBusy kind)
{
    // first is computed before the increment, so only the step from no upload holds to one
    // suspends the thread; for example, Printing taken while Importing is held does not call
    // Suspend again.
    const bool first = HoldsTheUpload(kind) && !HoldsUpload();
    ++m_counts[Index(kind)];
    if (first && m_upload)
        m_upload->Suspend();
    emit Changed();
}

void TBusyCoordinator::Give(TBusy kind)
{
    --m_counts[Index(kind)];
    // The thread resumes only when the last upload-holding count falls to zero.
    if (HoldsTheUpload(kind) && !HoldsUpload() && m_upload)
        m_upload->Resume();
    emit Changed();
}

void TBusyCoordinator::KeepForTheRun(THold hold) { hold.Keep(TOwnerKey()); }

bool TBusyCoordinator::UnderWay(TBusy kind) const { return m_counts[Index(kind)] > 0; }

bool TBusyCoordinator::HoldsUpload() const
{
    for (std::size_t i = 0; i < kKinds; ++i)
        if (m_counts[i] > 0 && HoldsTheUpload(static_cast<TBusy>(i)))
            return true;
    return false;
}

void TBusyCoordinator::SetGatewayReady()
{
    m_gatewayReady = true;
    emit Changed();
}

bool TBusyCoordinator::GatewayIdle() const
{
    // Not idle until SetGatewayReady has been called, whatever the counts are.
    if (!m_gatewayReady)
        return false;
    for (std::size_t i = 0; i < kKinds; ++i)
        if (m_counts[i] > 0 && UsesTheGateway(static_cast<TBusy>(i)))
            return false;
    return true;
}

void TBusyCoordinator::PauseUpload()
{
    if (m_upload && !m_upload->Suspended())
        m_upload->Suspend();
}

void TBusyCoordinator::ResumeUpload()
{
    // A resume is refused while any upload-holding kind is still under way.
    if (m_upload && m_upload->Suspended() && !HoldsUpload())
        m_upload->Resume();
}

bool TBusyCoordinator::UploadSuspended() const { return m_upload && m_upload->Suspended(); }
