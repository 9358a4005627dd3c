#pragma once
// The program's one calendar: the proleptic Gregorian calendar, on which every date field,
// the time T and the day counts of the program are reckoned (core/timebase.h). Weekdays,
// the day count and the weekday rules of time regions; the words for weekdays and months
// are in core/words.h, DaysInMonth and IsLeapYear in core/timebase.h.
//
// A month outside 1..12 (a malformed rule month such as "00") is carried into the year
// wherever a date is counted: month 0 of a year is December of the year before, month 13
// January of the next. A day outside the month counts on linearly ("day 32" is in the next
// month). No table is ever indexed with either.
#include <string>

namespace vm {

// Whole days from 31 December 1899 (the civil day of JD 2415020.0, the epoch of T) to the
// date; 0 for that day, negative before it.
long long DayNumberOfDate(int day, int month, int year);
// Weekday of a day number of DayNumberOfDate, 0 Sunday .. 6 Saturday (31 December 1899
// was a Sunday); any whole number, also a negative one.
int WeekdayOfDayNumber(long long dayNumber);
// 0 Sunday, 1 Monday, ... 6 Saturday, for every year from -32000 to 32000.
int WeekdayOfDate(int day, int month, int year);
// Day of the month of the n-th given weekday (7 and 0 both Sunday); it may lie past the
// month's end when the month has no n-th such weekday, and is returned unchanged then.
int NthWeekdayOfMonth(int n, int weekday, int month, int year);
// Day of the month of the last given weekday (7 and 0 both Sunday).
int LastWeekdayOfMonth(int weekday, int month, int year);

// The 14-character key YYYYMMDDhhmmss; text order is time order.
std::string TimeKey(int day, int month, int year, int hour, int minute, int second);
// TimeKey of the present moment of the system clock in universal time.
std::string CurrentUtcTimeKey();

// A continuous count of seconds (from 31 December 1899, 00:00:00); day, hour, minute and
// second outside their ranges count linearly, so "day 32" falls into the next month.
long long SecondsSince1900(int day, int month, int year, int hour, int minute, int second);

}  // namespace vm
