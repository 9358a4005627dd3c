#pragma once
// The parts the aspect and election calendars share: the days they walk (one month, or
// the whole year for month 0), the title of the month or year and the head of every day.
#include "core/rtf.h"

#include <string>
#include <vector>

namespace vm {

// The first month a calendar walks and the number of its days.
int CalendarFirstMonth(int month);
int CalendarDayCount(int month, int year);
// After the day `day` of `scanMonth` has been written: moves a whole-year calendar from
// the last day of a month to the next month (day 0) and says whether the calendar is over.
bool CalendarDaysOver(int& day, int& scanMonth, int month, int year);

// Adds a paragraph of the runs (none: an empty line).
void AddRtfLine(RtfDocument& doc, std::vector<RtfRun> runs);
// A blank line, the title centred in large underlined Times New Roman ("Май - 2026", or
// the year alone for month 0), then an empty line.
void AddCalendarTitle(RtfDocument& doc, int month, int year);
// The head of a day: before the first day the time the hours are given in ("Время по
// Гринвичу", or "Время местное:  " with the region), then an empty line and the weekday
// with the date DD.MM.YYYY underlined.
void AddCalendarDayHeading(RtfDocument& doc, bool firstDay, const std::string& regionName, int day, int month,
                           int year);

}  // namespace vm
