// Date recognition: turns the date texts of statements into dates.
//
// Numeric dates in any of the three day orders, dates with month names in several languages,
// weekdays, ordinal suffixes, clock times and time zones, dates without a year, and eight- or
// six-digit dates. The day order is process-wide: every conversion starts with the preferred
// order and records the order a date proves (a day of 13 or more) as the confirmed order. A
// reader converts a file, asks RescanNeeded and, when the data proved another order, adopts the
// confirmed order and converts its raw date texts again.
//
// Orders are written "m/d/y", "d/m/y", "y/m/d"; only the first letter of each part counts.
// Dates read from text carry the time 13:00 of their day. The state is unguarded: conversions
// run on the user-interface thread only.
#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

// What a conversion found besides the date.
struct TDateFinding {
    int orderIndex = -1; // the entry of the order list that read the date; -1 when none did
    QString provedOrder; // the order the date proves (ConvertDate confirms it); empty when none
};

class TDateHelper {
public:
    TDateHelper() = delete;

    // Converts `s` into aDate (0 on failure). An empty aDateFormat means the preferred order.
    // YearToUse 0 means the default year; below 1 (after that) a text without a year fails.
    // True with aDate 0 for 29 February of a common year.
    static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse);
    // The same with GetCurrentDateFormat as order.
    static bool ConvertDate(const QString& s, TDateTime& aDate, int YearToUse);
    // The first form, telling which entry of the order list read the date (-1 when none did).
    static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                            int& orderIndex);
    // ConvertDate without its learning: the order the date proves is told in `found` and left
    // for the caller to confirm (or not), so nothing in the process-wide state changes.
    static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                            TDateFinding& found);
    // ConvertDate in `aDateFormat` alone, without trying the other orders and without learning an
    // order: whether a text reads in that order (a file's column is read in one order).
    static bool ConvertDateInOrder(const QString& s, TDateTime& aDate, const QString& aDateFormat,
                                   int YearToUse);
    // ConvertDate with the current order and the default year; `ignorealphas` has no effect.
    static bool IsDate(const QString& s, bool ignorealphas = false);

    // Skips leading words until one starts with a digit or a month abbreviation, then converts
    // the rest with the current order and without adding a year.
    static bool FindDate(const QString& s, TDateTime& d1);
    // A statement period: two dates around "TO", "THROUGH", "THRU", "-" or "AU".
    static bool FindDateRange(const QString& s, TDateTime& d1, TDateTime& d2);
    // "15 MAR 16 MAR": two day-and-month dates side by side.
    static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    // The three orders "m/d/y", "d/m/y", "y/m/d".
    static const QStringList& GetDefaultDateFormats();
    // The locale's date separator, then "/", "-", "." (while the dot switch is on) and "'".
    static const QStringList& GetDateSeparators();
    // Index in the order list of the entry with the same first letter (empty: the preferred
    // order), or -1.
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    // Entry `i` of `list` (the order list when null); an index below 0 counts as 0; empty text
    // past the end.
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    // The order-list entry of the preferred order, "m/d/y" when none fits.
    static QString GetCurrentDateFormat();

    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();
    // Sets both orders to the order-list entry for `s` ("m/d/y" when none fits).
    static void SetPreferredDateFormat(const QString& s);
    static void SetConfirmedDateFormat(const QString& s);
    static void SetConfirmedAsPreferredDateFormat();
    // The preferred and the confirmed order differ.
    static bool RescanNeeded();

    // The working year: reference of the two-digit year window.
    static int CurrentYear();
    static void SetCurrentYear(int y);
    // Working year = year of today.
    static void InitCurrentYear();

    // Whether "." may separate the parts of a date.
    static bool IsDotConsideredAsSeparator();
    static void ConsiderDotAsSeparator(bool value);

    // Quotes every character other than d, m and y, so that an output format writes the
    // literal separator rather than the locale's: MM/DD/YYYY gives MM"/"DD"/"YYYY.
    static QString NormalizeDateFormat(const QString& s);

    // Month names of other languages reduced to English (first occurrence of each of a fixed
    // list of names, case-insensitive; the rest of the text stays as it was).
    static QString MonthToEnglish(const QString& s);
    // The month (1-12) that `s` names: three or more first letters of an English or locale month
    // name or abbreviation; 0 otherwise.
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);

private:
    // ConvertDate; with `otherOrders` false in the given order alone. What it finds goes to
    // `found`; without `found` the order the date proves is confirmed (the learning of ConvertDate).
    static bool Convert(const QString& s, TDateTime& aDate, const QString& aDateFormat, int YearToUse,
                        bool otherOrders, TDateFinding* found = nullptr);
};
