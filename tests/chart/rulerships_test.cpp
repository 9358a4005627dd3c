/*
 * Checks which body rules, is exalted in, is in detriment in or falls in a sign, first by sign
 * number and then for the sign that holds a body, a longitude or a house cusp. The table tests
 * need no chart; the others place bodies and equal cusps in the fixture's store and ask about
 * them. Index 0 is the answer for "none" throughout, also for input outside its range.
 */
#include "chart/rulerships.h"

#include "chart/chartaccessors.h"
#include "core/cp1251.h"
#include "tests/chart/chartfixture.h"

namespace vm {
namespace {

using fixture::ChartFixture;
using Rulerships = ChartFixture;

TEST(DignityTable, DetrimentIsTheOppositeRulerAndFallTheOppositeExaltation) {
  for (int s = 1; s <= 12; ++s) {
    // The sign six further on, counted 1 to 12: sign 1 gives 6 % 12 + 1 = 7, and sign 7 gives 12 %
    // 12 + 1 = 1.
    int opposite = (s + 5) % 12 + 1;
    EXPECT_EQ(TraditionalDetrimentOfSign(s), TraditionalRulerOfSign(opposite)) << s;
    EXPECT_EQ(ModernDetrimentOfSign(s), ModernRulerOfSign(opposite)) << s;
    EXPECT_EQ(SecondDetrimentOfSign(s), SecondRulerOfSign(opposite)) << s;
    EXPECT_EQ(FallOfSign(s), ExaltationOfSign(opposite)) << s;
  }
  // Sign numbers 0 and 13 lie just outside 1..12 and are answered with 0.
  EXPECT_EQ(ModernRulerOfSign(0).value, 0);
  EXPECT_EQ(FallOfSign(13).value, 0);
}

TEST(DignityTable, SecondRulersDifferFromModernInSixSigns) {
  // Indexed by sign, with place 0 unused. A 0 marks a sign whose second ruler is the same as its
  // modern one; sign 1 holds 12, Pluto.
  const int second[13] = {0, 12, 0, 0, 0, 0, 0, 0, 7, 11, 10, 9, 8};
  for (int s = 1; s <= 12; ++s) {
    if (second[s]) {
      EXPECT_EQ(SecondRulerOfSign(s), BodyIndex(second[s])) << s;
      EXPECT_NE(SecondRulerOfSign(s), ModernRulerOfSign(s)) << s;
    } else {
      EXPECT_EQ(SecondRulerOfSign(s), ModernRulerOfSign(s)) << s;
    }
  }
}

// 359.99 lies a hundredth of a degree before Aries and must still count as sign 12, not be rounded
// into sign 1.
TEST_F(Rulerships, ABodyAtTheEndOfPisces) {
  place(body::Venus, 359.99);
  EXPECT_EQ(TraditionalRulerOfBodySign(store(), body::Venus.value), body::Jupiter);
  EXPECT_EQ(ModernRulerOfBodySign(store(), body::Venus.value), body::Neptune);
  EXPECT_EQ(SecondRulerOfBodySign(store(), body::Venus.value), body::Jupiter);
  EXPECT_EQ(ExaltationOfBodySign(store(), body::Venus.value), body::Venus);
  EXPECT_EQ(TraditionalDetrimentOfBodySign(store(), body::Venus.value), body::Mercury);
  EXPECT_EQ(ModernDetrimentOfBodySign(store(), body::Venus.value), body::Mercury);
  EXPECT_EQ(SecondDetrimentOfBodySign(store(), body::Venus.value), body::Mercury);
  EXPECT_EQ(FallOfBodySign(store(), body::Venus.value), body::Mercury);
  EXPECT_EQ(TraditionalRulerOfLongitude(350), body::Jupiter);
  EXPECT_EQ(ModernRulerOfLongitude(350), body::Neptune);
  // Longitudes outside the circle are not wrapped: -0.5 does not become 359.5, nor 360.5 become
  // 0.5; both give 0.
  EXPECT_EQ(ModernRulerOfLongitude(-0.5).value, 0);
  EXPECT_EQ(TraditionalRulerOfLongitude(360.5).value, 0);
}

// For Chiron the second ruler is given only where the sign has one apart from the modern ruler;
// the traditional ruler is given as for other bodies.
TEST_F(Rulerships, ChironHasNoModernOrSingleSecondRuler) {
  place(body::Chiron, 100.0);  // Cancer: one ruler
  EXPECT_EQ(ModernRulerOfBodySign(store(), body::Chiron.value).value, 0);
  EXPECT_EQ(SecondRulerOfBodySign(store(), body::Chiron.value).value, 0);
  EXPECT_EQ(TraditionalRulerOfBodySign(store(), body::Chiron.value), body::Moon);
  place(body::Chiron, 10.0);  // Aries: Pluto is the second ruler
  EXPECT_EQ(SecondRulerOfBodySign(store(), body::Chiron.value), body::Pluto);
}

TEST_F(Rulerships, TriplicityByDayAndNight) {
  setEqualCusps(0.0);
  place(body::Mars, 130.0);  // Leo
  // With cusp 1 at 0 the horizon lies at 180. The Sun exactly on it counts as night, and half a
  // degree further as day, which changes Leo's triplicity ruler from Jupiter to the Sun.
  place(body::Sun, 180.0);   // exactly opposite cusp I: night
  EXPECT_FALSE(IsDayChart(store()));
  EXPECT_EQ(TriplicityRulerOfBodySign(store(), body::Mars.value), body::Jupiter);
  place(body::Sun, 180.5);
  EXPECT_TRUE(IsDayChart(store()));
  EXPECT_EQ(TriplicityRulerOfBodySign(store(), body::Mars.value), body::Sun);
  for (int water : {4, 8, 12}) {
    EXPECT_EQ(TriplicityRulerOfSign(water, true), body::Mars);
    EXPECT_EQ(TriplicityRulerOfSign(water, false), body::Mars);
  }
}

TEST_F(Rulerships, CuspRulersAndCuspPoints) {
  // Cusp 4 is 195 + 3 * 30 = 285, in the tenth sign; cusp 1 stays at 195 in Libra.
  setEqualCusps(195.0);  // cusp 4 in Capricorn
  EXPECT_EQ(TraditionalRulerOfCusp(store(), 4), body::Saturn);
  EXPECT_EQ(ModernRulerOfCusp(store(), 4), body::Saturn);
  EXPECT_EQ(SecondRulerOfCusp(store(), 4), body::Uranus);
  EXPECT_EQ(ModernRulerOfCusp(store(), 1), body::Venus);
  EXPECT_EQ(TraditionalRulerOfCusp(store(), 0).value, 0);
  // Points 22..39 are the cusps.
  EXPECT_EQ(TraditionalRulerOfBodySign(store(), 21 + 4), body::Saturn);
  EXPECT_EQ(ExaltationOfBodySign(store(), 21 + 1), body::Saturn);
}

TEST(BodyNames, NominativeByIndex) {
  struct Case {
    int index;
    const char* name;
  } cases[] = {{1, "Солнце"}, {3, "Северный Лунный Узел"}, {4, "Южный Лунный Узел"}, {12, "Плутон"}, {0, "Хирон"}, {13, "Парс Фортуны"}, {-6, "Лилит"}, {-4, "Веста"}, {95, "Церера"}};
  for (auto c : cases) {
    // The text starts as "x" to show that a known name replaces it and is not appended.
    std::string text = "x";
    BodyNameByIndex(c.index, text);
    EXPECT_EQ(text, Ru(c.name)) << c.index;
  }
  // An index without a name leaves the caller's text alone, so callers must not expect it to be
  // cleared.
  std::string text = "unchanged";
  BodyNameByIndex(90, text);
  EXPECT_EQ(text, "unchanged");
}

}  // namespace
}  // namespace vm
