// The stand-in's handlers of the gateway's POST commands, one per cmd.
#pragma once

#include <string>

#include "FormCodec.h"
#include "GatewayData.h"

namespace gatewaysim {

// The gateway's side of every POST command: one small handler per `cmd`.
class Commands {
public:
    using Handler = Answer (*)(const Form &, GatewayData &);

    static bool Known(const std::string &cmd);
    // Answers the request; an unknown command is refused with a message.
    static Answer Dispatch(const Form &form, GatewayData &data);
};

}  // namespace gatewaysim
