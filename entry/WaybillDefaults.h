#pragma once
// Defaults that complete a waybill record before it is stored or printed.
#include <QDate>
#include <QDateTime>

#include <string>
#include <vector>

class TIniConfig;
class TWaybill;

// Where the defaults come from: the [current] settings, the time slots of
// fast delivery, the days without delivery ("yyyyMMdd") and the day from
// which the time slot "3" is retired.
struct TWaybillDefaultSources {
    const TIniConfig &current;
    const TIniConfig &asapTimezones;
    const std::vector<std::string> &offDates;
    QDate cutOver;
};

// Fills what an imported or stored waybill left empty; now is the moment of the call.
void FillWaybillDefaults(TWaybill &waybill, const TWaybillDefaultSources &sources,
                         const QDateTime &now);
// Only the numeric fields: quantity 1, the others 0.
void FillWaybillNumberDefaults(TWaybill &waybill);
// Whether fast delivery reaches the receiver's area from the sender's: no
// area offers it yet.
bool IsAsapDeliveryArea(const std::string &receiverTovrel5, const std::string &senderTovrel5);
