#include "rectify/manualmarks.h"

#include "rectify/arctables.h"

#include <cstdlib>

namespace vm {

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

int CuspOfRectificationLabel(const std::string& label) {
  for (int n = 1; n <= 12; ++n)
    if (RectificationCuspLabel(n) == label) return n;
  return 0;
}

int BodyOfRectificationGlyph(char glyph) {
  for (int b = 1; b <= 12; ++b)
    if (RectificationBodyGlyph(b) == glyph) return b;
  return 0;
}

char RejudgedSolarMark(const std::array<double, 13>& bodies, const RectificationCusps& cusps,
                       double T, int n, int body, int recipe) {
  if (body < 1 || body > 12) return '.';
  const auto [A, B] = RecipeHouses(recipe);
  auto sig = [&](int h) { return RectificationSignifiesHouse(bodies, h, body, cusps); };
  auto strong = [&] { return RectificationStrength(bodies, body, cusps, T) > kStrongBody; };
  const bool light = body == 1 || body == 2 || body == 6 || body == 8;
  bool mark = false;
  if ((recipe >= 1 && recipe <= 6) || recipe == 8 || recipe == 9) {
    if (light) mark = true;
    else if (body == 3 || body == 5 || body == 7 || body == 11)
      mark = strong() || sig(A) || sig(B) || sig(n);
  } else if (recipe == 7 || (recipe >= 19 && recipe <= 30)) {
    mark = strong() || sig(A) || sig(B) || sig(n);
  } else if (recipe == 10) {
    mark = light && (strong() || sig(A));
  } else if (recipe == 11) {
    mark = strong() || sig(A);
  } else if (recipe >= 12 && recipe <= 18) {
    if (body == 4) mark = sig(8);
    else if (body == 7 || body == 10 || body == 12) mark = n != 8 && sig(8);
    else if (body != 9) mark = n == 8 && sig(8);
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
    const bool numbered = l.back() != '\xB0' && l.size() >= 2;
    const int recipe = numbered ? std::atoi(l.substr(l.size() - 2).c_str()) : 0;
    const int cusp = CuspOfRectificationLabel(l.substr(1, colon));
    const int body = colon + 2 < l.size() ? BodyOfRectificationGlyph(l[colon + 2]) : 0;
    l[colon + 1] = RejudgedSolarMark(s.bodies, cusps, s.T, cusp, body, recipe);
    if (numbered) l.resize(l.size() - 2);
    out.push_back(l);
  }
  return out;
}

}  // namespace vm
