// The gateway client's HTTP transport: one libcurl handle with size bounds and deadlines.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The HTTP side of a gateway client: one libcurl easy handle, kept for the
// client's life so its connection is reused. While a request waits, the Qt
// event loop keeps running (every 30 ms) on the thread that owns the
// application, so the window stays responsive during a gateway call.
//
// A gateway that misbehaves costs bounded time and memory: every answer has
// a size bound given by the caller, and every request a deadline of its
// connect time-out plus its read time-out, however the answer trickles in.
class TKestrinTransport {
public:
    TKestrinTransport();
    ~TKestrinTransport();
    TKestrinTransport(const TKestrinTransport &) = delete;
    TKestrinTransport &operator=(const TKestrinTransport &) = delete;

    using Sink = std::function<bool(std::string_view chunk)>;

    // Each returns true when a 2xx answer of at most maxBytes arrived in
    // full; otherwise error holds one line telling why. A call made while a
    // request of this transport is in flight fails at once.
    bool Post(const std::string &url, const std::string &body, std::size_t maxBytes,
              std::string &answer, std::string &error);
    bool Get(const std::string &url, std::size_t maxBytes, const Sink &sink, std::string &error);
    // Whether the last request failed because its answer passed its bound.
    bool AnswerTooLarge() const { return m_tooLarge; }

    // Closes the open connection; done after the request when one is in flight.
    void Disconnect();
    bool InFlight() const { return m_inFlight; }

    std::chrono::milliseconds connectTimeout{60000};
    // The longest silence while connected.
    std::chrono::milliseconds readTimeout{60000};
    // The longest a whole request may last.
    std::chrono::milliseconds Deadline() const { return connectTimeout + readTimeout; }

private:
    struct CurlDeleter {
        void operator()(void *easy) const;
    };
    struct MultiDeleter {
        void operator()(void *multi) const;
    };
    struct Call;

    bool Perform(const std::string &url, const std::string *body, std::size_t maxBytes,
                 const Sink &sink, std::string &error);
    void ResetMulti();

    std::unique_ptr<void, CurlDeleter> m_easy;
    std::unique_ptr<void, MultiDeleter> m_multi;
    bool m_inFlight = false;
    bool m_dropConnection = false;
    bool m_tooLarge = false;
};
