/*
 * Runs one HTTP request at a time on a libcurl easy handle driven by a multi handle, so the wait
 * breaks into 30 ms polls. Post and Get both go through Perform. Perform sets the options, adds
 * the easy handle to the multi handle, polls until the transfer ends or a limit passes, and turns
 * the outcome into one error line. Call holds the per-request state that libcurl's callbacks
 * update. m_inFlight blocks re-entry from the event loop run during the wait, and a fresh multi
 * handle is how a connection is dropped.
 */
#include "gateway/KestrinTransport.h"

#include <QCoreApplication>
#include <QThread>

#include <curl/curl.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kIdleInterval{30};

// The function-local static runs curl_global_init once per process, even when several transports
// are built, and C++ makes that first run thread-safe.
void GlobalInit()
{
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Strips only trailing CR and LF, so "HTTP/1.1 200 OK\r\n" becomes "HTTP/1.1 200 OK".
std::string Line(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

// The state of one request, reached from libcurl's callbacks.
struct TKestrinTransport::Call {
    // Points at the caller's Sink, which must outlive the request; Perform sets it before any
    // callback can run.
    const TKestrinTransport::Sink *sink = nullptr;
    std::size_t maxBytes = 0;
    // Stays at most maxBytes, because OnData refuses any chunk that would pass it.
    std::size_t received = 0;
    std::string statusLine;
    bool sinkFailed = false;
    bool tooLarge = false;
    // Set once the connection is up, so the silence limit only starts counting after connecting.
    bool connected = false;
    curl_off_t sentSoFar = 0;
    const Clock::time_point started = Clock::now();
    Clock::time_point lastActivity = Clock::now();
    Clock::time_point lastIdle = Clock::now();

    void Touch() { lastActivity = Clock::now(); }

    // Lets the application's event loop run, at most every 30 ms.
    void Idle()
    {
        const auto now = Clock::now();
        if (now - lastIdle < kIdleInterval)
            return;
        lastIdle = now;
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Returning anything other than n makes libcurl abort the transfer, which is how an answer
    // over the bound or a refusing sink ends the request. The check subtracts instead of adding,
    // so it cannot overflow. Example: with maxBytes 100 and 90 received, a 20-byte chunk gives 20
    // > 10 and is refused.
    static size_t OnData(char *data, size_t size, size_t count, void *self)
    {
        auto *call = static_cast<Call *>(self);
        call->Touch();
        const size_t n = size * count;
        if (n > call->maxBytes - call->received) {
            call->tooLarge = true;
            return 0;
        }
        call->received += n;
        if (!(*call->sink)(std::string_view(data, n))) {
            call->sinkFailed = true;
            return 0;
        }
        return n;
    }

    static size_t OnHeader(char *data, size_t size, size_t count, void *self)
    {
        auto *call = static_cast<Call *>(self);
        call->Touch();
        const size_t n = size * count;
        std::string line(data, n);
        // This is a prefix test. After a redirect or an interim 1xx answer a later status line
        // replaces the earlier one, so the final answer's line is kept.
        if (line.rfind("HTTP/", 0) == 0)
            call->statusLine = Line(std::move(line));
        return n;
    }

    // libcurl calls this after the connection is made and before the request is sent.
    static int OnPrereq(void *self, char *, char *, int, int)
    {
        auto *call = static_cast<Call *>(self);
        call->connected = true;
        call->Touch();
        return CURL_PREREQFUNC_OK;
    }

    static int OnProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
    {
        auto *call = static_cast<Call *>(self);
        // Only upload progress counts as activity here; received bytes already count through
        // OnData and OnHeader.
        if (ulnow != call->sentSoFar) {
            call->sentSoFar = ulnow;
            call->Touch();
        }
        // The progress callback also fires inside curl_multi_perform, which keeps the event loop
        // running there too.
        call->Idle();
        return 0;
    }
};

void TKestrinTransport::CurlDeleter::operator()(void *easy) const { curl_easy_cleanup(easy); }
void TKestrinTransport::MultiDeleter::operator()(void *multi) const { curl_multi_cleanup(multi); }

TKestrinTransport::TKestrinTransport()
{
    GlobalInit();
    // When curl_easy_init or curl_multi_init fails, the handle stays null and every Perform fails
    // with "could not be created".
    m_easy.reset(curl_easy_init());
    ResetMulti();
}

TKestrinTransport::~TKestrinTransport()
{
    // The easy handle must leave before its multi handle goes.
    m_easy.reset();
    m_multi.reset();
}

void TKestrinTransport::ResetMulti()
{
    // The old multi handle is cleaned up before the new one is made, which drops its cached
    // connections.
    m_multi.reset();
    m_multi.reset(curl_multi_init());
}

void TKestrinTransport::Disconnect()
{
    if (m_inFlight) {
        // Resetting the multi handle mid-request would free it under the running transfer, so
        // Perform does the reset when it finishes.
        m_dropConnection = true;
        return;
    }
    // The connection lives in the multi handle's cache; a new one has none.
    ResetMulti();
}

bool TKestrinTransport::Post(const std::string &url, const std::string &body,
                             std::size_t maxBytes, std::string &answer, std::string &error)
{
    answer.clear();
    const Sink sink = [&answer](std::string_view chunk) {
        answer.append(chunk);
        return true;
    };
    return Perform(url, &body, maxBytes, sink, error);
}

bool TKestrinTransport::Get(const std::string &url, std::size_t maxBytes, const Sink &sink,
                            std::string &error)
{
    return Perform(url, nullptr, maxBytes, sink, error);
}

bool TKestrinTransport::Perform(const std::string &url, const std::string *body,
                                std::size_t maxBytes, const Sink &sink, std::string &error)
{
    // Cleared first so that AnswerTooLarge never reports an earlier request, even when this call
    // is turned away below.
    m_tooLarge = false;
    if (m_inFlight) {
        error = "A request of this gateway client is already in progress.";
        return false;
    }
    if (!m_easy || !m_multi) {
        error = "The HTTP client could not be created.";
        return false;
    }
    CURL *easy = m_easy.get();
    CURLM *multi = m_multi.get();
    // Set before any option or callback can run the event loop, so a nested call made through Idle
    // fails at once.
    m_inFlight = true;

    Call call;
    call.sink = &sink;
    call.maxBytes = maxBytes;
    const auto deadline = Deadline();
    char errbuf[CURL_ERROR_SIZE] = {};

    // Clears the previous request's options and callbacks but keeps the easy handle, so caches
    // tied to it survive.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only plain http is allowed, for the first address and for every redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    // An empty proxy turns proxies off, including any taken from the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 15L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout.count()));
    // An announced length past the bound is refused before any byte is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    // errbuf lives on this stack frame, so it is detached again once the transfer ends.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Call::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &call);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Call::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &call);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Call::OnPrereq);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &call);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Call::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &call);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    // libcurl's default "Expect: 100-continue" would stall long bodies.
    curl_slist *headers = nullptr;
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        // libcurl does not copy POSTFIELDS; body is the caller's string and outlives this call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    bool timedOut = false;
    CURLcode code = CURLE_OK;
    CURLMcode mcode = curl_multi_add_handle(multi, easy);
    if (mcode == CURLM_OK) {
        for (;;) {
            int running = 0;
            mcode = curl_multi_perform(multi, &running);
            if (mcode != CURLM_OK)
                break;
            // When no DONE message for this handle is found, code stays CURLE_OK, and the outcome
            // rests on the HTTP code.
            if (running == 0) {
                int queued = 0;
                while (CURLMsg *msg = curl_multi_info_read(multi, &queued))
                    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                        code = msg->data.result;
                break;
            }
            // The silence check alone would let a byte every few seconds
            // hold the request open for ever.
            const auto now = Clock::now();
            // With the default 60000 ms for each limit, a server that sends one byte every 10 s
            // never trips the silence check, but the 120000 ms deadline ends the request.
            if ((call.connected && now - call.lastActivity > readTimeout) ||
                now - call.started > deadline) {
                timedOut = true;
                break;
            }
            mcode = curl_multi_poll(multi, nullptr, 0, int(kIdleInterval.count()), nullptr);
            if (mcode != CURLM_OK)
                break;
            call.Idle();
        }
        curl_multi_remove_handle(multi, easy);
    }
    // The header list must stay alive until the handle has left the multi handle, so it is freed
    // only here.
    curl_slist_free_all(headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);

    long httpCode = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpCode);

    m_tooLarge = call.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    bool ok = false;
    // The order sets which cause is reported when several apply: time-out, multi error, size
    // bound, sink, libcurl error, then HTTP status.
    if (timedOut) {
        error = "Read timed out.";
    } else if (mcode != CURLM_OK) {
        error = curl_multi_strerror(mcode);
    } else if (m_tooLarge) {
        error = "The answer is longer than " + std::to_string(maxBytes) + " bytes.";
    } else if (call.sinkFailed) {
        error = "The answer could not be stored.";
    } else if (code != CURLE_OK) {
        error = errbuf[0] ? Line(errbuf) : curl_easy_strerror(code);
    } else if (httpCode < 200 || httpCode > 299) {
        // A 404 reports its status line, for example "HTTP/1.1 404 Not Found", or "HTTP error 404"
        // when no line was seen.
        error = call.statusLine.empty() ? "HTTP error " + std::to_string(httpCode) : call.statusLine;
    } else {
        ok = true;
    }

    // Cleared before ResetMulti, so a Disconnect from here on acts at once.
    m_inFlight = false;
    // After a time-out or an over-long answer the next request gets a fresh multi handle and so a
    // new connection. A Disconnect asked for during the request is carried out here.
    if (m_dropConnection || timedOut || m_tooLarge) {
        m_dropConnection = false;
        ResetMulti();
    }
    return ok;
}
