/*
 * Starts a detached copy of the program, marked by an environment variable. The new copy can
 * detect that mark and clear it. It then polls the single-instance lock until the old copy lets go
 * of it or time runs out.
 */
#include "app/Restart.h"
#include "platform/NamedLock.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdlib>
#include <thread>

namespace {

const char *const kRestartMark = "PELLIX_RESTART";

} // namespace

std::string RestartParameterText(const std::vector<std::string> &arguments)
{
    std::string text;
    // Every argument, the last one included, is followed by one blank, so {"-a", "b"} gives "-a b
    // ".
    for (const std::string &argument : arguments)
        text += argument + " ";
    return text;
}

bool StartRestartedInstance(const std::string &program, const std::vector<std::string> &arguments)
{
    QStringList list;
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mark goes only into the child's copy of the environment, so this process itself stays
    // unmarked.
    environment.insert(QString::fromLatin1(kRestartMark), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

bool TakeRestartMark()
{
    const char *mark = std::getenv(kRestartMark);
    // A variable that is set but empty counts as unmarked.
    const bool marked = mark && *mark;
    ::unsetenv(kRestartMark);
    return marked;
}

std::unique_ptr<platform::NamedLock> WaitForInstanceLock(const std::string &name,
                                                         std::unique_ptr<platform::NamedLock> lock,
                                                         std::chrono::milliseconds patience)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + patience;
    // With a patience of 1000 ms, the lock is re-made about every 100 ms, roughly ten tries. If
    // another holder still exists at the end, that last lock is returned anyway, so the caller has
    // to check alreadyExisted itself.
    while (lock->alreadyExisted() && steady_clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(100));
        // Our own shared hold would keep the exclusive test failing.
        lock.reset();
        lock = std::make_unique<platform::NamedLock>(name);
    }
    return lock;
}
