/*
 * Fetches one waybill's QR image into folder plus file through a new gateway client that loads its
 * host from the ini. It also gives the fixed 200 ms pause that follows each fetch.
 */
#include "print/QrImageFetch.h"

#include "gateway/Kestrin_api_a.h"
#include "store/Waybill.h"

#include <chrono>
#include <thread>

void FetchQrImage(std::int32_t processId, const TWaybill &waybill, const std::string &folder,
                  const std::string &file)
{
    TKestrinApi client(processId);
    client.LoadHostFromIni();
    client.GenQrCode(waybill, folder, file);
}

void PauseAfterQrImage() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }
