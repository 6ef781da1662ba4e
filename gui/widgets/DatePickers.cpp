/*
 * Removes the calendar's mark from today in one date picker, so today looks like any other day of
 * its weekday.
 */
#include "gui/widgets/DatePickers.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateTimeEdit>
#include <QTextCharFormat>

void UnmarkToday(QDateTimeEdit *picker)
{
    QCalendarWidget *calendar = picker ? picker->calendarWidget() : nullptr;
    if (!calendar)
        return;
    const QDate today = QDate::currentDate();
    // For example, a Saturday today takes the Saturday format.
    calendar->setDateTextFormat(today, calendar->weekdayTextFormat(Qt::DayOfWeek(today.dayOfWeek())));
}
