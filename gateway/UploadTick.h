#pragma once
// The upload thread's tick on the main thread: one waybill, then the thread
// armed for the next tick.
#include <QPointer>

#include <string>

class TTimerThread;
class TWaybillUpload;

// Holds a reference to the upload, which outlives it, and watches the
// thread, which may go while a request runs.
class TUploadTick {
public:
    TUploadTick(TWaybillUpload &upload, TTimerThread *thread);
    TUploadTick(const TUploadTick &) = delete;
    TUploadTick &operator=(const TUploadTick &) = delete;

    // Sends at most one waybill for the account and arms the thread with the
    // delay of the next tick. The request lets the event loop run: a tick
    // that comes meanwhile neither starts a second request nor arms the thread.
    void Run(const std::string &account);

private:
    TWaybillUpload &m_upload;
    const QPointer<TTimerThread> m_thread;
};
