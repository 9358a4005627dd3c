// Every solar return search of the program against the ephemeris library: the return chart,
// the daily and month forecasts' return of the last birthday, the synastry's prior return
// and the rectification's return before an event and its place question, for birthdays at the turn of the year and
// on the 29th of February. Each finds the library's return nearest the birthday it starts
// from, to the second (the synastry to its minute).
#include "chart/solarreturn.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/daily/forecastdate.h"
#include "rectify/arcwriters.h"
#include "rectify/solarreturnplace.h"
#include "synastry/synastrychart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(SolarReturnSearches, EverySearchFindsTheLibrarysReturn) {
  struct Case {
    CivilDateTime birth, moment;
    int birthdayYear;  // the last birthday not after the moment, worked out by hand
  } const cases[] = {
      {{1, 1, 1978, 0, 30, 0}, {15, 6, 2023, 12, 0, 0}, 2023},
      {{1, 1, 1985, 5, 30, 0}, {20, 3, 2026, 0, 0, 0}, 2026},
      {{31, 12, 1977, 23, 50, 0}, {1, 5, 2024, 10, 0, 0}, 2023},
      {{2, 1, 1981, 0, 10, 0}, {1, 1, 2024, 10, 0, 0}, 2023},
      {{29, 2, 1980, 12, 0, 0}, {10, 3, 2023, 0, 0, 0}, 2023},
      {{14, 5, 1985, 3, 25, 0}, {14, 12, 2026, 6, 0, 0}, 2026},
  };
  for (const Case& c : cases) {
    const CivilDateTime& b = c.birth;
    const std::string what = std::to_string(b.day) + "." + std::to_string(b.month) + "." + std::to_string(b.year);
    const double birthJd = jdUtOfCivil(b);
    const double want = testsupport::LibrarySolarReturnJd(birthJd, swe_julday(c.birthdayYear, b.month, b.day, 0, SE_GREG_CAL));
    const double Tb = JulianCenturiesET(b.day, b.month, b.year, b.hour, b.minute, b.second);
    const double Tm = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, 0);
    const double natalSun = EphemerisLongitude(body::Sun, Tb);

    ChartData radix;
    radix.moment = b;
    EXPECT_NEAR((jdUtOfCivil(FindSolarReturn(radix, c.birthdayYear, false).moment) - want) * 86400, 0, 1) << what << " chart";
    EXPECT_NEAR((jdUtOfCivil(SolarReturnMoment(b, 0, c.moment)) - want) * 86400, 0, 1) << what << " daily";

    SynastryChart self, partner;
    self.moment = b;
    self.longitude[synastryPoint::Sun] = natalSun;
    partner.moment = c.moment;
    partner.T = Tm;
    const SynastryReturn prior = PriorSolarReturn(self, partner);
    EXPECT_NEAR((jdUtOfCenturies(prior.T) - want) * 86400, 0, 1) << what << " synastry";
    EXPECT_NEAR((jdUtOfCivil(prior.moment) - want) * 86400, 0, 30) << what << " synastry minute";

    const double Tr = RectificationSolarReturnT(natalSun, b.day, b.month, Tm, c.moment.year);
    EXPECT_NEAR((jdUtOfCenturies(Tr) - want) * 86400, 0, 1) << what << " rectification";
    const CivilMoment place = PrecedingSolarReturn(b.day, b.month, Tb, Tm, c.moment.year);
    EXPECT_NEAR((jdUtOfCivil(place) - want) * 86400, 0, 30) << what << " rectification's place question";
  }
}

}  // namespace
}  // namespace vm
