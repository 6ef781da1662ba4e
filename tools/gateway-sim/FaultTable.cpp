/*
 * Parses fault mode names and keeps each command's fault under one mutex. set stores or removes a
 * fault, take picks the command's own fault or else the "*" one and counts it down, and clear
 * drops all.
 */
#include "FaultTable.h"

namespace gatewaysim {

std::optional<FaultMode> ParseFaultMode(const std::string &text)
{
    static const std::map<std::string, FaultMode> modes = {
        {"normal", FaultMode::Normal},   {"refuse", FaultMode::Refuse},   {"refuse_silent", FaultMode::RefuseSilent},
        {"http500", FaultMode::Http500}, {"garbage", FaultMode::Garbage}, {"late", FaultMode::Late},
        {"raw", FaultMode::Raw},
    };
    auto it = modes.find(text);
    if (it == modes.end()) return std::nullopt;
    return it->second;
}

void FaultTable::set(const std::string &cmd, const Fault &fault)
{
    std::lock_guard lock(mutex_);
    // Normal with no delay removes the entry, so "*" applies to that command again.
    if (fault.mode == FaultMode::Normal && fault.delayMs == 0)
        faults_.erase(cmd);
    else
        faults_[cmd] = fault;
}

Fault FaultTable::take(const std::string &cmd)
{
    std::lock_guard lock(mutex_);
    auto it = faults_.find(cmd);
    if (it == faults_.end()) it = faults_.find("*");
    if (it == faults_.end()) return Fault{};
    Fault fault = it->second;
    // Example: times 3 applies to three answers and is erased after the third; 0 is never counted
    // down. A "*" entry is counted down the same way.
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return fault;
}

void FaultTable::clear()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

}  // namespace gatewaysim
