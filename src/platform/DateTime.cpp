/*
 * Converts between calendar dates and date-time numbers and formats them as text. A number's whole
 * part counts days, with 25569 standing for 1970-01-01, and its fraction is the time of day.
 * Encoding goes through DaysFromCivil and decoding through CivilFromDays; every Decode, YearOf,
 * MonthOf and DayOf call goes through DecodeDateTime. The Encode functions return 0 when a date is
 * out of range. FormatDateTime takes month and day names and separators from a PlatformLocale,
 * which is the current locale unless one is passed.
 */
#include "platform/DateTime.h"

#include "platform/Locale.h"

#include <cmath>

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so February and its leap day fall at the end and doy needs no
    // leap test; 400-year eras of 146097 days keep the division right for negative years. Example:
    // 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, doe 135080, and 4·146097 + 135080 −
    // 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil with the same March-based years; m ≤ 2 moves January and February back
// into the next calendar year.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long long EpochOffset = 25569; // 1970-01-01 as a date-time number

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInAMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    // Rejects years outside 1..9999 and days beyond the month's length, so 2023-02-29 fails while
    // 2024-02-29 passes.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    result = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + EpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    return TryEncodeDate(year, month, day, r) ? r : 0;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    return ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const TDateTime d = EncodeDate(year, month, day);
    // A failed date also yields 0 here, so the time of day is not added to it.
    if (d == 0) return 0;
    return d + EncodeTime(hour, minute, second, msec);
}

DateTimeParts DecodeDateTime(TDateTime dt) {
    DateTimeParts p;
    if (!std::isfinite(dt)) return p;
    long long days = static_cast<long long>(std::trunc(dt));
    // Uses the magnitude of the fraction, so a negative number's time counts forward from
    // midnight: −1.25 decodes to 1899-12-29 06:00.
    long long ms = std::llround(std::fabs(dt - static_cast<double>(days)) * MSecsPerDay);
    // Rounding can reach a full day, for example at 0.9999999999; the carry moves that to midnight
    // of the next day, away from zero.
    if (ms >= static_cast<long long>(MSecsPerDay)) {
        ms -= static_cast<long long>(MSecsPerDay);
        days += dt >= 0 ? 1 : -1;
    }
    CivilFromDays(days - EpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    // 1899-12-30 was a Saturday (7).
    long long w = (days % 7 + 7) % 7; // 0 = Saturday
    p.dayOfWeek = static_cast<int>(w == 0 ? 7 : w);
    return p;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    const DateTimeParts p = DecodeDateTime(dt);
    year = p.year;
    month = p.month;
    day = p.day;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec) {
    const DateTimeParts p = DecodeDateTime(dt);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    msec = p.msec;
}

int YearOf(TDateTime dt) {
    return DecodeDateTime(dt).year;
}
int MonthOf(TDateTime dt) {
    return DecodeDateTime(dt).month;
}
int DayOf(TDateTime dt) {
    return DecodeDateTime(dt).day;
}
TDateTime DateOf(TDateTime dt) {
    return std::trunc(dt);
}

TDateTime SameDayInYear(TDateTime dt, int year) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    // A 29 February moved into a non-leap year becomes 28 February. When the target year cannot be
    // encoded, dt comes back unchanged; otherwise the time of day is kept.
    if (m == 2 && d == 29 && !IsLeapYear(year)) d = 28;
    const TDateTime moved = EncodeDate(year, m, d);
    return moved == 0 ? dt : moved + (dt - DateOf(dt));
}

QString FormatDateTime(const QString& pattern, TDateTime dt) {
    return FormatDateTime(pattern, dt, CurrentLocale());
}

QString FormatDateTime(const QString& pattern, TDateTime dt, const PlatformLocale& locale) {
    const DateTimeParts p = DecodeDateTime(dt);
    QString out;
    const qsizetype n = pattern.size();
    bool lastWasHour = false;
    auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, QChar('0')); };
    // Counts how many characters from i repeat pattern[i] case-insensitively, so "MMMM" and "mmmm"
    // form the same run.
    auto runOf = [&](qsizetype i) {
        const QChar c = pattern[i].toLower();
        qsizetype k = i;
        while (k < n && pattern[k].toLower() == c)
            ++k;
        return k - i;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == QChar('"') || c == QChar('\'')) {
            // Text between matching quotes is copied literally; an unclosed quote takes the rest
            // of the pattern.
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QChar('/')) {
            out += locale.dateSeparator;
            ++i;
            continue;
        }
        if (c == QChar(':')) {
            out += locale.timeSeparator;
            ++i;
            continue;
        }
        if (lc == QChar('a') && pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += p.hour < 12 ? QLatin1String("am") : QLatin1String("pm");
            i += 5;
            continue;
        }
        const qsizetype run = runOf(i);
        if (lc == QChar('y')) {
            out += run <= 2 ? pad(p.year % 100, 2) : pad(p.year, 4);
        } else if (lc == QChar('m') && lastWasHour && run <= 2) {
            out += run == 1 ? QString::number(p.minute) : pad(p.minute, 2);
        } else if (lc == QChar('m')) {
            if (run == 1)
                out += QString::number(p.month);
            else if (run == 2)
                out += pad(p.month, 2);
            else if (run == 3)
                out += locale.shortMonthNames.value(p.month - 1);
            else
                out += locale.longMonthNames.value(p.month - 1);
        } else if (lc == QChar('d')) {
            if (run == 1)
                out += QString::number(p.day);
            else if (run == 2)
                out += pad(p.day, 2);
            else if (run == 3)
                out += locale.shortDayNames.value(p.dayOfWeek - 1);
            else
                out += locale.longDayNames.value(p.dayOfWeek - 1);
        } else if (lc == QChar('h')) {
            out += run == 1 ? QString::number(p.hour) : pad(p.hour, 2);
        } else if (lc == QChar('n')) {
            out += run == 1 ? QString::number(p.minute) : pad(p.minute, 2);
        } else if (lc == QChar('s')) {
            out += run == 1 ? QString::number(p.second) : pad(p.second, 2);
        } else if (lc == QChar('z')) {
            // One or two z letters print milliseconds unpadded; three or more pad them to three
            // digits.
            out += run >= 3 ? pad(p.msec, 3) : QString::number(p.msec);
        } else {
            // Any other character run, such as "-", is copied as it stands.
            out += pattern.mid(i, run);
        }
        if (lc != QChar(' ')) lastWasHour = lc == QChar('h');
        i += run;
    }
    return out;
}
