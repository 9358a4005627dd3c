#pragma once
// Calendar helpers of the time-region readers, on the proleptic Gregorian calendar.
// DaysInMonth lives in core/timebase.h (31 for a month outside 1..12).
//
// A month outside 1..12 (a malformed rule month such as "00") is carried into the year
// wherever a date is counted: month 0 of a year is December of the year before, month 13
// January of the next. No table is ever indexed with it.
#include <string>

namespace vm {

// 0 Sunday, 1 Monday, ... 6 Saturday, for every year from 1 on.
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
