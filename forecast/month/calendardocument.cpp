/*
 * Works out which days a month or whole-year calendar covers and writes the RTF paragraphs that
 * frame its entries. A month below 1 stands for the whole year, a rule the day functions and the
 * title share. The writers append to the caller's document, so paragraphs appear in the order of
 * the calls: the title first, then a heading for each day.
 */
#include "forecast/month/calendardocument.h"

#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"

namespace vm {

int CalendarFirstMonth(int month) { return month < 1 ? 1 : month; }

int CalendarDayCount(int month, int year) {
  int days = 0;
  // Month 0 sums months 1 to 12, so 2024 gives 366; month 2 of that year alone gives 29.
  for (int m = CalendarFirstMonth(month); m <= (month < 1 ? 12 : month); ++m) days += DaysInMonth(m, year);
  return days;
}

bool CalendarDaysOver(int& day, int& scanMonth, int month, int year) {
  if (day < DaysInMonth(scanMonth, year)) return false;
  if (month >= 1 || scanMonth >= 12) return true;
  ++scanMonth;
  // Day 0 lets an increment land on the 1st: after 31 January a whole-year calendar stands at
  // month 2, day 0.
  day = 0;
  return false;
}

namespace {

RtfRun textRun(std::string text) {
  RtfRun r;
  r.text = std::move(text);
  return r;
}

}  // namespace

void AddRtfLine(RtfDocument& doc, std::vector<RtfRun> runs) {
  RtfParagraph p;
  p.runs = std::move(runs);
  doc.paragraphs.push_back(std::move(p));
}

void AddCalendarTitle(RtfDocument& doc, int month, int year) {
  AddRtfLine(doc, {textRun(" ")});
  std::string title;
  if (month < 1) {
    title = std::to_string(year);
  } else {
    MonthName(month, title);
    if (!title.empty()) title[0] = static_cast<char>(Cp1251Upper(static_cast<unsigned char>(title[0])));
    title += " - " + std::to_string(year);
  }
  RtfRun t = textRun(title);
  t.halfPoints = 28;
  t.font = "TIMES NEW ROMAN";
  t.underline = true;
  RtfParagraph p;
  p.runs.push_back(t);
  p.alignment = RtfAlignment::Centre;
  doc.paragraphs.push_back(p);
  AddRtfLine(doc, {});
}

void AddCalendarDayHeading(RtfDocument& doc, bool firstDay, const std::string& regionName, int day, int month,
                           int year) {
  if (firstDay) {
    RtfRun r = textRun(regionName.empty() ? Ru("Время по Гринвичу") : Ru("Время местное:  ") + regionName);
    r.halfPoints = 22;
    AddRtfLine(doc, {r});
  }
  AddRtfLine(doc, {});
  std::string weekday;
  WeekdayFullName(WeekdayOfDate(day, month, year), weekday);
  RtfRun heading = textRun(weekday + "  " + std::to_string(day) + "." + TwoDigitText(month) + "." + std::to_string(year));
  heading.underline = true;
  AddRtfLine(doc, {heading});
}

}  // namespace vm
