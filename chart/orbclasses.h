#pragma once
// The rows of an orb table (the kinds' settings files, the forecasts' XZ and XG): each row
// holds the orbs of one class of points. Every numbering of points (the chart store's
// bodies, the planet-table rows, the cusps, the moving points) reaches its row through
// this one table.
#include "core/points.h"

#include <optional>

namespace vm {

// The class of points of an orb-table row; the value is the row, 1..19.
enum class OrbPointClass {
  None = 0,           // a point without orbs (the Vertex in the aspect search, an unknown number)
  Lights = 1,         // the Sun and the Moon
  PersonalPlanets,    // Mercury, Venus, Mars
  Jupiter,            // Jupiter
  Saturn,             // Saturn
  HighPlanets,        // Uranus, Neptune, Pluto
  Chiron,             // Chiron
  Asteroids,          // Ceres, Pallas, Juno, Vesta
  Proserpina,         // Proserpina
  Nodes,              // the North and the South Node
  BlackMoon,          // the Black Moon
  Selena,             // Selena
  Ascendant,          // the Ascendant (and the Vertex among the synastry points)
  Descendant,         // the Descendant
  Midheaven,          // the MC
  ImumCoeli,          // the IC
  IntermediateCusps,  // the cusps other than the four angles
  PartOfFortune,      // the Part of Fortune
  MajorStars,         // the fixed stars of the first list (column 1 only)
  MinorStars,         // the fixed stars of the second list (column 1 only)
};

// The orbs of the moving charts (XF, XP, XT, XB) class the moving planets in rows 1..5 of
// their own; from Chiron on, and for the radix points, their rows are OrbPointClass's.
enum class MovingPlanetClass {
  Sun = 1,          // the Sun
  Moon,             // the Moon
  PersonalPlanets,  // Mercury, Venus, Mars
  SocialPlanets,    // Jupiter and Saturn
  HighPlanets,      // Uranus, Neptune, Pluto and the life point
};

// The row of a class in an orb table (0 for None).
constexpr int OrbRowOf(OrbPointClass c) { return static_cast<int>(c); }
constexpr int OrbRowOf(MovingPlanetClass c) { return static_cast<int>(c); }

// The class of a body of the chart store: the Sun .. Pluto, the nodes, Chiron, the
// asteroids, Proserpina, the Black Moon, Selena and the Part of Fortune.
OrbPointClass OrbClassOfBody(BodyIndex b);
// The class of cusp 1..12: the four angles their own, the others intermediate.
OrbPointClass OrbClassOfCusp(int cusp);
// The class of a moving planet 1..12 (nodes excepted) or the life point in the moving
// charts' orb sets; nothing for any other number.
std::optional<MovingPlanetClass> MovingClassOfPlanet(int movingPoint);

}  // namespace vm
