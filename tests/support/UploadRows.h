// UploadRows: printed waybills for the upload in a test's database file, and their upload state.
#pragma once
// Rows written straight into the file and read back; the upload fixtures of
// the gateway and of the main window both build on it.
#include "WaybillRows.h"

#include <map>
#include <memory>
#include <string>

namespace uploadtest {

// A tracking number the stand-in accepts: nine digits and their sum modulo 7.
inline std::string TrackingNumber(int serial)
{
    std::string digits = std::to_string(100000000 + serial);
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    return digits + char('0' + sum % 7);
}

} // namespace uploadtest

class UploadRows {
public:
    using Row = std::map<std::string, std::string>;
    static constexpr const char *kAccount = "8012345678";

    virtual ~UploadRows() = default;

protected:
    void OpenRows(const std::string &database) { Rows = std::make_unique<apptest::WaybillRows>(database); }
    void CloseRows() { Rows.reset(); }

    // A printed waybill that takes part in the upload; fields override.
    long long AddPrinted(int serial, Row fields = {})
    {
        Row row = PrintedRow(serial);
        for (auto &[name, value] : fields)
            row[name] = value;
        return Rows->Insert(row);
    }

    // "<transfer_time set? 1:0>/<last_error>" of a row.
    std::string State(long long id)
    {
        const std::string where = " FROM waybill WHERE id=" + std::to_string(id);
        return Rows->Scalar("SELECT transfer_time IS NOT NULL" + where) + "/" +
               Rows->Scalar("SELECT last_error" + where);
    }

    // The columns of a printed row before the caller's fields.
    virtual Row PrintedRow(int serial) const
    {
        return {{"tracking_number", uploadtest::TrackingNumber(serial)},
                {"account_id", kAccount},
                {"waybill_type", "1"},
                {"create_time", "2024-03-15 09:00:00"},
                {"print_time", "2024-03-15 09:10:00"}};
    }

    std::unique_ptr<apptest::WaybillRows> Rows;
};
