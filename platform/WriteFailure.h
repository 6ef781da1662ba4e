// Why a file could not be written, in words a user can act on.
#pragma once
#include <string>

namespace platform {

// The reason, naming the folder, that a write into the folder failed with the
// system error (an errno value): the disk is full, read-only, not ours to
// write, the folder is gone, or else a general failure with its code.
std::string WriteFailureReason(int error, const std::string &folder);

} // namespace platform
