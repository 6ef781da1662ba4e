// The stand-in's next serials, kept in a file across restarts.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "GatewayData.h"

namespace gatewaysim {

// The next serial of every account and kind, as the stand-in last handed
// them out, kept in a file so a restarted stand-in never hands out a number
// twice. One line per account and kind: "<account> <kind> <next serial>".
class SerialStore {
public:
    explicit SerialStore(std::string path);

    // Reads the file; a missing file keeps nothing. False with `error` set
    // when it cannot be read or a line is malformed.
    bool load(std::string &error);
    // Raises every next serial of `data` below a kept one to the kept one.
    void raise(GatewayData &data) const;
    // Keeps the next serials of `data`; writes the file (a new file renamed
    // over the old one) when any went up. False when the file was not written.
    bool keep(const GatewayData &data, std::string &error);

private:
    std::string path_;
    std::map<std::pair<std::string, char>, long long> next_;
};

}  // namespace gatewaysim
