#include "chart/mutualreception.h"

#include "chart/rulerships.h"

#include <cmath>

namespace vm {
namespace {

int signOf(double longitude) { return static_cast<int>(std::trunc(longitude / 30)) + 1; }

bool rules(BodyIndex ruler, int sign, int system) {
  switch (system) {
    case 0: return TraditionalRulerOfSign(sign) == ruler;
    case 1: return ModernRulerOfSign(sign) == ruler;
    default: return ModernRulerOfSign(sign) == ruler || SecondRulerOfSign(sign) == ruler;
  }
}

double startOfSign(double longitude) { return 30 * std::trunc(longitude / 30); }

}  // namespace

bool TakesPartInReception(BodyIndex b, int system) {
  if (body::IsNode(b) || !body::IsPlanet(b)) return false;
  return system == 0 ? b <= body::Saturn : true;
}

bool ReceptionsShown(const ChartKindMode& mode) {
  switch (ChartKindRowOf(mode.displayedChartKind()).receptions) {
    case KindView::Shown: return !mode.hasMovingChart();
    case KindView::ReturnAlone: return mode.returnDisplayMode() == 1;
    case KindView::Never: return false;
  }
  return false;
}

bool InMutualReception(BodyIndex j, BodyIndex k, const BodyValues<double>& signsOf, int system) {
  if (j == k || !TakesPartInReception(j, system) || !TakesPartInReception(k, system)) return false;
  return rules(j, signOf(signsOf[k]), system) && rules(k, signOf(signsOf[j]), system);
}

BodyValues<double> ExchangedByReception(const BodyValues<double>& positions,
                                      const BodyValues<double>& signsOf, int system) {
  BodyValues<double> out;
  for (BodyIndex j : body::Planets()) out[j] = positions[j];
  for (BodyIndex j : body::Planets())
    for (BodyIndex k : body::Planets())
      if (InMutualReception(j, k, signsOf, system))
        out[j] = startOfSign(positions[k]) + (positions[j] - startOfSign(positions[j]));
  return out;
}

}  // namespace vm
