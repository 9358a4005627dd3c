#pragma once
// The natal chart as the natal- and solar-arc rectification judges it: local sidereal time,
// the cusp sets around the birth moment, which bodies signify a house, how strong a body is,
// the significance marks of an arc, and the solver that finds the change of ARMC bringing a
// cusp onto a longitude.
#include "core/earthplace.h"
#include "core/housesystems.h"
#include "core/points.h"
#include "core/bodyvalues.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

// Twelve cusps (index 1..12; index 0 unused).
using RectificationCusps = std::array<double, 13>;


// The house system 1..9 whose name a house-system box holds (the box items, or the names of
// the house-system files); 1 (Placidus) when none.
HouseSystem RectificationHouseSystemOfName(const std::string& name);

// The natal chart of one event of the natal- and solar-arc stage, prepared anew for every
// event: the two house systems, the birth latitude and T, the natal bodies and the cusps
// at the birth moment and (U + 20) minutes before and after it.
struct RectificationNatalState {
  HouseSystem natalSystem = HouseSystem::Placidus;    // houses of the natal arcs, Zariel above the polar circle
  HouseSystem solarSystem = HouseSystem::Placidus;    // houses of the solar returns, Zariel above the polar circle
  EarthPlace birthPlace;  // only the latitude is read
  double T = 0;
  BodyValues<double> bodies;  // Sun (analytic) .. Pluto by BodyIndex
  RectificationCusps birth{}, early{}, late{};

  // Cusps of the natal system at an ARMC (Midheaven opposite cusp 4).
  RectificationCusps cuspsAt(double armc) const;
};

// The house 1..12 of a body among cusps (a later match wins; 0 when none matches).
int RectificationHouseOfBody(const BodyValues<double>& bodies, BodyIndex planet,
                             const RectificationCusps& cusps);
// House n 0..13 signified by the body (Sun .. Pluto): it stands there or rules the sign on
// the cusp; house 0 is signified by every body, house 13 by none.
bool RectificationSignifiesHouse(const BodyValues<double>& bodies, int house, BodyIndex planet,
                                 const RectificationCusps& cusps);
// Strength 1.0..5.9 of a body on a cusp set (the planet weight of the forecasts).
double RectificationStrength(const BodyValues<double>& bodies, BodyIndex planet,
                             const RectificationCusps& cusps, double T);

// The body groups of the significance marks: the lights and benefics (the Sun, the Moon,
// Venus, Jupiter), the mixed bodies (the North Node, Mercury, Mars, Neptune) and the
// malefics (Mars, Uranus, Pluto).
bool IsLightSignificator(BodyIndex b);
bool IsMixedSignificator(BodyIndex b);
bool IsMaleficSignificator(BodyIndex b);
// A strength above this makes a body significant whatever its houses.
inline constexpr double kStrongBody = 4.49;

// Mark group 1..5 of a recipe number 1..30 (0 outside).
int RecipeMarkGroup(int recipe);
// '*' or '.' for an arc of the natal writer: cusp n meets the body at natal ARMC + arc.
char NatalArcMark(const RectificationNatalState& s, int recipe, int cusp, int houseA,
                  int houseB, BodyIndex planet, double armc);
// '*' both early and late, ':' one of them, '.' neither.
char SolarArcMark(const RectificationNatalState& s, int recipe, int cusp, int houseA,
                  int houseB, BodyIndex planet);

// The change of ARMC from armc0 (-180, 180] that brings cusp n of the system at the
// place's latitude onto the target longitude. Systems other than Placidus iterate; a flat cusp
// (zero slope) or an iteration that does not settle within its cap gives no arc.
std::optional<double> SolveArc(int cusp, HouseSystem system, const EarthPlace& place, double chartT,
                               double armc0, double target);
inline constexpr int kSolveArcIterationCap = 200;

}  // namespace vm
