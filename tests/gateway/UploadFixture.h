#pragma once
// The upload against the gateway stand-in with a real database file: rows
// are written straight into the file, the stand-in records what arrived.
#include "gateway/Kestrin_api_a.h"
#include "gateway/WaybillUpload.h"
#include "store/Waybilldb.h"

#include <SimProcess.h>
#include <TestDb.h>
#include <UploadRows.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uploadtest {

// A form body taken apart: name and decoded value of every field in order.
inline std::vector<std::pair<std::string, std::string>> FormFields(const std::string &body)
{
    // A '%' followed by at least two more characters becomes the byte of those two hex digits, '+'
    // becomes a blank, and anything else is copied; "x%2By" decodes to "x+y". A '%' among the last
    // two characters is copied as it stands.
    auto decode = [](const std::string &text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = 0;
    // Using <= instead of < makes a trailing '&' or an empty body yield one last empty field.
    // "a=1&" gives ("a","1") then ("",""), and "" gives a single ("","").
    while (at <= body.size()) {
        std::size_t end = body.find('&', at);
        if (end == std::string::npos)
            end = body.size();
        const std::string field = body.substr(at, end - at);
        const std::size_t eq = field.find('=');
        // A field without '=' gets an empty value, and repeated names are all kept in order.
        fields.emplace_back(decode(field.substr(0, eq)),
                            eq == std::string::npos ? std::string() : decode(field.substr(eq + 1)));
        at = end + 1;
    }
    return fields;
}

inline std::string FieldOf(const std::string &body, const std::string &name)
{
    for (const auto &[key, value] : FormFields(body))
        if (key == name)
            return value;
    return "<none>";
}

} // namespace uploadtest

class UploadFixture : public testing::Test, protected UploadRows {
protected:
    void SetUp() override
    {
        Folder = std::make_unique<testdb::TestFolder>();
        Sim = std::make_unique<SimProcess>(GATEWAY_SIM_BINARY);
        OpenRows(Folder->DatabasePath());
        Api = std::make_unique<TKestrinApi>(4242);
        Api->host = Sim->host();
        Api->port = Sim->port();
        Api->connect_timeout_ms = 2000;
        Api->read_timeout_ms = 2000;
        Db = std::make_unique<TWaybillDb>(Folder->DatabasePath(), 4242);
        Upload = std::make_unique<TWaybillUpload>(*Db, *Api, Folder->DatabasePath(), 4242);
        Upload->ClientVersion = "2.1.0";
        // Both callbacks capture this and write into members, which is why TearDown resets Upload
        // first.
        Upload->OnStatus = [this](const std::string &text) { Statuses.push_back(text); };
        Upload->OnLog = [this](const char *level, const char *tag, const std::string &text) {
            Logged.push_back({level, tag, text});
        };
    }

    void TearDown() override
    {
        Upload.reset();
        Db.reset();
        Api.reset();
        CloseRows();
        Sim.reset();
        Folder.reset();
    }

    // The upload's own rows name their receiver and the computer that printed them.
    Row PrintedRow(int serial) const override
    {
        // Starts from the base row and overrides two columns; serial 3 gets receiver_name "收件人3"
        // and pc_name "PC-A".
        Row row = UploadRows::PrintedRow(serial);
        row["receiver_name"] = "收件人" + std::to_string(serial);
        row["pc_name"] = "PC-A";
        return row;
    }

    // The tracking numbers that reached the stand-in, in order.
    std::vector<std::string> Arrived()
    {
        std::vector<std::string> numbers;
        for (const auto &request : Sim->requests("transfer_waybill"))
            numbers.push_back(uploadtest::FieldOf(request.body, "tracking_number"));
        return numbers;
    }

    std::vector<std::string> LoggedTags() const
    {
        std::vector<std::string> tags;
        for (const auto &line : Logged)
            tags.push_back(line.tag);
        return tags;
    }

    struct Line {
        std::string level, tag, text;
    };

    std::unique_ptr<testdb::TestFolder> Folder;
    std::unique_ptr<SimProcess> Sim;
    std::unique_ptr<TKestrinApi> Api;
    std::unique_ptr<TWaybillDb> Db;
    std::unique_ptr<TWaybillUpload> Upload;
    std::vector<std::string> Statuses;
    std::vector<Line> Logged;
};
