// How each command of the stand-in is to misbehave, as tests set it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gatewaysim {

enum class FaultMode { Normal, Refuse, RefuseSilent, Http500, Garbage, Late, Raw };

std::optional<FaultMode> ParseFaultMode(const std::string &text);

struct Fault {
    FaultMode mode = FaultMode::Normal;
    std::string message;  // Refuse: the message item
    std::string body;     // Raw: the whole answer body, byte for byte
    int delayMs = 0;      // waited before any answer
    int times = 0;        // answers it still applies to; 0 = until changed
};

// How each command is to misbehave, as set through the control channel.
// "*" stands for every command without a fault of its own.
class FaultTable {
public:
    void set(const std::string &cmd, const Fault &fault);
    // The fault for the next answer to `cmd`, used up by one answer when counted.
    Fault take(const std::string &cmd);
    void clear();

private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

}  // namespace gatewaysim
