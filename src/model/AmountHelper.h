// Amounts as statements write them: currency codes and signs, trailing minus, brackets, debit and
// credit markers, either decimal separator, thousands grouped by spaces, dots, commas or
// apostrophes, and signs garbled by a wrong code page. Text is read with the decimal separator
// of CurrentLocale() in force at the time of the call.
#pragma once

#include <QString>
#include <QStringView>

// The largest amount accepted; negative amounts have no lower bound.
inline constexpr double MaxAmount = 999999999999.99;

// Number-format pattern for writing amounts with `decimals` places (at most 13):
// 2 gives "0.00;-0.00", 0 gives "0.;-0.".
QString AmountFormatPattern(int decimals);

// Upper-cases the text and strips or rewrites currency signs and codes, brackets, debit and credit
// markers and grouping characters so that what is left reads as a number (a decimal comma before
// the last two digits becomes a point). A trailing code of the built-in currency table is dropped.
QString CleanAmountText(const QString& s);

// True and the number when the text is an amount; false and 0 otherwise. With Strict the whole
// text must be the amount; without it, text before and after the amount is ignored.
bool TryParseAmount(const QString& s, double& value, bool Strict);
// The same over a view, for a caller that holds a piece of a line: no string is made of it.
bool TryParseAmount(QStringView s, double& value, bool Strict);

// The amount in the text (loose reading), or 0 when there is none.
double StrToAmount(const QString& s);
double StrToAmount(QStringView s);

// True when the whole text is an amount; false for empty text.
bool IsAmount(const QString& s);

// True for a number written in exponent form that is too large for an amount, as spreadsheets
// write long identifiers ("1.23457E+15").
bool IsExponentNumber(const QString& s);
