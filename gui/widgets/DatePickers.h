// What every date picker of the window does when its calendar drops down.
#pragma once

class QDateTimeEdit;

// Takes the mark off today: today looks like any other day of its weekday.
void UnmarkToday(QDateTimeEdit *picker);
