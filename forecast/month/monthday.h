#pragma once
// One day of the month's transit column: the positions of the day, the transit events of
// the Sun, the fast planets, the slow planets, the nodes and the Moon, the declination
// aspects, the lunar lines (the Moon's sign, lunar days, phase, void-of-course periods) and
// the retrograde planets, as the lines of the day's work file.
#include "chartdata/timeregionoffset.h"
#include "core/textfile.h"
#include "forecast/month/monthstate.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The minutes to add to a clock time of the month's time base to get universal time: the
// negated offset of the chosen region, or 0 for "GMT". The region file is read once.
class MonthRegionClock {
 public:
  MonthRegionClock(MonthTimeBase base, const std::string& region);
  int correctionMinutes(int day, int month, int year, int hour, int minute) const;

 private:
  bool local_ = false;
  std::optional<TimeRegionTable> table_;
};

// Point numbers of the day: 1 Sun, 2 Moon, 3, 4 nodes, 5..12 Mercury .. Pluto, 13 Chiron.
inline constexpr int kMonthChiron = 13;

// Positions around the day's moment Td (local noon in universal time).
struct MonthDayPositions {
  double Td = 0;
  std::array<double, 14> day{};                            // at Td (not the Moon)
  std::array<double, 14> latitude{};                       // Mercury, Venus, Mars at Td
  std::array<double, 14> halfBefore{}, halfAfter{};        // Td -/+ 0.5 day
  std::array<double, 14> dayHalfBefore{}, dayHalfAfter{};  // slow points, -/+ 1.5 days
  std::array<double, 14> twoHalfBefore{}, twoHalfAfter{};  // slow points, -/+ 2.5 days
  std::array<double, 14> motionBefore{}, motionAfter{};    // Mercury, Venus, Mars
  std::vector<double> samples[14];                         // Mercury, Venus, Mars at Td + k - 0.5 days
  double moonStart = 0, moonEnd = 0;                       // local 0:00 minus one hour, and 26 hours later
  static MonthDayPositions compute(double Td, double moonWindowStart);
};

// What the lunar lines read of the day's events.
struct MonthDayMoonState {
  int correction = 0;       // c at local 0:00
  int ingressMinute = -20;  // the Moon's sign ingress, minutes after local 0:00
};

// One day's computation over the month's chart.
class MonthDay {
 public:
  MonthDay(const MonthForecastState& s, const MonthRegionClock& clock, int day);

  const MonthDayPositions& positions() const { return p_; }
  MonthDayMoonState& moonState() { return moon_; }

  // The generators, each giving its line or "" (numbers as in the header).
  std::string conjunctionEvent(int planet, int target) const;
  std::string ownPlaceAspects(int planet) const;
  std::string aspectEvent(int moving, int target) const;
  std::string slowAndMoonEvent(int moving, int target);
  std::string declinationAspects(int planet, int target) const;
  std::string lunarPhase();
  // Lunar lines of the day, in their order.
  Lines lunarLines();
  // "%б/к  ..." lines of the day.
  Lines voidOfCourseLines() const;
  // "Р" and the glyphs of the retrograde planets, or "" when none.
  std::string retrogradeLine() const;

  // The codes of the Moon's contacts in the order of their longitude.
  std::vector<int> moonContactCodes() const;

  // Every line of the day's transit file.
  Lines lines();

 private:
  double natalLongitude(int target) const;  // 0 Chiron, 1..12, 13..24 transit cusps
  double windowPosition(int point, double days, bool after) const;
  double clockT(int minutes) const;  // local minutes after 0:00 of the day, as T
  int clockMinute(int utMinutes) const;

  const MonthForecastState& s_;
  const MonthRegionClock& clock_;
  int day_;
  MonthDayPositions p_;
  MonthDayMoonState moon_;
};

}  // namespace vm
