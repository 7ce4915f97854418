// The memo of derived answers against every part of the process-wide settings it depends on: a
// change of any part makes it work the answer out anew, setting a part to the value it has does
// not, and an answer whose working out changed the settings is never given again.
#include "model/DateHelper.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/SettingsGeneration.h"
#include "platform/TextMemo.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A memo whose answer counts how often it was worked out.
struct CountingMemo {
    TextMemo<int> memo{100};
    int worked = 0;
    int Ask(const QString& text) {
        return memo.Of(text, [this](const QString&) { return ++worked; });
    }
};

struct SettingCase {
    const char* part;
    std::function<void()> prepare; // before the first answer
    std::function<void()> change;
};

PlatformLocale GermanNames() {
    PlatformLocale l = PlatformLocale::posix();
    l.shortMonthNames[2] = QStringLiteral("Mär");
    l.longMonthNames[2] = QStringLiteral("März");
    return l;
}

PlatformLocale DashDates() {
    PlatformLocale l = PlatformLocale::posix();
    l.dateSeparator = QChar('-');
    return l;
}

const std::vector<SettingCase>& Changes() {
    static const std::vector<SettingCase> cases = {
        {"preferred day order", {}, [] { TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y")); }},
        {"learned day order", {}, [] { TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y")); }},
        {"learned order made preferred", [] { TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y")); },
         [] { TDateHelper::SetConfirmedAsPreferredDateFormat(); }},
        {"day order learned from a date",
         {},
         [] {
             TDateTime d = 0;
             TDateHelper::ConvertDate(QStringLiteral("25/12/2023"), d, 0);
         }},
        {"working year", {}, [] { TDateHelper::SetCurrentYear(1999); }},
        {"working year of today", [] { TDateHelper::SetCurrentYear(1999); },
         [] { TDateHelper::InitCurrentYear(); }},
        {"dot switch", {}, [] { TDateHelper::ConsiderDotAsSeparator(false); }},
        {"locale's month names", {}, [] { SetCurrentLocale(GermanNames()); }},
        {"locale's date separator", {}, [] { SetCurrentLocale(DashDates()); }},
        {"locale back to the system's", [] { SetCurrentLocale(GermanNames()); },
         [] { ResetCurrentLocale(); }},
        {"decimal separator", {}, [] { SetDecimalSeparator(QChar(',')); }},
        {"reset of the process", [] { TDateHelper::SetCurrentYear(1999); }, [] { ResetProcessState(); }},
    };
    return cases;
}

TEST(SettingsMemo, EachPartOfTheSettingsMakesTheAnswerAnew) {
    for (const SettingCase& c : Changes()) {
        SCOPED_TRACE(c.part);
        SetCurrentLocale(PlatformLocale::posix());
        ResetProcessState();
        if (c.prepare) c.prepare();
        CountingMemo m;
        EXPECT_EQ(m.Ask(QStringLiteral("01/02/2023")), 1);
        EXPECT_EQ(m.Ask(QStringLiteral("01/02/2023")), 1) << "asked again in the same settings";
        c.change();
        EXPECT_EQ(m.Ask(QStringLiteral("01/02/2023")), 2) << "the settings changed";
        EXPECT_EQ(m.Ask(QStringLiteral("01/02/2023")), 2);
    }
}

TEST(SettingsMemo, SettingsSetBackFindTheirAnswersAgain) {
    // A generation stands for the values of the settings, not for the moment they were set: the
    // statement reader sets the dot switch back for each file, a conversion switches the decimal
    // separator for its run, and what was worked out before holds again once they are back.
    SetCurrentLocale(PlatformLocale::posix());
    ResetProcessState();
    const QString text = QStringLiteral("01.02.2023");
    CountingMemo m;
    EXPECT_EQ(m.Ask(text), 1);
    {
        DecimalSeparatorScope comma(QChar(','));
        EXPECT_EQ(m.Ask(text), 2) << "worked out for the decimal comma";
        TDateHelper::ConsiderDotAsSeparator(false);
        EXPECT_EQ(m.Ask(text), 3) << "and for dots that separate no date";
        TDateHelper::ConsiderDotAsSeparator(true);
        EXPECT_EQ(m.Ask(text), 2) << "the decimal comma's answer again";
    }
    EXPECT_EQ(m.Ask(text), 1) << "the first answer again";
    EXPECT_EQ(m.worked, 3);
}

TEST(SettingsMemo, AValueSetAgainKeepsTheAnswers) {
    const std::vector<SettingCase> same = {
        {"preferred day order",
         {},
         [] { TDateHelper::SetPreferredDateFormat(TDateHelper::PreferredDateFormat()); }},
        {"learned day order",
         {},
         [] { TDateHelper::SetConfirmedDateFormat(TDateHelper::ConfirmedDateFormat()); }},
        {"learned order made preferred", {}, [] { TDateHelper::SetConfirmedAsPreferredDateFormat(); }},
        {"working year", {}, [] { TDateHelper::SetCurrentYear(TDateHelper::CurrentYear()); }},
        {"dot switch",
         {},
         [] { TDateHelper::ConsiderDotAsSeparator(TDateHelper::IsDotConsideredAsSeparator()); }},
        {"locale", {}, [] { SetCurrentLocale(PlatformLocale::posix()); }},
        {"decimal separator", {}, [] { SetDecimalSeparator(CurrentLocale().decimalSeparator); }},
        {"a date that proves the order in force",
         {},
         [] {
             TDateTime d = 0;
             TDateHelper::ConvertDate(QStringLiteral("12/25/2023"), d, 0);
         }},
    };
    for (const SettingCase& c : same) {
        SCOPED_TRACE(c.part);
        SetCurrentLocale(PlatformLocale::posix());
        ResetProcessState();
        CountingMemo m;
        m.Ask(QStringLiteral("x"));
        c.change();
        EXPECT_EQ(m.Ask(QStringLiteral("x")), 1);
    }
}

TEST(SettingsMemo, AnAnswerThatChangedTheSettingsIsWorkedOutAgain) {
    // A date that teaches the recogniser its day order: given from the memo, the lesson would be
    // skipped the next time the order stood otherwise.
    TextMemo<bool> memo(100);
    int worked = 0;
    const auto isDate = [&](const QString& s) {
        ++worked;
        return TDateHelper::IsDate(s);
    };
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    EXPECT_TRUE(memo.Of(QStringLiteral("25/12/2023"), isDate));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(memo.size(), 0u);
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y"));
    EXPECT_TRUE(memo.Of(QStringLiteral("25/12/2023"), isDate));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y")) << "the lesson is taught again";
    EXPECT_EQ(worked, 2);
    // In the order it proves, the date teaches nothing more and is kept.
    memo.Of(QStringLiteral("25/12/2023"), isDate);
    memo.Of(QStringLiteral("25/12/2023"), isDate);
    EXPECT_EQ(worked, 3);
}

TEST(SettingsMemo, AFullMemoStartsAgain) {
    TextMemo<int> memo(3);
    int worked = 0;
    const auto work = [&worked](const QString&) { return ++worked; };
    for (const char* text : {"a", "b", "c", "d"})
        memo.Of(QString::fromLatin1(text), work);
    EXPECT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo.Of(QStringLiteral("d"), work), 4);
    EXPECT_EQ(memo.Of(QStringView(u"a"), work), 5);
}

TEST(SettingsMemo, ADateConvertedWithoutLearningTellsWhatItProves) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const std::uint64_t generation = SettingsGeneration();
    struct Case {
        const char* text;
        bool ok;
        int orderIndex;
        const char* proved;
    } cases[] = {
        {"25/12/2023", true, 1, "d/m/y"}, // only day first reads it, and the day proves it
        {"12/25/2023", true, 0, "m/d/y"},
        {"01/02/2023", true, 0, ""}, // reads in any order, proves none
        {"Pending", false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime d = 0;
        TDateFinding found;
        EXPECT_EQ(TDateHelper::ConvertDate(QString::fromLatin1(c.text), d, QString(), 0, found), c.ok);
        EXPECT_EQ(found.orderIndex, c.orderIndex);
        EXPECT_EQ(found.provedOrder, QString::fromLatin1(c.proved));
    }
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_EQ(SettingsGeneration(), generation) << "nothing was learned";
}

} // namespace
