#pragma once
// The month techniques of the long-term run, each giving its event lines of one month in
// the order they go into DOLP: secondary progressions, directions of one degree a year,
// solar-arc directions, profections of thirty degrees a year, and transits.
#include "core/textfile.h"
#include "forecast/longterm/ephemerissource.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/slowtransitscan.h"

namespace vm {

// Day 1 of the month at 0:00 and the end of its last day (24:00).
struct MonthBounds {
  double start = 0, end = 0;
};
MonthBounds MonthBoundsOf(int month, int year);

Lines ProgressionLines(const LongTermForecastState& s, int month, int year,
                       const EphemerisSource& eph = LibraryEphemeris());
Lines DegreeDirectionLines(const LongTermForecastState& s, int month, int year);
Lines SolarArcDirectionLines(const LongTermForecastState& s, int month, int year);
Lines ProfectionLines(const LongTermForecastState& s, int month, int year);
Lines TransitLines(const LongTermForecastState& s, int month, int year,
                   const EphemerisSource& eph = LibraryEphemeris());

// Profections of a month keep at most this many events; a later one replaces the last.
inline constexpr int kProfectionSlots = 50;

// Label of a direction point: a planet's glyph (Sun .. Pluto), a cusp's "Aе" .. "XII" with
// "IC", "Dе" and "MC" for the angles; "" for any other point.
std::string DirectionPointLabel(TransitTarget point);

}  // namespace vm
