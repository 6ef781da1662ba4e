#pragma once
// A gateway that misbehaves, on a loopback port of its own: every request it
// takes gets the same bad answer. It runs on a thread of the test and stops
// sending when the client hangs up or the server is destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>

class HostileGateway {
public:
    enum class Behaviour {
        EndlessBody, // no length, bytes for ever (up to a safety limit)
        Trickle,     // a well-formed "status=OK" answer, one byte per pause
        HtmlPage,    // status 200 with a web page instead of a form answer
        LongBody,    // a declared and sent body, 100 MB unless told
    };

    static constexpr std::size_t kHugeBytes = 100u * 1024 * 1024;
    // So that a client without bounds fails its test instead of the machine.
    static constexpr std::size_t kEndlessLimit = 256u * 1024 * 1024;
    // What a trickle answers: an upload the gateway accepts, were it waited for.
    static constexpr const char *kTrickleAnswer =
        "status=OK&message=accepted&kestrin_version=1.0.0&address_db_version=20240315";

    // pause: between two bytes of a trickle; length: of a long body.
    explicit HostileGateway(Behaviour behaviour, std::chrono::milliseconds pause = {},
                            std::size_t length = kHugeBytes)
        : m_behaviour(behaviour), m_pause(pause), m_length(length)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            throw std::runtime_error("hostile gateway: no loopback port");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~HostileGateway()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    HostileGateway(const HostileGateway &) = delete;
    HostileGateway &operator=(const HostileGateway &) = delete;

    int port() const { return m_port; }
    std::string host() const { return "http://127.0.0.1"; }
    int requests() const { return m_requests; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            timeval limit{0, 100000};
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            if (ReadRequest(client)) {
                ++m_requests;
                Answer(client);
            }
            ::close(client);
        }
    }

    // Headers and the body their Content-Length announces.
    bool ReadRequest(int client)
    {
        std::string text;
        std::size_t bodyStart = std::string::npos;
        std::size_t bodyLength = 0;
        char buffer[4096];
        while (!m_stop) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0)
                continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            text.append(buffer, std::size_t(n));
            if (bodyStart == std::string::npos) {
                const std::size_t end = text.find("\r\n\r\n");
                if (end == std::string::npos)
                    continue;
                bodyStart = end + 4;
                const std::size_t field = text.find("Content-Length:");
                if (field != std::string::npos && field < end)
                    bodyLength = std::stoul(text.substr(field + 15));
            }
            if (text.size() >= bodyStart + bodyLength)
                return true;
        }
        return false;
    }

    // False once the client is gone or the server stops.
    bool Send(int client, const std::string &bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (m_stop)
                return false;
            const ssize_t n = ::send(client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n > 0)
                at += std::size_t(n);
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return false;
        }
        return true;
    }

    static std::string Head(const char *type, std::size_t length)
    {
        return std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + type + "\r\nContent-Length: " +
               std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    }

    void Answer(int client)
    {
        switch (m_behaviour) {
        case Behaviour::EndlessBody: {
            if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"))
                return;
            const std::string block(64 * 1024, 'x');
            for (std::size_t sent = 0; sent < kEndlessLimit && Send(client, block); sent += block.size()) {
            }
            return;
        }
        case Behaviour::Trickle: {
            const std::string body = kTrickleAnswer;
            if (!Send(client, Head("text/plain", body.size())))
                return;
            for (char c : body) {
                std::this_thread::sleep_for(m_pause);
                if (!Send(client, std::string(1, c)))
                    return;
            }
            return;
        }
        case Behaviour::HtmlPage: {
            const std::string page = "<!DOCTYPE html>\n<html><head><title>Service Unavailable</title></head>"
                                     "<body><h1>Maintenance</h1><p>status=OK</p></body></html>\n";
            Send(client, Head("text/html", page.size()) + page);
            return;
        }
        case Behaviour::LongBody: {
            if (!Send(client, Head("image/jpeg", m_length)))
                return;
            const std::string block(64 * 1024, 'y');
            for (std::size_t sent = 0; sent < m_length; sent += block.size())
                if (!Send(client, block.substr(0, m_length - sent)))
                    return;
            return;
        }
        }
    }

    const Behaviour m_behaviour;
    const std::chrono::milliseconds m_pause;
    const std::size_t m_length;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};
