/*
 * Pins down how body, table-row, object-code and cusp numbers are turned into longitudes, signs,
 * declinations and houses. Apart from the numbering test, which needs no chart, the tests write
 * positions and cusps by hand into the fixture's store and then call the lookups on it, so
 * expected values follow from plain arithmetic and no ephemeris takes part. The same integer can
 * name different points in different numberings, and several lookups answer an unusable number
 * with a sentinel; much of the checking is about keeping those two things apart.
 */
#include "chart/chartaccessors.h"
#include "core/points.h"
#include "tests/chart/chartfixture.h"

#include <cmath>

namespace vm {
namespace {

using fixture::ChartFixture;
using Accessors = ChartFixture;

TEST_F(Accessors, BodyNumbersOutsideTheStoreGiveSentinels) {
  place(body::Proserpina, 123.5);
  place(body::PartOfFortune, 45.0);
  pos().declination[body::Sun] = 12.0;
  EXPECT_EQ(ChartBodyLongitude(store(), BodyIndex(14)), -100.0);
  // Truncating -100 / 30 to -3 and adding 1 gives -2, the same arithmetic that puts a cusp at 95
  // in sign 4.
  EXPECT_EQ(ChartSignOf(store(), 14), -2);
  EXPECT_EQ(ChartBodyLongitude(store(), BodyIndex(94)), ChartBodyLongitude(store(), body::Proserpina));
  EXPECT_EQ(ChartBodyLongitude(store(), BodyIndex(-8)), -100.0);
  EXPECT_EQ(ChartBodyLongitude(store(), BodyIndex(13)), 45.0);
  EXPECT_EQ(ChartBodyDeclination(store(), BodyIndex(1)), 12.0);
  // Body 13 has a longitude (45 above) but no declination. The 0.0 looks like a real declination
  // on the equator, so a caller cannot recognise a refused number by it.
  EXPECT_EQ(ChartBodyDeclination(store(), BodyIndex(13)), 0.0);
  EXPECT_EQ(ChartBodyDeclination(store(), BodyIndex(99)), 0.0);
}

TEST_F(Accessors, CuspNumbersAndTheirSigns) {
  setEqualCusps(95.0);
  pos().vertex = 250.0;
  place(body::PartOfFortune, 10.0);
  EXPECT_EQ(CuspLongitude(store(), 1), 95.0);
  EXPECT_EQ(CuspLongitude(store(), 13), 250.0);
  EXPECT_EQ(CuspLongitude(store(), 14), 70.0);  // the Antivertex
  EXPECT_EQ(CuspLongitude(store(), 15), 10.0);
  // Numbers outside 1 to 15 give 0.0, which is also a valid longitude, unlike the -100 of the body
  // lookup.
  EXPECT_EQ(CuspLongitude(store(), 16), 0.0);
  EXPECT_EQ(CuspLongitude(store(), 0), 0.0);
  EXPECT_EQ(CuspSign(store(), 1), 4);
  EXPECT_EQ(ChartSignOf(store(), 22), 4);       // cusp 1
  EXPECT_EQ(ChartSignOf(store(), 21 + 14), 3);  // the Antivertex at 70
}

TEST_F(Accessors, ObjectCodesReachAnglesCuspsAndPoints) {
  setEqualCusps(95.0);
  pos().vertex = 250.0;
  place({{body::Sun, 11.0}, {body::Selena, 22.0}, {body::PartOfFortune, 33.0}, {body::Vesta, 44.0}});
  EXPECT_EQ(ChartObjectLongitude(store(), ObjectCode(1)), 11.0);
  EXPECT_EQ(ChartObjectLongitude(store(), object::Ascendant), 95.0);
  EXPECT_EQ(ChartObjectLongitude(store(), object::Midheaven), pos().cusp[10]);
  EXPECT_EQ(ChartObjectLongitude(store(), object::ImumCoeli), pos().cusp[4]);
  EXPECT_EQ(ChartObjectLongitude(store(), object::CuspXII), pos().cusp[12]);
  EXPECT_EQ(ChartObjectLongitude(store(), object::Antivertex), 70.0);
  EXPECT_EQ(ChartObjectLongitude(store(), object::Selena), 22.0);
  EXPECT_EQ(ChartObjectLongitude(store(), object::PartOfFortune), 33.0);
  EXPECT_EQ(ChartObjectLongitude(store(), object::Vesta), 44.0);
  // This code maps to NoBody, so the answer is the body lookup's -100 and not a cusp's 0.0.
  EXPECT_EQ(ChartObjectLongitude(store(), object::LifePoint), -100.0);
}

TEST(PointNumberings, RowsAboveTwentyOneMeanDifferentCuspsToEachLookup) {
  // The planet table lists the cusps in order, the lookups by point number take the angles
  // first, the radix-house lookup starts with the Vertex.
  EXPECT_EQ(planetTableRow::CuspOf(23), 2);
  EXPECT_EQ(CuspOfAngleRow(23), 10);
  EXPECT_EQ(radixHouseRow::OfCusp(1), 23);
  // The four angles come first as cusps 1, 10, 7, 4, then the other cusps in rising order: row 22
  // is cusp 1, row 26 is cusp 2, row 33 is cusp 12.
  const int angleRowCusps[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};
  for (int r = 22; r <= 33; ++r) EXPECT_EQ(CuspOfAngleRow(r), angleRowCusps[r - 22]) << r;
  EXPECT_EQ(CuspOfAngleRow(34), 0);
  EXPECT_EQ(CuspOfObjectCode(object::Descendant), 7);
  EXPECT_EQ(CuspOfObjectCode(object::CuspVIII), 8);
  // The round trips catch a change made to one direction of a mapping but not to the other.
  for (int r = 1; r <= 21; ++r) EXPECT_EQ(TableRowOfBody(BodyOfTableRow(TableRow(r))), TableRow(r));
  for (int c : {1, 12, 90, 91, 92, 93, 94, 95, 96, 97, 98})
    EXPECT_EQ(ObjectCodeOfBody(BodyOfObjectCode(ObjectCode(c))), ObjectCode(c));
  EXPECT_EQ(BodyOfTableRow(row::Chiron), body::Chiron);
  EXPECT_EQ(BodyOfTableRow(row::Selena), body::Selena);
  EXPECT_EQ(BodyOfObjectCode(object::BlackMoon), body::BlackMoon);
  EXPECT_EQ(BodyOfObjectCode(object::LifePoint), NoBody);
}

TEST_F(Accessors, HouseOfLongitudeAtTheEdges) {
  setEqualCusps(340.0);  // house 1 runs from 340 over 0 to 10
  struct Case {
    double x;
    int house;
  } cases[] = {{360.0, 1}, {0.0, 1}, {340.0, 1}, {9.99, 1}, {10.0, 2}, {339.99, 12}, {-0.1, 0}, {360.1, 0}};
  for (auto c : cases) EXPECT_EQ(ChartHouseOfLongitude(store(), c.x), c.house) << c.x;
}

// A point on a cusp as the chart shows it (to the arc-second) opens the cusp's house: the
// thematic chart turns cusp 1 onto a body and casts the houses again, which leaves the cusp a
// few thousandths of a second beside the body. A second of arc before the cusp is the house
// before.
TEST_F(Accessors, APointOnACuspAsShownOpensItsHouse) {
  const double sun = 123.456789012345;
  // The offsets are one double step, about 0.015 arc-second, and 0.3 arc-second either way. With
  // the cusp 0.3 after the point, the point still opens the house; with the cusp 0.3 before it,
  // the point one second back is only 0.7 short and must stay in house 12. The leeway here
  // therefore lies between 0.3 and 0.7 arc-second.
  const double beside[] = {std::nextafter(sun, 400.0) - sun, 4.3e-6, 0.3 / 3600, -0.3 / 3600};
  for (double d : beside) {
    pos().cusp[1] = sun + d;
    for (int n = 2; n <= 12; ++n) pos().cusp[n] = Norm360(pos().cusp[1] + 30.0 * (n - 1));
    EXPECT_EQ(ChartHouseOfLongitude(store(), sun), 1) << d;
    EXPECT_EQ(HouseOfLongitudeAmong(pos().cusp, sun), 1) << d;
    EXPECT_EQ(ChartHouseOfLongitude(store(), sun - 1.0 / 3600), 12) << d;
    EXPECT_EQ(ChartHouseOfLongitude(store(), pos().cusp[2] - 1.0 / 3600), 1) << d;
    EXPECT_EQ(ChartHouseOfLongitude(store(), pos().cusp[2]), 2) << d;
  }
}

TEST_F(Accessors, WithoutHousesNoLongitudeHasAHouse) {
  // The cusps are left holding numbers on purpose: the answer 0 has to come from the house system
  // in use, not from empty cusps.
  for (int n = 1; n <= 12; ++n) pos().cusp[n] = 0.0001;
  store().houseSystemInUse = HouseSystem::NoHouses;
  for (double x : {0.0, 0.0001, 45.0, 180.0, 359.9, 360.0}) {
    EXPECT_EQ(ChartHouseOfLongitude(store(), x), 0) << x;
    EXPECT_EQ(HouseThirdOfLongitude(store(), x), 0) << x;
  }
}

TEST_F(Accessors, HoraryHouseRuleMovesAPointBeforeACuspIntoTheNextHouse) {
  setEqualCusps(0.0);
  place(body::Mars, 56.0);  // 4 degrees before cusp 3
  EXPECT_EQ(ChartHouseOfBody(store(), body::Mars), 2);
  setHorary(300);
  EXPECT_EQ(ChartHouseOfBody(store(), body::Mars), 3);
  // The radix lookup and the lookup among given cusps know no such rule.
  EXPECT_EQ(HouseOfLongitudeAmong(pos().cusp, 56.0), 2);
  // A number with no body gives -30, distinct from the 0 that the longitude lookup returns for no
  // house.
  EXPECT_EQ(ChartHouseOfBody(store(), BodyIndex(22)), -30);
}

TEST_F(Accessors, ThirdsOfAHouseAcrossAries) {
  // House 1 runs from 350 to 20, so its thirds change at 0 and 10. A plain subtraction without
  // wrapping would misplace 5 and 15.
  setCusps({350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320});
  EXPECT_EQ(HouseThirdOfLongitude(store(), 355), 1);
  EXPECT_EQ(HouseThirdOfLongitude(store(), 5), 2);
  EXPECT_EQ(HouseThirdOfLongitude(store(), 15), 3);
  EXPECT_EQ(HouseThirdOfLongitude(store(), 360.5), 0);
}

TEST_F(Accessors, HouseOfBodyAmongGivenCusps) {
  Cusps c;
  for (int n = 1; n <= 12; ++n) c[n] = 30.0 * (n - 1);
  BodyValues<double> L;
  L[BodyIndex(5)] = 100.0;
  EXPECT_EQ(HouseOfBodyAmong(BodyIndex(5), L, c), 4);
  EXPECT_EQ(HouseOfBodyAmong(BodyIndex(0), L, c), 0);
  // Number 13 is refused here, although ChartBodyLongitude answers it.
  EXPECT_EQ(HouseOfBodyAmong(BodyIndex(13), L, c), 0);
}

TEST_F(Accessors, RadixHouseOfRowReadsBodiesVertexAndCuspsOfTheCurrentChart) {
  // The houses come from the radix cusps while the points come from the current chart. The two
  // sets differ, so reading the wrong one shows: current cusp 1 at 100 falls in radix house 4, not
  // 1.
  for (int n = 1; n <= 12; ++n) pos().radixCusp[n] = 30.0 * (n - 1);
  setEqualCusps(100.0);
  pos().vertex = 200.0;
  place({{body::Venus, 45.0}, {body::Chiron, 75.0}, {body::PartOfFortune, 315.0}});
  EXPECT_EQ(RadixHouseOfRow(store(), 6), 2);                  // Venus
  EXPECT_EQ(RadixHouseOfRow(store(), row::Chiron.value), 3);  // row 13 is Chiron, not the Part of Fortune
  EXPECT_EQ(RadixHouseOfRow(store(), row::PartOfFortune.value), 11);
  EXPECT_EQ(RadixHouseOfRow(store(), radixHouseRow::Vertex), 7);
  EXPECT_EQ(RadixHouseOfRow(store(), radixHouseRow::OfCusp(1)), 4);   // cusp 1 at 100
  EXPECT_EQ(RadixHouseOfRow(store(), radixHouseRow::OfCusp(12)), 3);  // cusp 12 at 70
  // Radix cusp 1 stands at 0, so a row past the cusps yields an ordinary house number and no
  // sentinel.
  EXPECT_EQ(RadixHouseOfRow(store(), 35), 1);                         // longitude 0.0
}

TEST_F(Accessors, ShownBodiesFollowTheKindFlags) {
  KindSettings& k = store().settings.kind;
  k.showChiron = k.showAsteroids = k.showProserpina = k.showBlackMoonSelena = 1;
  k.showPartOfFortune = 1;
  for (BodyIndex b : body::All()) EXPECT_TRUE(IsBodyShown(store(), b, HouseSystem::Placidus)) << b.value;
  EXPECT_FALSE(IsBodyShown(store(), body::PartOfFortune, HouseSystem::NoHouses));

  // k is a reference, so this clears the flags in the store itself; a copy would leave the bodies
  // shown.
  k = KindSettings{};
  for (BodyIndex b : {body::Proserpina, body::BlackMoon, body::Selena, body::Vesta, body::Ceres, body::Chiron, body::PartOfFortune}) EXPECT_FALSE(IsBodyShown(store(), b, HouseSystem::Placidus)) << b.value;
  for (BodyIndex b : body::Planets()) EXPECT_TRUE(IsBodyShown(store(), b, HouseSystem::Placidus)) << b.value;

  setHorary();
  EXPECT_FALSE(IsBodyShown(store(), body::SouthNode, HouseSystem::Placidus));
  EXPECT_TRUE(IsBodyShown(store(), body::NorthNode, HouseSystem::Placidus));
}

TEST_F(Accessors, DrawnCuspsFollowTheCusps) {
  setEqualCusps(12.0);
  pos().vertex = 222.0;
  // The drawn fields are filled by this call, so it has to follow the setting of the cusps and the
  // Vertex. Cusp 7 is 12 + 180 = 192.
  CopyCuspsForDrawing(store());
  EXPECT_EQ(pos().drawnCusp[7], 192.0);
  EXPECT_EQ(pos().drawnVertex, 222.0);
}

}  // namespace
}  // namespace vm
