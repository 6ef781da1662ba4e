// The QR image of one waybill from the gateway, as the print steps fetch every one.
#pragma once
#include <cstdint>
#include <string>

class TWaybill;

// On a gateway client of its own, addressed from kestrin.ini, into
// folder + file. A failed fetch only leaves the label without its image, so
// nothing is reported.
void FetchQrImage(std::int32_t processId, const TWaybill &waybill, const std::string &folder,
                  const std::string &file);

// The pause after each image, which spaces the fetches out for the gateway.
void PauseAfterQrImage();
