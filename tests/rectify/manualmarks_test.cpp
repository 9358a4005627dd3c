/*
 * Checks that the rectification's text forms agree with the values behind them, and that a solar
 * return gets its moment and its place. Labels and glyphs are turned back into numbers and
 * planets, and a run's lines pass through the highlighter, which settles the ':' marks from a
 * natal state. The return tests go from an event's time to the return before it, then to a place
 * picked by age, by the prenatal choice and by stored lines, which are written and parsed as text.
 */
#include "rectify/manualmarks.h"
#include "rectify/natalsolarrecipes.h"
#include "rectify/solarreturnplace.h"

#include "core/bodies.h"
#include "forecast/longterm/housesignificance.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(ManualMarks, RecipeHousesAgreeWithTheRecipes) {
  for (int r = 1; r <= kNatalSolarRecipes; ++r) {
    const auto [A, B] = RecipeHouses(r);
    EXPECT_EQ(A, NatalSolarRecipeOf(r).houseA) << r;
    EXPECT_EQ(B, NatalSolarRecipeOf(r).houseB) << r;
  }
  // Both mappings must be reversible. If two planets shared a glyph, the reverse lookup could give
  // back only one of them and the other would fail here.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(CuspOfRectificationLabel(RectificationCuspLabel(n)), n);
  for (BodyIndex b : body::Planets()) EXPECT_EQ(BodyOfRectificationGlyph(PlanetGlyph(b)), b);
}

TEST(ManualMarks, HighlightedCopyJudgesOnlyTheColonLines) {
  RectificationNatalState s;
  s.T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  s.birthPlace = EarthPlace{55, 45};
  s.natalSystem = HouseSystem::Placidus;
  for (BodyIndex b : body::Planets()) s.bodies[b] = EphemerisLongitude(b, s.T);
  // The literals break after \xB0 because a hex escape takes in every hex digit that follows:
  // \xB013 would be read as one oversized character instead of a degree sign and the digits 13.
  const Lines run = {"$", Ru("^Смерть отца"), "~20.11.1988", "NIV *_(-3.9\xB0",
                     "*IV :m(+1.2\xB0"
                     "13",
                     "*VIII :\x94(-4.0\xB0"
                     "02",
                     "*IV *[(+0.5\xB0", "#", "!"};
  const Lines copy = HighlightedRunFile(run, s, 100);
  ASSERT_EQ(copy.size(), run.size());
  EXPECT_EQ(copy[3], run[3]);
  EXPECT_EQ(copy[6], run[6]);
  // Saturn in a death recipe never gets '*' here; the numbers are gone.
  EXPECT_EQ(copy[4], "*IV .m(+1.2\xB0");
  EXPECT_EQ(copy[5].size(), run[5].size() - 2);
  // Index 6 is where the ':' stood, after "*VIII" and a space. Either verdict is accepted; what
  // matters is that the mark was settled.
  EXPECT_TRUE(copy[5][6] == '*' || copy[5][6] == '.');
  EXPECT_EQ(copy[5].back(), '\xB0');
}

TEST(SolarReturnPlace, ReturnBeforeTheEvent) {
  const double birthT = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  // An event before the birthday takes the previous year's return.
  const auto early = PrecedingSolarReturn(birthT, JulianCenturiesET(5, 3, 1990, 12, 0, 0));
  EXPECT_EQ(early.year, 1989);
  EXPECT_EQ(early.month, 7);
  const auto late = PrecedingSolarReturn(birthT, JulianCenturiesET(5, 9, 1990, 12, 0, 0));
  EXPECT_EQ(late.year, 1990);
  // The Sun is back on its natal longitude at the moment found (within a minute of motion).
  const double T = JulianCenturiesET(late.day, late.month, late.year, late.hour, late.minute, 0);
  EXPECT_NEAR(Norm180(EphemerisLongitude(body::Sun, T) - EphemerisLongitude(body::Sun, birthT)), 0, 0.01);
}

TEST(SolarReturnPlace, DecisionByAgeChoiceAndStoredPlaces) {
  const SolarReturnPlace birth{{55, 45, 37, 37}, Ru("Москва")};
  const double T = 0.65;
  const Lines none;
  auto decide = [&](double eventT, int year, PrenatalPlaceChoice c, const Lines& dnf) {
    return DecideSolarPlace(T, eventT, year, 1965, birth, c, dnf);
  };
  // Times are in Julian centuries, so 0.009 is about 329 days: the first birthday has not come,
  // and the birthplace is used without asking, even under AskThisOne.
  EXPECT_EQ(decide(T + 0.009, 1965, PrenatalPlaceChoice::AskThisOne, none).place->name, birth.name);
  EXPECT_EQ(decide(T - 0.01, 1963, PrenatalPlaceChoice::Giza, none).place->name, Ru("Гиза, Египет"));
  EXPECT_EQ(decide(T - 0.01, 1963, PrenatalPlaceChoice::BirthPlace, none).place->name, birth.name);
  EXPECT_TRUE(decide(T + 0.2, 1985, PrenatalPlaceChoice::Giza, none).ask);

  const SolarReturnPlace spb{{59, 56, 30, 19}, Ru("Санкт-Петербург")};
  const Lines dnf = {SolarPlaceLine(1985, spb), SolarPlaceLine(1962, birth)};
  const auto stored = decide(T + 0.2, 1985, PrenatalPlaceChoice::Giza, dnf);
  ASSERT_TRUE(stored.place);
  EXPECT_FALSE(stored.ask);
  EXPECT_EQ(stored.place->coordinates.latDeg, 59);
  EXPECT_EQ(stored.place->name, Ru("Санкт-Петербург"));  // the first 15 characters
  // "для всех пренатальных соляров": any prenatal return takes the last stored line.
  const auto all = decide(T - 0.05, 1960, PrenatalPlaceChoice::AskForAll, dnf);
  ASSERT_TRUE(all.place);
  EXPECT_EQ(all.place->coordinates.latDeg, 55);
  EXPECT_TRUE(decide(T - 0.05, 1960, PrenatalPlaceChoice::AskThisOne, dnf).ask);
  // South and west come back negative.
  const auto back = ParseSolarPlaceLine(SolarPlaceLine(2001, {{-22, -54, -43, -12}, "Rio"}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->year, 2001);
  EXPECT_EQ(back->place.coordinates.latMin, -54);
  EXPECT_EQ(back->place.coordinates.lonDeg, -43);
}

}  // namespace
}  // namespace vm
