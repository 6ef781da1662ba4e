// A prepared report page: its objects as they were drawn.
#pragma once
#include "ReportObject.h"
#include <string>
#include <vector>

namespace report {

// One object as it was drawn: its properties at the time it printed, its
// place on the page (units from the paper's top left) and its final text.
struct DrawnObject {
    ReportObject object;
    QRectF rect;
    std::string finalText;
};

struct PreparedPage {
    double width = 0, height = 0; // units
    std::vector<DrawnObject> objects;
};

} // namespace report
