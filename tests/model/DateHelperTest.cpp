/*
 * Tests TDateHelper, which reads dates from text in three orders (m/d/y, d/m/y, y/m/d), learns a
 * confirmed order when a text can be read only one way, and finds single dates, date ranges and
 * date pairs inside longer text. Before each test the fixture fixes the clock at mid-June of a
 * year, resets the process state and sets the working year to 2018. `RunCases` sets the preferred
 * order back to m/d/y before every case, which also clears the confirmed order, so each case
 * starts unlearned. Dates come back at 13:00 of their day; a failed or impossible date leaves 0.
 */
#include "model/DateHelper.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A date as the recogniser gives it: 13:00 of its day.
TDateTime At13(int y, int m, int d) {
    // The recogniser gives 13:00 of the day, so expected values need the same time to compare
    // equal.
    return EncodeDate(y, m, d) + EncodeTime(13, 0, 0, 0);
}

// Test texts with accented month names are written as UTF-8 byte strings and need this conversion.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Printing dates as text makes a failing comparison readable. 0 is shown as "0" because that is
// the value left when no date was read.
std::string Show(TDateTime d) {
    if (d == 0) return "0";
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), d).toStdString();
}

// Working year 2018 and a clock in 2018, so that the default year (taken from the clock at start-up)
// is 2018 as well.
class DateHelperTest : public ::testing::Test {
protected:
    void SetUp() override { FixClock(2018); }

    // The clock is fixed before the process state is reset, so the default year derived at
    // start-up comes from the fixed clock. The working year is set after that, so it stays 2018
    // whatever year the clock holds.
    static void FixClock(int year) {
        Clock::SetFixed(EncodeDate(year, 6, 15) + EncodeTime(10, 0, 0, 0), 0);
        ResetProcessState();
        TDateHelper::SetCurrentYear(2018);
    }
};

// One conversion and what it must give: the result, the date (0 for none) and the confirmed order
// left behind.
struct ConvertCase {
    const char* text;
    const char* order; // "" for the preferred order
    // 0 fills a missing year with the default year, -1 turns down texts without a year, and any
    // other value is the year to use.
    int year;          // YearToUse
    bool ok;
    TDateTime date;
    const char* confirmedAfter;
};

// Every case runs from the same preferred order, so `confirmedAfter` shows only what that one text
// taught.
void RunCases(const std::vector<ConvertCase>& cases) {
    for (const ConvertCase& c : cases) {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        // -1 is no value the call can leave on purpose, so a call that did not write `d` fails the
        // check.
        TDateTime d = -1;
        const bool ok = TDateHelper::ConvertDate(Q(c.text), d, Q(c.order), c.year);
        EXPECT_EQ(ok, c.ok) << c.text << " as " << c.order;
        EXPECT_EQ(Show(d), Show(c.date)) << c.text << " as " << c.order;
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), Q(c.confirmedAfter)) << c.text << " as " << c.order;
    }
}

} // namespace

// An explicit order reads the text that way but proves nothing: "03/05/2018" read as d/m/y still
// leaves m/d/y confirmed. "29/02/2019" returns true with no date, because the parts fit an order
// even though the day does not exist.
TEST_F(DateHelperTest, NumericDatesInTheThreeOrders) {
    RunCases({
        {"03/05/2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"13/05/2018", "", 0, true, At13(2018, 5, 13), "d/m/y"}, // fails as m/d/y, proves d/m/y
        {"03/05/2018", "d/m/y", 0, true, At13(2018, 5, 3), "m/d/y"},
        {"2018-03-05", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"20180305", "m/d/y", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"20180305", "d/m/y", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"20180305", "y/m/d", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"050318", "m/d/y", 0, true, At13(2018, 5, 3), "m/d/y"}, // three two-digit parts
        {"050318", "d/m/y", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"03/05", "", 0, true, At13(2018, 3, 5), "m/d/y"}, // default year
        {"03/05", "", 2016, true, At13(2016, 3, 5), "m/d/y"},
        {"03/05", "", -1, false, 0, "m/d/y"},
        {"15.03.2018", "", 0, true, At13(2018, 3, 15), "d/m/y"},
        {"1.25", "", 0, true, At13(2018, 1, 25), "m/d/y"}, // an amount can pass for a date
        {"12.50", "m/d/y", 0, false, 0, "m/d/y"},
        {"12.50", "d/m/y", 0, false, 0, "m/d/y"},
        {"12.50", "y/m/d", 0, false, 0, "m/d/y"},
        {"29/02/2019", "d/m/y", 0, true, 0, "d/m/y"}, // a day that does not exist: true, no date
        {"02/29/2019", "", 0, true, 0, "m/d/y"},
        {"02/29/2020", "", 0, true, At13(2020, 2, 29), "m/d/y"},
        {"2019.04.19.", "", 0, true, At13(2019, 4, 19), "y/m/d"}, // a dot after the date is no part
        {"19.04.2019.", "", 0, true, At13(2019, 4, 19), "d/m/y"},
        {"1.25.", "", 0, false, 0, "m/d/y"},
    });
}

// `ConvertDateInOrder` tries only the given order and never changes the confirmed order, so no
// rescan is ever asked for.
TEST_F(DateHelperTest, OneOrderAlone) {
    struct Case {
        const char* text;
        const char* order;
        bool ok;
        TDateTime date;
    };
    const Case cases[] = {
        {"03/01/18", "m/d/y", true, At13(2018, 3, 1)},
        {"03/01/18", "d/m/y", true, At13(2018, 1, 3)},
        {"13/01/18", "m/d/y", false, 0},
        {"13/01/18", "d/m/y", true, At13(2018, 1, 13)},
        {"2018-01-13", "y/m/d", true, At13(2018, 1, 13)},
        {"2018-01-13", "d/m/y", false, 0},
        {"29/02/2019", "d/m/y", true, 0},
        {"Pending", "m/d/y", false, 0},
    };
    for (const Case& c : cases) {
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
        TDateTime d = -1;
        EXPECT_EQ(TDateHelper::ConvertDateInOrder(Q(c.text), d, Q(c.order), 0), c.ok)
            << c.text << " as " << c.order;
        EXPECT_EQ(Show(d), Show(c.date)) << c.text << " as " << c.order;
        EXPECT_FALSE(TDateHelper::RescanNeeded()) << "reading in one order teaches none";
    }
    // The order that read a date, when all are tried.
    TDateTime d = 0;
    // The index starts at 7 so the checks show that it is written: 1 names d/m/y, the order that
    // read "13/01/18", and -1 means no order read the text.
    int index = 7;
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("13/01/18"), d, QStringLiteral("m/d/y"), 0, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("Pending"), d, QStringLiteral("m/d/y"), 0, index));
    EXPECT_EQ(index, -1);
}

// With working year 2018, two-digit years 70–99 become 19xx, 00–47 become 20xx, and 48–69 are
// turned down. Four-digit years must be later than 1901, and a five-digit year is no year.
TEST_F(DateHelperTest, YearWindow) {
    RunCases({
        {"03/05/47", "", 0, true, At13(2047, 3, 5), "m/d/y"},
        {"03/05/48", "", 0, false, 0, "m/d/y"},
        {"03/05/69", "", 0, false, 0, "m/d/y"},
        {"03/05/70", "", 0, true, At13(1970, 3, 5), "m/d/y"},
        {"03/05/99", "", 0, true, At13(1999, 3, 5), "m/d/y"},
        {"03/05/1901", "", 0, false, 0, "m/d/y"},
        {"03/05/1902", "", 0, true, At13(1902, 3, 5), "m/d/y"},
        {"03/05/20180", "", 0, false, 0, "m/d/y"}, // five characters
    });
    // The window follows the working year, the default year does not.
    TDateHelper::SetCurrentYear(2019);
    TDateTime d = 0;
    // With working year 2019 the window moves up by one, so "48" now reads as 2048.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/05/48"), d, 0));
    EXPECT_EQ(Show(d), Show(At13(2048, 3, 5)));
    TDateHelper::SetCurrentYear(2030);
    // The default year comes from the clock, not from the working year, so it stays 2018 even with
    // working year 2030.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/05"), d, 0));
    EXPECT_EQ(Show(d), Show(At13(2018, 3, 5)));
}

// Month names in several languages, ordinals, weekdays, clock times and time zones are all removed
// around the date. A month given by name proves no order, so m/d/y stays confirmed.
TEST_F(DateHelperTest, MonthNamesWeekdaysTimesAndZones) {
    RunCases({
        {"05 MAR 2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"March 15, 2018", "", 0, true, At13(2018, 3, 15), "m/d/y"}, // month by name: nothing proved
        {"15 Mar 2018", "", 0, true, At13(2018, 3, 15), "m/d/y"},
        {"MAR 05 2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"05MAR2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"MAR.05.2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"15 Mar", "", 0, true, At13(2018, 3, 15), "m/d/y"},
        {"15 Mar", "", -1, false, 0, "m/d/y"},
        {"MARCH 1ST, 2018", "", 0, true, At13(2018, 3, 1), "m/d/y"},
        {"June 2nd, 2018", "", 0, true, At13(2018, 6, 2), "m/d/y"},
        {"May 3rd, 2018", "", 0, true, At13(2018, 5, 3), "m/d/y"},
        {"October 5th, 2018", "", 0, true, At13(2018, 10, 5), "m/d/y"},
        {"Thu 1st Mar 2018", "", 0, true, At13(2018, 3, 1), "m/d/y"},
        {"15 de diciembre 2018", "", 0, true, At13(2018, 12, 15), "m/d/y"},
        {"5 f\xC3\xA9vrier 2018", "", 0, true, At13(2018, 2, 5), "m/d/y"},
        {"5. M\xC3\xA4rz 2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"5 Mei 2018", "", 0, true, At13(2018, 5, 5), "m/d/y"},
        {"03/05/2018 Monday", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"2018-03-05T14:22", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"03/05/2018 9:30 AM", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"03/05/2018 14:22:05 EST", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"Mar 5 2018 10:30 PST", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"03/05/2018 EST", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"03/05/2018 (UTC+01:00)", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"9:30", "", 0, false, 0, "m/d/y"}, // the clock-time cut leaves nothing
    });
}

// Removing one name can join the letters around it into another name that is looked for after it.
TEST_F(DateHelperTest, NamesJoinedByARemovalAreFound) {
    // The last case shows that a leftover word that is no name makes the whole text fail.
    RunCases({
        {"03/05/2018 TUMONE", "", 0, true, At13(2018, 3, 5), "m/d/y"}, // MON goes, TUE is left
        {"03/05/2018 ESMONT", "", 0, true, At13(2018, 3, 5), "m/d/y"}, // MON goes, the zone EST is left
        {"03/05/2018 TUMONE X", "", 0, false, 0, "m/d/y"},
    });
}

// Text before the date, currency signs, a leading plus, amounts, plain numbers and an all-zero
// date are all rejected.
TEST_F(DateHelperTest, NonDates) {
    RunCases({
        {"Opening balance 03/05/2018", "", 0, false, 0, "m/d/y"},
        {"$5.00", "", 0, false, 0, "m/d/y"},
        {"+5/3/2018", "", 0, false, 0, "m/d/y"},
        {"\xC2\xA3"
         "12/05/2018",
         "", 0, false, 0, "m/d/y"},
        {"1,234.56", "", 0, false, 0, "m/d/y"},
        {"-45.67", "", 0, false, 0, "m/d/y"},
        {"100.00", "", 0, false, 0, "m/d/y"},
        {"5.00", "", 0, false, 0, "m/d/y"},
        {"1043", "", 0, false, 0, "m/d/y"},
        {"123456", "", 0, false, 0, "m/d/y"},
        {"Grocery Store #1234", "", 0, false, 0, "m/d/y"},
        {"Check 1043", "", 0, false, 0, "m/d/y"},
        {"00/00/0000", "", 0, false, 0, "m/d/y"},
        {"Payment - thank you", "", 0, false, 0, "m/d/y"},
        {"", "", 0, false, 0, "m/d/y"},
    });
}

// Ordinal suffixes are cut only right after a digit, so month names holding ST, ND, RD or TH keep them.
TEST_F(DateHelperTest, OrdinalSuffixesOnlyAfterDigits) {
    // Each case needs the month name kept whole: AGOSTO and AUGUSTUS contain ST, and AUGUST
    // contains ST after a letter.
    RunCases({
        {"1 AGOSTO 2018", "", 0, true, At13(2018, 8, 1), "m/d/y"},
        {"1 AUGUSTUS 2018", "", 0, true, At13(2018, 8, 1), "m/d/y"},
        {"AUGUST 1ST, 2018", "", 0, true, At13(2018, 8, 1), "m/d/y"},
        {"AUGUST 1, 2018", "", 0, true, At13(2018, 8, 1), "m/d/y"},
        {"22ND AUGUST 2018", "", 0, true, At13(2018, 8, 22), "m/d/y"},
    });
}

// A leading weekday takes its comma or dot along.
TEST_F(DateHelperTest, LeadingWeekdayWithPunctuation) {
    // A leading weekday is removed along with the comma or dot after it, even when no blank
    // follows, as in "SAT.03/05/2018".
    RunCases({
        {"Mon, 05 Mar 2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"Monday, March 5, 2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
        {"Tue. 13.03.2018", "", 0, true, At13(2018, 3, 13), "d/m/y"},
        {"SAT.03/05/2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
    });
}

// The dot is a date separator by default. Turning it off removes "." from the separator list, so
// dotted dates and even "1.25" stop reading.
TEST_F(DateHelperTest, DotSwitch) {
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("/"), QStringLiteral("-"),
                                                             QStringLiteral("."), QStringLiteral("'")}));
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::GetDateSeparators(),
              (QStringList{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("'")}));
    RunCases({
        {"15.03.2018", "", 0, false, 0, "m/d/y"},
        {"1.25", "", 0, false, 0, "m/d/y"},
        {"03/05/2018", "", 0, true, At13(2018, 3, 5), "m/d/y"},
    });
    // Turning the dot back on restores the day-first reading, and with it the learned d/m/y order.
    TDateHelper::ConsiderDotAsSeparator(true);
    RunCases({{"15.03.2018", "", 0, true, At13(2018, 3, 15), "d/m/y"}});
}

TEST_F(DateHelperTest, OrderLearningAndRescan) {
    TDateTime d = 0;
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // "03/05/2018" fits both the month-first and the day-first order, so nothing is learned and no
    // rescan is needed.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/05/2018"), d, 0));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // 13 cannot be a month, so d/m/y is confirmed while the preferred order stays m/d/y. That
    // mismatch is what `RescanNeeded` reports.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("13/05/2018"), d, 0));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    // Adopting the confirmed order as preferred clears the mismatch, and after that an open date
    // such as 03/05 reads day-first.
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/05/2018"), d, 0));
    EXPECT_EQ(Show(d), Show(At13(2018, 5, 3)));

    // A month-first date proves its order back.
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("12/13/2018"), d, 0));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(TDateHelper::RescanNeeded());

    // Setting the preferred order resets the confirmed one.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    // IsDate learns like any conversion.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    EXPECT_TRUE(TDateHelper::IsDate(QStringLiteral("25/12/2018")));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
}

// A day over 12 proves d/m/y only when the text has separators and its year is believable. With
// commas, only four-digit years up to the clock's year + 99 count (2018 + 99 = 2117). With
// slashes, a two-digit year counts only from 2014 on, so "13" (2013) proves nothing. A named month
// or a day below 13 proves nothing either.
TEST_F(DateHelperTest, WhatProvesAnOrder) {
    RunCases({
        {"13052018", "", 0, true, At13(2018, 5, 13), "m/d/y"}, // digits only prove nothing
        {"13,05,2018", "", 0, true, At13(2018, 5, 13), "d/m/y"},
        {"13,05,18", "", 0, true, At13(2018, 5, 13), "m/d/y"},   // no separator: four-digit years only
        {"13,05,2117", "", 0, true, At13(2117, 5, 13), "d/m/y"}, // up to the clock's year + 99
        {"13,05,2118", "", 0, true, At13(2118, 5, 13), "m/d/y"},
        {"13/05/18", "", 0, true, At13(2018, 5, 13), "d/m/y"}, // within five years before the clock's
        {"13/05/14", "", 0, true, At13(2014, 5, 13), "d/m/y"},
        {"13/05/13", "", 0, true, At13(2013, 5, 13), "m/d/y"},
        {"MAY 13, 2018", "d/m/y", 0, true, At13(2018, 5, 13), "m/d/y"}, // month by name
        {"12/05/2018", "d/m/y", 0, true, At13(2018, 5, 12), "m/d/y"},   // day below 13
    });
}

TEST_F(DateHelperTest, LearningFollowsTheSystemClockNotTheWorkingYear) {
    // With the clock at 2026 the learning limits move while the reading window does not: 2118 now
    // proves (2026 + 99 = 2125), "18" no longer does, and "24" does.
    FixClock(2026); // working year stays 2018
    RunCases({
        {"13,05,2118", "", 0, true, At13(2118, 5, 13), "d/m/y"},
        {"13/05/18", "", 0, true, At13(2018, 5, 13), "m/d/y"},
        {"13/05/24", "", 0, true, At13(2024, 5, 13), "d/m/y"},
    });
}

// A day-first short date format makes d/m/y both the preferred and the confirmed order at
// start-up, so no rescan is needed from the start.
TEST_F(DateHelperTest, DayFirstLocaleStartUp) {
    PlatformLocale locale = PlatformLocale::posix();
    locale.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    SetCurrentLocale(locale);
    ResetProcessState();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    TDateTime d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/05/2018"), d, 0));
    EXPECT_EQ(Show(d), Show(At13(2018, 5, 3)));
    EXPECT_EQ(TDateHelper::CurrentYear(), 2018); // from the fixed clock
}

// A year-first locale still prefers m/d/y, but its own separator "-" moves to the front of the
// separator list.
TEST_F(DateHelperTest, YearFirstAndDotLocalesStartUp) {
    PlatformLocale locale = PlatformLocale::posix();
    locale.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    locale.dateSeparator = QChar('-');
    SetCurrentLocale(locale);
    ResetProcessState();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("-"), QStringLiteral("/"),
                                                             QStringLiteral("."), QStringLiteral("'")}));

    // A dotted day-first locale prefers d/m/y and keeps "." first in the separator list, even with
    // the dot switch turned off.
    locale.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    locale.dateSeparator = QChar('.');
    SetCurrentLocale(locale);
    ResetProcessState();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    TDateHelper::ConsiderDotAsSeparator(false); // the locale's own separator stays
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList{QStringLiteral("."), QStringLiteral("/"),
                                                             QStringLiteral("-"), QStringLiteral("'")}));
}

// Format strings in any case and with any separator map to an order's index. An empty string means
// the preferred order (0), and an unknown one gives -1.
TEST_F(DateHelperTest, OrderListAndIndexes) {
    EXPECT_EQ(TDateHelper::GetDefaultDateFormats(),
              (QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")}));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("dd.MM.yyyy")), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("YYYY-MM-DD")), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("x")), -1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString()), 0); // the preferred order
    // A negative index gives the first order, an index past the end gives an empty string, and a
    // list passed in replaces the default orders.
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), QStringLiteral("y/m/d"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList other{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &other), QStringLiteral("b"));

    TDateHelper::SetPreferredDateFormat(QStringLiteral("YYYY/MM/DD"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("y/m/d"));
    // An unreadable preferred order falls back to m/d/y. A confirmed order is stored as given, and
    // because it differs from the preferred one a rescan is reported.
    TDateHelper::SetPreferredDateFormat(QStringLiteral("nonsense"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("garbage"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("garbage"));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("m/d/y")); // fits no entry

    TDateHelper::SetCurrentYear(2030);
    EXPECT_EQ(TDateHelper::CurrentYear(), 2030);
    // `InitCurrentYear` takes the year from the fixed clock again, undoing the 2030 set just
    // above.
    TDateHelper::InitCurrentYear();
    EXPECT_EQ(TDateHelper::CurrentYear(), 2018);
}

// Words before the date are skipped until a date is read. A date with no year is not completed
// here, so "Paid 03/05" fails.
TEST_F(DateHelperTest, FindDate) {
    struct Case {
        const char* text;
        bool ok;
        TDateTime date;
    };
    const Case cases[] = {
        {"Posted on 03/05/2018", true, At13(2018, 3, 5)},
        {"Date MAR 05 2018", true, At13(2018, 3, 5)},
        {"Closing date dic 5 2018", true, At13(2018, 12, 5)}, // DIC stops the skipping
        {"Paid 03/05", false, 0},                             // no year is added
        {"nothing here", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        TDateTime d = -1;
        EXPECT_EQ(TDateHelper::FindDate(Q(c.text), d), c.ok) << c.text;
        EXPECT_EQ(Show(d), Show(c.date)) << c.text;
    }
}

// The range words TO, THROUGH, THRU, AU and a dash split the text into two dates. When the second
// date is missing, `d1` still holds the first date even though the call returns false.
TEST_F(DateHelperTest, FindDateRange) {
    struct Case {
        const char* text;
        bool ok;
        TDateTime d1, d2;
    };
    const Case cases[] = {
        {"Statement period from 01/01/2018 to 01/31/2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        {"JANUARY 1, 2018 THROUGH JANUARY 31, 2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        {"Statement to 01/31/2018", true, At13(2018, 1, 31), At13(2018, 1, 31)}, // only the second date
        {"01/01/2018 thru 01/31/2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        {"01/01/2018 - 01/31/2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        {"01/01/2018-01/31/2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        {"Du 01/01/2018 au 31/01/2018", true, At13(2018, 1, 1), At13(2018, 1, 31)},
        // The TO inside OCTOBER does not cut the text.
        {"OCTOBER 1, 2018 TO OCTOBER 31, 2018", true, At13(2018, 10, 1), At13(2018, 10, 31)},
        {"Period: October 1, 2018 to October 31, 2018", true, At13(2018, 10, 1), At13(2018, 10, 31)},
        {"01/01/2018 through nothing", false, At13(2018, 1, 1), 0}, // THROUGH needs both dates
        // After a dash, words after the second date do not hide it; after THROUGH they still do.
        {"Dec 12, 2024 - Jan 11, 2025   31 days in Billing Cycle", true, At13(2024, 12, 12),
         At13(2025, 1, 11)},
        {"12/12/2024 - 01/11/2025 (31 days)", true, At13(2024, 12, 12), At13(2025, 1, 11)},
        {"01/01/2018 through 01/31/2018 31 days", false, At13(2018, 1, 1), 0},
        {"No dates here", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        TDateTime d1 = -1, d2 = -1;
        EXPECT_EQ(TDateHelper::FindDateRange(Q(c.text), d1, d2), c.ok) << c.text;
        EXPECT_EQ(Show(d1), Show(c.d1)) << c.text;
        EXPECT_EQ(Show(d2), Show(c.d2)) << c.text;
    }
}

// "day month day month" is split into two date texts. On failure both outputs keep their old
// values, and the loop checks this for each text.
TEST_F(DateHelperTest, TwoDatesTogether) {
    QString d1 = QStringLiteral("x"), d2 = QStringLiteral("y");
    EXPECT_TRUE(TDateHelper::TwoDatesTogether(QStringLiteral("15 MAR 16 MAR"), d1, d2));
    EXPECT_EQ(d1, QStringLiteral("15 MAR"));
    EXPECT_EQ(d2, QStringLiteral("16 MAR"));
    for (const char* text :
         {"MAR 15 MAR 16", "15 MAR 16", "15 XYZ 16 MAR", "0 MAR 16 MAR", "", "1 2 3 4 5"}) {
        d1 = QStringLiteral("x");
        d2 = QStringLiteral("y");
        EXPECT_FALSE(TDateHelper::TwoDatesTogether(Q(text), d1, d2)) << text;
        EXPECT_EQ(d1, QStringLiteral("x")) << text;
        EXPECT_EQ(d2, QStringLiteral("y")) << text;
    }
}

// Each separator is wrapped in double quotes; a quote already in the format is removed before the
// separators are quoted again.
TEST_F(DateHelperTest, NormalizeDateFormat) {
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("MM/DD/YYYY")), Q("MM\"/\"DD\"/\"YYYY"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("dd.mm.yy")), Q("dd\".\"mm\".\"yy"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(Q("\"d\"-m")), Q("d\"-\"m"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}

// Each call need only return; the results are ignored, apart from the two checks after the loop.
TEST_F(DateHelperTest, OddTextsNeverCrash) {
    QStringList texts{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("////"),
        QStringLiteral(":::::"),
        QStringLiteral("1:2:3:4:5"),
        QStringLiteral("12:34:56"),
        QStringLiteral("a:12:34:5"),
        QStringLiteral("1/2/3/4/5/6"),
        QStringLiteral("1.2.3.4.5"),
        QStringLiteral("99999999999999999999/1/1"),
        QStringLiteral("-1/-1/-1"),
        QStringLiteral("+1/+1/+2018"),
        QStringLiteral("1 ( UTC"),
        QStringLiteral("MON"),
        QStringLiteral("1ST 2ND 3RD 4TH"),
        QString(QChar(0xD800)) + QStringLiteral("12/05/2018"),
        QStringLiteral("12/05/2018") + QChar(0xDFFF),
        Q("\xF0\x9F\x98\x80 05/03/2018 \xF0\x9F\x98\x80"),
        Q("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 05/03/2018"),
        Q("\xEF\xBC\x91\xEF\xBC\x92/05/2018"), // full-width digits
        Q("\xC3\x9F\xC3\x9F 5 \xC4\xB1\xC4\xB1\xC4\xB1 2018"),
        QString(QChar(0xFFFF)) + QString(QChar(0)) + QStringLiteral("5/5/5"),
    };
    // 20000 repeats of "12/" give a 60000-character text made of separators and numbers.
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QStringLiteral("12/");
    texts << longText;
    texts << QString(50000, QChar('1'));
    QString words;
    for (int i = 0; i < 5000; ++i)
        words += QStringLiteral("MONDAY TO 1ST AUGUSTUS - DE C ");
    texts << words << words + QStringLiteral("03/05/2018");
    for (const QString& t : texts) {
        TDateTime d1 = 0, d2 = 0;
        QString s1, s2;
        for (const char* order : {"m/d/y", "d/m/y", "y/m/d", "", "?"})
            TDateHelper::ConvertDate(t, d1, Q(order), 0);
        TDateHelper::IsDate(t);
        TDateHelper::FindDate(t, d1);
        TDateHelper::FindDateRange(t, d1, d2);
        TDateHelper::TwoDatesTogether(t, s1, s2);
        TDateHelper::LocateMonth(t);
        TDateHelper::MonthToEnglish(t);
        TDateHelper::NormalizeDateFormat(t);
    }
    TDateTime d = 0;
    // Neither very long text may read as a date, even though the last text has a real date at its
    // end.
    EXPECT_FALSE(TDateHelper::ConvertDate(longText, d, 0));
    EXPECT_FALSE(TDateHelper::ConvertDate(words, d, 0));
}

// Texts of digits and , . - / alone are turned away before the clean-up when no order can read
// their parts. A blank in front takes a text past that test to the full reading, which ends the
// same for it (the blank goes in the clean-up): every such text, in every state of the recogniser,
// must read the same with and without the blank, learning included.
TEST_F(DateHelperTest, NumericTextsReadAsByTheFullReading) {
    // Fixed texts close to dates, amounts and numbers; the random ones below add more of the same
    // kind.
    QStringList texts;
    for (const char* t :
         {"12.31",    "12.05",      "1.05",       "99.57",      "1234.57",     "-1234.57",
          "1,234.56", "12,345.67-", "2019.57",    "2019.05",    "012.05",      "000012/05/2019",
          "01/05",    "12/16",      "13/01/2024", "2019-04-19", "2019.04.19.", "20190305",
          "190305",   "0042",       "112",        "31.12.19",   "1.2.3.4.",    "05-12",
          "5/5",      "29/02/2019", "02.29",      "1/1/1/1",    "-12",         "12-"})
        texts << QString::fromLatin1(t);
    // Random texts over the same characters, short enough to hit dates now and then.
    std::uint32_t seed = 12345;
    // A linear congruential step on a fixed seed gives the same 15-bit values on every run, so a
    // failure can be repeated.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    // The digits appear twice so that random texts are mostly digits. `sizeof - 1` leaves out the
    // terminating null.
    static const char alphabet[] = "0123456789012345678901,.-/";
    for (int i = 0; i < 6000; ++i) {
        QString t;
        for (int n = 1 + int(next() % 10); n > 0; --n)
            t += QLatin1Char(alphabet[next() % (sizeof alphabet - 1)]);
        texts << t;
    }
    struct State {
        const char* order;
        bool dots;
        int workingYear;
        int yearToUse;
    };
    // Each state pairs an order, the dot switch, a working year and a year argument, including
    // years far from the clock's.
    for (const State& state :
         {State{"m/d/y", true, 2018, 0}, State{"d/m/y", true, 2018, -1}, State{"y/m/d", false, 2018, 2019},
          State{"m/d/y", true, 1950, 7}, State{"d/m/y", false, 2090, 0}}) {
        for (const QString& t : texts) {
            TDateTime plain = -1, blank = -1;
            QString learnedPlain, learnedBlank;
            for (const bool withBlank : {false, true}) {
                // The state is set again before each of the two readings, because a reading can
                // change the confirmed order and both readings must start from the same state.
                TDateHelper::SetCurrentYear(state.workingYear);
                TDateHelper::SetPreferredDateFormat(QString::fromLatin1(state.order));
                TDateHelper::ConsiderDotAsSeparator(state.dots);
                TDateTime& d = withBlank ? blank : plain;
                const bool ok = TDateHelper::ConvertDate(withBlank ? u' ' + t : t, d, state.yearToUse);
                // A failed reading counts as -1 whatever it left in `d`, so only success and the
                // date itself are compared.
                if (!ok) d = -1;
                (withBlank ? learnedBlank : learnedPlain) = TDateHelper::ConfirmedDateFormat();
            }
            EXPECT_EQ(Show(plain), Show(blank)) << qPrintable(t) << " in " << state.order;
            EXPECT_EQ(learnedPlain, learnedBlank) << qPrintable(t) << " in " << state.order;
        }
    }
}
