// The wall clock, fixable for tests.
#pragma once

#include "platform/DateTime.h"

#include <QtGlobal>

namespace Clock {
// Local date and time now, with milliseconds.
TDateTime Now();
// Today's date without time.
TDateTime Today();
// Minutes east of UTC for the local time zone now (e.g. -300 for EST).
int UtcOffsetMinutes();
// Milliseconds of a monotonic counter (for intervals, not dates).
qint64 TickCount();

// From now on Now() answers `localNow` and UtcOffsetMinutes() `offsetMinutes`.
void SetFixed(TDateTime localNow, int offsetMinutes);
// Back to the system clock.
void Reset();
} // namespace Clock
