/*
 * Positional string helpers over QString: 1-based cutting, searching and editing that clamp rather
 * than fail, trimming of units up to U+0020, ASCII and Unicode case mapping, replacement, strict
 * decimal parsing, pattern-driven number formatting, delimited splitting and name=value lookup.
 * Number formatting first turns a double into its shortest round-tripping decimal digits with
 * RoundedDigits, then FormatFloat lays those digits out by the pattern's placeholders. No function
 * keeps state, so calls may come in any order.
 */
#include "platform/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

// A start before 1 shortens a non-negative count by the units lying before the string:
// Copy("abcdef", 0, 3) keeps count 2 and gives "ab". A negative count, or one reaching past the
// end, takes the rest from index on.
QString Copy(const QString& s, qsizetype index, qsizetype count) {
    if (index < 1) {
        if (count >= 0) count += index - 1;
        index = 1;
    }
    const qsizetype len = s.size();
    if (index > len || count == 0) return QString();
    if (count < 0 || count > len - index + 1) count = len - index + 1;
    if (count <= 0) return QString();
    return s.mid(index - 1, count);
}

// A count at or beyond the length returns s itself, sharing its data.
QString RightStr(const QString& s, qsizetype count) {
    if (count <= 0) return QString();
    return count >= s.size() ? s : s.right(count);
}

QString LeftStr(const QString& s, qsizetype count) {
    if (count <= 0) return QString();
    return s.left(count);
}

// Converts between 1-based positions and QString's 0-based indexes: Pos("b", "abcb", 3) searches
// from index 2 and returns 4. An offset past the last unit gives 0 without searching.
qsizetype Pos(const QString& sub, const QString& s, qsizetype offset) {
    if (sub.isEmpty() || offset < 1 || offset > s.size()) return 0;
    const qsizetype i = s.indexOf(sub, offset - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : i + 1;
}

qsizetype Pos(QChar c, const QString& s, qsizetype offset) {
    if (offset < 1 || offset > s.size()) return 0;
    const qsizetype i = s.indexOf(c, offset - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : i + 1;
}

qsizetype LastPos(const QString& sub, const QString& s) {
    if (sub.isEmpty()) return 0;
    const qsizetype i = s.lastIndexOf(sub);
    return i < 0 ? 0 : i + 1;
}

// An empty `what` is found at `from` itself, as QString::indexOf reports it. `last` is the final
// start where all of `what` still fits, so `end` bounds the scan for its first unit and std::equal
// never reads past the text.
qsizetype FindText(QStringView text, QStringView what, qsizetype from) {
    const qsizetype m = what.size();
    if (m == 0) return from <= text.size() ? from : -1;
    const qsizetype last = text.size() - m;
    if (from < 0 || from > last) return -1;
    const char16_t* t = text.utf16();
    const char16_t* w = what.utf16();
    // Qt's search for one character steps over many at a time; the rest of `what` is compared only
    // where its first character stands.
    const char16_t* end = t + last + 1;
    // Each qustrchr result is the next candidate; after a mismatch ++p resumes one unit later.
    // Example: text "abcab", what "ab", from 1: end lies at index 4, the scan finds 'a' at 3, "b"
    // matches, result 3.
    for (const char16_t* p = t + from; p < end; ++p) {
        p = QtPrivate::qustrchr(QStringView(p, end), w[0]);
        if (p == end) break;
        if (std::equal(w + 1, w + m, p + 1)) return p - t;
    }
    return -1;
}

// Like Copy, a start before 1 eats into the count: Delete on "abcdef" with index 0 and count 2
// removes only "a". The removal is cut off at the end of the string.
void Delete(QString& s, qsizetype index, qsizetype count) {
    if (count <= 0 || index > s.size()) return;
    if (index < 1) {
        count += index - 1;
        index = 1;
        if (count <= 0) return;
    }
    s.remove(index - 1, qMin(count, s.size() - index + 1));
}

void Insert(const QString& sub, QString& s, qsizetype index) {
    if (index < 1) index = 1;
    if (index > s.size() + 1) index = s.size() + 1;
    s.insert(index - 1, sub);
}

bool HasLetter(QStringView s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
}

// Returns s itself, sharing its data, when neither end has a blank; control characters and NUL
// count as blanks, as every unit up to U+0020 does.
QString Trim(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlankChar(s[b]))
        ++b;
    while (e > b && IsBlankChar(s[e - 1]))
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QStringView TrimView(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlankChar(s[b]))
        ++b;
    while (e > b && IsBlankChar(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString& s) {
    qsizetype b = 0;
    while (b < s.size() && IsBlankChar(s[b]))
        ++b;
    return b == 0 ? s : s.mid(b);
}

QString TrimRight(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && IsBlankChar(s[e - 1]))
        --e;
    return e == s.size() ? s : s.left(e);
}

namespace {

char16_t AsciiUpper(char16_t c) {
    return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c;
}

char16_t AsciiLower(char16_t c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

} // namespace

QString UpperCase(const QString& s) {
    return MapUnits(s, AsciiUpper);
}

QString LowerCase(const QString& s) {
    return MapUnits(s, AsciiLower);
}

// Units below 0x80 use the ASCII table; others take QChar's single-character mapping, cast back to
// one UTF-16 unit so the length never changes.
char16_t AnsiUpperChar(char16_t c) {
    return c < 0x80 ? AsciiUpper(c) : char16_t(QChar::toUpper(c));
}

QString AnsiUpperCase(const QString& s) {
    return MapUnits(s, AnsiUpperChar);
}

QString AnsiLowerCase(const QString& s) {
    return MapUnits(s, [](char16_t c) { return c < 0x80 ? AsciiLower(c) : char16_t(QChar::toLower(c)); });
}

// Folds only ASCII lowercase, so "É" and "é" differ; texts of different lengths fail at once.
bool SameText(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

bool AnsiSameText(const QString& a, const QString& b) {
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

bool StartsStr(const QString& sub, const QString& s) {
    return s.startsWith(sub, Qt::CaseSensitive);
}
bool StartsText(const QString& sub, const QString& s) {
    return s.startsWith(sub, Qt::CaseInsensitive);
}
bool EndsStr(const QString& sub, const QString& s) {
    return s.endsWith(sub, Qt::CaseSensitive);
}
bool EndsText(const QString& sub, const QString& s) {
    return s.endsWith(sub, Qt::CaseInsensitive);
}
bool ContainsStr(const QString& s, const QString& sub) {
    return s.contains(sub, Qt::CaseSensitive);
}
bool ContainsText(const QString& s, const QString& sub) {
    return s.contains(sub, Qt::CaseInsensitive);
}

// An empty pattern or text returns s unchanged. The search resumes after each replaced match,
// never inside newPattern, so StringReplace("aaa", "aa", "b") gives "ba". Without rfReplaceAll the
// loop stops after the first match and the rest is copied as it stands.
QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern,
                      unsigned flags) {
    if (oldPattern.isEmpty() || s.isEmpty()) return s;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype at = s.indexOf(oldPattern, 0, cs);
    if (at < 0) return s;
    QString out;
    out.reserve(s.size());
    qsizetype from = 0;
    while (at >= 0) {
        out.append(QStringView(s).mid(from, at - from));
        out.append(newPattern);
        from = at + oldPattern.size();
        if (!(flags & rfReplaceAll)) break;
        at = s.indexOf(oldPattern, from, cs);
    }
    out.append(QStringView(s).mid(from));
    return out;
}

QString RemoveAll(const QString& s, const QString& sub) {
    return StringReplace(s, sub, QString(), rfReplaceAll);
}

QString IntToStr(long long v) {
    return QString::number(v);
}

// Only spaces and tabs may lead and nothing may follow the digits; empty text or a lone sign
// fails.
bool TryStrToInt64(QStringView s, qint64& value) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == QChar(' ') || s[i] == QChar('\t')))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QChar('-') || s[i] == QChar('+'))) {
        negative = s[i] == QChar('-');
        ++i;
    }
    if (i >= n) return false;
    // Accumulate as a negative number so that the minimum value fits.
    qint64 acc = 0;
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Keeps acc*10 - digit at or above the minimum without overflowing: (minValue + digit) /
        // 10 truncates toward zero, giving the smallest acc that still fits. With acc at minValue
        // / 10, digit 8 lands exactly on the minimum and digit 9 is refused.
        if (acc < (minValue + digit) / 10) return false;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so "9223372036854775808" without a minus fails
        // here.
        if (acc == minValue) return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

bool TryStrToInt(QStringView s, int& value) {
    qint64 v = 0;
    if (!TryStrToInt64(s, v)) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToIntDef(const QString& s, int def) {
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}

// Builds an ASCII copy with '.' as the point, so from_chars reads one format whatever the
// separator. Digits must be ASCII, at least one must stand before or after the separator ("5." and
// ".5" pass, "." fails), and an exponent needs digits of its own.
bool TryStrToFloat(const QString& s, double& value, QChar decimalSeparator) {
    const QString t = Trim(s);
    if (t.isEmpty()) return false;
    std::string buf;
    buf.reserve(static_cast<size_t>(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == QChar('+') || t[i] == QChar('-')) buf.push_back(static_cast<char>(t[i++].unicode()));
    int mantissaDigits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        buf.push_back(static_cast<char>(t[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < n && t[i] == decimalSeparator) {
        buf.push_back('.');
        ++i;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            buf.push_back(static_cast<char>(t[i++].unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == QChar('e') || t[i] == QChar('E'))) {
        buf.push_back('e');
        ++i;
        if (i < n && (t[i] == QChar('+') || t[i] == QChar('-')))
            buf.push_back(static_cast<char>(t[i++].unicode()));
        int expDigits = 0;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            buf.push_back(static_cast<char>(t[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    const char* first = buf.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, buf.data() + buf.size(), v);
    if (ec != std::errc() || ptr != buf.data() + buf.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

namespace {

// Decimal digits of |v| rounded half away from zero to `decimals` places, taken from the
// shortest text that reads back as v, so that 1.005 rounds to 1.01 as it is written.
std::string RoundedDigits(double v, int decimals, int& intDigits) {
    // The shortest fixed text of a double is at most 309 integer digits or about 330 places
    // after the point (the smallest subnormal); non-finite values have no digits to round.
    char buf[400];
    // Example: 1.005 with 2 decimals gives text "1.005", digits "1005", keep 3; the fourth digit
    // '5' rounds "100" up to "101" with intDigits 1, read as 1.01. A non-finite value, or text
    // that does not fit the buffer, becomes 0.
    const double magnitude = std::isfinite(v) ? std::fabs(v) : 0.0;
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    std::string text = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
    const size_t dot = text.find('.');
    std::string ip = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    std::string digits = ip + fp;
    const size_t keep = ip.size() + static_cast<size_t>(decimals);
    bool roundUp = false;
    // Short digit strings are padded with zeros, so the result holds exactly intDigits + decimals
    // digits, also after a carry.
    if (digits.size() > keep) {
        roundUp = digits[keep] >= '5';
        digits.resize(keep);
    } else {
        digits.append(keep - digits.size(), '0');
    }
    // A carry through all nines adds a leading 1 and lengthens the integer part: 9.996 to 2 places
    // gives "999", then "1000" with intDigits 2, read as 10.00.
    if (roundUp) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9')
            digits[static_cast<size_t>(k--)] = '0';
        if (k >= 0)
            ++digits[static_cast<size_t>(k)];
        else {
            digits.insert(digits.begin(), '1');
            ip.insert(ip.begin(), '0');
        }
    }
    intDigits = static_cast<int>(ip.size());
    return digits;
}

} // namespace

// A negative value with a non-empty second section uses that section, whose own text supplies any
// sign; otherwise '-' goes before the prefix. Text before the first and after the last placeholder
// is copied as prefix and suffix.
QString FormatFloat(const QString& pattern, double value, QChar decimalSeparator) {
    const QStringList sections = pattern.split(QChar(';'));
    QString section = sections.value(0);
    bool writeSign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        writeSign = false; // the negative section carries its own sign
    }
    qsizetype firstPh = -1;
    qsizetype lastPh = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QChar('0') || c == QChar('#') || c == QChar('.') || c == QChar(',')) {
            if (firstPh < 0) firstPh = i;
            lastPh = i;
        }
    }
    // A section with no placeholder is written literally, with neither number nor sign.
    if (firstPh < 0) return section;
    const QString prefix = section.left(firstPh);
    const QString suffix = section.mid(lastPh + 1);
    const QString body = section.mid(firstPh, lastPh - firstPh + 1);
    const qsizetype dot = body.indexOf(QChar('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPart.contains(QChar(','));
    // Each '0' before the point is a minimum integer digit, each '0' after it a kept decimal, each
    // '#' after it one optional decimal: "#,##0.0#" gives minInt 1, minFrac 1, maxFrac 2, with
    // grouping.
    const int minInt = static_cast<int>(intPart.count(QChar('0')));
    const int minFrac = static_cast<int>(fracPart.count(QChar('0')));
    const int maxFrac = minFrac + static_cast<int>(fracPart.count(QChar('#')));

    int intDigits = 0;
    std::string digits = RoundedDigits(value, maxFrac, intDigits);
    std::string ip = digits.substr(0, static_cast<size_t>(intDigits));
    std::string fp = digits.substr(static_cast<size_t>(intDigits));
    // Leading zeros are stripped, then padded back to minInt; with no '0' before the point a zero
    // integer part vanishes, so "#.##" formats 0.5 as ".5".
    while (ip.size() > 1 && ip[0] == '0')
        ip.erase(0, 1);
    if (ip == "0" && minInt == 0) ip.clear();
    while (static_cast<int>(ip.size()) < minInt)
        ip.insert(ip.begin(), '0');
    // Trailing fraction zeros go down to minFrac: 1234.5 with "#,##0.00" keeps "50" and prints
    // "1,234.50", while "0.##" prints 3.0 as "3" with no separator.
    while (static_cast<int>(fp.size()) > minFrac && fp.back() == '0')
        fp.pop_back();
    // The sign is dropped when rounding leaves only zeros, so -0.001 with "0.00" prints "0.00".
    const bool isZero =
        ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;

    QString out;
    if (writeSign && !isZero) out += QChar('-');
    out += prefix;
    // A comma precedes each digit whose count of remaining digits is a multiple of three; it is
    // always ',' whatever the decimal separator.
    if (grouping) {
        for (size_t i = 0; i < ip.size(); ++i) {
            if (i > 0 && (ip.size() - i) % 3 == 0) out += QChar(',');
            out += QChar(ip[i]);
        }
    } else {
        out += QString::fromLatin1(ip.data(), static_cast<qsizetype>(ip.size()));
    }
    if (!fp.empty()) {
        out += decimalSeparator;
        out += QString::fromLatin1(fp.data(), static_cast<qsizetype>(fp.size()));
    } else if (dot >= 0 && maxFrac == 0) {
        out += decimalSeparator; // "0." writes its point even with no decimals
    }
    out += suffix;
    return out;
}

// Empty text gives an empty list, a leading delimiter an empty first item, two delimiters in a row
// an empty item between them. Without strict, "a b,c" gives "a", "b", "c": a blank ends an
// unquoted item and a delimiter after skipped blanks is consumed. A null quote turns quoting off;
// an unclosed quote takes the rest of the text.
QStringList SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict) {
    QStringList result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        if (!strict)
            while (i < n && IsBlankChar(text[i]))
                ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (!quote.isNull() && text[i] == quote) {
            ++i;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Anything between the closing quote and the next delimiter belongs to the item.
            while (i < n && text[i] != delimiter && (strict || !IsBlankChar(text[i])))
                item += text[i++];
        } else {
            while (i < n && text[i] != delimiter && (strict || !IsBlankChar(text[i])))
                item += text[i++];
        }
        result.append(item);
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            ++i;
            skipBlanks();
            // Only when nothing but blanks follows the last delimiter, so "a," gives "a" and ""
            // while "a" alone gives one item.
            if (i >= n) result.append(QString()); // a trailing delimiter leaves one empty item
        }
    }
    return result;
}

// Without '=' both name and value are empty; only the first '=' splits, so "a=b=c" gives name "a"
// and value "b=c".
QString NameOfLine(const QString& line) {
    const qsizetype p = line.indexOf(QChar('='));
    return p < 0 ? QString() : line.left(p);
}

QString ValueOfLine(const QString& line) {
    const qsizetype p = line.indexOf(QChar('='));
    return p < 0 ? QString() : line.mid(p + 1);
}

// Lines without '=' are skipped, and the name part is compared in place, ignoring case, without
// copying it.
qsizetype IndexOfName(const QStringList& lines, const QString& name) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype p = lines[i].indexOf(QChar('='));
        if (p >= 0 && QStringView(lines[i]).left(p).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString ValueOf(const QStringList& lines, const QString& name) {
    const qsizetype i = IndexOfName(lines, name);
    return i < 0 ? QString() : ValueOfLine(lines[i]);
}

qsizetype IndexOfText(const QStringList& lines, const QString& s) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].compare(s, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QByteArray ToUtf8(const QString& s) {
    return s.toUtf8();
}
QString FromUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}
