// The requests the stand-in received, in arrival order, for tests to read back.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace gatewaysim {

struct RecordedRequest {
    std::string method;
    std::string target;  // path with its query, as sent
    std::string cmd;     // decoded `cmd` of the body or query; empty when none
    std::string body;    // raw bytes
};

// Every request to the gateway's address, in arrival order.
class Recorder {
public:
    void record(RecordedRequest request);
    void clear();
    // "<seq> <method> <target> <length>\n<body>\n" per request; `cmd` filters
    // when not empty. Sequence numbers count from 1 since the last clear.
    std::string dump(const std::string &cmd) const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace gatewaysim
