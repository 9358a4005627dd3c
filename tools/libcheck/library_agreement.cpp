// How closely the program's own answers agree with the ephemeris library called directly:
// house cusps to the second of arc, the sidereal time, the speed column, delta T and the
// fixed stars. Run by hand after a change to any of them:
//   cmake --build build --target library_agreement && build/tools/library_agreement
// Moments and places are drawn from a fixed seed, so two runs print the same figures.
#include "chart/bodypositions.h"
#include "chart/derivedpoints.h"
#include "core/bodies.h"
#include "core/fixedstars.h"
#include "core/fixedstars_catalogue.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace vm;

// The same six fields, in universal time, feed both sides of a comparison: jdUt() for the library,
// centuries() for the program's routines. The library is told to count in the Gregorian calendar
// before 1582 too, so the two must go on reading the fields alike.
struct Moment {
  int day, month, year, hour, minute, second;
  double jdUt() const {
    return swe_julday(year, month, day, hour + minute / 60.0 + second / 3600.0, SE_GREG_CAL);
  }
  double centuries() const { return JulianCenturiesET(day, month, year, hour, minute, second); }
};

// Days stop at 28 so that the date exists in every month. The braces fix the order of the draws
// (day, month, year, hour, minute, second); another order would turn the same seed into other
// moments.
Moment randomMoment(std::mt19937& rng, int firstYear, int lastYear) {
  std::uniform_int_distribution<int> year(firstYear, lastYear), month(1, 12), day(1, 28), hour(0, 23), sixty(0, 59);
  return {day(rng), month(rng), year(rng), hour(rng), sixty(rng), sixty(rng)};
}

// The cusp as the program shows it, to the second of arc.
long long toSecond(double degrees) { return std::llround(std::fmod(degrees + 360, 360) * 3600) % (360 * 3600); }

void cusps(std::mt19937& rng) {
  struct System {
    HouseSystem system;
    char letter;
  };
  const System systems[] = {{HouseSystem::Placidus, 'P'}, {HouseSystem::Koch, 'K'}, {HouseSystem::Regiomontanus, 'R'},
                            {HouseSystem::Campanus, 'C'}};
  std::uniform_int_distribution<int> latDeg(-66, 66), minute(0, 59), lonDeg(-179, 179);
  int count = 0, otherSecond = 0;
  double worst = 0, worstArmc = 0;
  for (int chart = 0; chart < 1000; ++chart) {
    const Moment m = randomMoment(rng, 1, 3000);
    // A quarter of the places at the latitudes beyond the polar circle the library serves.
    EarthPlace place{latDeg(rng), 0, lonDeg(rng), minute(rng)};
    // The minutes take the sign of the degrees, so both lead away from the equator: -33 with 20
    // drawn becomes -33 and -20.
    place.latMin = place.latDeg < 0 ? -minute(rng) : minute(rng);
    if (chart % 4 == 0) {
      const int polar[] = {68, 70, 75};
      // Over 24 charts this takes each of the three latitudes once north and once south: chart 0
      // is at 68 N, 4 at 70 S, 8 at 75 N, 12 at 68 S.
      place.latDeg = polar[chart / 4 % 3] * (chart % 8 == 0 ? 1 : -1);
      place.latMin = 0;
    }
    const System& s = systems[chart % 4];
    const double armc = ArmcOfDateTime(m.day, m.month, m.year, m.hour, m.minute, m.second, place);
    // The library numbers the cusps from 1, so element 0 is unused and 13 are needed. It returns
    // the ARMC, in degrees, in ascmc[2].
    double libraryCusps[13], ascmc[10];
    swe_houses(m.jdUt(), place.latitude(), place.longitude(), s.letter, libraryCusps, ascmc);
    // Two angles on either side of 0° subtract to nearly 360, so the difference goes through
    // AngularDistance before it is compared.
    worstArmc = std::max(worstArmc, AngularDistance(armc - ascmc[2]));
    const ChartObliquity ob(m.centuries());
    for (int n = 1; n <= 12; ++n) {
      const double own = HouseCusp(ob, place, n, armc, s.system);
      worst = std::max(worst, AngularDistance(own - libraryCusps[n]));
      // A tiny difference is enough to change the second where a value lies near a half second, so
      // this count can be above zero while `worst` stays minute.
      otherSecond += toSecond(own) != toSecond(libraryCusps[n]);
      ++count;
    }
  }
  std::printf("cusps (P, K, R, C; years 1-3000; a quarter at 68, 70, 75 N and S): %d cusps, %d on another second,"
              " largest difference %.6f\"\n",
              count, otherSecond, worst * 3600);
  // 360° of sidereal time are 86400 s, so one degree is 240 s.
  std::printf("ARMC against the library's sidereal time: largest difference %.6f\" (%.7f s of time)\n",
              worstArmc * 3600, worstArmc * 240);
}

// The six characters the speed column shows of |v|.
std::string shownSpeed(double v) {
  char buf[64];
  // The digits are cut, not rounded: 0.985647 gives 0.9856 and 13.176358 gives 13.176. The sign is
  // dropped here, so speeds() compares it separately.
  std::snprintf(buf, sizeof buf, "%.15g", std::fabs(v));
  return std::string(buf).substr(0, 6);
}

void speeds(std::mt19937& rng) {
  const std::pair<BodyIndex, int> bodies[] = {
      {body::Sun, SE_SUN},         {body::Moon, SE_MOON},     {body::Mercury, SE_MERCURY}, {body::Venus, SE_VENUS},
      {body::Mars, SE_MARS},       {body::Jupiter, SE_JUPITER}, {body::Saturn, SE_SATURN},  {body::Uranus, SE_URANUS},
      {body::Neptune, SE_NEPTUNE}, {body::Pluto, SE_PLUTO},   {body::Chiron, SE_CHIRON}};
  KindSettings kind;
  int count = 0, otherDigits = 0;
  double worst = 0;
  for (int i = 0; i < 1000; ++i) {
    const Moment m = randomMoment(rng, 700, 2999);
    for (const auto& [b, id] : bodies) {
      double x[6];
      char err[AS_MAXCH];
      // A negative return means the library could not compute the body at that moment. The pair is
      // left out and not counted, so the count printed can be below 11,000.
      if (swe_calc_ut(m.jdUt(), id, SEFLG_SPEED, x, err) < 0) continue;
      const double own = BodySpeedAt(kind, b, m.centuries());
      // x[3] is the speed in longitude in degrees a day, which SEFLG_SPEED asks for.
      worst = std::max(worst, std::fabs(own - x[3]));
      otherDigits += shownSpeed(own) != shownSpeed(x[3]) || (own < 0) != (x[3] < 0);
      ++count;
    }
  }
  std::printf("speeds (Sun .. Pluto, Chiron; years 700-2999): %d speeds, %d shown otherwise, largest difference"
              " %.3g deg/day\n",
              count, otherDigits, worst);
}

void deltaT(std::mt19937& rng) {
  double worst = 0;
  for (int i = 0; i < 1000; ++i) {
    const Moment m = randomMoment(rng, 1, 3000);
    // swe_deltat gives days; 86400 turns them into the seconds DeltaT is compared in.
    worst = std::max(worst, std::fabs(DeltaT(m.centuries()) - swe_deltat(m.jdUt()) * 86400));
  }
  std::printf("delta T shown with a chart (years 1-3000): largest difference %.6f s\n", worst);
}

void fixedStars(std::mt19937& rng) {
  double worst = 0, worstLine = 0;
  int count = 0;
  for (int i = 0; i < 200; ++i) {
    const Moment m = randomMoment(rng, 1, 3000);
    // swe_fixstar2 takes ephemeris time, so delta T is added to the universal time.
    const double jdEt = m.jdUt() + swe_deltat(m.jdUt());
    for (const auto& star : stars::kMajorStars) {
      if (!star.libraryName) continue;
      // The library writes the full name of the star it found back into this buffer, so it needs a
      // writable copy of this size rather than the catalogue's own text.
      char name[SE_MAX_STNAME * 2 + 1] = {};
      std::snprintf(name, sizeof name, "%s", star.libraryName);
      double x[6];
      char err[AS_MAXCH];
      if (swe_fixstar2(name, jdEt, 0, x, err) < 0) continue;
      std::string label = star.label;
      // The label is looked up without its bracketed part; one that has none stays whole, since
      // find() then returns npos.
      label = label.substr(0, label.find(" ("));
      worst = std::max(worst, AngularDistance(MajorStarLongitude(label, m.centuries()) - x[0]));
      // For comparison, a straight line at 1.3956° a century: ten centuries back it lies 13.956°
      // lower.
      worstLine = std::max(worstLine, AngularDistance(star.l0 - 0.3 + 1.3956 * m.centuries() - x[0]));
      ++count;
    }
  }
  std::printf("major stars (years 1-3000): %d places, largest difference %.6f\"; the catalogue's line of mean"
              " precession would be %.1f' off\n",
              count, worst * 3600, worstLine * 60);
}

}  // namespace

int main() {
  // One generator runs through all four parts, so a change in the draws of one, or in their order,
  // changes the moments of those after it.
  std::mt19937 rng(20261217);
  cusps(rng);
  speeds(rng);
  deltaT(rng);
  fixedStars(rng);
  return 0;
}
