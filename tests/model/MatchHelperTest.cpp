#include "model/MatchHelper.h"

#include "model/ParserCommons.h"
#include "model/TextRoutines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* value;
    const char* candidates;
    bool exact;
    bool start;
    const char* extra;
    bool expected;
};

} // namespace

TEST(TMatchHelper, MatchTable) {
    const MatchCase cases[] = {
        {"Payment (Thank You)", "PAYMENT", false, false, "", true},
        {"Payment (Thank You)", "PAYMENTTHANKYOU", true, false, "", true},
        {"Payment (Thank You)", "PAYMENT", true, false, "", false},
        {"Deposit $1,234.56", "DEPOSIT", false, true, "", true},
        {"Mobile deposit", "DEPOSIT", false, true, "", false},
        {"Mobile deposit", "DEPOSIT", false, false, "", true},
        {"Date/Time", "\"DATE/TIME\"", false, false, "", false}, // a slash in a candidate never matches
        {"anything", "", false, false, "", false},
        {"Closing Balance", "\"Opening Balance\",\"Closing Balance\"", true, false, "", true},
        {"Closing Balance", "\"OPENING\",\"\",\"X\"", false, false, "",
         false}, // empty candidate never occurs
        {"Trans. Date", "\"TRANS DATE\"", true, false, "", true},
        {"Amount", "\"DEBIT\"", false, false, "amount", true},
        {"Amount", "\"DEBIT\"", false, false, "", false},
        {"Payment s", "PAYMENTS", false, false, "", false}, // the words stay apart
        {"Payments", "PAYMENTS", false, false, "", true},
        {"caf\xC3\xA9", "CAF\xC3\x89", true, false, "", true}, // locale-aware upper case
        {"Total\xE2\x84\xA2", "TOTAL", true, false, "", true},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.candidates), c.exact,
                                      c.start, QString::fromUtf8(c.extra)),
                  c.expected)
            << c.value << " ~ " << c.candidates;
    }
}

TEST(TMatchHelper, CachedListsGiveTheSameAnswers) {
    const QString list = QStringLiteral("\"DEBIT\",\"WITHDRAWAL\"");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Withdrawals"), list));
        EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("Credit"), list));
    }
    TMatchHelper::ResetCache();
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Debit"), list, true));
}

TEST(TMatchHelper, MatchListWalksNumberedDuplicates) {
    const QStringList items{QStringLiteral("DATE"), QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT #2")};
    QStringList exclude;
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude,
                                      QString(), false, true),
              1);
    EXPECT_TRUE(exclude.isEmpty()); // a dry call only looks
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude), 1);
    EXPECT_EQ(exclude, QStringList{QStringLiteral("AMOUNT")});
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude), 2);
    EXPECT_EQ(exclude, (QStringList{QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT #2")}));
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude),
              -1);
}

TEST(TMatchHelper, MatchListSkipsNegativeMatches) {
    const QStringList items{QStringLiteral("Balance Amount"), QStringLiteral("Amount")};
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), nullptr,
                                      QStringLiteral("BALANCE"), false),
              1);
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), nullptr), 0);
    // A "#" followed by no number stays part of the text.
    EXPECT_EQ(TMatchHelper::MatchList({QStringLiteral("CHECK #A")}, QStringLiteral("CHECK"), true, false,
                                      QString(), nullptr),
              -1);
}

TEST(TextRoutines, Fnv1aHash) {
    EXPECT_EQ(Fnv1aHashString(QString()), QStringLiteral("2166136261"));
    EXPECT_EQ(Fnv1aHashString(QStringLiteral("a")), QStringLiteral("3826002220"));
    EXPECT_EQ(Fnv1aHashString(QStringLiteral("foobar")), QStringLiteral("3214735720"));
    EXPECT_FALSE(Fnv1aHashString(QString::fromUtf8("\xC3\xA9t\xC3\xA9")).startsWith(QChar('-')));
}

TEST(TextRoutines, SmallRoutines) {
    EXPECT_TRUE(InRange(5, 5, 5));
    EXPECT_FALSE(InRange(4, 5, 3));
    EXPECT_EQ(Max(-1, 3), 3);
    EXPECT_EQ(IfThenStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(NormalizeSpaces(QString::fromUtf16(u"a\u00A0b\uC2A0c\u2007")),
              QString::fromUtf16(u"a b c\u2007"));
}

TEST(ParserCommons, CleanText) {
    EXPECT_EQ(CleanText(QString::fromUtf16(u"A\u00B7B\u2022C \u2018x\u2019")),
              QString::fromUtf16(u"A-B-C 'x\u2019"));
}
