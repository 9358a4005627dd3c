/*
 * Turns point numbers and longitudes into what an aspect test needs: the sign rule's verdict and
 * the row of orbs. OrbClass and MovingOrbClass give a row number, which OrbsOfClass resolves to
 * the orbs; row 0 passes through as all zeros.
 */
#include "chart/aspectslots.h"

#include "chart/orbclasses.h"
#include "core/points.h"
#include "core/rounding.h"

#include <cmath>
#include <cstdlib>

namespace vm {
// The sign of x is dropped: -45.7 gives 45.7 - 30 = 15.7, hence 15.
int DegreeInSign(double x) {
  double a = std::fabs(x);
  return TruncToInt(a - 30.0 * std::trunc(a / 30.0));
}

bool SignRuleApplies(int signsForMajorAspects, ChartKind kind) {
  return signsForMajorAspects == 1 && ChartKindRowOf(kind).signRule;
}

// The second test covers pairs across 0° Aries: 350° and 50° lie in signs 11 and 1, d = 10 = 12 -
// 60/30, so a sextile holds. Longitudes 29° and 91° give d = 3 and fail it, though 62° apart.
bool SignRuleHolds(double a, double b, int angle) {
  int d = std::abs(TruncToInt(a / 30) - TruncToInt(b / 30));
  return d == angle / 30 || d == 12 - angle / 30;
}

int OrbClass(int point, int position) {
  using C = OrbPointClass;
  // Above the bodies the aspect search numbers the angles and cusps by their object codes,
  // and the Part of Fortune as a first point 25.
  constexpr int kFortuneAsFirstPoint = 25;
  // Angles are tested before bodies because 13 is ambiguous: the Ascendant as a first point, the
  // Part of Fortune as a second.
  switch (point) {
    case object::Ascendant.value: return OrbRowOf(position == 1 ? C::Ascendant : C::PartOfFortune);
    case object::Midheaven.value: return OrbRowOf(C::Midheaven);
    case object::Descendant.value: return OrbRowOf(C::Descendant);
    case object::ImumCoeli.value: return OrbRowOf(C::ImumCoeli);
    case kFortuneAsFirstPoint: return OrbRowOf(C::PartOfFortune);
    default: break;
  }
  if (point > object::ImumCoeli.value && point <= object::CuspXII.value) return OrbRowOf(C::IntermediateCusps);
  const BodyIndex b(point);
  return b >= body::First && b < body::PartOfFortune ? OrbRowOf(OrbClassOfBody(b)) : 0;
}

int MovingOrbClass(int point, int position) {
  // The moving charts number the cusps 71..82.
  constexpr int kCuspBefore = 70;
  if (const std::optional<MovingPlanetClass> planet = MovingClassOfPlanet(point)) return OrbRowOf(*planet);
  if (point > kCuspBefore && point <= kCuspBefore + 12) return OrbRowOf(OrbClassOfCusp(point - kCuspBefore));
  return OrbClass(point, position);
}

// The zero row is static so that the returned reference stays valid; other references live only as
// long as orbs.
const std::array<int, OrbTable::kSlots>& OrbsOfClass(const OrbTable& orbs, int orbClass) {
  static constexpr std::array<int, OrbTable::kSlots> kNone{};
  if (orbClass < 1 || orbClass > OrbTable::kClasses) return kNone;
  return orbs.orbs[orbClass - 1];
}

int MovingPointNumber(int code) {
  const int m = std::abs(code);
  return m >= object::Selena.value && m <= object::Vesta.value ? BodyOfObjectCode(ObjectCode(m)).value : m;
}

}  // namespace vm
