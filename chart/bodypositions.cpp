#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/timebase.h"
#include "core/trig.h"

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

double BodySpeedAt(const KindSettings& kind, BodyIndex b, double T) { return BodyMotionAt(kind, b, T).longitude; }

eph::Motion BodyMotionAt(const KindSettings& kind, BodyIndex b, double T) {
  const auto library = [T](int id) { return eph::LibraryMotion(JulianDayET(T), id).value_or(eph::Motion{}); };
  const auto apogee = [&] { return library(kind.blackMoonKind == 1 ? eph::OscuApogee : eph::MeanApogee); };
  switch (b.value) {
    case body::PartOfFortune.value: return {};
    case body::NorthNode.value:
    case body::SouthNode.value: return {library(kind.nodeKind == 0 ? eph::MeanNode : eph::TrueNode).longitude, 0};
    case body::BlackMoon.value: return apogee();
    case body::Selena.value: {
      if (kind.selenaKind != 1) return {kSelenaDegreesPerCentury / 36525, 0};
      const eph::Motion m = apogee();
      return {m.longitude, -m.latitude};
    }
    case body::Proserpina.value: {
      // Its table has no library counterpart: the rate of its line, its latitude following its
      // longitude (3 cos(L - 153)).
      const double speed = ProserpinaSpeed(T);
      return {speed, -3 * SinDeg(ProserpinaLongitude(T) - 153) * speed / kDegPerRad};
    }
    default: {
      const int id = EphemerisIdOfBody(b);
      if (id < 0) return {};
      const eph::Motion m = library(id);
      return {m.longitude, b == body::Sun ? 0 : m.latitude};
    }
  }
}

EclipticPlace BodyPlaceAfterStep(const KindSettings& kind, BodyIndex b, double T, double step) {
  const eph::Motion speed = BodyMotionAt(kind, b, T);
  const double days = step * 36525;
  return {Norm360(BodyLongitudeAt(kind, b, T) + speed.longitude * days),
          BodyLatitudeAt(kind, b, T) + speed.latitude * days};
}

}  // namespace vm
