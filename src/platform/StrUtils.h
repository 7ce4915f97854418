// Positional string routines over QString.
//
// Positions count UTF-16 code units and start at 1; 0 means "not found". Copy and Delete clamp
// their ranges instead of failing, so callers can cut with computed positions without guarding
// every edge. Replacing runs left to right, never rescans inserted text and never overlaps.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A control character (Unicode's Cc: U+0000 to U+001F and U+007F to U+009F).
inline bool IsControlChar(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

// Characters up to U+0020 count as blanks for Trim, as they do in statement files.
inline bool IsBlankChar(QChar c) {
    return c.unicode() <= 0x20;
}

// s[index..index+count-1], 1-based, clamped to the string.
QString Copy(const QString& s, qsizetype index, qsizetype count = -1);
// The last `count` units / the first `count` units.
QString RightStr(const QString& s, qsizetype count);
QString LeftStr(const QString& s, qsizetype count);
// 1-based position of the first `sub` in `s` at or after `offset`; 0 when absent or `sub` is empty.
qsizetype Pos(const QString& sub, const QString& s, qsizetype offset = 1);
qsizetype Pos(QChar c, const QString& s, qsizetype offset = 1);
// 1-based position of the last occurrence; 0 when absent.
qsizetype LastPos(const QString& sub, const QString& s);
// The first position (0-based) of `what` in `text` from `from` (0 or more) on, or -1, as
// QString::indexOf finds it: a plain search, cheaper than QString's for short texts.
qsizetype FindText(QStringView text, QStringView what, qsizetype from = 0);
// Which pairs of neighbouring units a text holds, as bits of a small set: a word with a pair the
// text lacks cannot occur in it, and the search for it (FindText) can be spared. Made again whenever
// the text changes.
class CharPairs {
public:
    void Fill(QStringView s) {
        bits_.fill(0);
        for (qsizetype i = 1; i < s.size(); ++i) {
            const unsigned k = Index(s[i - 1].unicode(), s[i].unicode());
            bits_[k / 64] |= quint64(1) << (k % 64);
        }
    }
    bool MayHold(QStringView word) const {
        for (qsizetype i = 1; i < word.size(); ++i) {
            const unsigned k = Index(word[i - 1].unicode(), word[i].unicode());
            if ((bits_[k / 64] & (quint64(1) << (k % 64))) == 0) return false;
        }
        return true;
    }

private:
    static unsigned Index(char16_t a, char16_t b) { return (unsigned(a) * 37u + unsigned(b)) & 1023u; }
    std::array<quint64, 16> bits_{};
};

// Removes `count` units starting at 1-based `index`; out-of-range parts are ignored.
void Delete(QString& s, qsizetype index, qsizetype count);
// Inserts `sub` so that it starts at 1-based `index` (clamped to 1..length+1).
void Insert(const QString& sub, QString& s, qsizetype index);

// Whether any unit of the text is a letter (of any script).
bool HasLetter(QStringView s);

QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
QStringView TrimView(QStringView s);

// The text with every UTF-16 unit mapped by `map` (char16_t -> char16_t); a text the map leaves
// as it is comes back as a shared copy, without allocating (statement texts are mostly upper case
// already).
template <typename Map>
QString MapUnits(const QString& s, Map map) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && map(s[i].unicode()) == s[i].unicode())
        ++i;
    if (i == n) return s;
    QString r = s;
    QChar* out = r.data();
    for (; i < n; ++i)
        out[i] = QChar(map(out[i].unicode()));
    return r;
}

// ASCII-only case mapping: other characters stay as they are.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Unicode case mapping that keeps the length: every UTF-16 unit maps to exactly one unit, so a
// position found in the upper-cased copy is valid in the original.
QString AnsiUpperCase(const QString& s);
// One UTF-16 unit as AnsiUpperCase makes it.
char16_t AnsiUpperChar(char16_t c);
QString AnsiLowerCase(const QString& s);

bool SameText(const QString& a, const QString& b);     // ASCII case-insensitive
bool AnsiSameText(const QString& a, const QString& b); // Unicode case-insensitive
bool StartsStr(const QString& sub, const QString& s);
bool StartsText(const QString& sub, const QString& s);
bool EndsStr(const QString& sub, const QString& s);
bool EndsText(const QString& sub, const QString& s);
bool ContainsStr(const QString& s, const QString& sub);
bool ContainsText(const QString& s, const QString& sub);

enum ReplaceFlag : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
// Left-to-right replacement of the first (or every) occurrence of `oldPattern`.
QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern,
                      unsigned flags = rfReplaceAll);
// Removes every occurrence of `sub`.
QString RemoveAll(const QString& s, const QString& sub);

QString IntToStr(long long v);
// Decimal integers only: optional leading blanks, an optional sign, digits, nothing after.
// No hexadecimal prefixes; values that do not fit are rejected.
bool TryStrToInt(QStringView s, int& value);
bool TryStrToInt64(QStringView s, qint64& value);
int StrToIntDef(const QString& s, int def);
// A floating number written with `decimalSeparator`: optional blanks around it, sign, digits,
// the separator with digits, an exponent. No thousands separators, no inf or nan, no garbage.
bool TryStrToFloat(const QString& s, double& value, QChar decimalSeparator);

// Number formatting with the section pattern "pos;neg" made of '#', '0', ',' (grouping) and '.'
// (decimal point, written as `decimalSeparator`). Half-way values round away from zero.
QString FormatFloat(const QString& pattern, double value, QChar decimalSeparator = QChar('.'));

// Splits delimited text the way a comma-text list reads it: items separated by `delimiter`,
// an item may be enclosed in `quote` (a doubled quote inside stands for one). When `strict` is
// false, blanks outside quotes separate items as well and blanks around items are dropped.
QStringList SplitDelimited(const QString& text, QChar delimiter = QChar(','), QChar quote = QChar('"'),
                           bool strict = false);

// Name=value lines: the name is the part before the first '='.
QString NameOfLine(const QString& line);
QString ValueOfLine(const QString& line);
// Index of the first line whose name equals `name` without regard to case, or -1.
qsizetype IndexOfName(const QStringList& lines, const QString& name);
QString ValueOf(const QStringList& lines, const QString& name);
// Case-insensitive IndexOf.
qsizetype IndexOfText(const QStringList& lines, const QString& s);

// UTF-8 helpers.
QByteArray ToUtf8(const QString& s);
QString FromUtf8(const QByteArray& bytes);
