#include "app/housecommands.h"

#include "app/mainsettings.h"
#include "chart/chartopening.h"
#include "chartdata/currentchart.h"
#include "core/houses.h"
#include "core/programfolder.h"

#include <string>

namespace vm {

const char* houseSettingsFile(const ModeState& state) {
  return HouseSystemFileFor(state.chartModeString);
}

void selectHouseSystem(CommandContext& ctx, int system) {
  writeSettingsFile(houseSettingsFile(ctx.state),
                    {std::to_string(system), std::to_string(ctx.state.polarHouseSystem)});
  const int shown = ctx.state.houseSystemInUse;
  ctx.state.houseSystemInUse = system;
  // The menu marks follow the wheel: a chart that could not be opened again keeps its system.
  if (!applyHouseChange(ctx)) ctx.state.houseSystemInUse = shown;
}

void selectPolarHouseSystem(CommandContext& ctx, int polarSystem) {
  // Line 1 keeps the house system the file holds: above the polar line the chart is
  // computed with the polar system, and the user's own choice must survive.
  const char* file = houseSettingsFile(ctx.state);
  long system = ctx.state.houseSystemInUse;
  if (auto lines = readLines(ProgramFolder::path(file)); lines && !lines->empty())
    system = settingsValue(*lines, 0);
  writeSettingsFile(file, {std::to_string(system), std::to_string(polarSystem)});
  const int shown = ctx.state.polarHouseSystem;
  ctx.state.polarHouseSystem = polarSystem;
  if (!applyHouseChange(ctx)) ctx.state.polarHouseSystem = shown;
}

bool applyHouseChange(CommandContext& ctx) {
  ModeState& s = ctx.state;
  AppServices& sv = ctx.services;
  s.panelRefreshOnly = 0;
  if (sv.windows->thematicChartVisible()) {
    const double object = sv.windows->retakeThematicObject();
    const ChartData& c = currentChart();
    s.thematicHouseRotation =
        object - HouseCusp(ChartObliquity(sv.chart->chartT()), c.latDeg, c.latMin, 1,
                           sv.chart->chartArmc(), s.houseSystemInUse);
  }
  const char kind = s.displayedChartKind();
  switch (kind) {
    case 'A': sv.chart->retimeLiveChart(); break;
    case 'D': case 'E': case 'H': case 'I': case 'R':
      if (!sv.chart->returnToRadix()) return false;
      break;
    case 'O': sv.chart->prepareRadixChart(); break;
    case 'S': case 'U': sv.chart->prepareReturnChart(); break;
    default: break;
  }
  if (s.twoChartFlag == 1) {
    sv.chart->computeCombinedChart();
    sv.wheel->drawDoubleWheel();
  } else {
    sv.chart->computeChart();
    if (kind == 'A') sv.wheel->drawSingleWheel();
  }
  return true;
}

}  // namespace vm
