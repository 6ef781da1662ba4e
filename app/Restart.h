// The program's own restart: a detached new instance that waits for the old one's lock.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform { class NamedLock; }

// The program's own restart after a change that needs a fresh start.

// The arguments as one text for the log: each followed by one blank, none
// quoted.
std::string RestartParameterText(const std::vector<std::string> &arguments);

// Starts the program detached with the arguments as a list (no shell, so
// blanks and quotes inside an argument survive). The new instance is marked
// as a restart, so it waits for this one to end instead of refusing to run
// beside it. The result is not examined by the caller.
bool StartRestartedInstance(const std::string &program, const std::vector<std::string> &arguments);

// In a new instance: whether it was started as a restart. The mark is taken
// away, so a program that this instance starts does not inherit it.
bool TakeRestartMark();

// Retries the single-instance lock until no other holder is left or the
// patience is spent; gives back the lock as it stands at the end.
std::unique_ptr<platform::NamedLock> WaitForInstanceLock(const std::string &name,
                                                         std::unique_ptr<platform::NamedLock> lock,
                                                         std::chrono::milliseconds patience);
