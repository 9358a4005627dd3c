// Dignity tables, rulers of a body's sign and of a cusp, and the numberings of rule objects.
#include "horary/horarydignities.h"
#include "horary/ruleobjects.h"
#include "chart/chartstore.h"
#include "chart/rulerships.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vm::horary {
namespace {

using body::Jupiter, body::Mars, body::Mercury, body::Moon, body::Neptune, body::NorthNode, body::Pluto,
    body::Saturn, body::SouthNode, body::Sun, body::Uranus, body::Venus;

TEST(HoraryDignities, DomicileAndExaltationTestBothPairsOnce) {
  struct Case {
    bool exaltation;
    BodyIndex body1;
    int sign1;
    BodyIndex body2;
    int sign2;
    bool expected;
  };
  // Signs count from 1 for Aries. Each body is held against its own sign only: Moon in 5 with Sun
  // in 4 is false, though each stands in the other's domicile. For Uranus named twice the first
  // sign, 10, decides, and 11, which is its domicile, is not looked at.
  const Case cases[] = {
      {false, Mars, 8, Pluto, 8, true},
      {false, Venus, 1, Pluto, 8, true},       // through the second pair
      {false, Uranus, 10, Uranus, 11, false},  // one body named twice is tested once
      {false, Saturn, 11, Sun, 1, true},
      {false, Neptune, 12, Mars, 2, true},
      {false, Moon, 5, Sun, 4, false},
      {true, NorthNode, 3, Sun, 5, true},
      {true, SouthNode, 9, Sun, 5, true},
      {true, SouthNode, 3, Sun, 5, false},
      {true, Sun, 7, Venus, 12, true},
      {true, Sun, 0, Venus, 13, false},  // signs outside 1..12
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of the expected answer, so a function that returned without
    // writing it would fail in the true and the false cases alike.
    bool flag = !c.expected;
    if (c.exaltation) IsInExaltation(c.body1, c.sign1, c.body2, c.sign2, flag);
    else IsInDomicile(c.body1, c.sign1, c.body2, c.sign2, flag);
    EXPECT_EQ(flag, c.expected) << c.body1.value << " " << c.sign1 << " " << c.body2.value << " " << c.sign2;
  }
}

class ChartRulers : public ::testing::Test {
 protected:
  void place(BodyIndex b, double longitude) { store.positions.longitude[b] = longitude; }
  void cusps(double first) {
    for (int n = 1; n <= 12; ++n) store.positions.cusp[n] = std::fmod(first + 30.0 * (n - 1), 360.0);
  }
  BodyIndex modern(BodyIndex b) const { return rules::ModernRulerOfBodySign(store, b); }
  BodyIndex traditional(BodyIndex b) const { return rules::TraditionalRulerOfBodySign(store, b); }
  BodyIndex second(BodyIndex b) const { return rules::SecondRulerOfBodySign(store, b); }
  ChartStore store;
};

// The qualified vm:: call and the fixture's second(), which goes to rules::, are different
// functions that share a name. For Mars in Capricorn they answer Uranus and Saturn, so replacing
// one by the other changes judgements.
TEST_F(ChartRulers, CapricornHasTwoSecondRulersByCaller) {
  place(Mars, 285);  // Capricorn
  cusps(275);        // cusp I in Capricorn
  EXPECT_EQ(second(Mars), Saturn);
  EXPECT_EQ(CuspSecondRuler(store, 1), Uranus);
  // The chart computation's own table keeps Uranus for both.
  EXPECT_EQ(vm::SecondRulerOfBodySign(store, Mars.value), Uranus);
  place(Mars, 315);  // Aquarius
  cusps(305);
  EXPECT_EQ(second(Mars), Saturn);
  EXPECT_EQ(CuspSecondRuler(store, 1), Saturn);
}

TEST_F(ChartRulers, BodySignRulersAndTheirGaps) {
  // Just short of 360, to hold the upper edge: the sign must still be the twelfth and not run over
  // into a thirteenth.
  place(Venus, 359.99);  // Pisces
  EXPECT_EQ(modern(Venus), Neptune);
  EXPECT_EQ(traditional(Venus), Jupiter);
  EXPECT_EQ(second(Venus), Jupiter);
  place(Venus, 225);  // Scorpio
  EXPECT_EQ(modern(Venus), Pluto);
  EXPECT_EQ(traditional(Venus), Mars);
  EXPECT_EQ(second(Venus), Mars);
  // A negative longitude is not wrapped into the circle; it yields NoBody, as does body index 99
  // below. Callers have to expect NoBody from these lookups.
  place(Venus, -100);  // no valid longitude
  EXPECT_EQ(modern(Venus), NoBody);
  EXPECT_EQ(second(Venus), NoBody);
  EXPECT_EQ(modern(BodyIndex(99)), NoBody);
}

TEST_F(ChartRulers, TriplicityByDayAndNight) {
  cusps(0);         // cusp I at 0 Aries: water on cusp IV
  place(Sun, 200);  // above the horizon
  EXPECT_EQ(TriplicityRulerOfCusp(store, 4), Mars);
  EXPECT_EQ(TriplicityRulerOfCusp(store, 1), Sun);
  EXPECT_EQ(TriplicityRulerOfCusp(store, 3), Saturn);
  place(Sun, 100);  // below
  EXPECT_EQ(TriplicityRulerOfCusp(store, 4), Mars);
  EXPECT_EQ(TriplicityRulerOfCusp(store, 1), Jupiter);
  EXPECT_EQ(TriplicityRulerOfCusp(store, 2), Moon);
  EXPECT_EQ(TriplicityRulerOfCusp(store, 0), NoBody);
}

TEST(RuleObjects, GlyphTexts) {
  std::string s = "x";
  ObjectGlyph(RuleObjectNumber{0}, s);
  EXPECT_EQ(s, "*");
  ObjectGlyph(RuleObjectNumber{34}, s);
  EXPECT_EQ(s, "*");
  ObjectGlyph(RuleObjectNumber{23}, s);
  EXPECT_EQ(s, "II ");
  ObjectGlyph(RuleObjectNumber{7}, s);
  EXPECT_EQ(s, "l");
  ObjectGlyph(RuleObjectNumber{3}, s);
  EXPECT_EQ(s, "`");
  ObjectGlyph(RuleObjectNumber{21}, s);
  EXPECT_EQ(s, "\x9B");
  EXPECT_EQ(GlyphToObject('m'), Saturn);
  EXPECT_EQ(GlyphToObject(0x94), NorthNode);
  // The two directions do not mirror each other: object 7 is drawn as "l", yet "l" read back gives
  // NoBody.
  EXPECT_EQ(GlyphToObject('l'), NoBody);
}

TEST(RuleObjects, NumberingsConvertOnce) {
  struct Case {
    int rule, row, body;
  };
  // Each entry reads rule object, table row, body index. Converting twice goes wrong silently:
  // object 11 is row 3, but 3 taken for an object number again becomes row 5.
  const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 5, 5}, {10, 12, 12}, {11, 3, 3}, {12, 4, 4}, {13, 15, -6}, {14, 16, -5}, {15, 13, 0}, {16, 14, -7}, {17, 17, -1}, {20, 20, -4}, {21, 21, 13}, {22, 22, 22}, {33, 33, 33}};
  for (const Case& c : cases) {
    EXPECT_EQ(RuleObjectToTableRow(RuleObjectNumber{c.rule}), c.row) << c.rule;
    EXPECT_EQ(RuleObjectToBodyIndex(RuleObjectNumber{c.rule}), BodyIndex(c.body)) << c.rule;
  }
  // An object number this high gives a real body and not NoBody, so a test for NoBody will not
  // catch it.
  EXPECT_EQ(RuleObjectToBodyIndex(RuleObjectNumber{41}), NorthNode);
  EXPECT_EQ(BodyIndexToRuleObject(Mercury), RuleObjectNumber{3});
  EXPECT_EQ(BodyIndexToRuleObject(SouthNode), RuleObjectNumber{12});
  EXPECT_EQ(BodyIndexToRuleObject(body::PartOfFortune), RuleObjectNumber{13});  // the Part of Fortune passes through
  // Object 13 leads to body -6, but the way back returns -6 and not 13.
  EXPECT_EQ(BodyIndexToRuleObject(body::BlackMoon), RuleObjectNumber{-6});
  // Not inverse for the minor bodies.
  EXPECT_NE(RuleObjectToBodyIndex(RuleObjectNumber{RuleObjectToTableRow(RuleObjectNumber{13})}), body::BlackMoon);
}

}  // namespace
}  // namespace vm::horary
