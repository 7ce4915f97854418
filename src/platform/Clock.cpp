#include "platform/Clock.h"

#include <QDateTime>
#include <chrono>
#include <optional>

namespace {

struct Fixed {
    TDateTime now;
    int offsetMinutes;
};

std::optional<Fixed>& FixedClock() {
    static std::optional<Fixed> fixed;
    return fixed;
}

} // namespace

namespace Clock {

TDateTime Now() {
    if (FixedClock()) return FixedClock()->now;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime Today() {
    return DateOf(Now());
}

int UtcOffsetMinutes() {
    if (FixedClock()) return FixedClock()->offsetMinutes;
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

qint64 TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetFixed(TDateTime localNow, int offsetMinutes) {
    FixedClock() = Fixed{localNow, offsetMinutes};
}

void Reset() {
    FixedClock().reset();
}

} // namespace Clock
