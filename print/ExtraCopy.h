// Extra labels of a printed waybill: new unstored pieces with their own dates.
#pragma once
#include <QDate>
#include <string>

class TWaybill;

// What the user asked for: the number of extra labels, the text added to the
// product name and whether the copies keep the collect amount.
struct TExtraCopyRequest {
    int count = 1;
    std::string nameSuffix;
    bool keepCollect = false;
};

// The index-th (from 0) extra label of a printed waybill: a new, unstored
// piece of the shipment with its own dates and no number yet.
TWaybill MakeExtraCopy(const TWaybill &checked, const TExtraCopyRequest &request, int index,
                       const std::string &pcName, const QDate &today);

// A copy is not sent in the past: a send date before today becomes today and
// a delivery date before today the day after.
void ApplyExtraCopyDates(TWaybill &copy, const QDate &today);
