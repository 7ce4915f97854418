// The user's regional settings as the recognisers read them. One process-wide copy is in force;
// tests and the conversion replace it and put it back.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

struct PlatformLocale {
    QString name;            // e.g. "en_US"; "C" for the POSIX locale
    QString shortDateFormat; // day-order pattern with letters d, m, y: "M/d/yyyy", "dd.MM.yyyy"
    QChar dateSeparator{'/'};
    QChar timeSeparator{':'};
    QChar decimalSeparator{'.'};
    QChar thousandSeparator{','};
    QChar listSeparator{','};
    QStringList shortMonthNames; // 12 items, January first
    QStringList longMonthNames;
    QStringList shortDayNames; // 7 items, Sunday first
    QStringList longDayNames;

    // Month/day/year, "/" and "." with English names: what the C and POSIX locales use.
    static PlatformLocale posix();
    // Read from the environment's locale (LC_ALL, LC_TIME, LANG); the C locale gives posix().
    static PlatformLocale fromSystem();

    bool operator==(const PlatformLocale&) const = default;
};

// The locale in force. It changes only through the setters below, each of which starts a new
// settings generation (SettingsGeneration.h) when it changes anything.
const PlatformLocale& CurrentLocale();
void SetCurrentLocale(const PlatformLocale& locale);
// Back to what the system says.
void ResetCurrentLocale();
// The decimal separator alone: the QFX conversion switches it for its run.
void SetDecimalSeparator(QChar separator);

// Restores the decimal separator in force when it was made.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(QChar separator);
    ~DecimalSeparatorScope();
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    QChar saved_;
};
