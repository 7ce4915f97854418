/*
 * Checks the string helpers against fixed inputs: copying, searching, deleting and inserting at
 * one-based positions that clamp to the string, trimming, replacing, case mapping, parsing and
 * formatting numbers, splitting comma text and looking up name=value lines. Each test sets out the
 * edge cases a helper must keep, such as out-of-range positions, empty input, overflow and
 * rejected garbage. FindText is checked against QString::indexOf over every start position. The
 * case-mapping tests compare data pointers to show that an unchanged text shares its buffer.
 */
#include "platform/StrUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

// Positions are one-based, so Copy(s, 2, 3) starts at 'b' and takes three characters. A count that
// runs past the end stops at the end.
TEST(StrUtils, CopyClampsToTheString) {
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(Copy(s, 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Copy(s, 5, 100), QStringLiteral("ef"));
    // Position 0 lies before the string but still uses up one of the two counted characters, so
    // only 'a' is left.
    EXPECT_EQ(Copy(s, 0, 2), QStringLiteral("a"));
    // A start past the last of the six characters gives an empty string, not an error.
    EXPECT_EQ(Copy(s, 7, 1), QString());
    EXPECT_EQ(Copy(s, 3), QStringLiteral("cdef"));
    // A negative count acts like an omitted one and takes the rest of the string.
    EXPECT_EQ(Copy(s, 2, -5), QStringLiteral("bcdef"));
}

// Pos(needle, text) gives the one-based position of the first match. A start position skips
// earlier matches, so starting from 4 finds the second 'cd' at 5. A missing needle and an empty
// needle both give 0, and LastPos gives the start of the last match.
TEST(StrUtils, PosIsOneBasedAndZeroWhenAbsent) {
    EXPECT_EQ(Pos(QStringLiteral("cd"), QStringLiteral("abcdcd")), 3);
    EXPECT_EQ(Pos(QStringLiteral("cd"), QStringLiteral("abcdcd"), 4), 5);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(Pos(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(LastPos(QStringLiteral("cd"), QStringLiteral("abcdcd")), 5);
}

// Delete(s, 2, 2) takes 'bc' out of 'abcdef'. The later steps show that an overlong count cuts to
// the end and that a start past the end changes nothing. Insert at position 2 puts the text before
// the second character, and a position past the end appends it.
TEST(StrUtils, DeleteAndInsertClamp) {
    QString s = QStringLiteral("abcdef");
    Delete(s, 2, 2);
    EXPECT_EQ(s, QStringLiteral("adef"));
    Delete(s, 3, 99);
    EXPECT_EQ(s, QStringLiteral("ad"));
    Delete(s, 9, 1);
    EXPECT_EQ(s, QStringLiteral("ad"));
    Insert(QStringLiteral("X"), s, 2);
    EXPECT_EQ(s, QStringLiteral("aXd"));
    Insert(QStringLiteral("Y"), s, 99);
    EXPECT_EQ(s, QStringLiteral("aXdY"));
}

// Only code points up to U+0020 are trimmed, so tab, CR and LF go but a no-break space (0xA0)
// stays.
TEST(StrUtils, TrimOnlyDropsCharactersUpToSpace) {
    EXPECT_EQ(Trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QString(QChar(0xA0)) + QStringLiteral("x")), QString(QChar(0xA0)) + QStringLiteral("x"));
    EXPECT_EQ(TrimLeft(QStringLiteral("  x ")), QStringLiteral("x "));
    EXPECT_EQ(TrimRight(QStringLiteral("  x ")), QStringLiteral("  x"));
}

// Scanning resumes after each inserted text. So 'aa' to 'b' in 'aaa' gives 'ba', not 'bb', and 'a'
// to 'aa' does not loop forever.
TEST(StrUtils, ReplaceRunsLeftToRightWithoutRescanning) {
    EXPECT_EQ(StringReplace(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    EXPECT_EQ(StringReplace(QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aab"));
    // With rfNone only the first match is replaced.
    EXPECT_EQ(StringReplace(QStringLiteral("x-x-x"), QStringLiteral("-"), QStringLiteral("/"), rfNone),
              QStringLiteral("x/x-x"));
    // rfIgnoreCase lets a lower-case pattern match 'Payment S'.
    EXPECT_EQ(StringReplace(QStringLiteral("Payment S"), QStringLiteral("payment s"), QStringLiteral("P_S"),
                            rfReplaceAll | rfIgnoreCase),
              QStringLiteral("P_S"));
}

// Upper-casing maps each character to exactly one character, so 'ß' and the 'ﬁ' ligature stay as
// they are instead of expanding, and the length is kept.
TEST(StrUtils, UpperCasingKeepsEveryPosition) {
    const QString s = QStringLiteral("straße é ﬁ");
    const QString u = AnsiUpperCase(s);
    EXPECT_EQ(u.size(), s.size());
    EXPECT_EQ(u, QStringLiteral("STRAßE É ﬁ"));
    // UpperCase changes only ASCII letters and leaves 'é', while AnsiUpperCase maps it to 'É'.
    EXPECT_EQ(UpperCase(QStringLiteral("abé")), QStringLiteral("ABé"));
}

TEST(StrUtils, FindTextFindsWhatIndexOfFinds) {
    const QString texts[] = {QString(),
                             QStringLiteral("A"),
                             QStringLiteral("MARKET  55"),
                             QStringLiteral("DE C 1ST, DE CDEC"),
                             QStringLiteral("aaab"),
                             QStringLiteral("x\u00E9\u00E9y")};
    const QString needles[] = {QString(),
                               QStringLiteral("A"),
                               QStringLiteral("55"),
                               QStringLiteral("DE C"),
                               QStringLiteral("aab"),
                               QStringLiteral("\u00E9y"),
                               QStringLiteral("MARKET  55!")};
    // This covers every text and needle, with starts from 0 to one past the end. The inputs
    // include empty texts and needles, a repeated prefix as in 'aaab', non-ASCII characters and a
    // needle longer than any text.
    for (const QString& text : texts)
        for (const QString& what : needles)
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                EXPECT_EQ(FindText(text, what, from), text.indexOf(what, from))
                    << qPrintable(text) << " / " << qPrintable(what) << " from " << from;
}

TEST(StrUtils, CaseMappingSharesAnUnchangedText) {
    // A text the mapping leaves as it is comes back without a copy; a changed one is a new text.
    const QString upper = QString::fromLatin1("COFFEE HOUSE 12");
    // Equal constData pointers show the result shares the input's buffer rather than holding a
    // copy.
    EXPECT_EQ(UpperCase(upper).constData(), upper.constData());
    EXPECT_EQ(AnsiUpperCase(upper).constData(), upper.constData());
    const QString mixed = QStringLiteral("Caf\u00E9 house");
    EXPECT_EQ(UpperCase(mixed), QStringLiteral("CAF\u00E9 HOUSE"));
    EXPECT_EQ(AnsiUpperCase(mixed), QStringLiteral("CAF\u00C9 HOUSE"));
    // Mapping a text that does change leaves the input as it was.
    EXPECT_EQ(mixed, QStringLiteral("Caf\u00E9 house"));
}

// TryStrToInt accepts only leading blanks, an optional sign and decimal digits within int range.
// Trailing blanks, hex prefixes, a lone sign, fractions and non-ASCII digits all fail. The minimum
// is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
TEST(StrUtils, IntegersAreDecimalOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},         {"-7", true, -7},
        {"+3", true, 3},          {" 12", true, 12},
        {"12 ", false, 0},        {"0x1F", false, 0},
        {"$1F", false, 0},        {"", false, 0},
        {"-", false, 0},          {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1},
        {"1.5", false, 0},        {"٣", false, 0},
    };
    for (const Case& c : cases) {
        // The value -99 only fills v; it is not checked when parsing fails.
        int v = -99;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The 64-bit parser has the same uneven bounds: one past the maximum fails, while the most
    // negative value parses.
    qint64 big = 0;
    EXPECT_FALSE(TryStrToInt64(QStringLiteral("9223372036854775808"), big));
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("-9223372036854775808"), big));
}

// The separator argument picks the decimal point, so '1,5' parses with ',' but fails with '.'.
// Surrounding blanks are allowed, and digits may be missing on one side of the point but not on
// both. Infinity, NaN, thousands separators, a bare exponent and an exponent that overflows double
// are all rejected.
TEST(StrUtils, FloatsUseTheGivenSeparatorAndRejectGarbage) {
    struct Case {
        const char* text;
        char sep;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", '.', true, 1.5},       {"1,5", ',', true, 1.5},    {"1,5", '.', false, 0},
        {" -2.25 ", '.', true, -2.25}, {"1E5", '.', true, 1e5},    {".5", '.', true, 0.5},
        {"5.", '.', true, 5},          {"inf", '.', false, 0},     {"nan", '.', false, 0},
        {"1.5x", '.', false, 0},       {"1,234.5", '.', false, 0}, {"", '.', false, 0},
        {".", '.', false, 0},          {"1e", '.', false, 0},      {"1e999", '.', false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v, QChar(c.sep)), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// Rounding is half away from zero on the decimal digits as written, so 1.005 and 2.675 round up
// even though their binary values lie just below. -0.004 rounds to 0.00 and loses its sign.
// '#,##0.00' groups thousands, a section after ';' formats negatives, and '0.##' drops trailing
// zeros.
TEST(StrUtils, FormatFloatPatterns) {
    struct Case {
        const char* pattern;
        double value;
        char sep;
        const char* expected;
    } cases[] = {
        {"0.00", 1234.5, '.', "1234.50"},
        {"0.00", -0.004, '.', "0.00"},
        {"0.00", 1.005, '.', "1.01"},
        {"0.00", 2.675, '.', "2.68"},
        {"0.00", -12.345, ',', "-12,35"},
        {"#,##0.00", 1234567.891, '.', "1,234,567.89"},
        {"0.00;-0.00", -3.5, '.', "-3.50"},
        {"0.;-0.", 7.6, '.', "8."},
        {"0", 0.5, '.', "1"},
        {"0.##", 1.5, '.', "1.5"},
        {"0.00", 999999999999.99, '.', "999999999999.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value, QChar(c.sep)),
                  QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

// The whole integer part is written out, never in exponent form. The largest double gives 309
// digits plus the point and two places, 312 characters in all. Tiny values, down to the smallest
// subnormal, round to 0.00.
TEST(StrUtils, FormatFloatAtTheEndsOfTheRange) {
    const QString huge = FormatFloat(QStringLiteral("0.00"), -1e300);
    EXPECT_EQ(huge.size(), 305); // sign, 301 digits, point, two places
    // These are the exact decimal digits of the double nearest 1e300, not a 1 followed by zeros.
    EXPECT_TRUE(huge.startsWith(QStringLiteral("-1000000000000000052504760255204420248704468581108")));
    EXPECT_TRUE(huge.endsWith(QStringLiteral(".00")));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 1e-300), QStringLiteral("0.00"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 5e-324), QStringLiteral("0.00"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::max()).size(), 312);
}

// Fields are split on the delimiter and by default also on spaces. A quoted field keeps its
// spaces, and a doubled quote inside it stands for one quote. Empty fields, including one after a
// trailing delimiter, stay as empty strings, and an empty input gives an empty list.
TEST(StrUtils, SplitDelimitedReadsCommaText) {
    EXPECT_EQ(SplitDelimited(QStringLiteral("\"A\",\"B C\",D")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B C"), QStringLiteral("D")}));
    EXPECT_EQ(SplitDelimited(QStringLiteral("A,,B")),
              (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));
    EXPECT_EQ(SplitDelimited(QStringLiteral("A B")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // With ';' as the delimiter and the fourth argument true, a space no longer splits a field.
    EXPECT_EQ(SplitDelimited(QStringLiteral("A B;C"), QChar(';'), QChar('"'), true),
              (QStringList{QStringLiteral("A B"), QStringLiteral("C")}));
    EXPECT_EQ(SplitDelimited(QStringLiteral("\"say \"\"hi\"\"\",x")),
              (QStringList{QStringLiteral("say \"hi\""), QStringLiteral("x")}));
    EXPECT_EQ(SplitDelimited(QStringLiteral("A,")), (QStringList{QStringLiteral("A"), QString()}));
    EXPECT_TRUE(SplitDelimited(QString()).isEmpty());
}

// IndexOfName compares the part before the first '=' without regard to case. ValueOf returns
// everything after that first '=', so any later '=' stays in the value, and an absent name gives
// an empty string.
TEST(StrUtils, NameValueLines) {
    const QStringList lines{QStringLiteral("USD=Dollar"), QStringLiteral("eur=Euro=x")};
    EXPECT_EQ(IndexOfName(lines, QStringLiteral("EUR")), 1);
    EXPECT_EQ(ValueOf(lines, QStringLiteral("eur")), QStringLiteral("Euro=x"));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("GBP")), QString());
}
