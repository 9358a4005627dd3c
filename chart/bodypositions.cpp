#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"

namespace vm {

double BodyLongitudeAt(const KindSettings& kind, BodyIndex b, double T) {
  if (!body::isBody(b) || b == body::PartOfFortune) return 0;
  switch (b) {
    case body::NorthNode: return NorthNodeAt(kind, T);
    case body::SouthNode: return SouthNodeAt(kind, T);
    case body::BlackMoon: return BlackMoonAt(kind, T);
    case body::Selena: return SelenaAt(kind, T);
    default: return EphemerisLongitude(b, T);
  }
}

double BodyLatitudeAt(const KindSettings& kind, BodyIndex b, double T) {
  if (b == body::BlackMoon) return BlackMoonLatitudeAt(kind, T);
  if (b == body::Selena) return SelenaLatitudeAt(kind, T);
  return EphemerisLatitude(b, T);
}

}  // namespace vm
