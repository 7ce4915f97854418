#include "platform/Clock.h"

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

// The local offset is kept between calls; a fixed clock still wins, and a reset asks the zone
// again. POSIX zone texts need no zone files.
TEST(Clock, KeptOffsetFollowsFixedClockAndReset) {
    testsupport::ScopedEnv tz("TZ", "IST-5:30");
    Clock::Reset();
    EXPECT_EQ(Clock::UtcOffsetMinutes(), 330);
    EXPECT_EQ(Clock::UtcOffsetMinutes(), 330);

    const TDateTime fixed = EncodeDateTime(2021, 6, 7, 8, 9, 10, 11);
    Clock::SetFixed(fixed, -300);
    EXPECT_EQ(Clock::UtcOffsetMinutes(), -300);
    EXPECT_EQ(Clock::Now(), fixed);

    Clock::Reset();
    EXPECT_EQ(Clock::UtcOffsetMinutes(), 330);
    tz.Set("TZ", "EST5");
    Clock::Reset();
    EXPECT_EQ(Clock::UtcOffsetMinutes(), -300);
    Clock::Reset();
}

// Now is the local time with milliseconds: UTC now shifted by the local offset.
TEST(Clock, NowIsLocalTime) {
    for (const char* zone : {"EST5", "IST-5:30", "UTC0"}) {
        testsupport::ScopedEnv tz("TZ", zone);
        Clock::Reset();
        const QDateTime before = QDateTime::currentDateTime();
        const TDateTime now = Clock::Now();
        const QDateTime after = QDateTime::currentDateTime();
        auto asDateTime = [](const QDateTime& t) {
            return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                  t.time().minute(), t.time().second(), t.time().msec());
        };
        EXPECT_GE(now, asDateTime(before)) << zone;
        EXPECT_LE(now, asDateTime(after)) << zone;
        EXPECT_EQ(Clock::UtcOffsetMinutes(), before.offsetFromUtc() / 60) << zone;
        // Whole milliseconds, as the calendar writes them back.
        const double ms = (now - std::floor(now)) * MSecsPerDay;
        EXPECT_NEAR(ms, std::round(ms), 1e-3) << zone;
    }
    Clock::Reset();
}
