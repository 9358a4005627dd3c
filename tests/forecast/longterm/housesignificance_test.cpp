#include "chartdata/recordkind.h"
#include "core/aspects.h"
#include "core/cp1251.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/longtermstate.h"

#include <gtest/gtest.h>
#include <random>

namespace vm {
namespace {

constexpr int kAllAngles[] = {0, 30, -30, 45, -45, 60, -60, 90, -90,
                              120, -120, 135, -135, 150, -150, 180};

// Equal houses from an Ascendant, planets spread over the zodiac.
SignificanceChart equalHouseChart(double ascendant, RecordKind kind = RecordKind::Man) {
  SignificanceChart c;
  for (int h = 1; h <= 12; ++h) c.cusps[h] = std::fmod(ascendant + 30.0 * (h - 1), 360.0);
  for (BodyIndex p : body::Planets()) c.longitudes[p] = std::fmod(7.0 + 29.0 * p.value, 360.0);
  c.sex = SexOf(kind);
  return c;
}

TEST(CuspContactMarkTest, EleventhCuspIsNeverSignificant) {
  for (double asc : {0.0, 95.0, 200.0, 333.0})
    for (RecordKind kind : {RecordKind::OlderWoman, RecordKind::Man, RecordKind::Woman}) {
      const SignificanceChart c = equalHouseChart(asc, kind);
      for (BodyIndex planet : body::Planets())
        for (int angle : kAllAngles) EXPECT_EQ(CuspContactMark(c, 11, angle, planet), '-');
    }
}

TEST(CuspContactMarkTest, SecondCuspFollowsTheFirstTwoHouses) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> degrees(0, 360);
  for (int round = 0; round < 40; ++round) {
    SignificanceChart c = equalHouseChart(degrees(random));
    for (BodyIndex p : body::Planets()) c.longitudes[p] = degrees(random);
    for (BodyIndex planet : body::Planets()) {
      const int house = HouseOfLongitude(c.longitudes[planet], c.cusps);
      const bool rules = SignRuler(c.cusps[1]) == planet || OuterRuler(c.cusps[1]) == planet ||
                         SignRuler(c.cusps[2]) == planet || OuterRuler(c.cusps[2]) == planet;
      const char expected = house == 1 || house == 2 || rules ? '*' : '-';
      for (int angle : kAllAngles)
        EXPECT_EQ(CuspContactMark(c, 2, angle, planet), expected) << planet.value << " " << angle;
    }
  }
}

TEST(CuspContactMarkTest, SunOnTheAscendantCountsOnlyInWomensCharts) {
  // The Sun in the first house: significant whenever the cell applies, which is only for a
  // woman, whose Sun stands for the men of her life.
  for (RecordKind kind : {RecordKind::Man, RecordKind::OlderMan, RecordKind::Event, RecordKind::Other}) {
    SignificanceChart c = equalHouseChart(100, kind);
    c.longitudes[body::Sun] = 100;
    for (int angle : kAllAngles) EXPECT_EQ(CuspContactMark(c, 1, angle, body::Sun), '-') << angle;
  }
  for (RecordKind kind : {RecordKind::Woman, RecordKind::OlderWoman}) {
    SignificanceChart woman = equalHouseChart(100, kind);
    woman.longitudes[body::Sun] = 100;
    for (int angle : kAllAngles) EXPECT_EQ(CuspContactMark(woman, 1, angle, body::Sun), '*') << angle;
  }
}

TEST(CuspContactMarkTest, CellsByAspectColumn) {
  // Mars in house 6 (Ascendant 0, Mars at 160): the first cusp's cell names house 6 for
  // conjunction, quincunx and the hard aspects, but not for the soft ones.
  SignificanceChart c = equalHouseChart(0);
  for (BodyIndex p : body::Planets()) c.longitudes[p] = 45;  // house 2, Taurus
  c.longitudes[body::Mars] = 160;
  EXPECT_EQ(CuspContactMark(c, 1, 0, body::Mars), '*');
  EXPECT_EQ(CuspContactMark(c, 1, -150, body::Mars), '*');
  EXPECT_EQ(CuspContactMark(c, 1, 90, body::Mars), '*');
  EXPECT_EQ(CuspContactMark(c, 1, 60, body::Mars), '-');
  // Aries on cusp 1: Mars rules it, and the soft cell of a woman's chart names house 1.
  c.sex = ChartSex::Female;
  EXPECT_EQ(CuspContactMark(c, 1, 60, body::Mars), '*');
  // A column that the table does not have gives '-'.
  EXPECT_EQ(CuspContactMark(c, 1, 72, body::Mars), '-');
}

TEST(CuspContactMarkTest, OverTheForecastStateUsesCuspSetB) {
  LongTermForecastState s;
  const SignificanceChart c = equalHouseChart(100, RecordKind::OlderWoman);
  s.longitudes = c.longitudes;
  s.longitudes[body::Sun] = 100;
  s.cuspsB = c.cusps;
  s.cuspsA.fill(0.0001);
  s.sex = SexOf(RecordKind::OlderWoman);
  EXPECT_EQ(LongTermCuspContactMark(s, 1, 90, body::Sun), '*');
  s.sex = ChartSex::Male;
  EXPECT_EQ(LongTermCuspContactMark(s, 1, 90, body::Sun), '-');
}

TEST(HouseOfLongitudeTest, PlanetOnTheNextCuspBelongsToThatHouse) {
  const SignificanceChart c = equalHouseChart(10);
  EXPECT_EQ(HouseOfLongitude(40, c.cusps), 2);
  EXPECT_EQ(HouseOfLongitude(39.999, c.cusps), 1);
  EXPECT_EQ(HouseOfLongitude(10, c.cusps), 1);
  EXPECT_EQ(HouseOfLongitude(5, c.cusps), 12);
  std::array<double, 13> equal{};
  equal.fill(0.0001);
  EXPECT_EQ(HouseOfLongitude(123, equal), 0);
}

TEST(PlanetElementLineTest, Lines) {
  // Ascendant 0 Aries: cusp 5 is Leo, cusp 10 Capricorn.
  SignificanceChart c = equalHouseChart(0);
  c.longitudes[body::Sun] = 125;  // the Sun in house 5, Leo on cusp 5 only
  EXPECT_EQ(PlanetElementLine(c, body::Sun), "[ - 5");
  c.cusps = {};
  for (int h = 1; h <= 12; ++h) c.cusps[h] = std::fmod(240.0 + 30 * (h - 1), 360.0);  // Asc Sagittarius
  c.longitudes[body::Sun] = 10;                                                               // the Sun in house 5 (Aries), Leo on cusp 9
  EXPECT_EQ(PlanetElementLine(c, body::Sun), "[ - 5,9");
  c.longitudes[body::NorthNode] = 100;  // the North Node rules nothing
  EXPECT_EQ(PlanetElementLine(c, body::NorthNode), "\x94 - 8");
  // Saturn in house 2 of that chart rules Capricorn (cusp 2) and Aquarius (cusp 3).
  c.longitudes[body::Saturn] = 275;
  EXPECT_EQ(PlanetElementLine(c, body::Saturn), "m - 2,3");
  std::array<double, 13> equal{};
  equal.fill(0.0001);
  c.cusps = equal;
  EXPECT_EQ(PlanetElementLine(c, body::Sun).substr(1), " - 0");
  // Pluto rules Aries, the sign of every cusp 0.0001.
  EXPECT_EQ(PlanetElementLine(c, body::Pluto).substr(1), " - 0,1,2,3,4,5,6,7,8,9,10,11,12");
}

TEST(SignRulesTest, RulersAndSlots) {
  EXPECT_EQ(SignRuler(15), body::Mars);
  EXPECT_EQ(OuterRuler(15), body::Pluto);
  EXPECT_EQ(OuterRuler(250), body::Neptune);
  EXPECT_EQ(OuterRuler(300), body::Uranus);
  EXPECT_EQ(OuterRuler(100), body::Moon);
  EXPECT_EQ(SignOfLongitude(360), 12);
  EXPECT_EQ(AspectSlotOfAngle(135), 9);
  EXPECT_EQ(AspectSlotOfAngle(51), 18);
  EXPECT_EQ(AspectSlotOfAngle(17), 0);
}

}  // namespace
}  // namespace vm
