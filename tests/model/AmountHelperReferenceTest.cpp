// The amount reader works in place on a small buffer and skips steps that cannot apply. Here it
// is compared with a plain step-by-step reading built from the string routines, over many
// generated texts made of the pieces the clean-up reacts to.
#include "model/AmountHelper.h"
#include "model/currencies.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// No-break space, which the cleaner trims before a trailing code and otherwise deletes.
const QChar kNbsp(0x00A0);

// Replaces every occurrence unless rfNone is passed, which replaces only the first.
QString Rep(const QString& s, const QString& from, const QString& to, unsigned flags = rfReplaceAll) {
    return StringReplace(s, from, to, flags);
}

QString ReferenceClean(const QString& text) {
    // Pos is 1-based and gives 0 when nothing is found, so > 0 means present. When both brackets
    // occur, one of each goes and a minus goes in front: "(2.50)" becomes "-2.50".
    QString s = UpperCase(Trim(text));
    if (Pos(QChar('('), s) > 0 && Pos(QChar(')'), s) > 0) {
        s = Rep(s, QStringLiteral(")"), QString(), rfNone);
        s = Rep(s, QStringLiteral("("), QString(), rfNone);
        s = QStringLiteral("-") + s;
    }
    // These forms stand for a minus: a macron or an underscore before a dollar sign, and the
    // character 0x96.
    s = Rep(s, QString::fromUtf16(u"\u00AF$"), QStringLiteral("-"));
    s = Rep(s, QStringLiteral("_$"), QStringLiteral("-"));
    s = Rep(s, QString(QChar(0x0096)), QStringLiteral("-"));
    // The order of removal matters: "--" goes before any sign is read, and "US$" and "USD" go
    // before "$", so no stray "US" is left behind a bare dollar sign.
    const char16_t* removed[] = {u"--",
                                 u"+",
                                 u"#",
                                 u"(",
                                 u")",
                                 u"US$",
                                 u"USD",
                                 u"GBP",
                                 u"EUR",
                                 u"AED",
                                 u"\u00E2\u201A\u00AC",
                                 u"$",
                                 u"\u20AC",
                                 u"\u00A3",
                                 u"\u00A5",
                                 u"\u00C2",
                                 u"\u00A8",
                                 u"\u00A4",
                                 u"POS"};
    for (const char16_t* r : removed)
        s = RemoveAll(s, QString::fromUtf16(r));
    // A trailing code of the currency table, after a digit or a space, goes with the blanks before it.
    const qsizetype n = s.size();
    if (n >= 4) {
        const QString code = s.right(3);
        const QChar before = s[n - 4];
        if ((before.unicode() >= '0' && before.unicode() <= '9') || before == QChar(' ') || before == kNbsp) {
            if (TCurrencyList::IsBuiltInCode(code)) {
                s.chop(3);
                while (!s.isEmpty() && (IsBlankChar(s.back()) || s.back() == kNbsp))
                    s.chop(1);
            }
        }
    }
    // Trailing debit marks become a minus: "5 DR" gives "5-", which the parser later moves to the
    // front; a lone trailing "D" is dropped with a minus put first, so "5D" gives "-5"; a trailing
    // "C" is simply dropped.
    if (EndsStr(QStringLiteral(" DR"), s)) s = Rep(s, QStringLiteral(" DR"), QStringLiteral("-"));
    if (EndsStr(QStringLiteral("OD"), s)) s = Rep(s, QStringLiteral("OD"), QStringLiteral("-"));
    if (EndsStr(QStringLiteral(" D"), s)) s = Rep(s, QStringLiteral(" D"), QStringLiteral("-"));
    if (EndsStr(QStringLiteral("D"), s)) s = QStringLiteral("-") + Copy(s, 1, s.size() - 1);
    if (EndsStr(QStringLiteral("C"), s)) s = Copy(s, 1, s.size() - 1);
    s = Rep(s, QStringLiteral(" CR"), QStringLiteral("-"), rfNone);
    s = Rep(s, QStringLiteral("CR "), QStringLiteral("-"), rfNone);
    if (EndsStr(QStringLiteral("CR"), s)) s = Rep(s, QStringLiteral("CR"), QStringLiteral("-"), rfNone);
    if (EndsStr(QStringLiteral("DB"), s)) s = Rep(s, QStringLiteral("DB"), QStringLiteral("-"), rfNone);
    // R, KT, no-break spaces and apostrophes are deleted wherever they stand, so "1'000" becomes
    // "1000".
    s = RemoveAll(s, QStringLiteral("R"));
    s = RemoveAll(s, QStringLiteral("KT"));
    s = RemoveAll(s, QString(kNbsp));
    s = RemoveAll(s, QStringLiteral("'"));
    // A comma third from the end marks a comma decimal: the dots are thousand separators and go,
    // and that comma becomes the dot, so "1.234,56" gives "1234.56".
    if (s.size() >= 3 && s[s.size() - 3] == QChar(',')) {
        s = RemoveAll(s, QStringLiteral("."));
        if (s.size() >= 3) s[s.size() - 3] = QChar('.');
    }
    return s;
}

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool ReferenceParse(const QString& text, double& value, bool strict) {
    // The value is zeroed first, so a refused text leaves 0, which is compared with what
    // TryParseAmount leaves.
    value = 0;
    if (text.size() > 120) return false;
    const QChar sep = CurrentLocale().decimalSeparator;
    QString s = ReferenceClean(text);
    const qsizetype len = s.size();
    // p is the 1-based position of a dot third from the end. The text is refused when an earlier
    // dot exists and no comma follows the last one: "1.234.56" has its first dot at 2, before p =
    // 6, and no comma, so it fails, while "1,234.56" passes.
    if (len >= 3 && s[len - 3] == QChar('.')) {
        const qsizetype p = len - 2; // 1-based
        const qsizetype comma = Pos(QChar(','), s);
        if ((comma == 0 || comma < p) && Pos(QChar('.'), s) < p) return false;
    }
    // A trailing minus moves to the front: "5-" becomes "-5".
    if (!s.isEmpty() && s.back() == QChar('-')) s = QStringLiteral("-") + Copy(s, 1, s.size() - 1);
    // In loose mode, leading characters are dropped until a sign, separator or digit comes up:
    // "X5" becomes "5".
    if (!strict)
        while (!s.isEmpty() && !(s[0] == QChar('+') || s[0] == QChar(',') || s[0] == QChar('-') ||
                                 s[0] == QChar('.') || IsDigit(s[0])))
            Delete(s, 1, 1);
    s = Trim(s);
    // d, e and f are the 1-based first positions of dot, comma and space. Comma before dot: commas
    // group thousands, "1,234.5" to "1234.5". Dot or space before comma: the comma is the decimal,
    // "1.234,5" and "1 234,5" to "1234.5". A lone comma with 1, 2 or 4 characters after it is a
    // decimal, "12,50" to "12.50", while "1,234" keeps its comma for the removal below.
    const qsizetype d = Pos(QChar('.'), s);
    const qsizetype e = Pos(QChar(','), s);
    const qsizetype f = Pos(QChar(' '), s);
    if (d > 0 && e > 0 && e < d) {
        s = RemoveAll(s, QStringLiteral(","));
    } else if (d > 0 && e > 0 && d < e) {
        s = RemoveAll(s, QStringLiteral("."));
        s = Rep(s, QStringLiteral(","), QStringLiteral("."));
    } else if (f > 0 && e > 0 && f < e) {
        s = RemoveAll(s, QStringLiteral(" "));
        s = Rep(s, QStringLiteral(","), QStringLiteral("."));
    } else if (e > 0 && d == 0) {
        const qsizetype after = s.size() - e;
        if (after == 1 || after == 2 || after == 4) s = Rep(s, QStringLiteral(","), QStringLiteral("."));
    }
    // The text now uses a dot as its decimal; spaces and commas that are not the locale separator
    // are removed, and the dot becomes that separator, so "12.50" is read as "12,50" when the
    // separator is a comma.
    if (sep != QChar(' ')) s = RemoveAll(s, QStringLiteral(" "));
    if (sep != QChar(',')) s = RemoveAll(s, QStringLiteral(","));
    if (sep != QChar('.')) s = Rep(s, QStringLiteral("."), QString(sep), rfNone);
    // Loose mode also drops trailing characters other than digits, minus, exponent letters and the
    // separator.
    if (!strict)
        while (!s.isEmpty() && !(IsDigit(s.back()) || s.back() == QChar('-') || s.back() == QChar('E') ||
                                 s.back() == QChar('e') || s.back() == sep))
            s.chop(1);
    // Empty text, a lone separator or any exponent letter is refused, as is a value above
    // 999999999999.99.
    if (s.isEmpty() || s == QString(sep) || s.contains(QChar('E')) || s.contains(QChar('e'))) return false;
    double v = 0;
    if (!TryStrToFloat(s, v, sep) || v > 999999999999.99) return false;
    value = v;
    return true;
}

// Joins 0 to 12 pieces drawn evenly from the table. Dot, comma and space appear twice, so
// separators come up more often, and besides the pieces the cleaner reacts to, the table holds
// near-misses such as single letters, lower-case marks, other codes, a tab and characters beyond
// Latin-1.
QString Generate(std::mt19937& rng) {
    static const char16_t* const pieces[] = {u"0",
                                             u"1",
                                             u"2",
                                             u"5",
                                             u"9",
                                             u"12",
                                             u"00",
                                             u"250",
                                             u".",
                                             u".",
                                             u",",
                                             u",",
                                             u" ",
                                             u" ",
                                             u"-",
                                             u"+",
                                             u"(",
                                             u")",
                                             u"$",
                                             u"\u00AF",
                                             u"_",
                                             u"\u0096",
                                             u"#",
                                             u"US$",
                                             u"USD",
                                             u"GBP",
                                             u"EUR",
                                             u"AED",
                                             u"\u00E2\u201A\u00AC",
                                             u"\u20AC",
                                             u"\u00A3",
                                             u"\u00A5",
                                             u"\u00C2",
                                             u"\u00A8",
                                             u"\u00A4",
                                             u"POS",
                                             u"DR",
                                             u"CR",
                                             u"D",
                                             u"C",
                                             u"OD",
                                             u"DB",
                                             u"R",
                                             u"K",
                                             u"T",
                                             u"KT",
                                             u"'",
                                             u"\u00A0",
                                             u"E",
                                             u"e",
                                             u"AUD",
                                             u"CAD",
                                             u"CRC",
                                             u"XYZ",
                                             u"A",
                                             u"U",
                                             u"S",
                                             u"O",
                                             u"P",
                                             u"B",
                                             u"G",
                                             u"x",
                                             u"d",
                                             u"cr",
                                             u"aud",
                                             u"\t",
                                             u"\u00E9",
                                             u"\U0001F4B0"};
    std::uniform_int_distribution<int> count(0, 12);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    QString s;
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
        s += QString::fromUtf16(pieces[pick(rng)]);
    return s;
}

} // namespace

TEST(AmountHelperReference, GeneratedTextsReadAsStepByStep) {
    // A fixed seed gives the same 40000 texts on every run, so a failing text can be reproduced.
    std::mt19937 rng(20240611);
    int amounts = 0;
    for (int i = 0; i < 40000; ++i) {
        const QString text = Generate(rng);
        // The cleaner is compared first, then the full reading under both decimal separators and
        // in both modes.
        ASSERT_EQ(CleanAmountText(text), ReferenceClean(text)) << text.toStdString();
        for (const QChar sep : {QChar('.'), QChar(',')}) {
            // Both readers take the separator from the current locale, so it is set before each
            // pair of calls.
            SetDecimalSeparator(sep);
            for (const bool strict : {true, false}) {
                // Both results start at -1, so the comparison also checks that a refusal leaves
                // the same value, 0, in both.
                double got = -1;
                double want = -1;
                const bool ok = TryParseAmount(text, got, strict);
                ASSERT_EQ(ok, ReferenceParse(text, want, strict))
                    << text.toStdString() << " strict " << strict << " sep " << sep.toLatin1();
                ASSERT_EQ(got, want) << text.toStdString();
                amounts += ok;
            }
        }
    }
    // The generator must reach the reading, not only the rejections.
    EXPECT_GT(amounts, 10000);
}
