// The program's one source of "now", which tests may set.
#pragma once
#include <QDateTime>
#include <functional>

namespace platform {

// The one source of "now" for the whole program, so tests can set the date.
QDateTime Now();
void SetClock(std::function<QDateTime()> clock);
void ResetClock();

} // namespace platform
