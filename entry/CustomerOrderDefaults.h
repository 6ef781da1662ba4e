// The defaults and dates the per-receiver window fills into its waybills.
#pragma once
#include <QDateTime>

class TIniConfig;
class TWaybill;

// Fills what a per-receiver waybill left empty from [current] and fixed
// values, works out the dates and retires old time-zone codes; now is the
// moment of the call.
void LoadDefaultValue(TWaybill &waybill, const TIniConfig &current, const QDateTime &now);
