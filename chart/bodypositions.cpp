#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"

namespace vm {

double BodyLongitudeAt(BodyIndex b, double T) { return BodyPositionAt(TableRowOfBody(b), T); }

double BodyLatitudeAt(BodyIndex b, double T) {
  if (b == body::BlackMoon) return BlackMoonLatitudeAt(T);
  if (b == body::Selena) return SelenaLatitudeAt(T);
  return EphemerisLatitude(b, T);
}

}  // namespace vm
