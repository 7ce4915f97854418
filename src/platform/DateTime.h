// Date-time numbers: whole days since 1899-12-30 plus the fraction of the day; 0 means "no date".
#pragma once

#include <QString>

struct PlatformLocale;

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
// False for a day that does not exist (31 April, 29 February of a common year, year 0).
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// 0 for a day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    int dayOfWeek = 0; // 1 = Sunday .. 7 = Saturday
};
// Splits a date-time number; the time of day is rounded to the nearest millisecond, so that
// 13:00 never reads back as 12:59:59.999.
DateTimeParts DecodeDateTime(TDateTime dt);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
// The whole day number (the date without its time).
TDateTime DateOf(TDateTime dt);
// The same day and month in `year` at the same time of day; 29 February becomes 28 February in a
// common year. `dt` itself when `year` has no such day at all (year 0).
TDateTime SameDayInYear(TDateTime dt, int year);

// Formats with the patterns yyyy yy m mm mmm mmmm d dd ddd dddd h hh n nn s ss z zzz am/pm;
// "m" right after an hour means minutes; "/" writes the locale's date separator and ":" the time
// separator; text in double or single quotes is written as it stands.
QString FormatDateTime(const QString& pattern, TDateTime dt);
QString FormatDateTime(const QString& pattern, TDateTime dt, const PlatformLocale& locale);
