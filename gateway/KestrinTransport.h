#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The HTTP side of a gateway client: one libcurl easy handle, kept for the
// client's life so its connection is reused. While a request waits, the Qt
// event loop keeps running (every 30 ms) on the thread that owns the
// application, so the window stays responsive during a gateway call.
class TKestrinTransport {
public:
    TKestrinTransport();
    ~TKestrinTransport();
    TKestrinTransport(const TKestrinTransport &) = delete;
    TKestrinTransport &operator=(const TKestrinTransport &) = delete;

    using Sink = std::function<bool(std::string_view chunk)>;

    // Each returns true when a 2xx answer arrived in full; otherwise error
    // holds one line telling why. A call made while a request of this
    // transport is in flight fails at once.
    bool Post(const std::string &url, const std::string &body, std::string &answer,
              std::string &error);
    bool Get(const std::string &url, const Sink &sink, std::string &error);

    // Closes the open connection; done after the request when one is in flight.
    void Disconnect();
    bool InFlight() const { return m_inFlight; }

    std::chrono::milliseconds connectTimeout{60000};
    std::chrono::milliseconds readTimeout{60000};

private:
    struct CurlDeleter {
        void operator()(void *easy) const;
    };
    struct MultiDeleter {
        void operator()(void *multi) const;
    };
    struct Call;

    bool Perform(const std::string &url, const std::string *body, const Sink &sink,
                 std::string &error);
    void ResetMulti();

    std::unique_ptr<void, CurlDeleter> m_easy;
    std::unique_ptr<void, MultiDeleter> m_multi;
    bool m_inFlight = false;
    bool m_dropConnection = false;
};
