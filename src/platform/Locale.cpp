#include "platform/Locale.h"

#include "platform/SettingsGeneration.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QStringList EnglishMonths(QLocale::FormatType format) {
    QStringList names;
    const QLocale c = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        names << c.monthName(m, format);
    return names;
}

QStringList EnglishDays(QLocale::FormatType format) {
    QStringList names;
    const QLocale c = QLocale::c();
    for (int d = 0; d < 7; ++d)
        names << c.dayName(d == 0 ? 7 : d, format); // Sunday first
    return names;
}

// The locale name the C library would use for dates: LC_ALL, then LC_TIME, then LANG.
QString EnvironmentLocaleName() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return QString::fromLocal8Bit(v);
    }
    return QStringLiteral("C");
}

// Qt's "M/d/yy" becomes "M/d/yy" with our letters (d, m, y) and the first separator found.
QString ToDayOrderPattern(const QString& qtFormat) {
    QString out;
    for (const QChar c : qtFormat) {
        const QChar l = c.toLower();
        if (l == QChar('d') || l == QChar('m') || l == QChar('y'))
            out += c;
        else if (!c.isLetter())
            out += c;
    }
    return out;
}

// Tells the settings generation which locale is in force: its place among the distinct locales
// this process has had, so that a locale set again is known for the one it was. A process that
// has had very many starts a new list, whose places are told apart from the old ones'.
void TellLocale(const PlatformLocale& locale) {
    static std::vector<PlatformLocale> seen;
    static int list = 0;
    auto it = std::find(seen.begin(), seen.end(), locale);
    if (it == seen.end()) {
        if (seen.size() >= 64) {
            seen.clear();
            ++list;
        }
        seen.push_back(locale);
        it = seen.end() - 1;
    }
    SettingsChanged(SettingsPart::Locale,
                    QByteArray::number(list) + '.' + QByteArray::number(qsizetype(it - seen.begin())));
}

// The locale in force, told to the settings generation from the start, so that it is known for
// itself when it is set again.
PlatformLocale& Current() {
    static PlatformLocale current = [] {
        PlatformLocale system = PlatformLocale::fromSystem();
        TellLocale(system);
        return system;
    }();
    return current;
}

} // namespace

PlatformLocale PlatformLocale::posix() {
    PlatformLocale l;
    l.name = QStringLiteral("C");
    l.shortDateFormat = QStringLiteral("M/d/yyyy");
    l.dateSeparator = QChar('/');
    l.timeSeparator = QChar(':');
    l.decimalSeparator = QChar('.');
    l.thousandSeparator = QChar(',');
    l.listSeparator = QChar(',');
    l.shortMonthNames = EnglishMonths(QLocale::ShortFormat);
    l.longMonthNames = EnglishMonths(QLocale::LongFormat);
    l.shortDayNames = EnglishDays(QLocale::ShortFormat);
    l.longDayNames = EnglishDays(QLocale::LongFormat);
    return l;
}

PlatformLocale PlatformLocale::fromSystem() {
    QString envName = EnvironmentLocaleName();
    const QString base = envName.section(QChar('.'), 0, 0).section(QChar('@'), 0, 0);
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) return posix();
    const QLocale q(base);
    if (q.language() == QLocale::C) return posix();
    PlatformLocale l;
    l.name = q.name();
    l.shortDateFormat = ToDayOrderPattern(q.dateFormat(QLocale::ShortFormat));
    l.dateSeparator = QChar('/');
    for (const QChar c : l.shortDateFormat)
        if (!c.isLetter()) {
            l.dateSeparator = c;
            break;
        }
    const QString tf = q.timeFormat(QLocale::ShortFormat);
    l.timeSeparator = tf.contains(QChar('.')) && !tf.contains(QChar(':')) ? QChar('.') : QChar(':');
    l.decimalSeparator = q.decimalPoint().isEmpty() ? QChar('.') : q.decimalPoint().at(0);
    l.thousandSeparator = q.groupSeparator().isEmpty() ? QChar(',') : q.groupSeparator().at(0);
    l.listSeparator = l.decimalSeparator == QChar(',') ? QChar(';') : QChar(',');
    for (int m = 1; m <= 12; ++m) {
        l.shortMonthNames << q.monthName(m, QLocale::ShortFormat);
        l.longMonthNames << q.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        l.shortDayNames << q.dayName(d == 0 ? 7 : d, QLocale::ShortFormat);
        l.longDayNames << q.dayName(d == 0 ? 7 : d, QLocale::LongFormat);
    }
    return l;
}

const PlatformLocale& CurrentLocale() {
    return Current();
}

void SetCurrentLocale(const PlatformLocale& locale) {
    if (Current() == locale) return;
    Current() = locale;
    TellLocale(Current());
}

void ResetCurrentLocale() {
    SetCurrentLocale(PlatformLocale::fromSystem());
}

void SetDecimalSeparator(QChar separator) {
    if (Current().decimalSeparator == separator) return;
    Current().decimalSeparator = separator;
    TellLocale(Current());
}

DecimalSeparatorScope::DecimalSeparatorScope(QChar separator) : saved_(CurrentLocale().decimalSeparator) {
    SetDecimalSeparator(separator);
}

DecimalSeparatorScope::~DecimalSeparatorScope() {
    SetDecimalSeparator(saved_);
}
