/*
 * Answers which planet rules, is exalted, in detriment or in fall in a sign, from one constant
 * table with a row per sign. Lookups by body, longitude or cusp first reduce their input to a sign
 * number from 1 to 12 and then read a column of that row. An input without a sign ends as body
 * index 0, which callers must check before using the result as a body. The triplicity lookup also
 * depends on whether the chart is by day.
 */
#include "chart/rulerships.h"

#include "chart/chartaccessors.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>

namespace vm {
namespace {

// The values are body indexes. The detriment and fall columns repeat the rulers and exaltation of
// the opposite sign: Aries has detriments 6, 6, 6 and fall 9, which are the rulers and exaltation
// of Libra. A change in one row therefore needs the matching change six signs away.
struct SignDignities {
  int traditional, modern, second, exaltation;
  int detrimentTraditional, detrimentModern, detrimentSecond, fall;
  int tripDay, tripNight;
};

// Sun 1, Moon 2, North Node 3, South Node 4, Mercury 5 .. Pluto 12.
constexpr SignDignities kSigns[12] = {
    {7, 7, 12, 1, 6, 6, 6, 9, 1, 8},    // Aries
    {6, 6, 6, 2, 7, 12, 7, 10, 6, 2},   // Taurus
    {5, 5, 5, 3, 8, 8, 11, 4, 9, 5},    // Gemini
    {2, 2, 2, 8, 9, 9, 10, 7, 7, 7},    // Cancer
    {1, 1, 1, 12, 9, 10, 9, 11, 1, 8},  // Leo
    {5, 5, 5, 5, 8, 11, 8, 6, 6, 2},    // Virgo
    {6, 6, 6, 9, 7, 7, 12, 1, 9, 5},    // Libra
    {7, 12, 7, 10, 6, 6, 6, 2, 7, 7},   // Scorpio
    {8, 8, 11, 4, 5, 5, 5, 3, 1, 8},    // Sagittarius
    {9, 9, 10, 7, 2, 2, 2, 8, 6, 2},    // Capricorn
    {9, 10, 9, 11, 1, 1, 1, 12, 9, 5},  // Aquarius
    {8, 11, 8, 6, 5, 5, 5, 5, 7, 7},    // Pisces
};

const SignDignities* signRow(int sign) {
  return sign >= 1 && sign <= 12 ? &kSigns[sign - 1] : nullptr;
}

// The member pointer picks the column, so all lookups share one range check, and a sign outside 1
// to 12 gives 0.
BodyIndex column(int sign, int SignDignities::*col) {
  const SignDignities* r = signRow(sign);
  return BodyIndex{r ? r->*col : 0};
}

// Each sign spans 30 degrees and includes its start: 29.9 gives 1, 30 gives 2. Longitudes below 0
// or above 360 give 0, for which there is no row.
int signOfLongitude(double x) {
  if (x < 0.0 || x > 360.0) return 0;
  return static_cast<int>(std::trunc(x / 30.0)) + 1;
}

// CuspSign is called only for a cusp from 1 to 12; any other number becomes sign 0 and so ruler 0.
int cuspSignOrZero(const ChartStore& s, int cusp) { return cusp >= 1 && cusp <= 12 ? CuspSign(s, cusp) : 0; }

}  // namespace

BodyIndex TraditionalRulerOfSign(int s) { return column(s, &SignDignities::traditional); }
BodyIndex ModernRulerOfSign(int s) { return column(s, &SignDignities::modern); }
BodyIndex SecondRulerOfSign(int s) { return column(s, &SignDignities::second); }
BodyIndex ExaltationOfSign(int s) { return column(s, &SignDignities::exaltation); }
BodyIndex TraditionalDetrimentOfSign(int s) { return column(s, &SignDignities::detrimentTraditional); }
BodyIndex ModernDetrimentOfSign(int s) { return column(s, &SignDignities::detrimentModern); }
BodyIndex SecondDetrimentOfSign(int s) { return column(s, &SignDignities::detrimentSecond); }
BodyIndex FallOfSign(int s) { return column(s, &SignDignities::fall); }
BodyIndex TriplicityRulerOfSign(int s, bool day) {
  return column(s, day ? &SignDignities::tripDay : &SignDignities::tripNight);
}

// Day is judged from the Ascendant, not from house numbers: with the Ascendant at 100 and the Sun
// at 300 the difference is 200, so the Sun is above the horizon.
bool IsDayChart(const ChartStore& s) { return Norm360(ChartBodyLongitude(s, body::Sun) - ChartAscendant(s)) > 180; }

BodyIndex TraditionalRulerOfBodySign(const ChartStore& s, int p) { return TraditionalRulerOfSign(ChartSignOf(s, p)); }

BodyIndex ModernRulerOfBodySign(const ChartStore& s, int p) {
  return p == body::Chiron.value ? BodyIndex{0} : ModernRulerOfSign(ChartSignOf(s, p));
}

BodyIndex SecondRulerOfBodySign(const ChartStore& s, int p) {
  int sign = ChartSignOf(s, p);
  // Where both rulers are the same, the call goes through ModernRulerOfBodySign to keep its
  // exception for Chiron: in Taurus (6 and 6) Chiron gets 0, but in Aries (7 and 12) it gets 12.
  if (SecondRulerOfSign(sign) == ModernRulerOfSign(sign)) return ModernRulerOfBodySign(s, p);
  return SecondRulerOfSign(sign);
}

BodyIndex ExaltationOfBodySign(const ChartStore& s, int p) { return ExaltationOfSign(ChartSignOf(s, p)); }
BodyIndex TraditionalDetrimentOfBodySign(const ChartStore& s, int p) { return TraditionalDetrimentOfSign(ChartSignOf(s, p)); }
BodyIndex ModernDetrimentOfBodySign(const ChartStore& s, int p) { return ModernDetrimentOfSign(ChartSignOf(s, p)); }
BodyIndex SecondDetrimentOfBodySign(const ChartStore& s, int p) { return SecondDetrimentOfSign(ChartSignOf(s, p)); }
BodyIndex FallOfBodySign(const ChartStore& s, int p) { return FallOfSign(ChartSignOf(s, p)); }
BodyIndex TriplicityRulerOfBodySign(const ChartStore& s, int p) { return TriplicityRulerOfSign(ChartSignOf(s, p), IsDayChart(s)); }

BodyIndex ModernRulerOfLongitude(double x) { return ModernRulerOfSign(signOfLongitude(x)); }
BodyIndex TraditionalRulerOfLongitude(double x) { return TraditionalRulerOfSign(signOfLongitude(x)); }

BodyIndex TraditionalRulerOfCusp(const ChartStore& s, int c) { return TraditionalRulerOfSign(cuspSignOrZero(s, c)); }
BodyIndex ModernRulerOfCusp(const ChartStore& s, int c) { return ModernRulerOfSign(cuspSignOrZero(s, c)); }
BodyIndex SecondRulerOfCusp(const ChartStore& s, int c) { return SecondRulerOfSign(cuspSignOrZero(s, c)); }

void BodyNameByIndex(int index, std::string& text) {
  // Planets take their name in the nominative by way of object code and glyph; other indexes go
  // straight to BodyName.
  if (body::IsPlanet(BodyIndex{index})) GlyphPointNameNominative(GlyphOfObjectCode(ObjectCodeOfBody(BodyIndex{index})), text);
  else BodyName(index, text);
}

}  // namespace vm
