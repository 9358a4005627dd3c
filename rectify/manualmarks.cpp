/*
 * Copies a run file and replaces the ':' of its open solar lines by a final '*' or '.'.
 * HighlightedRunFile computes the cusps once from armc, then reads cusp label, glyph and recipe
 * number out of each such line and lets RejudgedSolarMark decide from the recipe's houses. Other
 * lines pass through unchanged.
 */
#include "rectify/manualmarks.h"

#include "forecast/longterm/housesignificance.h"
#include "rectify/arctables.h"

#include <cstdlib>

namespace vm {

// These pairs repeat houseA and houseB of the recipe table in natalsolarrecipes.cpp, so both must
// change together. A recipe with one house gives it twice.
std::pair<int, int> RecipeHouses(int r) {
  switch (r) {
    case 1:
    case 2: return {4, 10};
    case 3:
    case 4: return {1, 7};
    case 5: return {3, 3};
    case 6: return {6, 12};
    case 7: return {5, 5};
    case 8: return {9, 9};
    case 9:
    case 26: return {7, 7};
    case 10:
    case 22: return {5, 7};
    case 11: return {7, 11};
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 21: return {8, 8};
    case 19: return {6, 12};
    case 20: return {6, 8};
    case 23:
    case 24: return {2, 2};
    case 25: return {6, 10};
    case 27: return {12, 12};
    case 28: return {3, 9};
    case 29: return {3, 3};
    case 30: return {3, 4};
    default: return {0, 0};
  }
}

// The match is exact, blanks included, so the caller must cut the label at its full width.
int CuspOfRectificationLabel(const std::string& label) {
  for (int n = 1; n <= 12; ++n)
    if (RectificationCuspLabel(n) == label) return n;
  return 0;
}

BodyIndex BodyOfRectificationGlyph(char glyph) {
  for (BodyIndex b : body::Planets())
    if (PlanetGlyph(b) == glyph) return b;
  return NoBody;
}

char RejudgedSolarMark(const BodyValues<double>& bodies, const RectificationCusps& cusps,
                       double T, int n, BodyIndex planet, int recipe) {
  if (!body::IsPlanet(planet)) return '.';
  const auto [A, B] = RecipeHouses(recipe);
  auto sig = [&](int h) { return RectificationSignifiesHouse(bodies, h, planet, cusps); };
  auto strong = [&] { return RectificationStrength(bodies, planet, cusps, T) > kStrongBody; };
  const bool light = IsLightSignificator(planet);
  bool mark = false;
  // Here a light significator is marked unconditionally, a mixed one only with strength or a link
  // to A, B or the line's own cusp, and other bodies stay '.'.
  if ((recipe >= 1 && recipe <= 6) || recipe == 8 || recipe == 9) {
    if (light) mark = true;
    else if (IsMixedSignificator(planet))
      mark = strong() || sig(A) || sig(B) || sig(n);
  } else if (recipe == 7 || (recipe >= 19 && recipe <= 30)) {
    mark = strong() || sig(A) || sig(B) || sig(n);
  } else if (recipe == 10) {
    // Recipe 10 asks only for house A, which is 5; its house 7 plays no part.
    mark = light && (strong() || sig(A));
  } else if (recipe == 11) {
    mark = strong() || sig(A);
  } else if (recipe >= 12 && recipe <= 18) {
    // Strength does not count for recipes 12 to 18, only house 8. The South Node may stand on any
    // cusp, a malefic on any but 8, and the others only on cusp 8; Saturn is left out of that last
    // group.
    if (planet == body::SouthNode) mark = sig(8);
    else if (IsMaleficSignificator(planet)) mark = n != 8 && sig(8);
    else if (planet != body::Saturn) mark = n == 8 && sig(8);
  }
  return mark ? '*' : '.';
}

Lines HighlightedRunFile(const Lines& run, const RectificationNatalState& s, double armc) {
  const RectificationCusps cusps = s.cuspsAt(armc);
  Lines out;
  for (const std::string& line : run) {
    const size_t colon = line.find(" :");
    if (colon == std::string::npos || line.empty() || line[0] != '*') {
      out.push_back(line);
      continue;
    }
    std::string l = line;
    // A line ending in the degree sign (0xB0) carries no recipe number. It gets recipe 0, which no
    // branch accepts, so its mark becomes '.'.
    const bool numbered = l.back() != '\xB0' && l.size() >= 2;
    const int recipe = numbered ? std::atoi(l.substr(l.size() - 2).c_str()) : 0;
    // The length is colon, not colon - 1, so that the blank before ':' stays in the label: "*IV :"
    // has colon 3 and yields "IV ".
    const int cusp = CuspOfRectificationLabel(l.substr(1, colon));
    const BodyIndex planet = colon + 2 < l.size() ? BodyOfRectificationGlyph(l[colon + 2]) : NoBody;
    l[colon + 1] = RejudgedSolarMark(s.bodies, cusps, s.T, cusp, planet, recipe);
    if (numbered) l.resize(l.size() - 2);
    out.push_back(l);
  }
  return out;
}

}  // namespace vm
