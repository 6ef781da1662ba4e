/*
 * Keeps requests under one mutex, so server threads can record while tests clear or dump them.
 */
#include "Recorder.h"

namespace gatewaysim {

void Recorder::record(RecordedRequest request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

void Recorder::clear()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::string Recorder::dump(const std::string &cmd) const
{
    std::lock_guard lock(mutex_);
    std::string out;
    for (size_t i = 0; i < requests_.size(); ++i) {
        const RecordedRequest &r = requests_[i];
        if (!cmd.empty() && r.cmd != cmd) continue;
        // The sequence number is the position in the whole list, so a cmd filter leaves gaps, such
        // as 1 and 3.
        out += std::to_string(i + 1) + ' ' + r.method + ' ' + r.target + ' ' + std::to_string(r.body.size()) + '\n';
        out += r.body;
        out += '\n';
    }
    return out;
}

}  // namespace gatewaysim
