#include "app/orientationcommands.h"

#include "app/housecommands.h"
#include "chart/wheelorientation.h"
#include "wheel/drawingstate.h"

#include <string>

namespace vm {

void selectChartPosition(CommandContext& ctx, int position) {
  if (!writeSettingOfCommand(ctx, "ZZ", {std::to_string(position)})) return;
  drawingState().geometry.rotation = wheelRotationFor(
      position, ctx.state.chart.houseSystemInUse > 0, ctx.services.chart->drawingAscendant());
  ctx.state.chart.chartPosition = position;
  applyHouseChange(ctx);
}

}  // namespace vm
