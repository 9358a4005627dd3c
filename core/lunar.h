#pragma once
// Lunar days at a place: the next moonrise, the previous new moon, and the lunar day
// number counted in moonrises since that new moon, at a place on Earth (north and east
// positive).
#include "core/earthplace.h"

namespace vm {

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

}  // namespace vm
