#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"

namespace vm {

double BodyLongitudeAt(const KindSettings& kind, BodyIndex b, double T) {
  if (!body::IsBody(b) || b == body::PartOfFortune) return 0;
  switch (b.value) {
    case body::NorthNode.value: return NorthNodeAt(kind, T);
    case body::SouthNode.value: return SouthNodeAt(kind, T);
    case body::BlackMoon.value: return BlackMoonAt(kind, T);
    case body::Selena.value: return SelenaAt(kind, T);
    default: return EphemerisLongitude(b, T);
  }
}

double BodyLatitudeAt(const KindSettings& kind, BodyIndex b, double T) {
  if (b == body::BlackMoon) return BlackMoonLatitudeAt(kind, T);
  if (b == body::Selena) return SelenaLatitudeAt(kind, T);
  return EphemerisLatitude(b, T);
}

}  // namespace vm
