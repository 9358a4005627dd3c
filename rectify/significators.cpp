/*
 * Decides whether a body is significant for an arc and solves for the arc itself. The mark
 * functions map the recipe to a group, then combine the body's class, its strength and the houses
 * it signifies on a cusp set. A natal mark uses cusps rebuilt at the ARMC of the arc, while a
 * solar mark compares the prepared early and late sets of the state, which must be filled
 * beforehand. SolveArc stands apart from the marks and needs only a place, a time and a target.
 */
#include "rectify/significators.h"

#include "chart/planetstrength.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/longterm/housesignificance.h"

#include <cmath>

namespace vm {

HouseSystem RectificationHouseSystemOfName(const std::string& name) {
  return HousedSystemNamed(name).value_or(HouseSystem::Placidus);
}

RectificationCusps RectificationNatalState::cuspsAt(double armc) const {
  // Only the ARMC varies; the obliquity stays that of the birth T. Element 0 remains zero.
  const ChartObliquity ob(T);
  RectificationCusps c{};
  for (int n = 1; n <= 12; ++n) c[n] = HouseCusp(ob, birthPlace, n, armc, natalSystem);
  return c;
}

int RectificationHouseOfBody(const BodyValues<double>& bodies, BodyIndex planet,
                             const RectificationCusps& cusps) {
  return HouseOfLongitude(bodies[planet], cusps);
}

bool RectificationSignifiesHouse(const BodyValues<double>& bodies, int house, BodyIndex planet,
                                 const RectificationCusps& cusps) {
  // This comes before the planet check, so house 0 holds for any body. A recipe that passes 0 as a
  // house therefore meets each mark condition that accepts that house alone.
  if (house == 0) return true;
  if (house < 1 || house > 12 || !body::IsPlanet(planet)) return false;
  SignificanceChart chart;
  chart.longitudes = bodies;
  chart.cusps = cusps;
  return PlanetSignifiesHouse(chart, house, planet);
}

double RectificationStrength(const BodyValues<double>& bodies, BodyIndex planet,
                             const RectificationCusps& cusps, double T) {
  Cusps C;
  for (int n = 1; n <= 12; ++n) C[n] = cusps[n];
  // The Midheaven of the weight is the point opposite cusp 4 in every system.
  C[10] = Norm360(cusps[4] + 180);
  return PlanetWeight(planet, T, bodies, C);
}

int RecipeMarkGroup(int recipe) {
  if ((recipe >= 1 && recipe <= 6) || recipe == 8 || recipe == 9) return 1;
  if (recipe == 10) return 2;
  if (recipe == 11) return 3;
  if (recipe >= 12 && recipe <= 18) return 4;
  // Recipe 7 belongs here, although its neighbours 6 and 8 are in group 1.
  if (recipe == 7 || (recipe >= 19 && recipe <= 30)) return 5;
  return 0;
}

bool IsLightSignificator(BodyIndex b) {
  return b == body::Sun || b == body::Moon || b == body::Venus || b == body::Jupiter;
}
bool IsMixedSignificator(BodyIndex b) {
  return b == body::NorthNode || b == body::Mercury || b == body::Mars || b == body::Neptune;
}
// Mars is in the mixed group as well, so the recipe group decides which of its two roles counts.
bool IsMaleficSignificator(BodyIndex b) { return b == body::Mars || b == body::Uranus || b == body::Pluto; }

char NatalArcMark(const RectificationNatalState& s, int recipe, int cusp, int houseA,
                  int houseB, BodyIndex planet, double armc) {
  // The cusps are those at the moment of the arc, not of the birth, so the same body can be marked
  // for one arc and not for another.
  const RectificationCusps c = s.cuspsAt(armc);
  auto sig = [&](int h) { return RectificationSignifiesHouse(s.bodies, h, planet, c); };
  const int group = RecipeMarkGroup(recipe);
  // The death recipes never ask for the strength; the others do.
  const bool strong = group != 4 && RectificationStrength(s.bodies, planet, c, s.T) > kStrongBody;
  bool mark = false;
  switch (group) {
    case 1:
      // Light bodies need no further reason and mixed ones need one; a body in neither class, such
      // as Saturn, stays unmarked.
      if (IsLightSignificator(planet)) mark = true;
      else if (IsMixedSignificator(planet)) mark = strong || sig(houseA) || sig(houseB) || sig(cusp);
      break;
    case 2:
      mark = IsLightSignificator(planet) && (strong || sig(houseA) || sig(houseB));
      break;
    case 3:
      mark = strong || sig(houseA) || sig(houseB);
      break;
    case 4:
      // Saturn is marked at once, and a malefic needs either cusp 8 or a tie to house 8. Bodies
      // outside these branches need both: Venus on cusp 1 gets no mark even when it signifies
      // house 8.
      if (planet == body::Saturn) mark = true;
      else if (IsMaleficSignificator(planet)) mark = cusp == 8 || sig(8);
      else if (planet == body::SouthNode) mark = sig(8);
      else mark = cusp == 8 && sig(8);
      break;
    case 5:
      mark = strong || sig(houseA) || sig(houseB) || sig(cusp);
      break;
    default:
      break;
  }
  return mark ? '*' : '.';
}

namespace {

// One evaluation of the solar mark on one cusp set; H is the house of the death recipes.
bool solarMarkOnSet(const RectificationNatalState& s, const RectificationCusps& c, int group,
                    int cusp, int houseA, int houseB, int H, BodyIndex planet) {
  auto sig = [&](int h) { return RectificationSignifiesHouse(s.bodies, h, planet, c); };
  const bool strong = RectificationStrength(s.bodies, planet, c, s.T) > kStrongBody;
  switch (group) {
    case 1:
      if (IsLightSignificator(planet)) return true;
      return IsMixedSignificator(planet) && (strong || sig(houseA) || sig(cusp) || sig(houseB));
    case 2:
      return IsLightSignificator(planet) && (strong || sig(houseA) || sig(cusp));
    case 3:
      return strong || sig(houseA) || sig(cusp) || sig(houseB);
    case 4:
      if (planet == body::Saturn) return true;
      // Cusp 8 admits malefics outright and the listed bodies if they signify H. On other cusps
      // only the South Node and the malefics can pass, and they need H as well.
      if (cusp == 8) {
        if (IsMaleficSignificator(planet)) return true;
        return ((planet >= body::Sun && planet <= body::Venus) || planet == body::Jupiter || planet == body::Neptune) && sig(H);
      }
      return (planet == body::SouthNode || IsMaleficSignificator(planet)) && sig(H);
    case 5:
      return strong || sig(houseA) || sig(houseB) || sig(cusp);
    default:
      return false;
  }
}

}  // namespace

char SolarArcMark(const RectificationNatalState& s, int recipe, int cusp, int houseA,
                  int houseB, BodyIndex planet) {
  const int group = RecipeMarkGroup(recipe);
  // The death recipes read houseA as the house for the early set and houseB as the one for the
  // late set. With recipe 12 and cusp 1, Mars signifying houseA early but not houseB late gives
  // ':'.
  const bool early = solarMarkOnSet(s, s.early, group, cusp, houseA, houseB, houseA, planet);
  const bool late = solarMarkOnSet(s, s.late, group, cusp, houseA, houseB, houseB, planet);
  return early && late ? '*' : early || late ? ':'
                                             : '.';
}

std::optional<double> SolveArc(int cusp, HouseSystem system, const EarthPlace& place, double chartT,
                               double armc0, double target) {
  const ChartObliquity ob(chartT);
  if (system == HouseSystem::Placidus) {
    // Placidus is solved directly for the ARMC; a result that is not finite means that no ARMC was
    // found.
    const double armc = ArmcForCuspPoint(ob, cusp, place, target);
    if (!std::isfinite(armc)) return std::nullopt;
    // The signed short way round: from 350 to 10 is 20, not -340.
    return Norm180(armc - armc0);
  }
  auto at = [&](double armc) { return HouseCusp(ob, place, cusp, armc, system); };
  double x = armc0;
  double err = Norm180(target - at(x));
  // Newton's method with the slope measured over one degree of ARMC and each step cut to 0.7 to
  // damp overshoot: an error of 10 at slope 1.25 moves x by 5.6. It stops within 0.01 degree of
  // the target.
  for (int i = 0; std::fabs(err) > 0.01; ++i) {
    // Norm180 keeps the slope right where the cusp passes 0: from 359.5 to 0.6 is 1.1, not -358.9.
    const double slope = Norm180(at(x + 1) - at(x));
    if (i >= kSolveArcIterationCap || slope == 0 || !std::isfinite(slope) || !std::isfinite(err))
      return std::nullopt;
    x = Norm360(x + 0.7 * err / slope);
    err = Norm180(target - at(x));
  }
  return Norm180(x - armc0);
}

}  // namespace vm
