// The polar circle of a chart is the ephemeris library's: 90 degrees less the true obliquity of
// the chart's date, where swe_houses_armc refuses Placidus and Koch and gives Porphyry's cusps.
// Over latitudes 65 to 68 degrees, north and south, and the years 1 to 3000, the system a chart
// is drawn with is the one the library really computed: the system asked where the library
// computes it (and its cusps are the library's), the polar system where the library refuses.
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chart/housesystemfile.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <iostream>
#include <random>

namespace vm {
namespace {

TEST(PolarCircle, TheSystemShownIsTheOneTheLibraryComputed) {
  std::mt19937 random(3000);
  auto in = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  constexpr HouseSystem kAsked[] = {HouseSystem::Placidus, HouseSystem::Koch};
  constexpr HouseSystem kPolar[] = {HouseSystem::EqualMc, HouseSystem::Morinus, HouseSystem::Zariel};
  int cases = 0, refused = 0, fallbackLabelledAsAsked = 0, standInWhereComputed = 0;
  for (int minutes = 65 * 60; minutes <= 68 * 60; ++minutes) {
    for (int y = 0; y < 36; ++y) {
      const int year = 1 + y * 2999 / 35;
      const int sign = (minutes + y) % 2 ? 1 : -1;
      const int longitude = in(-180 * 60, 180 * 60);
      const EarthPlace place{sign * (minutes / 60), sign * (minutes % 60), longitude / 60, longitude % 60};
      const CivilDateTime m{in(1, 28), in(1, 12), year, in(0, 23), in(0, 59), 0};
      const HouseSystem asked = kAsked[cases % 2], polar = kPolar[cases % 3];
      const double T = JulianCenturiesET(m);
      const double armc = ArmcOfDateTime(m.day, m.month, m.year, m.hour, m.minute, m.second, place);
      double x[6], cusps[13], angles[10];
      char error[AS_MAXCH];
      ASSERT_GE(swe_calc(JulianDayET(T), SE_ECL_NUT, 0, x, error), 0) << error;
      const bool computed =
          swe_houses_armc(armc, place.latitude(), x[0], asked == HouseSystem::Placidus ? 'P' : 'K', cusps, angles) != ERR;
      const HouseSystem shown = HouseSystemAtLatitude({asked, polar}, place, T);
      ++cases;
      refused += !computed;
      fallbackLabelledAsAsked += !computed && shown == asked;
      standInWhereComputed += computed && shown != asked;
      SCOPED_TRACE(testing::Message() << m.day << "." << m.month << "." << m.year << " " << m.hour << ":" << m.minute
                                      << " UT, latitude " << place.latitude() << ", " << asked);
      EXPECT_EQ(shown, computed ? asked : polar);
      // The chart's cusps are the library's where it computes; within its circle the chart says
      // that its first cusp is the polar system's, not the Ascendant.
      ChartPositions p;
      if (computed) {
        for (int n = 1; n <= 12; ++n) EXPECT_NEAR(Norm180(HouseCusp(ChartObliquity(T), place, n, armc, shown) - cusps[n]), 0, 1e-6) << n;
      }
      p.cusp[1] = HouseCusp(ChartObliquity(T), place, 1, armc, shown);
      ComputeAscendant(p, T, place, armc, shown);
      EXPECT_EQ(p.polarFirstCusp, !computed);
    }
  }
  std::cout << cases << " charts, the library refused " << refused << ": " << fallbackLabelledAsAsked
            << " of its fallbacks labelled as the system asked, " << standInWhereComputed
            << " polar stand-ins where it computed\n";
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, cases);
  EXPECT_EQ(fallbackLabelledAsAsked, 0);
  EXPECT_EQ(standInWhereComputed, 0);
}

}  // namespace
}  // namespace vm
