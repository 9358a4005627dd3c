#include "chart/orbclasses.h"

namespace vm {

OrbPointClass OrbClassOfBody(BodyIndex b) {
  using C = OrbPointClass;
  switch (b.value) {
    case body::Sun.value:
    case body::Moon.value: return C::Lights;
    case body::Mercury.value:
    case body::Venus.value:
    case body::Mars.value: return C::PersonalPlanets;
    case body::Jupiter.value: return C::Jupiter;
    case body::Saturn.value: return C::Saturn;
    case body::Uranus.value:
    case body::Neptune.value:
    case body::Pluto.value: return C::HighPlanets;
    case body::Chiron.value: return C::Chiron;
    case body::Ceres.value:
    case body::Pallas.value:
    case body::Juno.value:
    case body::Vesta.value: return C::Asteroids;
    case body::Proserpina.value: return C::Proserpina;
    case body::NorthNode.value:
    case body::SouthNode.value: return C::Nodes;
    case body::BlackMoon.value: return C::BlackMoon;
    case body::Selena.value: return C::Selena;
    case body::PartOfFortune.value: return C::PartOfFortune;
    default: return C::None;
  }
}

OrbPointClass OrbClassOfCusp(int cusp) {
  switch (cusp) {
    case 1: return OrbPointClass::Ascendant;
    case 4: return OrbPointClass::ImumCoeli;
    case 7: return OrbPointClass::Descendant;
    case 10: return OrbPointClass::Midheaven;
    default: return cusp >= 1 && cusp <= 12 ? OrbPointClass::IntermediateCusps : OrbPointClass::None;
  }
}

std::optional<MovingPlanetClass> MovingClassOfPlanet(int point) {
  using C = MovingPlanetClass;
  switch (point) {
    case body::Sun.value: return C::Sun;
    case body::Moon.value: return C::Moon;
    case body::Mercury.value:
    case body::Venus.value:
    case body::Mars.value: return C::PersonalPlanets;
    case body::Jupiter.value:
    case body::Saturn.value: return C::SocialPlanets;
    case body::Uranus.value:
    case body::Neptune.value:
    case body::Pluto.value:
    case object::LifePoint.value: return C::HighPlanets;
    default: return std::nullopt;
  }
}

}  // namespace vm
