#pragma once
// The day-by-day ephemeris scan shared by the calendars of the month-options dialog: the
// window of one day, the crossing of an aspect angle or a sign start by a pair of bodies,
// its exact minute on the shown clock, the event lines with their sort key, the lunar
// apogee and perigee, and the void-of-course Moon and lunar-day texts of a day.
// Everything here takes its clock and positions as parameters, so it runs without windows.
#include "core/earthplace.h"
#include "core/points.h"
#include "forecast/month/regioncorrection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// Ecliptic longitude in degrees of one body at T (Julian centuries of ephemeris time).
using LongitudeAt = std::function<double(double T)>;

// One day of the scan: from local 23:00 of the evening before to 1:00 of the next day, 26
// hours long, or 25 and 27 on the days the clock changes.
struct ScanDayWindow {
  int day = 1, month = 1, year = 2000;
  int correction = 0;      // region correction in minutes at the day's 0:00
  double t0 = 0;           // local 23:00 of the evening before, with the offset the clock has then
  double t1 = 0;           // local 1:00 of the next day, with the offset the clock has then
  double minutes = 26 * 60;  // from t0 to t1
};

// The window of a day: each bound with the offset the clock has at it, as the month page's
// days. `region` is asked at clock times.
ScanDayWindow MakeScanDayWindow(int day, int month, int year, const RegionCorrection& region);

// The separation of B from A at the two ends of a window (Norm180(B - A)).
struct PairSeparation {
  double d0 = 0, d1 = 0;
};

// A crossing of an aspect angle found in a window: the separations it is refined with (for
// the opposition moved by 180 toward zero) and the first estimate in minutes after t0 (for a
// window of 26 hours; RefineEventMinute takes it to the window's length).
struct Crossing {
  double angle = 0;  // 0, 60, 90, 120 or 180
  double d0 = 0, d1 = 0, s = 0;
  double estimate = 0;
};

// Whether the pair crosses the angle (0 for conjunctions, sign starts and orbit points)
// within the window.
std::optional<Crossing> FindCrossing(PairSeparation sep, double angle);

// The exact minute of the shown clock of a crossing (two refinement steps), or none when it
// falls outside 0..1439 and so belongs to the neighbouring day.
std::optional<int> RefineEventMinute(const Crossing& crossing, const LongitudeAt& a,
                                     const LongitudeAt& b, const ScanDayWindow& window,
                                     const RegionCorrection& region);

// The osculating lunar apogee and perigee, degrees.
double OsculatingApogee(double T);
double OsculatingPerigee(double T);

// "hh:mm" of a minute of the day, two digits each.
std::string ClockText(int minute);
// The sort key of an event line: the minute as four digits, 0000..1439 (1440 for the end).
std::string EventKey(int minute);

// The Sun and Mercury .. Pluto: the bodies whose aspects keep the Moon on its course.
inline constexpr BodyIndex kVoidAspectBodies[] = {body::Sun, body::Mercury, body::Venus, body::Mars, body::Jupiter,
                                                  body::Saturn, body::Uranus, body::Neptune, body::Pluto};

// The void-of-course Moon at a moment, as the day text needs it.
struct VoidMoonAnswer {
  enum class State {
    NotVoid,       // an aspect perfects before the Moon leaves its sign
    VoidNoAspect,  // void, and no last aspect was found within the search span
    VoidSince,     // void since its last aspect, `minutes` ago
  };
  State state = State::NotVoid;
  int minutes = 0;
  BodyIndex body = NoBody;  // with VoidSince: the aspected body, one of kVoidAspectBodies
  int angle = 0;            // and the Moon's distance ahead of it, 0, 60, 90, 120, 180, 240, 270 or 300
};
using VoidMoonAt = std::function<VoidMoonAnswer(double T)>;

// What the void-of-course day text needs besides the date.
struct VoidDayContext {
  RegionCorrection region;
  LongitudeAt moon;
  VoidMoonAt voidMoon;
  // Longitudes of kVoidAspectBodies for the last-aspect check before an ingress.
  std::function<double(BodyIndex body, double T)> planet;
  int moonIngressMinute = -20;  // found by the day's pair scan, -20 when none
};

// One void-of-course period of a local day, on the shown clock.
struct VoidDayPeriod {
  double start = 0;     // minutes after 0:00 (0 from midnight)
  std::string end;      // "hh:mm" of the Moon's ingress, or "24:00"
  VoidMoonAnswer last;  // with VoidSince, the last aspect before it
};

// The void-of-course periods of one day, for the month page and the calendars alike.
std::vector<VoidDayPeriod> VoidOfCourseDayPeriods(int day, int month, int year, const VoidDayContext& context);

// The calendars' text of them: empty, or one or two segments joined by CR LF, each
// "key_  б/к  hh:mm – hh:mm".
std::string VoidOfCourseDayText(int day, int month, int year, const VoidDayContext& context);

// What the lunar-day text needs besides the date.
struct LunarDayContext {
  RegionCorrection region;
  EarthPlace coordinates;
};

// "12-й лунный день", or the lunar days that the day spans with the times of their
// moonrises and new moon, e.g. "12-13 лунные дни (9:41)", "29-1-2 лунные дни (4:10, 9:41)".
std::string LunarDayText(int day, int month, int year, const LunarDayContext& context);

}  // namespace vm
