#include "app/redraw.h"

namespace vm {

void computeAndDraw(const ModeState& state, AppServices& services) {
  const char kind = state.displayedChartKind();
  if (state.twoChartFlag == 1) {
    services.chart->computeCombinedChart();
    services.wheel->drawDoubleWheel();
    return;
  }
  services.chart->computeChart();
  if ((kind == 'S' || kind == 'U') && state.twoChartView == 2)
    services.wheel->drawDoubleWheel();
  else
    services.wheel->drawSingleWheel();
}

void recomputeAndRedraw(const ModeState& state, AppServices& services) {
  if (state.displayedChartKind() == 'A') services.chart->retimeLiveChart();
  computeAndDraw(state, services);
}

}  // namespace vm
