// The upload thread's tick on the main thread: one waybill, then the thread
// armed for the next tick.
#include "gateway/UploadTick.h"

#include "foundation/TimerThread.h"
#include "gateway/WaybillUpload.h"

TUploadTick::TUploadTick(TWaybillUpload &upload, TTimerThread *thread)
    : m_upload(upload), m_thread(thread)
{
}

void TUploadTick::Run(const std::string &account)
{
    if (m_upload.Busy())
        return;
    const int delay = m_upload.Tick(account);
    if (!m_thread)
        return;
    m_thread->SetInterval(delay);
    m_thread->Resume();
}
