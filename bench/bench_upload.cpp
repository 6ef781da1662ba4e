// Uploads 1,000 printed waybills to the gateway stand-in on loopback with no
// pause between sends, and compares the time with the same number of bare
// transfer_waybill exchanges: the difference is the program's own work
// (choosing the row, building the record, stamping it). Goal: under 10 %.
//
// The database lies in a temporary folder; TMPDIR chooses where (for
// example a tmpfs against a disk).
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <SimProcess.h>
#include <TestDb.h>
#include <WaybillRows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string TrackingNumber(int serial)
{
    std::string digits = std::to_string(100000000 + serial);
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return digits + char('0' + sum % 7);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    testdb::TestFolder folder;
    SimProcess sim(GATEWAY_SIM_BINARY);
    {
        apptest::WaybillRows rows(folder.DatabasePath());
        rows.Begin();
        for (int i = 1; i <= count; ++i)
            rows.Insert({{"tracking_number", TrackingNumber(i)},
                         {"account_id", "8012345678"},
                         {"waybill_type", "1"},
                         {"receiver_name", "王小明"},
                         {"receiver_address", "台北市中正區重慶南路一段122號"},
                         {"receiver_mobile", "0912345678"},
                         {"sender_name", "測試商店"},
                         {"product_name", "食品"},
                         {"comment", "請小心輕放"},
                         {"create_time", "2024-03-15 09:00:00"},
                         {"print_time", "2024-03-15 09:10:00"}});
        rows.Commit();
    }

    TKestrinApi client(1);
    client.host = sim.host();
    client.port = sim.port();
    TWaybillDb db(folder.DatabasePath(), 1);
    TWaybillUpload upload(db, client, folder.DatabasePath(), 1);
    upload.ClientVersion = "2.1.0";
    upload.SendDelayMs = 0;

    // The bare exchanges first, with the record of the first waybill.
    if (!db.SelectNextUnsentWaybill(false, {}) || db.RowCount() < 2) {
        std::fprintf(stderr, "no waybill to send\n");
        return 1;
    }
    TWaybillUpload::TStrings list;
    TWaybillUpload::LoadUploadRecord(db, list);
    const TWaybillUpload::TStrings record = TWaybillUpload::BuildUploadRecord(list);
    client.customer_id = "8012345678";
    client.client_version = "2.1.0";
    const auto bareStart = Clock::now();
    for (int i = 0; i < count; ++i)
        if (!client.TransferWaybill(record) || client.result != 1) {
            std::fprintf(stderr, "bare exchange failed: %s\n", client.exception_text.c_str());
            return 1;
        }
    const double bare = Seconds(Clock::now() - bareStart);
    sim.reset();

    int sent = 0;
    const auto uploadStart = Clock::now();
    while (upload.Tick("8012345678") == 0)
        ++sent;
    const double total = Seconds(Clock::now() - uploadStart);
    if (sent != count || sim.requests("transfer_waybill").size() != std::size_t(count)) {
        std::fprintf(stderr, "sent %d of %d\n", sent, count);
        return 1;
    }

    std::printf("waybills uploaded:          %d\n", count);
    std::printf("upload:                     %.3f s, %.1f waybills/s\n", total, count / total);
    std::printf("bare exchanges:             %.3f s, %.2f ms each\n", bare, 1000.0 * bare / count);
    std::printf("own work per waybill:       %.2f ms\n", 1000.0 * (total - bare) / count);
    std::printf("share outside the exchange: %.1f %% (goal < 10 %%)\n",
                100.0 * (total - bare) / total);
    return 0;
}
