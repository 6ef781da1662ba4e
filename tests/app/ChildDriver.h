// A driver program as a child process that dies with the test: lines go to its
// standard input, lines come back from its standard output.
#pragma once

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

class ChildDriver {
public:
    ChildDriver(const char *program, const std::vector<std::string> &arguments)
    {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        std::vector<char *> argv{const_cast<char *>(program)};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]})
                ::close(fd);
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~ChildDriver()
    {
        ::close(m_in);
        Kill();
        ::close(m_out);
    }
    ChildDriver(const ChildDriver &) = delete;
    ChildDriver &operator=(const ChildDriver &) = delete;

    void Send(const std::string &line)
    {
        const std::string text = line + "\n";
        if (::write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("write failed");
    }
    // The next output line; empty at the end of the output or after the wait.
    std::string ReadLine(int timeoutMs = 120000)
    {
        std::string line;
        char c = 0;
        while (true) {
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0 || ::read(m_out, &c, 1) != 1)
                return line;
            if (c == '\n')
                return line;
            line += c;
        }
    }
    void Kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    // The wait status once the child has ended.
    int Wait()
    {
        int status = 0;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid) {
            m_status = status;
            m_ended = true;
        }
        m_pid = -1;
        return m_status;
    }
    // The exit code once it has ended; -1 when it did not end by itself.
    int Finish()
    {
        const int status = Wait();
        return m_ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_status = 0;
    bool m_ended = false;
};

} // namespace apptest
