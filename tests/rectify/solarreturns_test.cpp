// Every return search of the program against the ephemeris library. The return chart of a
// chosen year finds the library's return nearest that year's birthday. The searches for the
// return in force at a moment (the daily forecast's solar and lunar returns, the month
// forecast's return, the synastry's prior return and the rectification's return before an
// event) find the library's last return at or before the moment, worked out here from the
// library's crossing searches: around every birthday of a few hundred charts, on both sides
// of the return's own minute.
#include "chart/solarreturn.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthstate.h"
#include "rectify/solarreturnplace.h"
#include "synastry/synastrychart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/sunreturns.h"

namespace vm {
namespace {

double jdUtOfCivil(const CivilDateTime& m) {
  return swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0 + m.second / 3600.0, SE_GREG_CAL);
}

double jdUtOfCenturies(double T) {
  const double jdEt = T * 36525.0 + 2415020.0;
  return jdEt - swe_deltat(jdEt - swe_deltat(jdEt));
}

// The civil universal date and time of a Julian day, whole minutes rounded down.
CivilDateTime minuteOf(double jdUt) {
  int y = 0, m = 0, d = 0;
  double hours = 0;
  swe_revjul(jdUt + 1e-9, SE_GREG_CAL, &y, &m, &d, &hours);
  const int minutes = static_cast<int>(std::floor(hours * 60));
  return {d, m, y, minutes / 60, minutes % 60, 0};
}

double longitudeUt(double jdUt, int body) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, body, 0, x, error);
  return x[0];
}

// The library's last crossing of a longitude at or before a moment: from the first crossing
// after a moment well before it, each next crossing while it is not after the moment.
double libraryLastCrossing(bool moon, double longitude, double jdUt) {
  char error[AS_MAXCH] = {};
  auto next = [&](double from) {
    return moon ? swe_mooncross_ut(longitude, from, 0, error) : swe_solcross_ut(longitude, from, 0, error);
  };
  double c = next(jdUt - (moon ? 60 : 800));
  for (double n = next(c + 1); n <= jdUt; n = next(c + 1)) c = n;
  return c;
}

// A few hundred births spread over four centuries, every hour of the day, and the moments
// around one later birthday of each: the minute of the library's return and the minute
// before it, then three days each side at random minutes.
struct Birth {
  CivilDateTime moment;
  double jd = 0;
};

std::vector<Birth> births(int count) {
  std::uint64_t state = 93;
  auto next = [&state](int range) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
  };
  std::vector<Birth> out;
  for (int i = 0; i < count; ++i) {
    // Every tenth birth on the first or last day of a year or on the 29th of February.
    CivilDateTime b{1 + next(28), 1 + next(12), 1800 + next(400), next(24), next(60), 0};
    if (i % 10 == 1) b.day = 1, b.month = 1;
    if (i % 10 == 2) b.day = 31, b.month = 12;
    if (i % 20 == 3) b.day = 29, b.month = 2, b.year = 1804 + 4 * next(98);
    out.push_back({b, jdUtOfCivil(b)});
  }
  return out;
}

std::vector<CivilDateTime> momentsAround(double returnJd, int seed) {
  std::vector<CivilDateTime> out{minuteOf(returnJd), minuteOf(returnJd - 1.0 / 1440)};
  for (int k = 1; k <= 3; ++k) {
    const double spread = ((seed * 37 + k * 53) % 1440) / 1440.0;
    out.push_back(minuteOf(returnJd - k + spread));
    out.push_back(minuteOf(returnJd + k - spread));
  }
  return out;
}

std::string text(const CivilDateTime& m) {
  return std::to_string(m.day) + "." + std::to_string(m.month) + "." + std::to_string(m.year) + " " +
         std::to_string(m.hour) + ":" + std::to_string(m.minute);
}

// Counts the moments whose return is more than `tolerance` seconds off the library's and
// names the first few.
struct Tally {
  Tally(const char* name, double seconds) : what(name), tolerance(seconds) {}
  const char* what;
  double tolerance;
  int wrong = 0, total = 0;
  std::string examples;
  void check(double gotJd, double wantJd, const CivilDateTime& birth, const CivilDateTime& moment) {
    ++total;
    if (std::fabs(gotJd - wantJd) * 86400 <= tolerance) return;
    if (++wrong <= 3)
      examples += std::string("\n  ") + what + ": born " + text(birth) + ", moment " + text(moment) + ", " +
                  std::to_string((gotJd - wantJd) * 86400) + " s off";
  }
};

TEST(ReturnsAtAMoment, EachSearchFindsTheLibrarysLastReturnAtOrBeforeTheMoment) {
  Tally daily{"daily", 1}, synastry{"synastry", 1}, synastryMinute{"synastry minute", 30},
      rectification{"rectification", 30}, lunar{"lunar", 1}, month{"month", 1};
  int seed = 0;
  for (const Birth& b : births(300)) {
    ++seed;
    const double natalSun = longitudeUt(b.jd, SE_SUN), natalMoon = longitudeUt(b.jd, SE_MOON);
    const double Tb = JulianCenturiesET(b.moment.day, b.moment.month, b.moment.year, b.moment.hour, b.moment.minute, 0);
    const int year = b.moment.year + 1 + seed % 90;
    const double birthday = libraryLastCrossing(false, natalSun, swe_julday(year, b.moment.month, b.moment.day, 12, SE_GREG_CAL) + 3);
    for (const CivilDateTime& m : momentsAround(birthday, seed)) {
      const double jd = jdUtOfCivil(m);
      const double want = libraryLastCrossing(false, natalSun, jd);
      daily.check(jdUtOfCivil(SolarReturnMoment(b.moment, 0, m)), want, b.moment, m);

      SynastryChart self, partner;
      self.moment = b.moment;
      self.longitude[synastryPoint::Sun] = natalSun;
      partner.moment = m;
      partner.T = JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, 0);
      const SynastryReturn prior = PriorSolarReturn(self, partner);
      synastry.check(jdUtOfCenturies(prior.T), want, b.moment, m);
      synastryMinute.check(jdUtOfCivil(prior.moment), want, b.moment, m);

      rectification.check(jdUtOfCivil(PrecedingSolarReturn(Tb, partner.T)), want, b.moment, m);
    }
    // The lunar return around one of its own returns in the same year.
    const double lunarReturn = libraryLastCrossing(true, natalMoon, swe_julday(year, 1 + seed % 12, 15, 0, SE_GREG_CAL));
    for (const CivilDateTime& m : momentsAround(lunarReturn, seed))
      lunar.check(jdUtOfCivil(LunarReturnMoment(b.moment, m)), libraryLastCrossing(true, natalMoon, jdUtOfCivil(m)),
                  b.moment, m);
    // The month of the birthday and the month after it: the return at or before the end of
    // the month's first day.
    const CivilDateTime at = minuteOf(birthday);
    for (int shift = 0; shift < 2; ++shift) {
      MonthForecastState s;
      s.birth = b.moment;
      const int mm = at.month + shift > 12 ? 1 : at.month + shift, yy = at.month + shift > 12 ? at.year + 1 : at.year;
      SolarReturnMoment(s, mm, yy);
      month.check(jdUtOfCivil(s.returnMoment), libraryLastCrossing(false, natalSun, swe_julday(yy, mm, 2, 0, SE_GREG_CAL)),
                  b.moment, {2, mm, yy, 0, 0, 0});
    }
  }
  for (const Tally* t : {&daily, &synastry, &synastryMinute, &rectification, &lunar, &month})
    EXPECT_EQ(t->wrong, 0) << t->wrong << " of " << t->total << " " << t->what << " returns wrong" << t->examples;
}

// The return chart of a chosen year: the library's return nearest that year's birthday, at
// the turn of the year and on the 29th of February.
TEST(ReturnsOfAYear, TheReturnChartIsTheLibrarysReturnOfTheYearsBirthday) {
  struct Case {
    CivilDateTime birth;
    int year;
  } const cases[] = {
      {{1, 1, 1978, 0, 30, 0}, 2023}, {{1, 1, 1985, 5, 30, 0}, 2026},   {{31, 12, 1977, 23, 50, 0}, 2023},
      {{2, 1, 1981, 0, 10, 0}, 2023}, {{29, 2, 1980, 12, 0, 0}, 2023}, {{14, 5, 1985, 3, 25, 0}, 2026},
  };
  for (const Case& c : cases) {
    const CivilDateTime& b = c.birth;
    const double want = testsupport::LibrarySolarReturnJd(jdUtOfCivil(b), swe_julday(c.year, b.month, b.day, 0, SE_GREG_CAL));
    ChartData radix;
    radix.moment = b;
    EXPECT_NEAR((jdUtOfCivil(FindSolarReturn(radix, c.year, false).moment) - want) * 86400, 0, 1) << text(b);
  }
}

}  // namespace
}  // namespace vm
