#include "platform/Clock.h"

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <ctime>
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

// Asking the system for the local offset reads the time-zone files each time, which a writer
// that stamps every date cannot afford. The offset is kept and asked again once a second has
// passed on the monotonic counter, so a change of zone or of daylight-saving time shows within
// a second. The offset is stored before the moment it is good until, so a reader that sees the
// moment also sees its offset.
std::atomic<int> cachedOffsetMinutes{0};
std::atomic<qint64> offsetGoodUntilTick{0}; // 0: not asked yet

constexpr qint64 kOffsetLifetimeMs = 1000;

// Milliseconds of a monotonic counter that is cheap to read, to the system timer's tick (a few
// milliseconds): enough to keep a value for a second.
qint64 CoarseTickCount() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    return Clock::TickCount();
}

int LocalOffsetMinutes() {
    const qint64 tick = CoarseTickCount();
    const qint64 goodUntil = offsetGoodUntilTick.load(std::memory_order_acquire);
    if (goodUntil != 0 && tick < goodUntil) return cachedOffsetMinutes.load(std::memory_order_relaxed);
    const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
    cachedOffsetMinutes.store(minutes, std::memory_order_relaxed);
    offsetGoodUntilTick.store(tick + kOffsetLifetimeMs, std::memory_order_release);
    return minutes;
}

void ForgetLocalOffset() {
    offsetGoodUntilTick.store(0, std::memory_order_release);
}

constexpr qint64 kMSecsPerDay = 86400000;
constexpr qint64 kUnixEpochDay = 25569; // 1970-01-01 as a date-time number

} // namespace

namespace Clock {

TDateTime Now() {
    if (FixedClock()) return FixedClock()->now;
    const qint64 local = QDateTime::currentMSecsSinceEpoch() + qint64(LocalOffsetMinutes()) * 60000;
    qint64 day = local / kMSecsPerDay;
    qint64 msOfDay = local % kMSecsPerDay;
    if (msOfDay < 0) {
        msOfDay += kMSecsPerDay;
        --day;
    }
    return static_cast<double>(day + kUnixEpochDay) + static_cast<double>(msOfDay) / MSecsPerDay;
}

TDateTime Today() {
    return DateOf(Now());
}

int UtcOffsetMinutes() {
    if (FixedClock()) return FixedClock()->offsetMinutes;
    return LocalOffsetMinutes();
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
    ForgetLocalOffset();
}

} // namespace Clock
