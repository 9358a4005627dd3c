#pragma once
// The rule tables behind the life-area highlighting: each area lists the transit rules, the
// retrograde planets, the house-arc rules and the cusp rules it applies, in order. The daily
// page has one table; the month page builds its own from the same rules.
#include "core/points.h"
#include "forecast/daily/lifeareacontext.h"

#include <string>
#include <vector>

namespace vm {

// The points of the rule tables as the plain numbers the lines carry: the glyph codes
// (ObjectCode), whose planets and nodes 1..12 are their body numbers.
namespace lifeAreaPoint {
inline constexpr int Sun = body::Sun.value, Moon = body::Moon.value, NorthNode = body::NorthNode.value,
                     SouthNode = body::SouthNode.value, Mercury = body::Mercury.value, Venus = body::Venus.value,
                     Mars = body::Mars.value, Jupiter = body::Jupiter.value, Saturn = body::Saturn.value,
                     Uranus = body::Uranus.value, Neptune = body::Neptune.value, Pluto = body::Pluto.value,
                     Ascendant = object::Ascendant.value, Midheaven = object::Midheaven.value,
                     Chiron = object::Chiron.value;
}  // namespace lifeAreaPoint
// The life-area point of a planet or node (the Sun .. Pluto keep their numbers).
inline constexpr int LifeAreaPointOfBody(BodyIndex planet) { return planet.value; }

// The kinds of rules of an area table.
enum class LifeAreaRule {
  ArcToHouse,       // a: house
  ArcColour,        // a: house, b: planet
  ElementAspect,    // a, b: houses
  ElementTense,     // a, b: houses; only the tense outcomes of ElementAspect
  ElementHardTo,    // a: house, b: planet
  FromPlanet,       // a: planet
  FromPlanetHard,   // a: planet
  Pair,             // a, b: planets
  ToPoint,          // a: planet
  SoftToPoint,      // a: planet
  SoftConjToPoint,  // a: planet
  HardConjToPoint,  // a: planet
  HardToPoint,      // a: planet
  ToPlanet,         // a: planet
};

struct LifeAreaStep {
  LifeAreaRule rule;
  int a = 0, b = 0;
};

// A cusp rule: a transit to the cusp code (13..24) whose transiting planet is `planet`
// (0: any planet) takes the colour; `ByPlanet` colours by the transiting planet instead.
struct LifeAreaCuspStep {
  int cuspCode;
  int planet;  // 0: any
  enum class Colour { Harmonious,
                      Tense,
                      ByPlanet } colour;
};

struct LifeAreaRules {
  std::vector<LifeAreaStep> transits;
  std::vector<int> retrograde;
  std::vector<LifeAreaStep> arcs;
  std::vector<LifeAreaCuspStep> cusps;
};

// The daily page's rules of area 1..22 (an empty set for any other number).
const LifeAreaRules& DailyLifeAreaRules(int area);

// The colour of one line under the given rules: grey unless a rule matches; the women's
// rules of area 1 are added for a female chart.
long LifeAreaColourByRules(const LifeAreaContext& c, const LifeAreaRules& rules, DailyLineKind kind,
                           const std::string& line);

}  // namespace vm
