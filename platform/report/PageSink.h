// The receiver of a report's pages, taken one at a time as they are prepared.
#pragma once
#include "PreparedPage.h"

namespace report {

// Takes the pages of a report one at a time, as the report prepares them, so
// a long report never holds more than the page being made.
class PageSink {
public:
    virtual ~PageSink() = default;
    // False stops the report: the sink's device failed.
    virtual bool Take(PreparedPage &&page) = 0;
};

} // namespace report
