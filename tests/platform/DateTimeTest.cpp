/*
 * Checks the calendar type, which counts days since 30 December 1899 and holds the time of day as
 * the fraction of a day, together with the pattern formatter, the clock and the locale. Invalid
 * dates encode to zero, decoding rounds to whole milliseconds, and formatting follows the locale's
 * separators.
 */
#include "platform/DateTime.h"

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(DateTime, EncodesDaysSince18991230) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    // Day 0 is 30 December and day 1 is 31 December, so 1 January 1900 is day 2.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2018, 3, 5), 43164);
    // 2019 is not a leap year, so this date is refused and gives 0, the same value as the epoch
    // itself.
    EXPECT_EQ(EncodeDate(2019, 2, 29), 0);
    EXPECT_EQ(EncodeDate(2020, 2, 29), 43890);
    TDateTime d = 1;
    EXPECT_FALSE(TryEncodeDate(2018, 13, 1, d));
    EXPECT_FALSE(TryEncodeDate(2018, 4, 31, d));
}

TEST(DateTime, DecodeRoundsToMilliseconds) {
    // 13/24 of a day is exactly 13:00.
    const TDateTime dt = EncodeDate(2018, 3, 5) + 13.0 / 24.0;
    const DateTimeParts p = DecodeDateTime(dt);
    EXPECT_EQ(p.year, 2018);
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 0);
    EXPECT_EQ(p.second, 0);
    EXPECT_EQ(p.dayOfWeek, 2); // Monday
    // The fraction falls less than a millisecond short of midnight, so rounding carries it into 6
    // March at 00:00.
    const DateTimeParts end = DecodeDateTime(EncodeDate(2018, 3, 5) + 0.99999999999);
    EXPECT_EQ(end.day, 6);
    EXPECT_EQ(end.hour, 0);
}

TEST(DateTime, FormatsPatterns) {
    const PlatformLocale l = PlatformLocale::posix();
    const TDateTime dt = EncodeDateTime(2018, 3, 5, 14, 7, 9, 45);
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyymmddhhnnss", "20180305140709"},
        {"yyyy-mm-dd", "2018-03-05"},
        {"m/d/yy", "3/5/18"},
        {"hh:mm", "14:07"},
        {"dd mmm yyyy", "05 Mar 2018"},
        {"dddd", "Monday"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"yyyy\"/\"mm", "2018/03"},
        {"h am/pm", "14 pm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), dt, l), QString::fromUtf8(c.expected))
            << c.pattern;
    // A "/" in a pattern stands for the locale's date separator, while the quoted "/" in the cases
    // above stays literal.
    PlatformLocale dotted = l;
    dotted.dateSeparator = QChar('.');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), dt, dotted), QStringLiteral("05.03.2018"));
}

TEST(Clock, CanBeFixedAndReset) {
    const TDateTime fixed = EncodeDateTime(2020, 1, 2, 3, 4, 5, 6);
    // -300 minutes is five hours behind UTC, and Today is the date part of the fixed time.
    Clock::SetFixed(fixed, -300);
    EXPECT_EQ(Clock::Now(), fixed);
    EXPECT_EQ(Clock::UtcOffsetMinutes(), -300);
    EXPECT_EQ(Clock::Today(), EncodeDate(2020, 1, 2));
    Clock::Reset();
    // After the reset, Now reads the real clock again.
    EXPECT_GT(YearOf(Clock::Now()), 2020);
}

TEST(Locale, PosixIsMonthFirstWithDot) {
    const PlatformLocale l = PlatformLocale::posix();
    EXPECT_EQ(l.shortDateFormat.left(1).toLower(), QStringLiteral("m"));
    EXPECT_EQ(l.dateSeparator, QChar('/'));
    EXPECT_EQ(l.decimalSeparator, QChar('.'));
    // Index 8 is September, so the month names count from 0.
    EXPECT_EQ(l.longMonthNames.value(8), QStringLiteral("September"));
}

TEST(Locale, DecimalSeparatorScopeRestores) {
    // The scope puts back the separator that was in force before it, here ','.
    SetDecimalSeparator(QChar(','));
    {
        DecimalSeparatorScope scope(QChar('.'));
        EXPECT_EQ(CurrentLocale().decimalSeparator, QChar('.'));
    }
    EXPECT_EQ(CurrentLocale().decimalSeparator, QChar(','));
}
