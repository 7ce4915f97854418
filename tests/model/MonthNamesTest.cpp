/*
 * Checks how TDateHelper maps month names to month numbers and rewrites foreign month names into
 * English, using tables of input and expected output that each loop walks with the input text
 * attached to any failure. The last test installs a locale with Polish month names through
 * SetCurrentLocale and expects LocateMonth and ConvertDate to use them. It then sets the POSIX
 * locale back and checks that those names stop matching while English ones still do. The locale is
 * process-wide, so that restore is what later tests start from.
 */
#include "model/DateHelper.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal, so the escaped byte sequences in the tables reach TDateHelper as
// accented characters rather than as separate Latin-1 bytes.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(MonthNames, LocateMonthWithEnglishNames) {
    struct Case {
        const char* text;
        int month;
    };
    // Expected month 0 means no month was found. The table covers three- and four-letter
    // abbreviations, any letter case, names in several languages and surrounding blanks. It also
    // covers a word longer than a name ("SEPTEMBERS"), a prefix too short to decide ("JU"), digits
    // and the empty string.
    const Case cases[] = {
        {"SEPT", 9},
        {"Sep", 9},
        {"september", 9},
        {"SEPTEMBER", 9},
        {"SEPTEMBERS", 0},
        {"JU", 0},
        {"JUL", 7},
        {"juin", 6},
        {"ao\xC3\xBBt", 8},
        {"dic", 12},
        {"MEI", 5},
        {" mar ", 3},
        {"Januar", 1},
        {"Februar", 2},
        {"M\xC3\xA4rz", 3},
        {"Oktober", 10},
        {"outubro", 10},
        {"d\xC3\xA9"
         "cembre",
         12},
        {"xyz", 0},
        {"12", 0},
        {"", 0},
    };
    // Streaming c.text after the assertion names the failing row in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(TDateHelper::LocateMonth(Q(c.text)), c.month) << c.text;
    // HasMonth is expected to agree with LocateMonth: false for digits alone, true for an English
    // abbreviation.
    EXPECT_FALSE(TDateHelper::HasMonth(QStringLiteral("12")));
    EXPECT_TRUE(TDateHelper::HasMonth(QStringLiteral("Dec")));
}

TEST(MonthNames, MonthToEnglish) {
    struct Case {
        const char* text;
        const char* english;
    };
    // Each row gives the whole input and the whole expected output, so days, years and separators
    // around a month name must come through unchanged. Rows with no month name expect the input
    // back as it was.
    const Case cases[] = {
        {"marzo y marzo", "March y mar"}, // the repeated pair acts on the second occurrence
        {"Januar", "January"},
        {"January", "January"}, // already English: the German pair does not apply
        {"FEBRUARY 5", "FEBRUARY 5"},
        {"5 agosto 2018", "5 August 2018"},
        {"AGOSTO/AGOSTO", "August/August"},
        {"15 D\xC3\x89"
         "CEMBRE",
         "15 December"},
        {"f\xC5\xBDvr", "Feb"},
        {"ao\xC5\xBEt", "Aug"},
        {"Dezember", "December"},
        {"03/05/2018", "03/05/2018"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDateHelper::MonthToEnglish(Q(c.text)), Q(c.english)) << c.text;
}

// Month names of the user's locale, here Polish, which the replacement list does not know.
TEST(MonthNames, LocaleMonthNames) {
    // Starting from the POSIX locale and replacing only the two month-name lists keeps every other
    // setting fixed, so only the month lookup can change the outcome.
    PlatformLocale locale = PlatformLocale::posix();
    locale.longMonthNames = QStringList{Q("stycze\xC5\x84"),
                                        Q("luty"),
                                        Q("marzec"),
                                        Q("kwiecie\xC5\x84"),
                                        Q("maj"),
                                        Q("czerwiec"),
                                        Q("lipiec"),
                                        Q("sierpie\xC5\x84"),
                                        Q("wrzesie\xC5\x84"),
                                        Q("pa\xC5\xBA"
                                          "dziernik"),
                                        Q("listopad"),
                                        Q("grudzie\xC5\x84")};
    // Some short names equal long ones ("maj"), and one equals an English abbreviation ("mar"), so
    // the lookup must accept both lists.
    locale.shortMonthNames = QStringList{Q("sty"), Q("lut"), Q("mar"), Q("kwi"),        Q("maj"), Q("cze"),
                                         Q("lip"), Q("sie"), Q("wrz"), Q("pa\xC5\xBA"), Q("lis"), Q("gru")};
    SetCurrentLocale(locale);
    // Matching ignores letter case for non-ASCII letters too: the upper-case form of the October
    // name still gives 10.
    EXPECT_EQ(TDateHelper::LocateMonth(Q("pa\xC5\xBA"
                                         "dziernik")),
              10);
    EXPECT_EQ(TDateHelper::LocateMonth(Q("PA\xC5\xB9"
                                         "DZIERNIK")),
              10);
    EXPECT_EQ(TDateHelper::LocateMonth(Q("grudzie\xC5\x84")), 12);
    EXPECT_EQ(TDateHelper::LocateMonth(Q("kwi")), 4);
    EXPECT_EQ(TDateHelper::LocateMonth(Q("maj")), 5);
    EXPECT_EQ(TDateHelper::LocateMonth(Q("LISTOPAD")), 11);
    // A word that only starts with a listed name gets 0, so matching is on whole names, not on
    // prefixes.
    EXPECT_EQ(TDateHelper::LocateMonth(Q("listopada")), 0);

    TDateTime d = 0;
    // Day, then the locale's month name, then the year: ConvertDate fills d and is expected to
    // decode 15 November 2018.
    EXPECT_TRUE(TDateHelper::ConvertDate(Q("15 listopad 2018"), d, 0));
    EXPECT_EQ(YearOf(d), 2018);
    EXPECT_EQ(MonthOf(d), 11);
    EXPECT_EQ(DayOf(d), 15);
    EXPECT_TRUE(TDateHelper::ConvertDate(Q("3 grudzie\xC5\x84 2018"), d, 0));
    EXPECT_EQ(MonthOf(d), 12);

    // A changed locale is noticed, and English names always count.
    SetCurrentLocale(PlatformLocale::posix());
    // After the POSIX locale is set back, the Polish name no longer matches, so the lookup reads
    // the current locale each time rather than keeping earlier names.
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("listopad")), 0);
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("November")), 11);
}
