// TimeSlotCases: the delivery time slot the waybill defaults give for a fast-delivery mark and a zone on a day.
#pragma once
#include "store/Waybill.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

struct TimeSlotCase {
    QDate today;
    const char *asap;
    const char *zone;
    const char *expected;
};

// Each case's record holds its mark and zone and is filled at midnight of
// its day; the slot must be the expected one.
inline void ExpectTimeSlots(std::initializer_list<TimeSlotCase> cases,
                            const std::function<void(TWaybill &, const QDateTime &)> &fill)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString() + " asap=" + c.asap + " zone=" + c.zone);
        TWaybill waybill;
        waybill.Set("asap_print", c.asap);
        waybill.Set("delivery_timezone", c.zone);
        fill(waybill, QDateTime(c.today, QTime(0, 0)));
        EXPECT_EQ(waybill.Get("delivery_timezone"), c.expected);
    }
}
