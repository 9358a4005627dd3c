// The thematic chart's choice: objects, typed degrees and the shift of the cusps.
#include "core/timebase.h"
#include "horary/thematicchart.h"

#include <gtest/gtest.h>

namespace vm::horary {
namespace {

double objectAt(int item) { return 10.0 * item + 1; }

TEST(ThematicChoice, TypedDegrees) {
  struct Case {
    const char* text;
    double previous;
    double longitude;
    bool zeroShown;
  } cases[] = {
      {"123,5", 7, 123.5, false},  // the comma is the decimal separator
      {"  45.25 ", 7, 45.25, false},
      {"2000", 7, 0, false},   // above 1000: 0°, Aries on the Ascendant
      {"370", 7, 370, false},  // kept as typed; the cusp normalisation makes it 10°
      {"12x", 7, 0, true},     // no number: the box shows "0"
      {"1,2,3", 7, 0, true},
      {"абв", 7, 7, false},  // neither item nor number: the previous longitude
      {"", 7, 7, false},
  };
  for (const Case& c : cases) {
    const ThematicChoice got = ChooseThematicLongitude(c.text, c.previous, objectAt);
    EXPECT_DOUBLE_EQ(got.longitude, c.longitude) << c.text;
    EXPECT_EQ(got.textBecomesZero, c.zeroShown) << c.text;
  }
}

TEST(ThematicChoice, ObjectsTakeTheirLongitude) {
  EXPECT_DOUBLE_EQ(ChooseThematicLongitude("Сев.Узел", 0, objectAt).longitude, 141);
  EXPECT_DOUBLE_EQ(ChooseThematicLongitude("Солнце", 0, objectAt).longitude, 1);
  EXPECT_DOUBLE_EQ(ChooseThematicLongitude("Антивертекс", 0, objectAt).longitude, 171);
}

TEST(ThematicChoice, ShiftPutsTheChosenLongitudeOnTheAscendant) {
  const double ascendant = 200, node = 141;
  const double shift = ThematicCuspShift(node, ascendant);
  EXPECT_DOUBLE_EQ(Norm360(ascendant + shift), node);
  EXPECT_DOUBLE_EQ(Norm360(ascendant + ThematicCuspShift(370, ascendant)), 10);
}

}  // namespace
}  // namespace vm::horary
