#include "model/AmountHelper.h"

#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Expected results of one text in both readings; `loose` and `strict` are NaN-free values that
// count only when the matching flag is set.
struct ParseCase {
    const char16_t* text;
    bool strictOk;
    double strict;
    bool looseOk;
    double loose;
};

void CheckParse(const ParseCase& c) {
    const QString text = QString::fromUtf16(c.text);
    double v = -1;
    EXPECT_EQ(TryParseAmount(text, v, true), c.strictOk) << "strict: " << text.toStdString();
    EXPECT_DOUBLE_EQ(v, c.strictOk ? c.strict : 0.0) << "strict: " << text.toStdString();
    v = -1;
    EXPECT_EQ(TryParseAmount(text, v, false), c.looseOk) << "loose: " << text.toStdString();
    EXPECT_DOUBLE_EQ(v, c.looseOk ? c.loose : 0.0) << "loose: " << text.toStdString();
    EXPECT_DOUBLE_EQ(StrToAmount(text), c.looseOk ? c.loose : 0.0) << text.toStdString();
    EXPECT_EQ(IsAmount(text), c.strictOk) << text.toStdString();
}

} // namespace

TEST(AmountHelper, WrittenForms) {
    const ParseCase cases[] = {
        {u"(1,234.56)", true, -1234.56, true, -1234.56},
        {u"1,234.56-", true, -1234.56, true, -1234.56},
        {u"$ 1 234,56", true, 1234.56, true, 1234.56},
        {u"1.234,56 EUR", true, 1234.56, true, 1234.56},
        {u"1'234.50", true, 1234.5, true, 1234.5},
        {u"1 234,56", true, 1234.56, true, 1234.56},
        {u"1\u00A0234,56", true, 1234.56, true, 1234.56},
        {u"12,5", true, 12.5, true, 12.5},
        {u"12,50", true, 12.5, true, 12.5},
        {u"12,5000", true, 12.5, true, 12.5},
        {u"1,234", true, 1234, true, 1234}, // grouping comma under the dot as decimal separator
        {u"1.234", true, 1.234, true, 1.234},
        {u"-0.99", true, -0.99, true, -0.99},
        {u"+12.00", true, 12, true, 12},
        {u"  42  ", true, 42, true, 42},
        {u"US$ 1,000.00", true, 1000, true, 1000},
        {u"GBP 12.00", true, 12, true, 12},
        {u"\u00A312.00", true, 12, true, 12},
        {u"\u20AC 7,10", true, 7.1, true, 7.1},
        {u"\u00E2\u201A\u00AC12.50", true, 12.5, true, 12.5}, // euro sign read in the wrong code page
        {u"\u00C2\u00A312.50", true, 12.5, true, 12.5},
        {u"\u00AF$12.00", true, -12, true, -12},
        {u"_$5.00", true, -5, true, -5},
        {u"\u009612.00", true, -12, true, -12},
        {u"#12.00", true, 12, true, 12},
        {u"POS 12.34", true, 12.34, true, 12.34},
        {u"12.00 KT", true, 12, true, 12},
    };
    for (const ParseCase& c : cases)
        CheckParse(c);
}

TEST(AmountHelper, DebitAndCreditMarkers) {
    const ParseCase cases[] = {
        {u"250.00 CR", true, -250, true, -250}, {u"250.00 DR", true, -250, true, -250},
        {u"250.00DB", true, -250, true, -250},  {u"250.00OD", true, -250, true, -250},
        {u"250.00D", true, -250, true, -250},   {u"250.00 D", true, -250, true, -250},
        {u"250.00 dr", true, -250, true, -250}, {u"CR 250.00", true, -250, true, -250},
        {u"250.00CR", true, -250, true, -250},  {u"250.00C", true, 250, true, 250},
        {u"(45.00)", true, -45, true, -45},     {u"(45.00) DR", false, 0, false, 0}, // two minus signs
        {u"12.00 XXD", false, 0, true, -12}, // a trailing D that is no currency code
    };
    for (const ParseCase& c : cases)
        CheckParse(c);
}

// A currency code of the table at the end is no debit or credit marker: AUD and CAD end in "D",
// CRC in "C" and in "CR" once its last letter is gone.
TEST(AmountHelper, TrailingCurrencyCode) {
    const ParseCase cases[] = {
        {u"12.00 AUD", true, 12, true, 12},
        {u"12.00AUD", true, 12, true, 12},
        {u"12.00 aud", true, 12, true, 12},
        {u"1,234.56 CAD", true, 1234.56, true, 1234.56},
        {u"1.234,56 NZD", true, 1234.56, true, 1234.56},
        {u"250.00 CRC", true, 250, true, 250},
        {u"45.00\u00A0CHF", true, 45, true, 45},
        {u"(45.00) AUD", true, -45, true, -45},
        {u"250.00 DR CAD", true, -250, true, -250}, // the marker before the code still counts
        {u"12.00 XYZ", false, 0, true, 12},         // not a code of the table
        {u"AUD", false, 0, false, 0},
        {u"AUD 12.00", false, 0, true, 12}, // only a trailing code goes
    };
    for (const ParseCase& c : cases)
        CheckParse(c);
}

TEST(AmountHelper, NoAmounts) {
    const ParseCase cases[] = {
        {u"", false, 0, false, 0},
        {u"   ", false, 0, false, 0},
        {u"abc", false, 0, false, 0},
        {u"-", false, 0, false, 0},
        {u".", false, 0, false, 0},
        {u",", false, 0, false, 0},
        {u"12.03.19", false, 0, false, 0},
        {u"1.234.56", false, 0, false, 0},
        {u"1E5", false, 0, false, 0},
        {u"1e5", false, 0, false, 0},
        {u"03/15/2019", false, 0, false, 0},
        {u"Balance: 45.10 USD", false, 0, true, 45.1},
        {u"Total 12.50 due", false, 0, false, 0}, // the E of the trailing word stays
        {u"-+-5", false, 0, false, 0},            // "--" goes before "+", so the two minus signs stay
        {u"--5", true, 5, true, 5},
        {u"\uFF11\uFF12\uFF13", false, 0, false, 0}, // full-width digits
        {u"\u0661\u0662", false, 0, false, 0},       // Arabic-Indic digits
    };
    for (const ParseCase& c : cases)
        CheckParse(c);
}

TEST(AmountHelper, Limits) {
    const ParseCase cases[] = {
        {u"999999999999.99", true, 999999999999.99, true, 999999999999.99},
        {u"1000000000000", false, 0, false, 0},
        {u"-5000000000000", true, -5000000000000.0, true, -5000000000000.0},
        {u"999,999,999,999.99", true, 999999999999.99, true, 999999999999.99},
    };
    for (const ParseCase& c : cases)
        CheckParse(c);
}

TEST(AmountHelper, PlainFormsReadAsTheirPaddedForms) {
    // "-1234.56" and the like are read straight; the same text with a blank before it takes the
    // whole clean-up. Both must give the same bits, also for many digits, -0 and the limits.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<QString> texts = {QStringLiteral("0"),
                                  QStringLiteral("-0"),
                                  QStringLiteral("-0.00"),
                                  QStringLiteral("0.1"),
                                  QStringLiteral("12."),
                                  QStringLiteral(".5"),
                                  QStringLiteral("-"),
                                  QStringLiteral("1.2.3"),
                                  QStringLiteral("--1"),
                                  QStringLiteral("999999999999.99"),
                                  QStringLiteral("999999999999.991"),
                                  QStringLiteral("1000000000000"),
                                  QStringLiteral("-999999999999999"),
                                  QStringLiteral("0.000000000000001"),
                                  QStringLiteral("123456789012345.6")};
    for (int i = 0; i < 20000; ++i) {
        QString t = rng() % 2 ? QStringLiteral("-") : QString();
        const int digits = length(rng);
        const int dot = static_cast<int>(rng() % (digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == dot && k > 0) t += QChar('.');
            t += QChar('0' + digit(rng));
        }
        texts.push_back(t);
    }
    for (const QChar sep : {QChar('.'), QChar(',')}) {
        SetDecimalSeparator(sep);
        for (const QString& t : texts) {
            for (const bool strict : {true, false}) {
                double plain = -1;
                double padded = -1;
                const bool okPlain = TryParseAmount(t, plain, strict);
                ASSERT_EQ(okPlain, TryParseAmount(QStringLiteral(" ") + t, padded, strict))
                    << t.toStdString();
                ASSERT_EQ(plain, padded) << t.toStdString();
                ASSERT_EQ(std::signbit(plain), std::signbit(padded)) << t.toStdString();
            }
        }
    }
}

TEST(AmountHelper, LengthLimit) {
    const QString at120 = QString(119, QChar(' ')) + QChar('1');
    const QString at121 = QString(120, QChar(' ')) + QChar('1');
    EXPECT_TRUE(IsAmount(at120));
    EXPECT_DOUBLE_EQ(StrToAmount(at120), 1);
    EXPECT_FALSE(IsAmount(at121));
    EXPECT_DOUBLE_EQ(StrToAmount(at121), 0);
    double v = 5;
    EXPECT_FALSE(TryParseAmount(at121, v, false));
    EXPECT_EQ(v, 0);

    // Long text: no amount, and the clean-up copes with it.
    const QString longText = QString(100000, QChar('9')) + QStringLiteral(" CR");
    EXPECT_FALSE(IsAmount(longText));
    EXPECT_EQ(StrToAmount(longText), 0);
    EXPECT_EQ(CleanAmountText(longText), QString(100000, QChar('9')) + QChar('-'));
}

TEST(AmountHelper, OddUnicode) {
    const QChar loneHigh(static_cast<char16_t>(0xD800));
    const QString cases[] = {
        QString::fromUtf16(u"\U0001F4B012.00"), // an emoji (surrogate pair) before the amount
        QStringLiteral("12.00") + loneHigh,
        QString(loneHigh) + QStringLiteral("12.00"),
        QString::fromUtf16(u"\u200B12.00\u200B"),         // zero-width spaces
        QString(QChar(0xFEFF)) + QStringLiteral("12.00"), // fromUtf16 would drop it as a byte order mark
    };
    for (const QString& text : cases) {
        EXPECT_FALSE(IsAmount(text)) << text.toStdString();
        EXPECT_DOUBLE_EQ(StrToAmount(text), 12.0) << text.toStdString();
    }
    const QString garbage = QString::fromUtf16(u"\u00E2\u201A\u00AC\u00C2\u00A8\u00A4\u00AF_$\u0096");
    EXPECT_FALSE(IsAmount(garbage));
    EXPECT_EQ(StrToAmount(garbage), 0);
    EXPECT_FALSE(IsAmount(QString(QChar(0))));
    // What the clean-up does not touch comes back unchanged.
    EXPECT_EQ(CleanAmountText(QString(QChar(0xFEFF)) + QStringLiteral("12.00")),
              QString(QChar(0xFEFF)) + QStringLiteral("12.00"));
}

TEST(AmountHelper, UserDecimalSeparator) {
    struct Case {
        const char16_t* text;
        double dot;   // read with "." as the decimal separator
        double comma; // read with ","
    };
    const Case cases[] = {
        {u"1,234", 1234, 1.234},         {u"1.234", 1.234, 1.234},   {u"1,234.56", 1234.56, 1234.56},
        {u"1.234,56", 1234.56, 1234.56}, {u"12,50", 12.5, 12.5},     {u"1 234,56", 1234.56, 1234.56},
        {u"12.00 AUD", 12, 12},          {u"250,00 CR", -250, -250}, {u"1,234 EUR", 1234, 1.234},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SetDecimalSeparator(QChar('.'));
        EXPECT_DOUBLE_EQ(StrToAmount(text), c.dot) << text.toStdString();
        EXPECT_TRUE(IsAmount(text)) << text.toStdString();
        SetDecimalSeparator(QChar(','));
        EXPECT_DOUBLE_EQ(StrToAmount(text), c.comma) << text.toStdString();
        EXPECT_TRUE(IsAmount(text)) << text.toStdString();
    }
    // The separator is read at every call: the conversion switches it for its run.
    SetDecimalSeparator(QChar(','));
    {
        DecimalSeparatorScope dot(QChar('.'));
        EXPECT_DOUBLE_EQ(StrToAmount(QStringLiteral("1,234")), 1234);
    }
    EXPECT_DOUBLE_EQ(StrToAmount(QStringLiteral("1,234")), 1.234);
    EXPECT_FALSE(IsAmount(QStringLiteral(",")));
    EXPECT_FALSE(IsAmount(QStringLiteral("12.03.19")));
}

TEST(AmountHelper, CleanAmountText) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"  (1,234.56) ", u"-1,234.56"},
        {u"1.234,56", u"1234.56"},
        {u"250.00 CR", u"250.00-"},
        {u"250.00 DR", u"250.00-"},
        {u"12.00 AUD", u"12.00"},
        {u"12.00 XXD", u"-12.00 XX"},
        {u"xyz", u"XYZ"},
        {u"abc", u"AB"},      // a trailing C is a credit marker
        {u"U#SD5", u"5"},     // "#" goes before the codes are looked for
        {u"P$OS 12", u" 12"}, // "$" goes before "POS"
        {u"KRT", u""},        // "R" goes before "KT"
        {u"K'T", u"KT"},      // apostrophes only after it
        {u"1,2.", u".,2"},    // the character third from the end becomes the point
        {u"1,000,00", u"1,000.00"},
        {u"x DR 5 DR", u"X- 5-"}, // every " DR" once the text ends with one
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanAmountText(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(AmountHelper, AmountFormatPattern) {
    EXPECT_EQ(AmountFormatPattern(2), QStringLiteral("0.00;-0.00"));
    EXPECT_EQ(AmountFormatPattern(0), QStringLiteral("0.;-0."));
    EXPECT_EQ(AmountFormatPattern(13), QStringLiteral("0.0000000000000;-0.0000000000000"));
    EXPECT_EQ(AmountFormatPattern(20), AmountFormatPattern(13));
}

TEST(AmountHelper, IsExponentNumber) {
    struct Case {
        const char* text;
        QChar sep;
        bool expected;
    };
    const Case cases[] = {
        {"1.23457E+15", QChar('.'), true},      {"1.23457e+15", QChar('.'), true},
        {"1.5E3", QChar('.'), false},           {"ABCDE", QChar('.'), false},
        {"-1E+20", QChar('.'), false},          {"1E+15 x", QChar('.'), false},
        {"1.23457E+15", QChar(','), false},     {"1,23457E+15", QChar(','), true},
        {"123456789012345", QChar('.'), false}, {"", QChar('.'), false},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(c.sep);
        EXPECT_EQ(IsExponentNumber(QString::fromLatin1(c.text)), c.expected)
            << c.text << " sep " << c.sep.toLatin1();
    }
}
