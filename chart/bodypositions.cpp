#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/timebase.h"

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

double BodySpeedAt(const KindSettings& kind, BodyIndex b, double T) {
  const auto library = [T](int id) { return eph::LibrarySpeed(JulianDayET(T), id).value_or(0); };
  switch (b.value) {
    case body::PartOfFortune.value: return 0;
    case body::NorthNode.value:
    case body::SouthNode.value: return library(kind.nodeKind == 0 ? eph::MeanNode : eph::TrueNode);
    case body::BlackMoon.value: return library(kind.blackMoonKind == 1 ? eph::OscuApogee : eph::MeanApogee);
    case body::Selena.value:
      return kind.selenaKind == 1 ? library(kind.blackMoonKind == 1 ? eph::OscuApogee : eph::MeanApogee)
                                  : kSelenaDegreesPerCentury / 36525;
    case body::Proserpina.value: {
      // Its table has no library counterpart: the change over a day centred on the moment.
      const double halfDay = 0.5 / 36525;
      return Norm180(ProserpinaLongitude(T + halfDay) - ProserpinaLongitude(T - halfDay));
    }
    default: {
      const int id = EphemerisIdOfBody(b);
      return id < 0 ? 0 : library(id);
    }
  }
}

}  // namespace vm
