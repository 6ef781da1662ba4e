// A QR code as a JPEG, for the stand-in's answers.
#pragma once

#include <string>

namespace gatewaysim {

// A JPEG of the QR code of `text`; empty when it cannot be made.
std::string QrJpeg(const std::string &text);

}  // namespace gatewaysim
