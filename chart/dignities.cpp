#include "chart/dignities.h"

#include "chart/chartaccessors.h"
#include "chart/rulerships.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

struct Term {
  BodyIndex ruler;
  int bound;  // whole degrees of the sign, inclusive
};

constexpr BodyIndex Me = body::Mercury, Ve = body::Venus, Ma = body::Mars, Ju = body::Jupiter,
                    Sa = body::Saturn;

constexpr Term kTerms[12][5] = {
    {{Ju, 6}, {Ve, 14}, {Me, 21}, {Ma, 26}, {Sa, 30}},  // Aries
    {{Ve, 8}, {Me, 15}, {Ju, 22}, {Sa, 26}, {Ma, 30}},  // Taurus
    {{Me, 7}, {Ju, 14}, {Ve, 21}, {Sa, 25}, {Ma, 30}},  // Gemini
    {{Ma, 6}, {Ju, 13}, {Me, 20}, {Ve, 27}, {Sa, 30}},  // Cancer
    {{Sa, 6}, {Me, 13}, {Ve, 19}, {Ju, 25}, {Ma, 30}},  // Leo
    {{Me, 7}, {Ve, 16}, {Ju, 18}, {Sa, 24}, {Ma, 30}},  // Virgo
    {{Sa, 6}, {Ve, 11}, {Ju, 19}, {Me, 24}, {Ma, 30}},  // Libra
    {{Ma, 6}, {Ju, 14}, {Ve, 21}, {Me, 27}, {Sa, 30}},  // Scorpio
    {{Ju, 8}, {Ve, 14}, {Me, 19}, {Sa, 25}, {Ma, 30}},  // Sagittarius
    {{Ve, 6}, {Me, 12}, {Ju, 19}, {Ma, 25}, {Sa, 30}},  // Capricorn
    {{Sa, 6}, {Me, 12}, {Ve, 20}, {Ju, 25}, {Ma, 30}},  // Aquarius
    {{Ve, 8}, {Ju, 14}, {Me, 20}, {Ma, 26}, {Sa, 30}},  // Pisces
};

// Face rulers in the Chaldean order by step.
constexpr BodyIndex kFaceBody[8] = {body::Moon, body::Saturn, body::Jupiter, body::Mars,
                                    body::Sun, body::Venus, body::Mercury, body::Moon};

bool rulesOwnSign(const ChartStore& s, BodyIndex b) {
  switch (s.settings.kind.rulershipSystem) {
    case 0: return TraditionalRulerOfBodySign(s, b.value) == b;
    case 1: return ModernRulerOfBodySign(s, b.value) == b;
    case 2: return ModernRulerOfBodySign(s, b.value) == b || SecondRulerOfBodySign(s, b.value) == b;
    default: return false;  // no system chosen
  }
}

// Whether a rules b's sign under the kind's rulership system.
bool rulesSignOf(const ChartStore& s, BodyIndex a, BodyIndex b) {
  switch (s.settings.kind.rulershipSystem) {
    case 0: return TraditionalRulerOfBodySign(s, b.value) == a;
    case 1: return ModernRulerOfBodySign(s, b.value) == a;
    case 2: return ModernRulerOfBodySign(s, b.value) == a || SecondRulerOfBodySign(s, b.value) == a;
    default: return false;
  }
}

bool hasMutualReception(const ChartStore& s, BodyIndex b, bool byExaltation) {
  BodyIndex last = s.settings.kind.rulershipSystem == 0 ? body::Saturn : body::Pluto;
  for (BodyIndex i = body::Sun; i <= last; ++i) {
    if (i == b || body::IsNode(i)) continue;
    bool mutual = byExaltation ? ExaltationOfBodySign(s, b.value) == i && ExaltationOfBodySign(s, i.value) == b
                               : rulesSignOf(s, i, b) && rulesSignOf(s, b, i);
    if (mutual) return true;
  }
  return false;
}

double arcFromSun(const ChartStore& s, BodyIndex b) {
  return AngularDistance(ChartBodyLongitude(s, b) - ChartBodyLongitude(s, body::Sun));
}

bool inSunSign(const ChartStore& s, BodyIndex b) {
  return std::trunc(ChartBodyLongitude(s, b) / 30) == std::trunc(ChartBodyLongitude(s, body::Sun) / 30);
}

bool combust(const ChartStore& s, BodyIndex b) {
  double d = arcFromSun(s, b);
  return d > kCazimiArc && d < 8.5;
}

bool underBeams(const ChartStore& s, BodyIndex b) {
  double d = arcFromSun(s, b);
  return d > 8.5 && d < 17;
}

}  // namespace

BodyIndex EgyptianTermRulerOfLongitude(double x) {
  for (int s = 0; s < 12; ++s)
    for (const Term& t : kTerms[s])
      if (x <= 30.0 * s + t.bound) return t.ruler;
  return kTerms[11][4].ruler;
}

BodyIndex EgyptianTermRuler(const ChartStore& s, BodyIndex b) { return EgyptianTermRulerOfLongitude(ChartBodyLongitude(s, b)); }

int FaceStep(double x) { return (static_cast<int>(std::trunc(x / 10)) + 3) % 7; }

char FaceRulerGlyph(int step) {
  return step >= 0 && step <= 7 ? static_cast<char>(GlyphOfObjectCode(ObjectCodeOfBody(kFaceBody[step]))) : ' ';
}

BodyIndex FaceRulerBody(int step) { return step >= 0 && step <= 7 ? kFaceBody[step] : BodyIndex(0); }

int EssentialDignityPoints(const ChartStore& s, BodyIndex b) {
  const StrengthPoints& S = s.settings.strength;
  int sum = 0;
  if (TriplicityRulerOfBodySign(s, b.value) == b) sum += S[5];
  if (EgyptianTermRuler(s, b) == b) sum += S[6];
  if (rulesOwnSign(s, b)) sum += S[1];
  if (ExaltationOfBodySign(s, b.value) == b) sum += S[3];
  if (FaceRulerBody(FaceStep(ChartBodyLongitude(s, b))) == b) sum += S[7];
  if (hasMutualReception(s, b, false)) sum += S[2];
  if (hasMutualReception(s, b, true)) sum += S[4];
  return sum;
}

int EssentialDebilityPoints(const ChartStore& s, BodyIndex b) {
  const StrengthPoints& S = s.settings.strength;
  int sum = 0;
  if (TraditionalDetrimentOfBodySign(s, b.value) == b) sum += S[38];
  if (FallOfBodySign(s, b.value) == b) sum += S[39];
  if (EssentialDignityPoints(s, b) == 0) sum += S[40];
  return sum;
}

int IsBesieged(const ChartStore& s, BodyIndex b) {
  if (b == body::Mars || b == body::Saturn) return 0;
  double mars = ChartBodyLongitude(s, body::Mars), saturn = ChartBodyLongitude(s, body::Saturn);
  double arc = Norm360(saturn - mars);
  if (arc == 180.0) return 0;
  // On the arc from Mars forward to Saturn (Mars included), or on the other one.
  auto onMarsArc = [&](double x) { return Norm360(x - mars) < arc; };
  bool side = onMarsArc(ChartBodyLongitude(s, b));
  for (BodyIndex c : {body::Sun, body::Moon, body::Mercury, body::Venus, body::Jupiter})
    if (c != b && onMarsArc(ChartBodyLongitude(s, c)) == side) return 0;
  return 1;
}

bool IsCazimi(const ChartStore& s, BodyIndex b) { return arcFromSun(s, b) < kCazimiArc; }
bool IsCombustSameSign(const ChartStore& s, BodyIndex b) { return combust(s, b) && inSunSign(s, b); }
bool IsCombustOtherSign(const ChartStore& s, BodyIndex b) { return combust(s, b) && !inSunSign(s, b); }
bool IsUnderBeamsSameSign(const ChartStore& s, BodyIndex b) { return underBeams(s, b) && inSunSign(s, b); }
bool IsUnderBeamsOtherSign(const ChartStore& s, BodyIndex b) { return underBeams(s, b) && !inSunSign(s, b); }

}  // namespace vm
