#include "chart/aspectslots.h"

#include "core/points.h"
#include "core/rounding.h"

#include <cmath>
#include <cstdlib>

namespace vm {
int DegreeInSign(double x) {
  double a = std::fabs(x);
  return TruncToInt(a - 30.0 * std::trunc(a / 30.0));
}

bool SignRuleApplies(int signsForMajorAspects, char kind) {
  if (signsForMajorAspects != 1) return false;
  switch (kind) {
    case 'C':
    case 'G':
    case 'P':
    case 'T':
    case 'V':
    case 'Z': return false;
    default: return true;
  }
}

bool SignRuleHolds(double a, double b, int angle) {
  int d = std::abs(TruncToInt(a / 30) - TruncToInt(b / 30));
  return d == angle / 30 || d == 12 - angle / 30;
}

int OrbClass(int point, int position) {
  switch (point) {
    case body::Sun.value:
    case body::Moon.value: return 1;
    case body::Mercury.value:
    case body::Venus.value:
    case body::Mars.value: return 2;
    case body::Jupiter.value: return 3;
    case body::Saturn.value: return 4;
    case body::Uranus.value:
    case body::Neptune.value:
    case body::Pluto.value: return 5;
    case body::Chiron.value: return 6;
    case body::Ceres.value:
    case body::Pallas.value:
    case body::Juno.value:
    case body::Vesta.value: return 7;
    case body::Proserpina.value: return 8;
    case body::NorthNode.value:
    case body::SouthNode.value: return 9;
    case body::BlackMoon.value: return 10;
    case body::Selena.value: return 11;
    case 13: return position == 1 ? 12 : 17;  // the Ascendant, or the Part of Fortune
    case 15: return 13;                       // Descendant
    case 14: return 14;                       // MC
    case 16: return 15;                       // IC
    case 25: return 17;                       // the Part of Fortune as first point
    default: return point >= 17 && point <= 24 ? 16 : 0;
  }
}

int MovingOrbClass(int point, int position) {
  switch (point) {
    case 1: return 1;
    case 2: return 2;
    case 5:
    case 6:
    case 7: return 3;
    case 8:
    case 9: return 4;
    case 10:
    case 11:
    case 12:
    case object::LifePoint.value: return 5;
    case 71: return 12;
    case 77: return 13;
    case 80: return 14;
    case 74: return 15;
    default: return point >= 72 && point <= 82 ? 16 : OrbClass(point, position);
  }
}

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
