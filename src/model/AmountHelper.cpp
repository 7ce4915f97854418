#include "model/AmountHelper.h"

#include "model/currencies.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Working copy of an amount text. Texts up to the longest amount we read stay on the stack.
using Buf = QVarLengthArray<char16_t, 160>;
using Pattern = std::u16string_view;

constexpr qsizetype kMaxAmountText = 120;

constexpr char16_t kNoBreakSpace = u'\u00A0';

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

// --- Characters of the clean-up patterns ---------------------------------------------------------
// Removing and replacing only ever take characters away (or add "-"), so a character absent once
// the signs are rewritten stays absent: a pattern with an absent character cannot occur, and its
// step is skipped without a scan.

constexpr std::uint32_t CharBit(char16_t c) {
    switch (c) {
    case u'-':
        return 1u << 0;
    case u'+':
        return 1u << 1;
    case u'#':
        return 1u << 2;
    case u'(':
        return 1u << 3;
    case u')':
        return 1u << 4;
    case u'U':
        return 1u << 5;
    case u'S':
        return 1u << 6;
    case u'$':
        return 1u << 7;
    case u'D':
        return 1u << 8;
    case u'G':
        return 1u << 9;
    case u'B':
        return 1u << 10;
    case u'P':
        return 1u << 11;
    case u'E':
        return 1u << 12;
    case u'R':
        return 1u << 13;
    case u'A':
        return 1u << 14;
    case u'O':
        return 1u << 15;
    case u'K':
        return 1u << 16;
    case u'T':
        return 1u << 17;
    case u'\'':
        return 1u << 18;
    case u'\u00E2': // a with circumflex
        return 1u << 19;
    case u'\u201A': // low single quotation mark
        return 1u << 20;
    case u'\u00AC': // not sign
        return 1u << 21;
    case u'\u20AC': // euro
        return 1u << 22;
    case u'\u00A3': // pound
        return 1u << 23;
    case u'\u00A5': // yen
        return 1u << 24;
    case u'\u00C2': // A with circumflex
        return 1u << 25;
    case u'\u00A8': // diaeresis
        return 1u << 26;
    case u'\u00A4': // currency sign
        return 1u << 27;
    case kNoBreakSpace:
        return 1u << 28;
    default:
        return 0;
    }
}

constexpr std::uint32_t PatternBits(Pattern p) {
    std::uint32_t bits = 0;
    for (const char16_t c : p)
        bits |= CharBit(c);
    return bits;
}

// Texts removed wherever they stand, in this order (one removal can join the pieces of the next).
constexpr Pattern kRemoved[] = {
    u"--",
    u"+",
    u"#",
    u"(",
    u")",
    u"US$",
    u"USD",
    u"GBP",
    u"EUR",
    u"AED",
    u"\u00E2\u201A\u00AC", // a euro sign whose UTF-8 bytes were read as Windows-1252
    u"$",
    u"\u20AC",
    u"\u00A3",
    u"\u00A5",
    u"\u00C2",
    u"\u00A8",
    u"\u00A4",
    u"POS",
};

struct RemovedPattern {
    Pattern text;
    std::uint32_t bits;
};

constexpr auto MakeRemovedPatterns() {
    struct Table {
        RemovedPattern items[std::size(kRemoved)];
    } t{};
    for (size_t i = 0; i < std::size(kRemoved); ++i)
        t.items[i] = {kRemoved[i], PatternBits(kRemoved[i])};
    return t;
}

constexpr auto kRemovedPatterns = MakeRemovedPatterns();

// --- Buffer operations (left to right, never rescanning what was written) -------------------------

bool MatchesAt(const Buf& s, qsizetype i, Pattern p) {
    const auto n = static_cast<qsizetype>(p.size());
    if (i < 0 || i + n > s.size()) return false;
    for (qsizetype k = 0; k < n; ++k)
        if (s[i + k] != p[static_cast<size_t>(k)]) return false;
    return true;
}

bool EndsWith(const Buf& s, Pattern p) {
    return MatchesAt(s, s.size() - static_cast<qsizetype>(p.size()), p);
}

qsizetype IndexOf(const Buf& s, Pattern p) {
    const qsizetype last = s.size() - static_cast<qsizetype>(p.size());
    for (qsizetype i = 0; i <= last; ++i)
        if (MatchesAt(s, i, p)) return i;
    return -1;
}

qsizetype IndexOf(const Buf& s, char16_t c) {
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == c) return i;
    return -1;
}

bool Contains(const Buf& s, char16_t c) {
    return IndexOf(s, c) >= 0;
}

// Every occurrence of `p` becomes `with` (0: nothing). The replacement is never longer than the
// pattern, so the text is rewritten in place.
void ReplaceAll(Buf& s, Pattern p, char16_t with = 0) {
    const auto n = static_cast<qsizetype>(p.size());
    qsizetype w = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] == p[0] && MatchesAt(s, i, p)) {
            if (with) s[w++] = with;
            i += n;
        } else {
            s[w++] = s[i++];
        }
    }
    s.resize(w);
}

void RemoveChar(Buf& s, char16_t c) {
    qsizetype w = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] != c) s[w++] = s[i];
    s.resize(w);
}

void ReplaceChar(Buf& s, char16_t c, char16_t with) {
    for (char16_t& x : s)
        if (x == c) x = with;
}

void ReplaceFirst(Buf& s, Pattern p, char16_t with) {
    const qsizetype i = IndexOf(s, p);
    if (i < 0) return;
    s[i] = with;
    s.erase(s.begin() + i + 1, s.begin() + i + static_cast<qsizetype>(p.size()));
}

void EraseAt(Buf& s, qsizetype i) {
    s.erase(s.begin() + i);
}

void Prepend(Buf& s, char16_t c) {
    s.insert(s.begin(), c);
}

void TrimBuf(Buf& s) {
    qsizetype e = s.size();
    while (e > 0 && s[e - 1] <= u' ')
        --e;
    s.resize(e);
    qsizetype b = 0;
    while (b < s.size() && s[b] <= u' ')
        ++b;
    if (b > 0) s.erase(s.begin(), s.begin() + b);
}

// A currency code of the built-in table at the end of the text, after a digit or a space: the
// code and the blanks before it go, so that a code ending in D or C is not read as a debit or
// credit marker ("12.00 AUD", "5.00 CAD").
void DropTrailingCurrencyCode(Buf& s) {
    const qsizetype n = s.size();
    if (n < 4) return;
    if (!IsAsciiUpper(s[n - 1]) || !IsAsciiUpper(s[n - 2]) || !IsAsciiUpper(s[n - 3])) return;
    const char16_t before = s[n - 4];
    if (!IsAsciiDigit(before) && before != u' ' && before != kNoBreakSpace) return;
    if (!TCurrencyList::IsBuiltInCode(QStringView(s.data() + n - 3, 3))) return;
    qsizetype e = n - 3;
    while (e > 0 && (s[e - 1] <= u' ' || s[e - 1] == kNoBreakSpace))
        --e;
    s.resize(e);
}

// The clean-up of an amount text, from `text` into `s`.
void CleanInto(QStringView text, Buf& s) {
    // 1. Trimmed and upper-cased (ASCII).
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= u' ')
        ++b;
    while (e > b && text[e - 1].unicode() <= u' ')
        --e;
    s.resize(e - b);
    for (qsizetype i = b; i < e; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        s[i - b] = c;
    }

    // 2. Brackets mean a negative amount.
    const qsizetype close = IndexOf(s, u')');
    if (close >= 0 && Contains(s, u'(')) {
        EraseAt(s, close);
        EraseAt(s, IndexOf(s, u'('));
        Prepend(s, u'-');
    }

    // 3. Dashes: macron or underscore before a dollar sign, and U+0096 (a Windows-1252 dash read
    // as Latin-1). The patterns cannot overlap, so one pass does all three.
    std::uint32_t present = 0;
    {
        qsizetype w = 0;
        qsizetype i = 0;
        const qsizetype n = s.size();
        while (i < n) {
            const char16_t c = s[i];
            char16_t out = c;
            if ((c == u'\u00AF' || c == u'_') && i + 1 < n && s[i + 1] == u'$') {
                out = u'-';
                i += 2;
            } else {
                if (c == u'\u0096') out = u'-';
                ++i;
            }
            s[w++] = out;
            present |= CharBit(out);
        }
        s.resize(w);
    }

    // 4. Signs, codes and markers that carry no value.
    for (const RemovedPattern& p : kRemovedPatterns.items)
        if ((present & p.bits) == p.bits) ReplaceAll(s, p.text);

    DropTrailingCurrencyCode(s);

    // 5.-12. Debit and credit markers.
    if (EndsWith(s, u" DR")) ReplaceAll(s, u" DR", u'-');
    if (EndsWith(s, u"OD")) ReplaceAll(s, u"OD", u'-');
    if (EndsWith(s, u" D")) ReplaceAll(s, u" D", u'-');
    if (EndsWith(s, u"D")) {
        s.removeLast();
        Prepend(s, u'-');
    }
    if (EndsWith(s, u"C")) s.removeLast();
    ReplaceFirst(s, u" CR", u'-');
    ReplaceFirst(s, u"CR ", u'-');
    if (EndsWith(s, u"CR")) ReplaceFirst(s, u"CR", u'-');
    if (EndsWith(s, u"DB")) ReplaceFirst(s, u"DB", u'-');

    // 13. Leftover letters of markers and grouping characters. "R" goes before "KT" is looked
    // for; no-break spaces and apostrophes only after it.
    if (present & CharBit(u'R')) RemoveChar(s, u'R');
    if ((present & PatternBits(u"KT")) == PatternBits(u"KT")) ReplaceAll(s, u"KT");
    if (present & (CharBit(kNoBreakSpace) | CharBit(u'\''))) {
        qsizetype w = 0;
        for (qsizetype i = 0; i < s.size(); ++i)
            if (s[i] != kNoBreakSpace && s[i] != u'\'') s[w++] = s[i];
        s.resize(w);
    }

    // 14. A comma before the last two characters is a decimal comma: dots between thousands go.
    if (s.size() >= 3 && s[s.size() - 3] == u',') {
        RemoveChar(s, u'.');
        if (s.size() >= 3) s[s.size() - 3] = u'.';
    }
}

// A QString of the buffer as it is (QString::fromUtf16 would drop a leading U+FEFF).
QString ToQString(const Buf& s) {
    return QString(reinterpret_cast<const QChar*>(s.constData()), s.size());
}

bool HasAsciiDigit(QStringView s) {
    for (const QChar c : s)
        if (IsAsciiDigit(c.unicode())) return true;
    return false;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The plain form of most statement amounts, "-1234.56": an optional minus, digits, and a dot with
// digits, nothing else, at most 15 digits, read with a dot as the decimal separator. The clean-up
// below leaves such a text as it is and the number reading rounds it correctly, which the
// division of two exact doubles does as well; false (nothing read) for any other text.
bool ReadPlainAmount(QStringView text, double& value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == u'-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1; // no dot yet
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (IsAsciiDigit(c)) {
            if (++count > 15) return false;
            digits = digits * 10 + (c - u'0');
            if (decimals >= 0) ++decimals;
        } else if (c == u'.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || decimals == 0) return false;
    const double v = static_cast<double>(digits) / kExactPowersOfTen[std::max(decimals, 0)];
    value = negative ? -v : v;
    return true;
}

// Whether more characters of `text` survive the clean-up than its last steps can take away, so that
// a strict reading must fail. A survivor is a character that is no part of a number and that no
// pattern, marker or grouping step removes. Dropping a trailing currency code takes three of them
// (ASCII letters), and a decimal comma overwrites one character: more than one survivor that is no
// ASCII letter, or more than four in all, remain. Most descriptions are turned away here in one
// pass, before the clean-up of every pattern.
bool KeepsNonNumberCharacters(QStringView text, char16_t sep) {
    constexpr std::u16string_view removable =
        u"+-.,()#$_'\u00AF\u0096\u00A0\u00E2\u201A\u00AC\u20AC\u00A3\u00A5\u00C2\u00A8\u00A4";
    constexpr std::u16string_view markerLetters = u"USDGBPERAOCKT";
    int survivors = 0;
    int nonLetters = 0;
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (c <= u' ' || IsAsciiDigit(c) || c == sep) continue;
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        if (IsAsciiUpper(c) ? markerLetters.find(c) != Pattern::npos : removable.find(c) != Pattern::npos)
            continue;
        if (!IsAsciiUpper(c) && ++nonLetters > 1) return true;
        if (++survivors > 4) return true;
    }
    return false;
}

bool ParseAmount(QStringView text, double& value, bool strict) {
    value = 0;
    if (text.size() > kMaxAmountText) return false;
    const char16_t sep = CurrentLocale().decimalSeparator.unicode();
    if (sep == u'.') {
        double plain = 0;
        if (ReadPlainAmount(text, plain)) {
            if (plain > MaxAmount) return false;
            value = plain;
            return true;
        }
    }
    // The number is read by TryStrToFloat, which wants at least one ASCII digit; no step below
    // adds one (unless the separator itself were a digit).
    if (!IsAsciiDigit(sep) && !HasAsciiDigit(text)) return false;
    if (strict && KeepsNonNumberCharacters(text, sep)) return false;

    Buf s;
    CleanInto(text, s);

    // Two dots: 1.234.56 and dates such as 12.03.19 are no amounts.
    const qsizetype n = s.size();
    if (n >= 3 && s[n - 3] == u'.') {
        const qsizetype p = n - 3;
        const qsizetype comma = IndexOf(s, u',');
        if ((comma < 0 || comma < p) && IndexOf(s, u'.') < p) return false;
    }

    // A trailing minus moves to the front.
    if (!s.isEmpty() && s.last() == u'-') {
        s.removeLast();
        Prepend(s, u'-');
    }

    if (!strict) {
        qsizetype b = 0;
        while (b < s.size()) {
            const char16_t c = s[b];
            if (c == u'+' || c == u',' || c == u'-' || c == u'.' || IsAsciiDigit(c)) break;
            ++b;
        }
        if (b > 0) s.erase(s.begin(), s.begin() + b);
    }

    TrimBuf(s);

    // Which of dot, comma and space separate thousands and which is the decimal separator.
    const qsizetype d = IndexOf(s, u'.');
    const qsizetype e = IndexOf(s, u',');
    const qsizetype f = IndexOf(s, u' ');
    if (d >= 0 && e >= 0 && e < d) { // 1,234.56
        RemoveChar(s, u',');
    } else if (d >= 0 && e >= 0 && d < e) { // 1.234,56
        RemoveChar(s, u'.');
        ReplaceChar(s, u',', u'.');
    } else if (f >= 0 && e >= 0 && f < e) { // 1 234,56
        RemoveChar(s, u' ');
        ReplaceChar(s, u',', u'.');
    } else if (e >= 0 && d < 0) { // 12,5 12,50 12,5000 are decimal; 1,234 is left as it is
        const qsizetype after = s.size() - e - 1;
        if (after == 1 || after == 2 || after == 4) ReplaceChar(s, u',', u'.');
    }

    // To the user's decimal separator.
    if (sep != u' ') RemoveChar(s, u' ');
    if (sep != u',') RemoveChar(s, u',');
    if (sep != u'.') {
        const qsizetype dot = IndexOf(s, u'.');
        if (dot >= 0) s[dot] = sep;
    }

    if (!strict) {
        qsizetype end = s.size();
        while (end > 0) {
            const char16_t c = s[end - 1];
            if (IsAsciiDigit(c) || c == u'-' || c == u'E' || c == u'e' || c == sep) break;
            --end;
        }
        s.resize(end);
    }

    if (s.isEmpty()) return false;
    if (s.size() == 1 && s[0] == sep) return false;
    if (Contains(s, u'E') || Contains(s, u'e')) return false;
    double v = 0;
    if (!TryStrToFloat(ToQString(s), v, QChar(sep))) return false;
    if (v > MaxAmount) return false;
    value = v;
    return true;
}

} // namespace

QString AmountFormatPattern(int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 13) decimals = 13;
    QString half = QStringLiteral("0.");
    half += QString(decimals, QChar('0'));
    return half + QStringLiteral(";-") + half;
}

QString CleanAmountText(const QString& s) {
    Buf b;
    CleanInto(s, b);
    return ToQString(b);
}

bool TryParseAmount(const QString& s, double& value, bool Strict) {
    return ParseAmount(s, value, Strict);
}

bool TryParseAmount(QStringView s, double& value, bool Strict) {
    return ParseAmount(s, value, Strict);
}

double StrToAmount(const QString& s) {
    return StrToAmount(QStringView(s));
}

double StrToAmount(QStringView s) {
    double v = 0;
    return ParseAmount(s, v, false) ? v : 0;
}

bool IsAmount(const QString& s) {
    if (s.isEmpty()) return false;
    double v = 0;
    return ParseAmount(s, v, true);
}

bool IsExponentNumber(const QString& s) {
    if (!s.contains(QChar('E')) && !s.contains(QChar('e'))) return false;
    double v = 0;
    if (!TryStrToFloat(s, v, CurrentLocale().decimalSeparator)) return false;
    return v > MaxAmount;
}
