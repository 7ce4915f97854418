// The dates of the OFX family ("20250301120000.000[-5:EST]") as the reader reads them.
#include "model/AmountHelper.h"
#include "model/OFXParser.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The usual fraction of a date text (".500"): a dot and up to 15 digits, read when the system
// decimal separator is the dot, as the number reading reads it (the division of two exact
// doubles rounds as that reading does). False for any other text.
bool ReadPlainFraction(QStringView text, double& value) {
    if (CurrentLocale().decimalSeparator != QChar('.')) return false;
    const qsizetype n = text.size();
    if (n < 2 || n > 16 || text[0] != QChar('.')) return false;
    std::uint64_t digits = 0;
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        digits = digits * 10 + (c - u'0');
    }
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = static_cast<double>(digits) / kPowersOfTen[n - 1];
    return true;
}

// A piece of a date text as a whole number, as a strict integer conversion reads it (leading
// blanks, a sign, digits and nothing else); 0 when it is empty or no number.
int PieceToInt(QStringView v) {
    qsizetype i = 0;
    while (i < v.size() && (v[i] == QChar(' ') || v[i] == QChar('\t')))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == QChar('-') || v[i] == QChar('+'))) negative = v[i++] == QChar('-');
    if (i >= v.size()) return 0;
    int value = 0;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0'); // at most four digits
    }
    return negative ? -value : value;
}

} // namespace

TDateTime TOFXParser::OFXStrToDate(const QString& s) {
    // The bracketed time zone is not used: the value is the wall-clock time as written.
    QStringView text = s;
    qsizetype dot = -1;
    bool digitsOnly = true; // before the dot, as is usual
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'[') {
            text = text.left(i);
            break;
        }
        if (dot < 0) {
            if (c == u'.')
                dot = i;
            else if (c < u'0' || c > u'9')
                digitsOnly = false;
        }
    }
    int msec = 0;
    if (dot >= 0) {
        double fraction = 0;
        if (!ReadPlainFraction(text.mid(dot), fraction) &&
            !TryStrToFloat(text.mid(dot).toString(), fraction, CurrentLocale().decimalSeparator))
            fraction = 0;
        const double ms = std::trunc(fraction * 1000);
        if (ms < 0 || ms > 999) return 0;
        msec = static_cast<int>(ms);
        text = text.left(dot);
    }
    // 1-based position and length of a piece, clamped to the text; pieces of digits only are
    // read directly.
    const QChar* p = text.data();
    const qsizetype size = text.size();
    auto piece = [p, size, digitsOnly](qsizetype index, qsizetype count) {
        const qsizetype from = std::min(index - 1, size);
        const qsizetype to = std::min(from + count, size);
        if (!digitsOnly) return PieceToInt(QStringView(p + from, to - from));
        int value = 0;
        for (qsizetype k = from; k < to; ++k)
            value = value * 10 + (p[k].unicode() - u'0');
        return value;
    };
    const int year = piece(1, 4);
    const int month = piece(5, 2);
    const int day = piece(7, 2);
    const int hour = piece(9, 2);
    const int minute = piece(11, 2);
    const int second = piece(13, 2);
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
    return date + EncodeTime(hour, minute, second, msec);
}
