/*
 * Answers rulership questions from one constant table with a row per sign. The functions that take
 * a chart first turn a body's longitude or a house cusp into a sign number, then read a column of
 * that row; the others receive the sign directly. A sign of 0 stands for "not known" and passes
 * through the same check as any number outside 1..12, so bad input ends as NoBody or false.
 * Nothing here changes the chart or keeps state between calls.
 */
#include "interp/ruledignities.h"

#include "chart/chartaccessors.h"
#include "chart/rulerships.h"
#include "core/timebase.h"

#include <cmath>

namespace vm::rules {
namespace {

// The rulers of a sign; the second domicile ruler is NoBody when the sign has one.
struct SignRow {
  BodyIndex domicile[2];
  BodyIndex exaltation;
  BodyIndex modern;
  BodyIndex traditional;
  BodyIndex secondForBody;
  BodyIndex secondForCusp;
  BodyIndex tripDay, tripNight;
};

using namespace body;
// Row 0 is filler so that a sign number indexes the table directly. The values follow the field
// order of SignRow, so reordering the fields would silently shift every row.
constexpr SignRow kSigns[13] = {
    {{NoBody, NoBody}, NoBody, NoBody, NoBody, NoBody, NoBody, NoBody, NoBody},
    {{Mars, Pluto}, Sun, Mars, Mars, Pluto, Pluto, Sun, Jupiter},                         // Aries
    {{Venus, NoBody}, Moon, Venus, Venus, Venus, Venus, Venus, Moon},                     // Taurus
    {{Mercury, NoBody}, NorthNode, Mercury, Mercury, Mercury, Mercury, Saturn, Mercury},  // Gemini
    {{Moon, NoBody}, Jupiter, Moon, Moon, Moon, Moon, Mars, Mars},                        // Cancer
    {{Sun, NoBody}, Pluto, Sun, Sun, Sun, Sun, Sun, Jupiter},                             // Leo
    {{Mercury, NoBody}, Mercury, Mercury, Mercury, Mercury, Mercury, Venus, Moon},        // Virgo
    {{Venus, NoBody}, Saturn, Venus, Venus, Venus, Venus, Saturn, Mercury},               // Libra
    {{Mars, Pluto}, Uranus, Pluto, Mars, Mars, Mars, Mars, Mars},                         // Scorpio
    {{Jupiter, Neptune}, SouthNode, Jupiter, Jupiter, Neptune, Neptune, Sun, Jupiter},    // Sagittarius
    {{Saturn, NoBody}, Mars, Saturn, Saturn, Saturn, Uranus, Venus, Moon},                // Capricorn
    {{Saturn, Uranus}, Neptune, Uranus, Saturn, Saturn, Saturn, Saturn, Mercury},         // Aquarius
    {{Jupiter, Neptune}, Venus, Neptune, Jupiter, Jupiter, Jupiter, Mars, Mars},          // Pisces
};

bool validSign(int sign) { return sign >= 1 && sign <= 12; }

bool rulesByDomicile(BodyIndex b, int sign) {
  if (!validSign(sign)) return false;
  const SignRow& r = kSigns[sign];
  // The NoBody check matters for signs with one ruler: without it, asking about NoBody itself
  // would match the empty second place.
  return b == r.domicile[0] || (r.domicile[1] != NoBody && b == r.domicile[1]);
}

bool exaltedIn(BodyIndex b, int sign) { return validSign(sign) && kSigns[sign].exaltation == b; }

// Sign of a body of the chart, 0 without a valid longitude.
int bodySign(const ChartStore& s, BodyIndex b) {
  double longitude = ChartBodyLongitude(s, b);
  if (longitude < 0 || longitude >= 360) return 0;
  return static_cast<int>(std::trunc(longitude / 30)) + 1;
}

// Keeps a house outside 1..12 away from CuspSign and gives 0 instead, which the sign functions
// answer with NoBody.
int cuspSign(const ChartStore& s, int house) { return house >= 1 && house <= 12 ? CuspSign(s, house) : 0; }

}  // namespace

void IsInDomicile(BodyIndex body1, int sign1, BodyIndex body2, int sign2, bool& flag) {
  flag = rulesByDomicile(body1, sign1);
  // When both bodies are the same, sign2 is not looked at even if it differs from sign1.
  if (!flag && body2 != body1) flag = rulesByDomicile(body2, sign2);
}

void IsInExaltation(BodyIndex body1, int sign1, BodyIndex body2, int sign2, bool& flag) {
  flag = exaltedIn(body1, sign1);
  if (!flag && body2 != body1) flag = exaltedIn(body2, sign2);
}

// Differs from the traditional ruler in Scorpio, Aquarius and Pisces: for a body at 220°, sign 8,
// this gives Pluto and the traditional one gives Mars.
BodyIndex ModernRulerOfBodySign(const ChartStore& chart, BodyIndex b) {
  int s = bodySign(chart, b);
  return validSign(s) ? kSigns[s].modern : NoBody;
}

BodyIndex TraditionalRulerOfBodySign(const ChartStore& chart, BodyIndex b) {
  int s = bodySign(chart, b);
  return validSign(s) ? kSigns[s].traditional : NoBody;
}

BodyIndex SecondRulerOfBodySign(const ChartStore& chart, BodyIndex b) {
  return SecondRulerOfSignForBody(bodySign(chart, b));
}

BodyIndex SecondRulerOfSignForBody(int sign) { return validSign(sign) ? kSigns[sign].secondForBody : NoBody; }
BodyIndex SecondRulerOfSignForCusp(int sign) { return validSign(sign) ? kSigns[sign].secondForCusp : NoBody; }

// In Aries the day ruler is the Sun and the night ruler Jupiter; in Cancer both are Mars.
BodyIndex TriplicityRulerOfSignByDay(int sign, bool day) {
  if (!validSign(sign)) return NoBody;
  return day ? kSigns[sign].tripDay : kSigns[sign].tripNight;
}

BodyIndex CuspSecondRuler(const ChartStore& chart, int house) {
  return SecondRulerOfSignForCusp(cuspSign(chart, house));
}

BodyIndex TriplicityRulerOfCusp(const ChartStore& chart, int house) {
  // Day means the Sun is more than 180° past the Ascendant in zodiac order, above the horizon.
  // With the Ascendant at 100 and the Sun at 10 the difference is 270, so day; with the Sun at 130
  // it is 30, so night.
  bool day = Norm360(ChartBodyLongitude(chart, body::Sun) - ChartAscendant(chart)) > 180;
  return TriplicityRulerOfSignByDay(cuspSign(chart, house), day);
}

}  // namespace vm::rules
