// The opening every report and export shares: its rows counted, stopped when there are none or too many.
#pragma once
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TRowCursor;
class TSqliteApi;

// How the opening ended: the rows to read, or the box that stops the report.
struct TReportOpening {
    std::int64_t count = 0;
    std::string refusal; // the box's text; empty when the report goes on
    platform::MsgIcon icon = platform::MsgIcon::None;

    bool Refused() const { return !refusal.empty(); }
};

// None stops with emptyText (an information); more than maxCount with the
// limit message (an error); no maxCount, no limit.
TReportOpening CheckReportCount(std::int64_t count, const std::string &emptyText,
                                std::optional<std::int32_t> maxCount = std::nullopt);

// Runs select with the connection's next query going into rows, counts what
// it gives (a failed query gives none) and checks the count.
TReportOpening OpenReportRows(TSqliteApi &db, TRowCursor &rows, const std::function<void()> &select,
                              const std::string &emptyText, std::int32_t maxCount);
