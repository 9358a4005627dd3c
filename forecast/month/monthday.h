#pragma once
// One day of the month's transit column: the positions of the day, the transit events of
// the Sun, the fast planets, the slow planets, the nodes and the Moon, the declination
// aspects, the lunar lines (the Moon's sign, lunar days, phase, void-of-course periods) and
// the retrograde planets, as the lines of the day's work file.
#include "chartdata/timeregionoffset.h"
#include "core/bodyvalues.h"
#include "core/points.h"
#include "core/textfile.h"
#include "forecast/longterm/slowtransitscan.h"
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

// Values of the day's bodies by BodyIndex: Chiron, the Sun .. Pluto.
using MonthDayBodies = BodyValues<double>;

// The bounds of a day on the page's clock in universal time (T): its 0:00 and the next day's
// 0:00, each with the offset the clock has then, so that a day with a change of clock is 23
// or 25 hours long.
struct MonthDayBounds {
  double start = 0, end = 0;
};

// The positions of a day: at Td (local noon in universal time) and at the day's bounds and
// the bounds one and two days beyond them, where the exact marks look for a change of side.
struct MonthDayPositions {
  // The moments of `bound`: start - 2 days, start - 1 day, start, end, end + 1 day, end + 2 days.
  static constexpr int kBounds = 6;
  static constexpr int kStart = 2, kEnd = 3;  // the day's own bounds
  double Td = 0;
  MonthDayBounds bounds;
  MonthDayBodies day;                         // at Td (not the Moon)
  MonthDayBodies latitude;                    // Mercury, Venus, Mars at Td
  // By body: the slow points at every bound, the fast ones at the day's.
  BodyValues<std::array<double, kBounds>> bound;
  MonthDayBodies motionBefore, motionAfter;  // Mercury, Venus, Mars: the library's speeds at the day's bounds
  // By body: where a body that turns (a station, the true node's wobble) between bound k and
  // k + 1 stands still, its longitude there, or NaN when it keeps its direction (the slow
  // points over the five stretches, Mercury, Venus and Mars over the day's own).
  BodyValues<std::array<double, kBounds - 1>> turn;
  BodyValues<std::vector<double>> samples;  // Mercury, Venus, Mars at start + k days
  double moonStart = 0, moonEnd = 0;            // local 0:00 minus one hour, and 26 hours later
  static MonthDayPositions compute(double Td, MonthDayBounds bounds, double moonWindowStart);
};

// A point the slow bodies, the nodes and the Moon meet on a day: a natal body or a transit
// cusp, a point at an aspect from the natal Moon, or the start of a sign (the Moon only).
struct MonthDayTarget {
  enum class Kind {
    Natal,       // `natal`: a natal body Chiron .. Pluto or a cusp 1..12 of the transit cusps
    MoonAspect,  // the natal Moon's longitude + `angle` (45 .. 180, or -45 .. -135)
    SignStart,   // 0° of sign `sign` (0 Aries .. 11 Pisces)
  };
  Kind kind = Kind::Natal;
  TransitTarget natal;
  int angle = 0;
  int sign = 0;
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

  // The generators, each giving its line or "". The planet of the conjunctions, own-place and
  // declination aspects is the Sun, Mercury, Venus or Mars; the moving body of the aspects
  // is one of them or a slow body (Jupiter .. Pluto, Chiron); that of slowAndMoonEvent a slow
  // body, a node or the Moon.
  std::string conjunctionEvent(BodyIndex planet, TransitTarget target) const;
  std::string ownPlaceAspects(BodyIndex planet) const;
  std::string aspectEvent(BodyIndex moving, TransitTarget target) const;
  std::string slowAndMoonEvent(BodyIndex moving, const MonthDayTarget& target);
  std::string declinationAspects(BodyIndex planet, TransitTarget target) const;
  std::string lunarPhase();
  // Lunar lines of the day, in their order.
  Lines lunarLines();
  // "%б/к  ..." lines of the day.
  Lines voidOfCourseLines() const;
  // "Р" and the glyphs of the retrograde planets, or "" when none.
  std::string retrogradeLine() const;

  // The points the Moon meets in the order of their longitude: the natal bodies Sun .. Pluto,
  // the points of the natal Moon's aspects, the transit cusps and natal Chiron (where the
  // ephemeris library gives it).
  std::vector<MonthDayTarget> moonContacts() const;

  // Every line of the day's transit file.
  Lines lines();

 private:
  double natalLongitude(TransitTarget target) const;  // natal bodies and transit cusps
  // Whether a body meets one of the longitudes `targets` between the bounds first and last
  // (MeetsAlong over its places at the bounds).
  template <class Sides>
  bool meets(BodyIndex point, double L, int first, int last, const Sides& sides,
             std::initializer_list<double> targets) const;
  double clockT(int minutes) const;  // local minutes after 0:00 of the day, as T
  int clockMinute(int utMinutes) const;

  const MonthForecastState& s_;
  const MonthRegionClock& clock_;
  int day_;
  MonthDayPositions p_;
  MonthDayMoonState moon_;
  bool chironMissing_ = false;  // the library cannot give Chiron on the day: it transits nothing
};

}  // namespace vm
