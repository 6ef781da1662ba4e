// The stand-in's HTTP server: the gateway's commands and the test control routes.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "FaultTable.h"
#include "GatewayData.h"
#include "Recorder.h"
#include "SerialStore.h"

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gatewaysim {

// The HTTP face of the stand-in: "/kestrin" for the gateway's commands, and
// "/_control", "/_requests", "/_reset", "/_data" for tests.
class SimServer {
public:
    // With `serials`, next serials never go back: not on reset, not through
    // data sent in, and every answer that hands out numbers keeps them first.
    explicit SimServer(GatewayData initial, std::unique_ptr<SerialStore> serials = nullptr);
    ~SimServer();
    SimServer(const SimServer &) = delete;
    SimServer &operator=(const SimServer &) = delete;

    // Binds to `host` ("0" for `port` takes a free one); the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop(); false when serving failed.
    bool listen();
    // Ends serving and returns once listen() has returned; listen() must be
    // running or about to run on another thread.
    void stop();

private:
    void routes();
    // POST bodies arrive through `ReadBody`: the HTTP library caps form bodies
    // it reads itself at 8 KB, and the gateway's commands may be far longer.
    void onPost(const httplib::Request &req, const std::string &body, httplib::Response &res);
    void onOtherPost(const httplib::Request &req, const std::string &body, httplib::Response &res);
    void onGet(const httplib::Request &req, httplib::Response &res);
    void onControl(const std::string &body, httplib::Response &res);
    void onData(const std::string &body, httplib::Response &res);
    void onReset(httplib::Response &res);
    // Applies the fault's delay and its answer; true when it answered.
    bool answerFault(const Fault &fault, httplib::Response &res);
    void pause(int ms);

    std::unique_ptr<httplib::Server> http_;
    FaultTable faults_;
    Recorder recorder_;

    std::mutex dataMutex_;
    const GatewayData initial_;
    GatewayData data_;
    std::unique_ptr<SerialStore> serials_;

    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    bool listenEnded_ = false;
};

}  // namespace gatewaysim
