// Uploads every waiting waybill of a database file to a gateway and exits 0
// when nothing is left. The crash test kills it at random moments.
//
//   upload_driver <app folder> <database> <gateway port> <pause ms>
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "platform/AppFolder.h"
#include "store/Waybilldb.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: upload_driver <app folder> <database> <port> <pause ms>\n");
        return 2;
    }
    platform::SetAppFolder(argv[1], "pellix");
    const std::string database = argv[2];
    TKestrinApi client{int(::getpid())};
    client.host = "http://127.0.0.1";
    client.port = std::stoi(argv[3]);
    client.connect_timeout_ms = 2000;
    client.read_timeout_ms = 5000;
    TWaybillDb db(database, std::uint32_t(::getpid()));
    TWaybillUpload upload(db, client, database, std::uint32_t(::getpid()));
    upload.ClientVersion = "2.1.0";
    upload.SendDelayMs = std::stoi(argv[4]);
    bool done = false;
    upload.OnStatus = [&done](const std::string &text) {
        done = text.rfind("下一次的託運單傳送將在 ", 0) == 0;
    };
    for (int ticks = 0; !done; ++ticks) {
        if (ticks > 100000)
            return 1;
        const int delay = upload.Tick("8012345678");
        // A failed send waits here only briefly: the test is about crashes.
        if (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(
                delay == TWaybillUpload::kIdleDelayMs ? 5 : delay));
    }
    return 0;
}
