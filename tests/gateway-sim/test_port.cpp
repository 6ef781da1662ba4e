// The stand-in's port: a port that another program holds is refused, and the
// run script's start of the stand-in uses one that already listens.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SimProcess.h"
#include "TestFolder.h"

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct Ran {
    std::string firstLine; // standard output up to its first line break
    std::string err;
    int exitCode = -1;
    bool listened = false; // it named a port, so it was ended by the test
};

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Runs a program until it ends, or, when its first output line names a port,
// until that line: a stand-in that listens runs until it is told to end.
Ran runProgram(const std::vector<std::string> &args, const fs::path &folder)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    const std::string errPath = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argv;
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }

    Ran ran;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        ran.firstLine += c;
    ran.listened = ran.firstLine.rfind("port ", 0) == 0;
    if (ran.listened)
        ::kill(pid, SIGTERM);
    else
        readAll(out[0]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath, std::ios::binary);
    std::ostringstream err;
    err << errFile.rdbuf();
    ran.err = err.str();
    return ran;
}

// A listening socket on a free loopback port, no stand-in behind it.
class PlainListener {
public:
    PlainListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(fd_, 4) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(address.sin_port);
    }
    ~PlainListener() { ::close(fd_); }
    PlainListener(const PlainListener &) = delete;
    PlainListener &operator=(const PlainListener &) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// --- A port that another program holds ----------------------------------------

struct HolderCase {
    const char *name;
    std::function<int(std::unique_ptr<SimProcess> &, std::unique_ptr<PlainListener> &)> hold;
};

void PrintTo(const HolderCase &c, std::ostream *os) { *os << c.name; }

const HolderCase kHolders[] = {
    {"AnotherStandIn",
     [](auto &sim, auto &) {
         sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
         return sim->port();
     }},
    {"PlainListener",
     [](auto &, auto &listener) {
         listener = std::make_unique<PlainListener>();
         return listener->port();
     }},
};

class TakenPort : public ::testing::TestWithParam<HolderCase> {};

TEST_P(TakenPort, IsRefusedWithAMessage)
{
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<PlainListener> listener;
    const int port = GetParam().hold(sim, listener);
    TestFolder folder;

    const Ran ran = runProgram({GATEWAY_SIM_BINARY, "--port", std::to_string(port)}, folder.dir());

    EXPECT_FALSE(ran.listened) << ran.firstLine;
    EXPECT_NE(ran.exitCode, 0);
    EXPECT_EQ(ran.err, "gateway-sim: cannot listen on 127.0.0.1:" + std::to_string(port)
                           + ": the port is already in use by another program\n");
    if (sim) {
        EXPECT_EQ(sim->post("cmd=veskonline").substr(0, 9), "status=OK");
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, TakenPort, ::testing::ValuesIn(kHolders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Port, FreedPortCanBeTakenAgainAtOnce)
{
    int port = 0;
    {
        SimProcess first(GATEWAY_SIM_BINARY);
        port = first.port();
        first.post("cmd=veskonline"); // a served connection leaves the port in TIME_WAIT
    }
    SimProcess second(GATEWAY_SIM_BINARY, {"--port", std::to_string(port)});
    EXPECT_EQ(second.port(), port);
}

// --- The run script's start of the stand-in ----------------------------------

// The application folder of the run script: kestrin.ini and the stand-in.
void layOutApp(const fs::path &app, const std::string &ip, int port)
{
    fs::create_directories(app);
    std::ofstream(app / "kestrin.ini", std::ios::binary)
        << "[Kestrin]\r\nIp=" << ip << "\r\nPort=" << port << "\r\n";
    fs::create_symlink(GATEWAY_SIM_BINARY, app / "gateway-sim");
}

// Sources the script and starts the stand-in as run.sh does; when it started
// one, tells whether that one serves the port before the script ends it.
std::string startAsRunScriptDoes(const fs::path &app, int port, const fs::path &folder)
{
    const std::string script = "source \"$1\"; trap stop_stand_in EXIT; start_stand_in \"$2\"; "
                               "echo \"started=${sim_pid:+yes}\"; "
                               "[ -z \"$sim_pid\" ] || { is_stand_in \"$3\" && echo serving; }";
    const fs::path outPath = folder / "script.txt";
    const std::string command = "bash -c '" + script + "' run '" + STAND_IN_SCRIPT + "' '"
                                + app.string() + "' " + std::to_string(port) + " >'"
                                + outPath.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(outPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunScript, UsesTheStandInThatAlreadyListens)
{
    SimProcess sim(GATEWAY_SIM_BINARY);
    TestFolder folder;
    layOutApp(folder.dir() / "app", "127.0.0.1", sim.port());

    EXPECT_EQ(startAsRunScriptDoes(folder.dir() / "app", sim.port(), folder.dir()),
              "Pellix uses the gateway stand-in that already listens on 127.0.0.1:"
                  + std::to_string(sim.port()) + ".\nstarted=\n");
}

TEST(RunScript, NamesAnotherProgramOnThePortAndStartsNone)
{
    PlainListener listener;
    TestFolder folder;
    layOutApp(folder.dir() / "app", "http://127.0.0.1", listener.port());

    EXPECT_EQ(startAsRunScriptDoes(folder.dir() / "app", listener.port(), folder.dir()),
              "127.0.0.1:" + std::to_string(listener.port())
                  + " is held by a program that is no gateway stand-in; Pellix talks to it.\n"
                    "started=\n");
}

TEST(RunScript, StartsAStandInOnAFreePort)
{
    int port = 0;
    {
        PlainListener probe; // a port that is free once the probe is gone
        port = probe.port();
    }
    TestFolder folder;
    layOutApp(folder.dir() / "app", "localhost", port);

    const std::string out = startAsRunScriptDoes(folder.dir() / "app", port, folder.dir());

    const std::string head = "Pellix uses a new gateway stand-in on 127.0.0.1:" + std::to_string(port)
                             + " (process ";
    EXPECT_EQ(out.substr(0, head.size()), head) << out;
    EXPECT_NE(out.find(").\nstarted=yes\nserving\n"), std::string::npos) << out;
    // Its next numbers are kept beside Pellix's files, so a restart goes on from them.
    EXPECT_TRUE(fs::exists(folder.dir() / "app" / "gateway-sim.state"));
}

TEST(RunScript, StartsNoneForARemoteGateway)
{
    TestFolder folder;
    layOutApp(folder.dir() / "app", "https://gateway.example", 8800);

    EXPECT_EQ(startAsRunScriptDoes(folder.dir() / "app", 8800, folder.dir()), "started=\n");
}

} // namespace
