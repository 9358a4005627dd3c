#pragma once
// The calendar of aspects and ingresses: for every day of a month or a year the exact
// moments of the major aspects among the Sun, Moon and planets, their sign ingresses, the
// Moon's passages over its apogee, perigee and nodes, new and full moons and eclipses, the
// void-of-course Moon, the lunar day and the retrograde planets, written as a rich-text
// document one day per step.
#include <string>
#include <vector>

#include "core/earthplace.h"
#include "core/rtf.h"
#include "forecast/month/monthscan.h"

namespace vm {

// The ticks of the month-options dialog that this calendar reads.
struct AspectCalendarOptions {
  bool moonConjunctions = true;  // "только соединения"
  bool moonOtherAspects = true;  // "прочие мажорные аспекты"
  bool moonIngresses = true;     // "ингрессии и точки орбиты"
  bool voidMoon = true;          // "Луна без курса"
  bool lunarDays = true;         // "лунные дни"
  bool planetAspects = true;     // "мажорные аспекты"
  bool planetIngresses = true;   // "ингрессии"
  bool retrograde = true;        // "ретроградное движение"
};

// The place of the lunar days (`Actual` lines 1 to 5).
struct CalendarPlace {
  std::string name;  // Windows-1251
  EarthPlace coordinates;
};

// The void-of-course Moon at T from the ephemeris: void when the Moon makes no major aspect
// to the Sun or a planet before it leaves its sign; the minutes since its last aspect
// (searched 3500 minutes back).
VoidMoonAnswer ScanVoidMoonAt(double T);

// The events of one day as sorted event lines (key and printed text), before headings.
struct CalendarEvent {
  int minute = 0;    // 0..1439 of the shown clock
  std::string text;  // printed text, Windows-1251
};
struct AspectCalendarDay {
  std::vector<CalendarEvent> events;  // in time order
  std::string voidText;               // segments joined by CR LF, keys included
  std::string lunarDay;               // empty without "лунные дни"
  std::string retrograde;             // "Re:  " and glyphs, empty without retrogrades
  int moonSign = 1;                   // sign at the start of the local day, 1..12
};

// Computes one day on the clock of `region` (asked at clock times).
AspectCalendarDay ComputeAspectCalendarDay(int day, int month, int year,
                                           const AspectCalendarOptions& options,
                                           const CalendarPlace& place,
                                           const RegionCorrection& region);

// The whole document, one day per step, for a timer chain with a progress bar and cancel.
class AspectCalendarRun {
 public:
  // month 0 writes the whole year; regionName empty means universal time.
  AspectCalendarRun(int month, int year, AspectCalendarOptions options, CalendarPlace place,
                    RegionCorrection region, std::string regionName);

  // Writes the next day; after the last one the closing note. False when nothing is left.
  bool step();
  bool finished() const { return finished_; }
  int daysDone() const { return daysDone_; }
  int dayTotal() const { return dayTotal_; }
  const RtfDocument& document() const { return document_; }

 private:
  void writeDay(const AspectCalendarDay& day, int d);
  void writeClosing();

  int month_, year_;
  AspectCalendarOptions options_;
  CalendarPlace place_;
  RegionCorrection region_;
  std::string regionName_;
  RtfDocument document_;
  int scanMonth_ = 1, day_ = 0;
  int daysDone_ = 0, dayTotal_ = 0;
  bool finished_ = false;
};

// Appends the closing note naming the coordinates of the lunar days.
void AppendLunarDayCoordinatesNote(RtfDocument& document, const CalendarPlace& place, bool bullet);

}  // namespace vm
