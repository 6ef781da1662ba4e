// SimProcess: the gateway stand-in run as a child process on a loopback port for one test.
#pragma once

// Starts the gateway stand-in (gateway-sim) on a free loopback port for one
// test and ends it again. Link the CMake target gateway_sim_testkit: it brings
// the HTTP client and defines GATEWAY_SIM_BINARY, the path of the built binary.
//
//   SimProcess sim(GATEWAY_SIM_BINARY);
//   sim.setMode("query_base", "refuse", "busy");
//   ... point the client at "http://127.0.0.1" and sim.port() ...
//   auto sent = sim.requests("query_base");

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <httplib.h>
#include <poll.h>

class SimProcess {
public:
    struct Request {
        long seq = 0;
        std::string method;
        std::string target;  // "/kestrin" or "/kestrin?..." as sent
        std::string body;    // raw bytes as sent
    };

    explicit SimProcess(const std::string &binary, const std::vector<std::string> &extraArgs = {})
    {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("gateway-sim: pipe failed");
        std::vector<std::string> args = {binary, "--port", "0"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char *> argv;
        for (auto &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // A test killed by its time-out must not leave the stand-in behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        if (pid_ < 0) {
            close(out[0]);
            throw std::runtime_error("gateway-sim: fork failed");
        }
        const std::string line = readLine(out[0]);
        close(out[0]);
        if (line.rfind("port ", 0) != 0) {
            stopProcess();
            throw std::runtime_error("gateway-sim did not start: '" + line + "' from " + binary);
        }
        port_ = std::stoi(line.substr(5));
    }

    ~SimProcess() { stopProcess(); }

    // Ends the stand-in with SIGTERM; its exit code, or -1 when it did not exit.
    int stop() { return stopProcess(); }
    // Ends it at once with SIGKILL, as a crash or a power cut would.
    void killNow()
    {
        if (pid_ <= 0) return;
        client_.reset();
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    int port() const { return port_; }
    std::string host() const { return "http://127.0.0.1"; }

    // mode: normal, refuse, refuse_silent, http500, garbage, late, raw.
    // cmd "*" applies to every command without a mode of its own; times > 0
    // limits the mode to that many answers.
    bool setMode(const std::string &cmd, const std::string &mode, const std::string &message = {}, int delayMs = 0,
                 int times = 0)
    {
        return control({{"cmd", cmd},
                        {"mode", mode},
                        {"message", message},
                        {"delay_ms", std::to_string(delayMs)},
                        {"times", std::to_string(times)}});
    }

    // The next answers to `cmd` are exactly `body`.
    bool setRaw(const std::string &cmd, const std::string &body, int times = 0)
    {
        return control({{"cmd", cmd}, {"mode", "raw"}, {"body", body}, {"times", std::to_string(times)}});
    }

    // Merges data-file text (see tools/gateway-sim/README.md) into the running data.
    bool loadData(const std::string &text)
    {
        auto res = client().Post("/_data", text, "text/plain");
        return res && res->status == 200;
    }

    bool reset()
    {
        auto res = client().Post("/_reset", "", "text/plain");
        return res && res->status == 200;
    }

    // Recorded requests, all or those of one command.
    std::vector<Request> requests(const std::string &cmd = {})
    {
        std::vector<Request> list;
        auto res = client().Get(cmd.empty() ? "/_requests" : "/_requests?cmd=" + cmd);
        if (!res || res->status != 200) return list;
        const std::string &text = res->body;
        size_t at = 0;
        while (at < text.size()) {
            const size_t eol = text.find('\n', at);
            if (eol == std::string::npos) break;
            Request r;
            size_t length = 0;
            if (!parseHeader(text.substr(at, eol - at), r, length) || eol + 1 + length > text.size()) break;
            r.body = text.substr(eol + 1, length);
            at = eol + 1 + length + 1;
            list.push_back(std::move(r));
        }
        return list;
    }

    // Sends a raw body to /kestrin and gives the answer body ("" without answer).
    std::string post(const std::string &body)
    {
        auto res = client().Post("/kestrin", body, "application/x-www-form-urlencoded");
        return res ? res->body : std::string();
    }

private:
    static std::string readLine(int fd)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            const ssize_t n = read(fd, &c, 1);
            if (n <= 0) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }

    static bool parseHeader(const std::string &header, Request &r, size_t &length)
    {
        const size_t a = header.find(' ');
        const size_t b = header.find(' ', a + 1);
        const size_t c = header.rfind(' ');
        if (a == std::string::npos || b == std::string::npos || c <= b) return false;
        r.seq = std::stol(header.substr(0, a));
        r.method = header.substr(a + 1, b - a - 1);
        r.target = header.substr(b + 1, c - b - 1);
        length = std::stoul(header.substr(c + 1));
        return true;
    }

    httplib::Client &client()
    {
        if (!client_) {
            client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
            client_->set_keep_alive(false);
        }
        return *client_;
    }

    bool control(const httplib::Params &params)
    {
        auto res = client().Post("/_control", params);
        return res && res->status == 200;
    }

    int stopProcess()
    {
        if (pid_ <= 0) return -1;
        client_.reset();
        kill(pid_, SIGTERM);
        int status = 0;
        // It ends within milliseconds: look often at first, then every 50 ms
        // for ten seconds at most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto most = std::chrono::milliseconds(50);
        for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, most)) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(pause);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return -1;
    }

    pid_t pid_ = -1;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};
