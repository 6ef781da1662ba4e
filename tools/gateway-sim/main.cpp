// gateway-sim: a local stand-in of the carrier's Kestrin gateway for tests and
// for running Pellix without the carrier. See README.md.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "GatewayData.h"
#include "SerialStore.h"
#include "SimServer.h"

namespace {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8800;
    std::string dataFile;
    std::string stateFile;
};

void Usage()
{
    std::cerr << "usage: gateway-sim [--port N] [--host ADDRESS] [--data FILE] [--state FILE]\n"
                 "  --port 0 takes a free port; the first output line is \"port N\".\n"
                 "  --state keeps the next tracking numbers in FILE across restarts.\n";
}

bool IsLoopback(const std::string &host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool ParseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a last option without one is a usage error.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--port") {
            try {
                options.port = std::stoi(value);
            } catch (...) {
                return false;
            }
            // Port 0 stays allowed: the server then takes a free port and prints it.
            if (options.port < 0 || options.port > 65535) return false;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--data") {
            options.dataFile = value;
        } else if (arg == "--state") {
            if (value.empty()) return false;
            options.stateFile = value;
        } else {
            return false;
        }
    }
    return true;
}

bool LoadData(const std::string &path, gatewaysim::GatewayData &data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "gateway-sim: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // merge supplies its own error text, which is printed after the file's path.
    if (!data.merge(text.str(), error)) {
        std::cerr << "gateway-sim: " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

// The serials kept by an earlier run, applied to `data`. A missing file is
// made at once, so a place where it cannot be made stops the start.
std::unique_ptr<gatewaysim::SerialStore> KeptSerials(const std::string &path, gatewaysim::GatewayData &data)
{
    auto serials = std::make_unique<gatewaysim::SerialStore>(path);
    std::string error;
    if (!serials->load(error)) {
        std::cerr << "gateway-sim: " << error << "\n";
        return nullptr;
    }
    serials->raise(data);
    if (!serials->keep(data, error)) {
        std::cerr << "gateway-sim: " << error << "\n";
        return nullptr;
    }
    return serials;
}

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    if (!IsLoopback(options.host)) {
        std::cerr << "gateway-sim: serves loopback only, not " << options.host << "\n";
        return 2;
    }
    gatewaysim::GatewayData data = gatewaysim::GatewayData::BuiltIn();
    // The data file is merged onto the built-in data, not used in its place; a file that cannot be
    // read or merged stops the start with exit code 2.
    if (!options.dataFile.empty() && !LoadData(options.dataFile, data)) return 2;
    std::unique_ptr<gatewaysim::SerialStore> serials;
    // With a state file, the kept serials are applied to the data before the server gets it; a
    // failure there also exits with 2.
    if (!options.stateFile.empty() && !(serials = KeptSerials(options.stateFile, data))) return 2;

    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end us
    // Signals are taken by sigwait below; every thread inherits the block.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGUSR1);
    // The mask is set before the server is made and the listener thread is started, so those
    // threads inherit it and only sigwait in main takes these signals.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    gatewaysim::SimServer server(std::move(data), std::move(serials));
    // Cleared first so that a bind failure that sets no errno prints no stale cause.
    errno = 0;
    const int port = server.bind(options.host, options.port);
    if (port < 0) {
        const int error = errno;
        std::cerr << "gateway-sim: cannot listen on " << options.host << ":" << options.port;
        if (error == EADDRINUSE)
            std::cerr << ": the port is already in use by another program";
        else if (error != 0)
            std::cerr << ": " << std::strerror(error);
        std::cerr << "\n";
        return 1;
    }
    // Printed and flushed at once, since a caller that passed port 0 reads this first line to
    // learn the port.
    std::printf("port %d\n", port);
    std::fflush(stdout);

    bool served = true;
    // listen() blocks, so it runs on its own thread while main waits for a signal; `served` is
    // read only after the join.
    std::thread listener([&] {
        served = server.listen();
        kill(getpid(), SIGUSR1);  // wakes main when serving ends by itself
    });
    int received = 0;
    // Waits for SIGTERM, SIGINT or the listener's SIGUSR1; stop() is called in every case, as it
    // returns only once listen() has returned.
    sigwait(&signals, &received);
    server.stop();
    listener.join();
    // Exits 1 only when serving ended by itself and failed; a stop by SIGTERM or SIGINT exits 0.
    return received == SIGUSR1 && !served ? 1 : 0;
}
