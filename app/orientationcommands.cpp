/*
 * Applies a chosen chart position: once the setting is written, the wheel rotation and the
 * position number are stored, and then ApplyHouseChange runs. A failed write leaves both as they
 * were.
 */
#include "app/orientationcommands.h"

#include "app/housecommands.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "chart/wheelorientation.h"
#include "wheel/drawingstate.h"

#include <string>

namespace vm {

void SelectChartPosition(CommandContext& ctx, int position) {
  if (!WriteSettingOfCommand(ctx, "ZZ", {std::to_string(position)})) return;
  SharedDrawingState().geometry.rotation = WheelRotationFor(
      position, HasHouses(SharedChartStore().houseSystemInUse), ctx.services.chart->drawingAscendant());
  ctx.state.chart.chartPosition = position;
  ApplyHouseChange(ctx);
}

}  // namespace vm
