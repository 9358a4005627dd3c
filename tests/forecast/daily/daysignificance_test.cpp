#include "forecast/daily/daysignificance.h"

#include "core/cp1251.h"
#include "tests/forecast/daily/dailyfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

DailyPoints cuspsOf(std::initializer_list<double> values) {
  DailyPoints c{};
  int k = 1;
  for (double v : values) c[k++] = v;
  return c;
}

}  // namespace

TEST(DailySignificance, ElementLines) {
  DailyForecastState s = DailyFixtureState();
  // Sun 4.5 in house 10, Leo on the cusp of house 5.
  EXPECT_EQ(PlanetHouseElementLine(s, body::Sun), Ru("[ (4.5) — 10,5"));
  // Venus 4.49 in house 5, ruling Taurus (2) and Libra (7); the score is cut, not rounded.
  EXPECT_EQ(PlanetHouseElementLine(s, body::Venus), Ru("b (4.4) — 5,2,7"));
  // Mars in house 1 rules Aries on that cusp: its own house is not listed twice.
  EXPECT_EQ(PlanetHouseElementLine(s, body::Mars), Ru("f (3.9) — 1,8"));
  // The nodes list only their house.
  EXPECT_EQ(PlanetHouseElementLine(s, body::NorthNode), "\x94" + Ru(" (1.0) — 2"));
  s.planetScores[body::Moon] = 4.99;
  EXPECT_EQ(PlanetHouseElementLine(s, body::Moon), Ru("_ (4.9) — 4"));
}

TEST(DailySignificance, HousesRuledText) {
  DailyForecastState s = DailyFixtureState();
  EXPECT_EQ(HousesRuledText(s, body::NorthNode), Ru("Домами не управляет."));
  EXPECT_EQ(HousesRuledText(s, body::SouthNode), Ru("Домами не управляет."));
  // Sagittarius on the first cusp and Pisces on the fifth.
  s.natalCusps = cuspsOf({245, 275, 300, 325, 345, 20, 65, 95, 120, 145, 160, 200});
  EXPECT_EQ(HousesRuledText(s, body::Jupiter), Ru("Управляет I, V домами."));
  // Aries intercepted, Scorpio on the eighth cusp only.
  s.natalCusps = cuspsOf({350, 35, 60, 80, 100, 130, 170, 215, 240, 260, 280, 310});
  EXPECT_EQ(HousesRuledText(s, body::Mars), Ru("Управляет VIII домом."));
}

TEST(DailySignificance, HousesOfPlanets) {
  DailyForecastState s = DailyFixtureState();
  EXPECT_EQ(HouseOfPlanet(s, body::Sun), 10);
  EXPECT_EQ(HouseOfPlanet(s, body::Chiron), 1);
  // A planet exactly on a cusp belongs to the house that cusp opens.
  s.natalPlanets[body::Moon] = 90.0;
  EXPECT_EQ(HouseOfPlanet(s, body::Moon), 4);
  // Cusps that do not divide the circle: no house, and house 0 is every planet's.
  s.natalCusps.fill(0.0001);
  EXPECT_EQ(HouseOfPlanet(s, body::Sun), 0);
  for (BodyIndex p : body::Planets()) EXPECT_TRUE(DailyPlanetSignifiesHouse(s, 0, p));
  EXPECT_FALSE(DailyPlanetSignifiesHouse(s, 13, body::Sun));
}

TEST(DailySignificance, ArcMarks) {
  DailyForecastState s = DailyFixtureState();
  // The Moon has nothing to do with house 3: only its score can make the mark.
  EXPECT_EQ(ArcSignificanceMark(s, 3, body::Moon, 4.49), '.');
  EXPECT_EQ(ArcSignificanceMark(s, 3, body::Moon, 4.50), '*');
  // The Moon rules Cancer on cusp 4.
  EXPECT_EQ(ArcSignificanceMark(s, 4, body::Moon, 1.0), '*');
  const struct {
    int house;
    BodyIndex planet;
    char mark;
  } rows[] = {
      {1, body::Moon, '.'},   // Moon signifies 4 only, not 5 or 7
      {1, body::Venus, '*'},   // Venus stands in 5
      {1, body::Mercury, '*'},   // Mercury rules Gemini on cusp 3
      {1, body::Saturn, '.'},   // Saturn in 11, rules 10 and 11
      {1, body::Pluto, '*'},  // Pluto rules Aries on cusp 1 itself
      {1, body::Neptune, '*'},  // Neptune rules Pisces on cusp 12
      {1, body::NorthNode, '.'},   // the North Node never
      {5, body::Moon, '.'},   // Moon does not signify 7
      {6, body::Pluto, '*'},  // Pluto signifies 8
      {8, body::Mars, '*'},   // Mars rules Scorpio on cusp 8 itself
      {8, body::Sun, '.'},   // the Sun: no row for it
      {9, body::Mercury, '*'},   // Mercury rules Gemini on cusp 3
      {10, body::Venus, '*'},  // Venus stands in 5
      {11, body::Moon, '.'},  // house 11 never
      {5, body::Sun, '*'},   // the Sun rules Leo on cusp 5 itself
  };
  for (const auto& r : rows)
    EXPECT_EQ(ArcSignificanceMark(s, r.house, r.planet, 1.0), r.mark)
        << "house " << r.house << " planet " << r.planet.value;
}

TEST(DailySignificance, WomensChartsOpenTheirRowsOfTheFirstHouse) {
  DailyForecastState s = DailyFixtureState();
  s.natalPlanets[body::Sun] = 200;  // the Sun in 7, ruling Leo on cusp 5
  EXPECT_EQ(ArcSignificanceMark(s, 1, body::Sun, 1.0), '.');
  s.recordKind = RecordKind::Woman;  // Ж
  EXPECT_EQ(ArcSignificanceMark(s, 1, body::Sun, 1.0), '*');
}

}  // namespace vm
