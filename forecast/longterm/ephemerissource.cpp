#include "forecast/longterm/ephemerissource.h"

#include "core/bodies.h"

namespace vm {
namespace {

double libraryLongitude(LibraryBody body, double T) {
  switch (body) {
    case LibraryBody::Moon: return MoonLongitude(T);
    case LibraryBody::Mercury: return MercuryLongitude(T);
    case LibraryBody::Venus: return VenusLongitude(T);
    case LibraryBody::Mars: return MarsLongitude(T);
    case LibraryBody::Jupiter: return JupiterLongitude(T);
    case LibraryBody::Saturn: return SaturnLongitude(T);
    case LibraryBody::Uranus: return UranusLongitude(T);
    case LibraryBody::Neptune: return NeptuneLongitude(T);
    case LibraryBody::Pluto: return PlutoLongitude(T);
    case LibraryBody::TrueNode: return TrueNodeLongitude(T);
    case LibraryBody::SouthNode: return SouthNodeLongitude(T);
    case LibraryBody::Chiron: return ChironLongitude(T);
  }
  return 0;
}

double libraryLatitude(LibraryBody body, double T) {
  switch (body) {
    case LibraryBody::Moon: return MoonLatitude(T);
    case LibraryBody::Mercury: return MercuryLatitude(T);
    case LibraryBody::Venus: return VenusLatitude(T);
    case LibraryBody::Mars: return MarsLatitude(T);
    case LibraryBody::Jupiter: return JupiterLatitude(T);
    case LibraryBody::Saturn: return SaturnLatitude(T);
    case LibraryBody::Uranus: return UranusLatitude(T);
    case LibraryBody::Neptune: return NeptuneLatitude(T);
    case LibraryBody::Pluto: return PlutoLatitude(T);
    case LibraryBody::Chiron: return ChironLatitude(T);
    case LibraryBody::TrueNode:
    case LibraryBody::SouthNode: return 0;
  }
  return 0;
}

}  // namespace

const EphemerisSource& libraryEphemeris() {
  static const EphemerisSource source{libraryLongitude, libraryLatitude};
  return source;
}

}  // namespace vm
