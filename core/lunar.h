#pragma once
// Lunar days at a place: the next moonrise, the previous new moon, and the lunar day
// number counted in moonrises since that new moon, at a place on Earth (north and east
// positive). One count at every latitude: a lunar day begins at each moonrise (the Moon's
// centre, with its ecliptic latitude, coming up over the horizon without refraction or
// parallax, however briefly it stays up) and day 1 at the new moon.
#include "core/earthplace.h"

#include <vector>

namespace vm {

// Whole minutes from T to the next moonrise within 25 hours, or -1 when the Moon does not
// rise there in that time.
int MoonriseOffset(const EarthPlace& place, double T);

// T of the last new moon at or before T.
double PreviousNewMoon(double T);

// The most the Moon's declination reaches in the month before T, in degrees: the inclination
// of its orbit to the equator, from the true obliquity and the library's mean lunar node,
// with room for the swing of the orbit's inclination (4.95 to 5.30 degrees), the true node's swing
// about the mean one, the node's motion in a month and the Moon's latitude beyond its orbit's
// mean plane. Over the nodes' cycle of 18.6 years it runs from about 18.5 to 29 degrees.
double MoonDeclinationMost(double T);

// Lunar day number at a universal date and time: one plus the moonrises since the last new
// moon (a day goes on while the Moon stays below the horizon).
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

// The lunar days from T `from` up to T `to`: every moonrise (the Moon may rise twice in a
// day near the polar circles, or not for days) and the new moon (to a second) are counted
// as they come.
LunarDaysOfStretch LunarDaysBetween(const EarthPlace& place, double from, double to);

}  // namespace vm
