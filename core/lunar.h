#pragma once
// Lunar days at a place: the next moonrise, the previous new moon, and the lunar day
// number counted in moonrises since that new moon, at a place on Earth (north and east
// positive).
#include "core/earthplace.h"

#include <vector>

namespace vm {

// Whether a place lies beyond a polar circle (more than 66.56 degrees north or south),
// where the Moon may stay above or below the horizon for days and its rises are found
// from its altitude.
bool BeyondPolarCircle(const EarthPlace& place);

// Whole minutes from T to the next moonrise (the Moon's centre on the horizon, no
// refraction or parallax), or -1 when the Moon does not rise there. Beyond the polar
// circles, where it may stay above or below the horizon for days, the next moonrise within
// 25 hours, found from the Moon's altitude.
int MoonriseOffset(const EarthPlace& place, double T);

// T of the last new moon at or before T.
double PreviousNewMoon(double T);

// Lunar day number from 1 at a universal date and time, or 0 where the Moon does not rise
// (beyond the polar circles: does not rise within 25 hours). Beyond the polar circles the
// moonrises since the new moon are counted.
int LunarDayNumber(int day, int month, int year, int hour, int minute, const EarthPlace& place);

// A moment at which the lunar day changes.
struct LunarDayChange {
  enum class Kind {
    Moonrise,  // the next lunar day begins
    NewMoon,   // lunar day 1 begins
  };
  Kind kind = Kind::Moonrise;
  double T = 0;
};

// The lunar days of a stretch of time: the day at its start and every change within it.
struct LunarDaysOfStretch {
  int first = 1;                        // one plus the moonrises since the last new moon
  std::vector<LunarDayChange> changes;  // within [from, to), in time order
};

// The lunar days from T `from` up to T `to` beyond the polar circles, where the Moon may
// rise twice in a day or not for days: every moonrise (from the Moon's altitude) and the
// new moon (to a second) are counted as they come.
LunarDaysOfStretch PolarLunarDays(const EarthPlace& place, double from, double to);

}  // namespace vm
