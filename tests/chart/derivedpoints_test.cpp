/*
 * Tests the calculated points (nodes, Black Moon, Selena, Part of Fortune), the lookups by body
 * and by table row, and the house cusps. Some lookups take a moment T and calculate for it, others
 * read what the store already holds for the current chart. The kind settings choose the formula at
 * the time of the call, so a test switches one and asks again. Cusps have to be set or computed
 * before the rows of angles are read.
 */
#include "chart/derivedpoints.h"

#include "chart/bodypositions.h"
#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/rowpositions.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "tests/chart/chartfixture.h"

#include <swephexp.h>

namespace vm {
namespace {

using fixture::ChartFixture;

// The delta T shown with a chart is the library's at the chart's universal moment, in every
// year (a table of the program's own stopped in 2017 and went on by a line).
TEST(DeltaT, IsTheLibrarys) {
  for (const int year : {1, 1000, 1950, 1990, 2017, 2026, 2100, 3000}) {
    // DeltaT takes T in ephemeris time, so the library's difference, in days, is added to the
    // universal date before dividing by the 36525 days of a Julian century. The result is in
    // seconds, hence the factor 86400.
    const double jdUt = swe_julday(year, 6, 1, 0, SE_GREG_CAL);
    const double T = (jdUt + swe_deltat(jdUt) - kJdEpoch) / 36525;
    EXPECT_NEAR(DeltaT(T), swe_deltat(jdUt) * 86400, 1e-6) << year;
  }
}

class DerivedPoints : public ChartFixture {
 protected:
  KindSettings& kind() { return store().settings.kind; }
  const double T = JulianCenturiesET(21, 6, 2000, 9, 0, 0);
};

TEST_F(DerivedPoints, NodesByTheNodeKind) {
  kind().nodeKind = 0;
  double mean = NorthNodeAt(kind(), T);
  EXPECT_DOUBLE_EQ(mean, eph::Calc(JulianDayET(T), eph::MeanNode).longitude);
  EXPECT_DOUBLE_EQ(Norm360(SouthNodeAt(kind(), T) - mean), 180.0);
  kind().nodeKind = 1;
  EXPECT_DOUBLE_EQ(NorthNodeAt(kind(), T), EphemerisLongitude(body::NorthNode, T));
  EXPECT_NE(NorthNodeAt(kind(), T), mean);
  EXPECT_DOUBLE_EQ(Norm360(SouthNodeAt(kind(), T) - NorthNodeAt(kind(), T)), 180.0);
}

TEST_F(DerivedPoints, BlackMoonAndSelena) {
  kind().blackMoonKind = 0;
  double mean = BlackMoonAt(kind(), T);
  // Stays at 1 to the end of the test, so the Selena checks below compare with this Black Moon.
  kind().blackMoonKind = 1;
  EXPECT_NE(BlackMoonAt(kind(), T), mean);

  kind().selenaKind = 0;
  EXPECT_DOUBLE_EQ(SelenaAt(kind(), 0), 139.1);
  // T counts centuries, so 0.07 is seven years, and 499.1 normalises to 139.1.
  EXPECT_NEAR(SelenaAt(kind(), 0.07), Norm360(139.1 + 360.0), 0.1);  // one circle in seven years
  EXPECT_EQ(SelenaLatitudeAt(kind(), T), 0.0);
  // Kind 1 sets Selena opposite the Black Moon: longitude 180° away and latitude with the sign
  // turned.
  kind().selenaKind = 1;
  EXPECT_NEAR(Norm360(SelenaAt(kind(), T) - BlackMoonAt(kind(), T)), 180.0, 1e-9);
  EXPECT_DOUBLE_EQ(SelenaLatitudeAt(kind(), T), -BlackMoonLatitudeAt(kind(), T));
  EXPECT_NE(SelenaLatitudeAt(kind(), T), 0.0);
}

// Two stores of different kinds side by side: every lookup follows the settings it is
// handed, and the lookups by body and by row agree.
TEST_F(DerivedPoints, EachStoreItsOwnKinds) {
  // The first store keeps its default kinds; k changes the second alone, so a lookup that used
  // shared settings would fail the comparisons.
  ChartStore mean, osculating;
  KindSettings& k = osculating.settings.kind;
  k.nodeKind = k.blackMoonKind = k.selenaKind = 1;
  // An empty chart will do: the bodies in the loop need no place.
  const ChartData place;
  for (const ChartStore* s : {&mean, &osculating})
    for (BodyIndex b = body::Proserpina; b <= body::Pluto; ++b)
      EXPECT_DOUBLE_EQ(BodyLongitudeAt(s->settings.kind, b, T),
                       BodyPositionAt(*s, place, TableRowOfBody(b).value, T))
          << static_cast<int>(b);
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::BlackMoon, body::Selena})
    EXPECT_NE(BodyLongitudeAt(mean.settings.kind, b, T), BodyLongitudeAt(k, b, T)) << static_cast<int>(b);
  EXPECT_EQ(BodyLatitudeAt(mean.settings.kind, body::Selena, T), 0.0);
  EXPECT_DOUBLE_EQ(BodyLatitudeAt(k, body::Selena, T), -BodyLatitudeAt(k, body::BlackMoon, T));
  // The Part of Fortune needs a place and houses: the lookup by body leaves it to them.
  EXPECT_EQ(BodyLongitudeAt(k, body::PartOfFortune, T), 0.0);
}

TEST_F(DerivedPoints, PartOfFortuneByDayAndNight) {
  const int latDeg = 55, latMin = 45, lonDeg = 37, lonMin = 37;
  const EarthPlace moscow{latDeg, latMin, lonDeg, lonMin};
  for (int hour : {9, 21}) {  // Moscow in June: the Sun up at 9, down at 21 universal time
    double t = JulianCenturiesET(21, 6, 2000, hour, 0, 0);
    double asc = HouseCusp(ChartObliquity(t), moscow, 1, ArmcOfCenturies(moscow, t), HouseSystem::Placidus);
    double sun = EphemerisLongitude(body::Sun, t), moon = EphemerisLongitude(body::Moon, t);
    // The Sun is below the horizon in the 180° that follow the Ascendant. Ascendant 100 and Sun
    // 130 give -30, normalised 330, which is over 180: below.
    bool sunBelow = Norm360(asc - sun) > 180;
    EXPECT_EQ(sunBelow, hour == 21);
    kind().partOfFortuneFormula = 0;
    EXPECT_NEAR(PartOfFortune(kind(), moscow, t, HouseSystem::Placidus), Norm360(asc + moon - sun), 1e-9);
    kind().partOfFortuneFormula = 1;
    // By night Sun and Moon change places. With Ascendant 300, Sun 90 and Moon 200 the night
    // formula gives 190, the day formula 410 - 360 = 50.
    double expected = sunBelow ? Norm360(asc + sun - moon) : Norm360(asc + moon - sun);
    EXPECT_NEAR(PartOfFortune(kind(), moscow, t, HouseSystem::Placidus), expected, 1e-9) << hour;
    // Seen from the place the Moon moves by up to a degree.
    EXPECT_NEAR(AngularDistance(PartOfFortuneTopocentric(kind(), moscow, t, HouseSystem::Placidus) -
                                PartOfFortune(kind(), moscow, t, HouseSystem::Placidus)),
                0.5, 0.5);
  }
}

TEST_F(DerivedPoints, PositionsByRow) {
  chart().coordinates.latDeg = 55;
  chart().coordinates.lonDeg = 37;
  setEqualCusps(100.0);
  EXPECT_DOUBLE_EQ(BodyPositionAt(store(), chart(), 1, T), EphemerisLongitude(body::Sun, T));
  EXPECT_DOUBLE_EQ(BodyPositionAt(store(), chart(), row::Chiron.value, T), EphemerisLongitude(body::Chiron, T));
  EXPECT_DOUBLE_EQ(BodyPositionAt(store(), chart(), row::Proserpina.value, T), ProserpinaLongitude(T));
  EXPECT_DOUBLE_EQ(BodyPositionAt(store(), chart(), row::Vesta.value, T), EphemerisLongitude(body::Vesta, T));
  EXPECT_NE(BodyPositionAt(store(), chart(), row::PartOfFortune.value, T), 0.0);
  EXPECT_EQ(BodyPositionAt(store(), chart(), angleRow::Ascendant, T), 100.0);
  EXPECT_EQ(BodyPositionAt(store(), chart(), angleRow::Midheaven, T), pos().cusp[10]);
  // Row 26 is the second cusp and row 33 the twelfth; rows outside the table, such as 0 and 34,
  // give 0.
  EXPECT_EQ(BodyPositionAt(store(), chart(), 26, T), pos().cusp[2]);
  EXPECT_EQ(BodyPositionAt(store(), chart(), 33, T), pos().cusp[12]);
  EXPECT_EQ(BodyPositionAt(store(), chart(), 34, T), 0.0);
  EXPECT_EQ(BodyPositionAt(store(), chart(), 0, T), 0.0);

  // Without houses there is no Ascendant to reckon the Part of Fortune from, so it reads as 0. The
  // switch comes last because the check for a value other than 0 needs houses.
  store().houseSystemInUse = HouseSystem::NoHouses;
  EXPECT_EQ(BodyPositionAt(store(), chart(), row::PartOfFortune.value, T), 0.0);
}

TEST_F(DerivedPoints, DeclinationsByRow) {
  setEqualCusps(100.0);
  const double eps = TrueObliquityOfDate(T);
  EXPECT_DOUBLE_EQ(BodyDeclinationAt(store(), 1, T), DeclinationOfPoint(EphemerisLongitude(body::Sun, T), 0, eps));
  // At the solstice the Sun stands near 90° of longitude, where its declination equals the
  // obliquity.
  EXPECT_NEAR(BodyDeclinationAt(store(), 1, T), 23.44, 0.05);  // the solstice
  EXPECT_DOUBLE_EQ(BodyDeclinationAt(store(), 2, T), DeclinationOfPoint(EphemerisLongitude(body::Moon, T), EphemerisLatitude(body::Moon, T), eps));
  // 0 here means that the lookup gives no declination for the row, not that the point lies on the
  // equator.
  EXPECT_EQ(BodyDeclinationAt(store(), row::Chiron.value, T), 0.0);
  EXPECT_EQ(BodyDeclinationAt(store(), row::PartOfFortune.value, T), 0.0);
  // The angles keep the chart's date: the obliquity of the chart's T, whatever T is asked.
  store().currentChartT = T;
  EXPECT_DOUBLE_EQ(BodyDeclinationAt(store(), angleRow::Ascendant, T + 1), DeclinationOfPoint(100.0, 0, eps));
  EXPECT_EQ(BodyDeclinationAt(store(), 26, T), 0.0);
}

TEST_F(DerivedPoints, TheCurrentChartByRowNowAndLater) {
  setEqualCusps(100.0);
  store().currentChartT = T;
  store().currentChartLaterT = T + kLaterT;
  // A speed of -0.1 puts the later longitude below 12. The two declinations set next differ, so
  // that a lookup reading the wrong one shows.
  place(body::Chiron, 12.0, -0.1);
  pos().declination[body::Chiron] = 3.0;
  pos().laterDeclination[body::Chiron] = 3.5;
  place(body::PartOfFortune, 77.0);
  EXPECT_EQ(ChartRowLongitude(store(), row::Chiron.value), 12.0);
  EXPECT_LT(ChartRowLongitudeLater(store(), row::Chiron.value), 12.0);  // retrograde
  EXPECT_EQ(ChartRowDeclination(store(), row::Chiron.value), 3.0);
  EXPECT_EQ(ChartRowDeclinationLater(store(), row::Chiron.value), 3.5);
  EXPECT_EQ(ChartRowLongitude(store(), row::PartOfFortune.value), 77.0);
  EXPECT_EQ(ChartRowDeclination(store(), row::PartOfFortune.value), 0.0);
  // The Descendant is 100 + 180. Angles come from the one set of cusps, so now and later agree.
  EXPECT_EQ(ChartRowLongitude(store(), angleRow::Descendant), 280.0);
  EXPECT_EQ(ChartRowLongitudeLater(store(), angleRow::Descendant), 280.0);
  EXPECT_DOUBLE_EQ(ChartRowDeclinationLater(store(), angleRow::Ascendant), ChartRowDeclination(store(), angleRow::Ascendant));
  EXPECT_EQ(ChartRowLongitude(store(), 0), 0.0);
}

using ChartCusps = ChartFixture;

TEST_F(ChartCusps, CuspsOfTheCurrentAndTheRadixChart) {
  ChartData& c = chart();
  c.coordinates.latDeg = 55, c.coordinates.latMin = 45, c.coordinates.lonDeg = 37, c.coordinates.lonMin = 37;
  store().currentChartT = JulianCenturiesET(1, 1, 1990, 12, 0, 0);
  store().houseSystemInUse = HouseSystem::Placidus;
  ComputeCurrentCusps(store(), chart());
  const EarthPlace moscow{55, 45, 37, 37};
  double armc = ArmcOfCenturies(moscow, store().currentChartT);
  EXPECT_DOUBLE_EQ(pos().cusp[1], HouseCusp(ChartObliquity(store().currentChartT), moscow, 1, armc, HouseSystem::Placidus));
  for (int n = 1; n <= 6; ++n) EXPECT_DOUBLE_EQ(pos().cusp[n + 6], Norm360(pos().cusp[n] + 180));

  // Kept before the next call overwrites the cusps. A shift of 10 moves cusp 2 by 10 and its
  // opposite, cusp 8, with it: 180 + 10 = 190.
  double unshifted = pos().cusp[2];
  pos().cuspShift = 10;
  ComputeCurrentCusps(store(), chart());
  EXPECT_NEAR(pos().cusp[2], Norm360(unshifted + 10), 1e-9);
  EXPECT_NEAR(pos().cusp[8], Norm360(unshifted + 190), 1e-9);

  // With no houses the cusps hold the kNoCusp mark, and the house lookup has to answer 0 instead
  // of searching them.
  store().houseSystemInUse = HouseSystem::NoHouses;
  ComputeCurrentCusps(store(), chart());
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(pos().cusp[n], kNoCusp);
  for (double x : {0.0, 90.0, 180.0, 180.0001, 359.0}) EXPECT_EQ(ChartHouseOfLongitude(store(), x), 0) << x;

  RadixChart& r = store().radix;
  r.coordinates.latDeg = -33, r.coordinates.latMin = -27, r.houseSystem = HouseSystem::Koch;
  r.T = JulianCenturiesET(5, 5, 1960, 3, 0, 0);
  // Given directly and not derived from r.T: the radix cusps use the ARMC, house system and place
  // stored in the radix.
  r.armc = 123.4;
  store().currentChartT = 99;  // the radix cusps take the obliquity of their own T
  ComputeRadixCusps(store());
  EXPECT_DOUBLE_EQ(pos().radixCusp[3], HouseCusp(ChartObliquity(r.T), EarthPlace{-33, -27}, 3, 123.4, HouseSystem::Koch));
  EXPECT_DOUBLE_EQ(pos().radixCusp[10], Norm360(pos().radixCusp[4] + 180));
}

}  // namespace
}  // namespace vm
