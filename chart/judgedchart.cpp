/*
 * Swaps the polar system's cusps for equal houses on a private copy of the store, so the caller's
 * chart keeps its own.
 */
#include "chart/judgedchart.h"

#include "core/timebase.h"

namespace vm {

void PutJudgedHousesOnPolarCusps(ChartPositions& p, double obliquity) {
  if (!p.polarFirstCusp) return;
  for (int n = 1; n <= 12; ++n) p.cusp[n] = JudgedPolarCusp(p.ascendant, n);
  p.angleDeclination[0] = DeclinationOfPoint(p.cusp[1], 0, obliquity);
  p.angleDeclination[2] = DeclinationOfPoint(p.cusp[7], 0, obliquity);
}

// judged_ must stay declared before context_, because the context refers to the copy held there.
JudgedChart::JudgedChart(const ChartContext& chart)
    : judged_(chart.store.positions.polarFirstCusp ? std::optional<ChartStore>(chart.store) : std::nullopt),
      context_{judged_ ? *judged_ : chart.store, chart.results, chart.chart} {
  if (judged_) PutJudgedHousesOnPolarCusps(judged_->positions, TrueObliquityOfDate(judged_->currentChartT));
}

}  // namespace vm
