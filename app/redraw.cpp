/*
 * Chooses the computation and the wheel from the chart state. Each path computes before it draws.
 */
#include "app/redraw.h"

namespace vm {

void ComputeAndDraw(const ModeState& state, AppServices& services) {
  const ChartKind kind = state.chart.displayedChartKind();
  if (state.chart.twoChartFlag) {
    services.chart->computeCombinedChart();
    services.wheel->drawDoubleWheel();
    return;
  }
  services.chart->computeChart();
  // View 2 matters only for returns: a live chart with twoChartView 2 still gets the single wheel.
  if ((kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) && state.chart.twoChartView == 2)
    services.wheel->drawDoubleWheel();
  else
    services.wheel->drawSingleWheel();
}

void RecomputeAndRedraw(const ModeState& state, AppServices& services) {
  if (state.chart.displayedChartKind() == ChartKind::Live) services.chart->retimeLiveChart();
  ComputeAndDraw(state, services);
}

}  // namespace vm
