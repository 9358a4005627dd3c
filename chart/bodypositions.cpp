#include "chart/bodypositions.h"

#include "chart/derivedpoints.h"
#include "core/bodies.h"

namespace vm {

double BodyLongitudeAt(BodyIndex b, double T) { return BodyPositionAt(TableRowOfBody(b), T); }

double BodyLatitudeAt(BodyIndex b, double T) {
  switch (b) {
    case body::Moon: return MoonLatitude(T);
    case body::Mercury: return MercuryLatitude(T);
    case body::Venus: return VenusLatitude(T);
    case body::Mars: return MarsLatitude(T);
    case body::Jupiter: return JupiterLatitude(T);
    case body::Saturn: return SaturnLatitude(T);
    case body::Uranus: return UranusLatitude(T);
    case body::Neptune: return NeptuneLatitude(T);
    case body::Pluto: return PlutoLatitude(T);
    case body::Chiron: return ChironLatitude(T);
    case body::Ceres: return CeresLatitude(T);
    case body::Pallas: return PallasLatitude(T);
    case body::Juno: return JunoLatitude(T);
    case body::Vesta: return VestaLatitude(T);
    case body::Proserpina: return ProserpinaLatitude(T);
    case body::BlackMoon: return BlackMoonLatitudeAt(T);
    case body::Selena: return SelenaLatitudeAt(T);
    default: return 0;
  }
}

}  // namespace vm
