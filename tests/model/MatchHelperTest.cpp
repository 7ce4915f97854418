/*
 * Checks TMatchHelper's keyword matching against tables and against a literal step-by-step rebuild
 * of its normalisation. It also checks that a compiled TKeywordList, a pre-normalised
 * TNormalizedValue and the list-walking MatchList give the same answers as matching the list text
 * directly. Candidate lists are comma-separated quoted phrases or a single bare word, and both
 * sides are normalised before comparison. MatchList calls share an exclusion list, so each call's
 * answer depends on the calls before it. The last tests cover small text routines and CleanText,
 * including that an unchanged text comes back sharing its buffer.
 */
#include "model/MatchHelper.h"

#include "model/ParsedTransaction.h"
#include "model/ParserCommons.h"
#include "model/TextRoutines.h"
#include "platform/StrUtils.h"
#include "support/KeywordMatchCases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One table row: value is tested against candidates; exact asks "is exactly", start asks "starts
// with", neither asks "contains"; extra goes in as Match's fifth argument.
struct MatchCase {
    const char* value;
    const char* candidates;
    bool exact;
    bool start;
    // The two "Amount"/"DEBIT" rows show that extra text can give a match the candidates alone do
    // not: with "amount" the row matches, without it the row fails.
    const char* extra;
    bool expected;
};

} // namespace

TEST(TMatchHelper, MatchTable) {
    // Traces: "Payment (Thank You)" loses its parentheses and spaces and becomes
    // "PAYMENTTHANKYOU", so it equals that candidate but only contains "PAYMENT". "Payment s"
    // becomes "PAYMENT_S", so it is not "PAYMENTS". "Trans. Date" becomes "TRANSDATE" and still
    // equals the candidate written "TRANS DATE".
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
    // The streamed text names the failing row; without it, EXPECT_EQ would only report true
    // against false.
    for (const MatchCase& c : cases) {
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.value), QString::fromUtf8(c.candidates), c.exact,
                                      c.start, QString::fromUtf8(c.extra)),
                  c.expected)
            << c.value << " ~ " << c.candidates;
    }
}

// Match and a compiled TKeywordList give every answer of the contract; "is exactly" decides alone
// when "starts with" is asked as well.
TEST(TMatchHelper, EveryFaceKeepsTheKeywordContract) {
    // Each shared case carries a value, a list and three expected answers: contains, starts with
    // and is.
    for (const testsupport::KeywordMatchCase& c : testsupport::kKeywordMatchCases) {
        const QString value = QString::fromUtf16(c.value);
        const QString list = QString::fromUtf16(c.list);
        const TKeywordList compiled(list);
        const TNormalizedValue normalised(value);
        // All four combinations of exact and start; with both set, the "is" answer is expected.
        const struct {
            bool exact, start, expected;
        } forms[] = {
            {false, false, c.contains}, {false, true, c.startsWith}, {true, false, c.is}, {true, true, c.is}};
        // Each form is asked three ways: Match on the list text, the compiled list on a
        // pre-normalised value, and the compiled list on the raw value.
        for (const auto& f : forms) {
            EXPECT_EQ(TMatchHelper::Match(value, list, f.exact, f.start), f.expected)
                << value.toStdString() << " ~ " << list.toStdString() << " exact " << f.exact << " start "
                << f.start;
            EXPECT_EQ(compiled.Match(normalised, f.exact, f.start), f.expected)
                << value.toStdString() << " ~ " << list.toStdString() << " exact " << f.exact << " start "
                << f.start;
            EXPECT_EQ(compiled.Match(value, f.exact, f.start), f.expected)
                << value.toStdString() << " ~ " << list.toStdString() << " exact " << f.exact << " start "
                << f.start;
        }
    }
}

// The same list text is asked three times, so any cached form of it must keep giving the first
// answers; after ResetCache, an exact "Debit" against DEBIT must still match.
TEST(TMatchHelper, CachedListsGiveTheSameAnswers) {
    const QString list = QStringLiteral("\"DEBIT\",\"WITHDRAWAL\"");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Withdrawals"), list));
        EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("Credit"), list));
    }
    TMatchHelper::ResetCache();
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Debit"), list, true));
}

namespace {

// The normalisation step by step: ignored characters out, then "payment s" -> "payment_s" (any
// letter case) when more than 5 characters are left, then spaces out, then upper case.
QString StepByStepNormalize(const QString& s) {
    // These are dropped before anything else, so they can neither split the "payment s" pattern
    // nor help to form it.
    const QString ignored = QString::fromUtf16(u"():/$\u20AC\u00A3\u00A5\u00C2\u2122\u00AE*&\\|.=-#'`");
    QString v;
    for (const QChar c : s)
        if (!ignored.contains(c)) v += c;
    // The length is counted after ignored characters go but before spaces do. Example: "pay.ment
    // s" becomes "payment s" (9 > 5), then "payment_s", then "PAYMENT_S". "payment  s", with two
    // spaces, does not fit the pattern and ends as "PAYMENTS".
    if (v.size() > 5)
        v = StringReplace(v, QStringLiteral("payment s"), QStringLiteral("payment_s"),
                          rfReplaceAll | rfIgnoreCase);
    v.remove(QChar(' '));
    return AnsiUpperCase(v);
}

} // namespace

// NormalizeValue must equal the slow rebuild on edge cases: empty text, mixed case, doubled
// spaces, ignored characters inside the pattern, and look-alike letters from other scripts.
TEST(TMatchHelper, NormalizeValueIsTheStepByStepNormalisation) {
    const char16_t* const cases[] = {
        u"",
        u" ",
        u"Payment s",
        u"PAYMENT S",
        u"payment sx",
        u"a payment s b",
        u"pay.ment s",
        u"payment .s",
        u"payment (s)",
        u"payment  s",
        u"pay ment s",
        u"paymentpayment s",
        u"payment s payment S",
        u"payment s.payment s",
        u"payment\u017F",
        u"payment \u017F",
        u"PAYMENT \u017Fx",
        u"payment",
        u"payment ",
        u"payment s",
        u"xpayment s",
        u"payments",
        u"paym-ent-- -.s",
        u"\u00E9t\u00E9 caf\u00E9",
        u"Total\u2122 $1,234.56",
        u"\U0001F600 payment s",
        u"\u0131\u0130 \u00DF\u1E9E",
        u"#12 = (3)",
        u"paymen\u0442 s",
        u"\uFF50ayment s",
        u"payment\u00A0s",
    };
    for (const char16_t* c : cases) {
        const QString value = QString::fromUtf16(c);
        EXPECT_EQ(TMatchHelper::NormalizeValue(value), StepByStepNormalize(value)) << value.toStdString();
    }
    // Every UTF-16 unit in every place of the "payment s" pattern and next to it.
    const QString pattern = QStringLiteral("xpayment sy");
    // Every position of "xpayment sy" times every 16-bit unit gives over 700,000 values, so only
    // the first difference is reported and the test stops there.
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // A char32_t counter can pass 0xFFFF and end the loop; a char16_t counter would wrap to 0
        // and never exit.
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            QString value = pattern;
            value[at] = QChar(static_cast<char16_t>(u));
            const QString fast = TMatchHelper::NormalizeValue(value);
            if (fast != StepByStepNormalize(value)) {
                ADD_FAILURE() << "unit " << std::hex << static_cast<unsigned>(u) << " at " << at;
                return;
            }
        }
    }
}

TEST(TMatchHelper, KeywordListsAnswerAsMatchDoes) {
    // The phrases include an empty candidate and the one-letter "A", so empty and very short
    // candidates are covered.
    const QString phrases =
        QStringLiteral("\"POS PURCHASE\",\"Bill Payment\",\"A\",\"\",\"ACH CREDIT\",\"N\u00B0 7\"");
    const TKeywordList list(phrases);
    const char16_t* const values[] = {
        u"",
        u"a",
        u"A.",
        u"POS PURCHASE",
        u"pos purchase",
        u"POS PURCHASE 1234",
        u"P.O.S. Purchase",
        u"BILL PAYMENT",
        u"Bill payment s",
        u"bill payment sX",
        u"ACH CREDIT",
        u"xACH CREDIT",
        u"ACH CREDIT AND A VERY LONG TAIL THAT GOES ON AND ON AND ON",
        u"POS  PURCHASE",
        u"POS-PURCHASE#",
        u"\u00E9POS PURCHASE",
        u"ref n\u00B0 7 x",
        u"ref n\u00B0 x7",
        u"HCA TIDERC",
    };
    for (const char16_t* v : values) {
        const QString value = QString::fromUtf16(v);
        for (const bool exact : {false, true}) {
            const TNormalizedValue whole(value);
            // This value is normalised only up to the list's ValueLimit. The next checks require
            // it to be exactly that many leading units of the full normalisation, and to give the
            // same starts-with answers as the full value, exact or not.
            const TNormalizedValue start(value, list.ValueLimit());
            EXPECT_EQ(whole.View(), TMatchHelper::NormalizeValue(value)) << value.toStdString();
            EXPECT_EQ(start.View(), whole.View().left(list.ValueLimit())) << value.toStdString();
            EXPECT_EQ(list.Match(whole, exact, true), TMatchHelper::Match(value, phrases, exact, true))
                << value.toStdString() << " exact " << exact;
            EXPECT_EQ(list.Match(start, exact, true), TMatchHelper::Match(value, phrases, exact, true))
                << value.toStdString() << " exact " << exact;
            EXPECT_EQ(list.Match(whole, exact, false), TMatchHelper::Match(value, phrases, exact, false))
                << value.toStdString() << " exact " << exact;
        }
    }

    // The cheap test of the first character never turns away a value that is or starts with a
    // candidate; with an empty candidate it turns away nothing.
    EXPECT_TRUE(list.MayBeOrStartValue(u""));
    const QString words = QStringLiteral("\"POS PURCHASE\",\"Bill Payment\",\"\u00C9T\u00C9\"");
    // This list has no empty candidate, so the first-character filter has something to turn away.
    const TKeywordList noEmpty(words);
    int turnedAway = 0;
    for (const char16_t* v : values) {
        const QString value = QString::fromUtf16(v);
        for (const QString& probe :
             {value, value + QStringLiteral(" x"), QString::fromUtf16(u"-. \u00E9t\u00E9")}) {
            // The filter may pass a value that later fails. However, any probe that Match accepts
            // under starts-with, exact or not, must have passed it.
            const bool may = noEmpty.MayBeOrStartValue(probe);
            turnedAway += !may;
            for (const bool exact : {false, true}) {
                if (TMatchHelper::Match(probe, words, exact, true)) {
                    EXPECT_TRUE(may) << probe.toStdString();
                }
            }
        }
    }
    // Guards against a filter that passes everything, which would satisfy the loop above
    // trivially.
    EXPECT_GT(turnedAway, 5);
    // The leading "(" is an ignored character, and the letter after it must still pass the filter
    // in lower case.
    EXPECT_TRUE(noEmpty.MayBeOrStartValue(u"(pos) purchase"));
    EXPECT_TRUE(noEmpty.MayBeOrStartValue(u" \u00E9"));
    // No candidate starts with "C", so "CORNER" is turned away.
    EXPECT_FALSE(noEmpty.MayBeOrStartValue(u"CORNER"));
    // Every character here is ignored, so the value normalises to empty; with no empty candidate,
    // nothing can start it.
    EXPECT_FALSE(noEmpty.MayBeOrStartValue(u"$.#"));
}

TEST(TMatchHelper, MatchListWalksNumberedDuplicates) {
    const QStringList items{QStringLiteral("DATE"), QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT #2")};
    QStringList exclude;
    // The final true makes a dry call: it returns the index a real call would pick (1, "AMOUNT")
    // but leaves exclude as it was.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude,
                                      QString(), false, true),
              1);
    EXPECT_TRUE(exclude.isEmpty()); // a dry call only looks
    // A real call returns the same index and records the matched item's text in exclude.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude), 1);
    EXPECT_EQ(exclude, QStringList{QStringLiteral("AMOUNT")});
    // With "AMOUNT" excluded, the walk moves on to "AMOUNT #2", which still counts as an AMOUNT
    // match, and appends its text to exclude.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude), 2);
    EXPECT_EQ(exclude, (QStringList{QStringLiteral("AMOUNT"), QStringLiteral("AMOUNT #2")}));
    // Both matching items are now excluded and "DATE" does not match, so -1 means nothing is left.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), &exclude),
              -1);
}

// A compiled list walks the items as its text does: same indexes, same exclusions, in the same order.
TEST(TMatchHelper, MatchListOfACompiledListWalksAsItsText) {
    // "()" normalises to empty and "Amount #X" has a non-numeric suffix, so the walk meets an
    // empty value and a false duplicate.
    const QStringList items{QStringLiteral("Date"),      QStringLiteral("Amount"),
                            QStringLiteral("Amount #2"), QStringLiteral("Post Date"),
                            QStringLiteral("()"),        QStringLiteral("Amount #X")};
    // The cases include an empty candidate and an empty list text.
    const struct {
        const char16_t* list;
        bool exact, start;
    } cases[] = {
        {uR"("AMOUNT")", false, false},     {uR"("AMOUNT")", true, false},
        {uR"("DATE","POST")", false, true}, {uR"("DATE","POST")", false, false},
        {uR"("X","")", true, false},        {u"", false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.list);
        const TKeywordList compiled(text);
        QStringList byText, byList;
        // Four calls per case drain the items: each call extends both exclusion lists, so indexes
        // and lists must agree at every step, through to the final answer.
        for (int call = 0; call < 4; ++call) {
            EXPECT_EQ(TMatchHelper::MatchList(items, compiled, c.exact, c.start, &byList),
                      TMatchHelper::MatchList(items, text, c.exact, c.start, QString(), &byText))
                << text.toStdString() << " call " << call;
            EXPECT_EQ(byList, byText) << text.toStdString();
        }
    }
}

// "CHECK #A" fails an exact CHECK: "#" is ignored, so the text normalises to "CHECKA", not
// "CHECK".
TEST(TMatchHelper, MatchListSkipsNegativeMatches) {
    const QStringList items{QStringLiteral("Balance Amount"), QStringLiteral("Amount")};
    // "BALANCE", given as the negative keywords, makes the walk skip "Balance Amount" at index 0
    // and return 1.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), nullptr,
                                      QStringLiteral("BALANCE"), false),
              1);
    // Without negative keywords, index 0 contains AMOUNT and wins.
    EXPECT_EQ(TMatchHelper::MatchList(items, QStringLiteral("AMOUNT"), false, false, QString(), nullptr), 0);
    // A "#" followed by no number stays part of the text.
    EXPECT_EQ(TMatchHelper::MatchList({QStringLiteral("CHECK #A")}, QStringLiteral("CHECK"), true, false,
                                      QString(), nullptr),
              -1);
}

TEST(TextRoutines, Fnv1aHash) {
    // FNV-1a over 32 bits, written in unsigned decimal: the empty string leaves the offset basis
    // 2166136261 unchanged.
    EXPECT_EQ(Fnv1aHashString(QString()), QStringLiteral("2166136261"));
    EXPECT_EQ(Fnv1aHashString(QStringLiteral("a")), QStringLiteral("3826002220"));
    EXPECT_EQ(Fnv1aHashString(QStringLiteral("foobar")), QStringLiteral("3214735720"));
    // A non-ASCII text must still give a string without a minus sign, so the hash is not written
    // as a signed value.
    EXPECT_FALSE(Fnv1aHashString(QString::fromUtf8("\xC3\xA9t\xC3\xA9")).startsWith(QChar('-')));
}

TEST(TextRoutines, SmallRoutines) {
    // InRange(5, 5, 5) being true shows that both bounds are inclusive.
    EXPECT_TRUE(InRange(5, 5, 5));
    EXPECT_FALSE(InRange(4, 5, 3));
    EXPECT_EQ(Max(-1, 3), 3);
    EXPECT_EQ(IfThenStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    // The units U+00A0 and U+C2A0 each become a plain space, while U+2007 is kept as it is.
    EXPECT_EQ(NormalizeSpaces(QString::fromUtf16(u"a\u00A0b\uC2A0c\u2007")),
              QString::fromUtf16(u"a b c\u2007"));
}

TEST(ParserCommons, CleanTextSharesAnUnchangedText) {
    // Nothing to replace: the same string comes back, without a copy.
    const QString plain = QString::fromUtf8("CORNER SHOP \xE2\x80\x99 12");
    // Equal constData pointers show that the result shares the argument's buffer instead of
    // copying it.
    EXPECT_EQ(CleanText(plain).constData(), plain.constData());
    // Something to replace: a cleaned copy, the original left alone.
    const QString dotted = QString::fromUtf16(u"A\u00B7B");
    const QString cleaned = CleanText(dotted);
    // When a replacement is made, a new buffer comes back and the argument keeps its text.
    EXPECT_NE(cleaned.constData(), dotted.constData());
    EXPECT_EQ(cleaned, QStringLiteral("A-B"));
    EXPECT_EQ(dotted, QString::fromUtf16(u"A\u00B7B"));

    // The name setters of a transaction then hold one text between them.
    TParsedTransaction T;
    // After SetRawName and SetPayee with one unchanged text, all three getters must point at that
    // same buffer, so neither setter makes a copy.
    T.SetRawName(plain);
    T.SetPayee(plain);
    EXPECT_EQ(T.Payee().constData(), plain.constData());
    EXPECT_EQ(T.MappedPayee().constData(), plain.constData());
    EXPECT_EQ(T.RawName().constData(), plain.constData());
}

TEST(ParserCommons, CleanTextFindsItsCharactersAnywhere) {
    // Long texts are looked through several units at a time: every place, and units just below,
    // between and above the three replaced characters.
    const char16_t units[] = {0x00B7, 0x2022, 0x2018, 0x00B6, 0x00B8, 0x2019, 0x7FFF, 0x8000, 0xFFFF, 0x0000};
    // Lengths from 1 to 20, with the special unit at every position, cover texts shorter than one
    // scanned block, whole blocks and leftover tails.
    for (qsizetype length = 1; length <= 20; ++length) {
        for (qsizetype at = 0; at < length; ++at) {
            for (const char16_t u : units) {
                QString text(length, QChar('a'));
                text[at] = QChar(u);
                QString expected = text;
                // Only U+00B7 and U+2022 become '-', and U+2018 becomes an apostrophe; every other
                // unit, U+2019 included, stays.
                if (u == 0x00B7 || u == 0x2022) expected[at] = QChar('-');
                if (u == 0x2018) expected[at] = QChar('\'');
                EXPECT_EQ(CleanText(text), expected) << length << " " << at << " " << unsigned(u);
            }
        }
    }
}

// All three replacements happen in one text, and U+2019 at the end is left untouched.
TEST(ParserCommons, CleanText) {
    EXPECT_EQ(CleanText(QString::fromUtf16(u"A\u00B7B\u2022C \u2018x\u2019")),
              QString::fromUtf16(u"A-B-C 'x\u2019"));
}
