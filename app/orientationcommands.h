#pragma once
// The menu "Позиция": where the wheel starts and which way it runs. The choice is kept in
// ZZ; the rotation goes to the wheel geometry and the chart is computed again.
#include "app/commandcontext.h"

namespace vm {

// "от Asc по часовой стрелке" 1, "от Asc против часовой стрелки" 2,
// "от 0° Овна по часовой стрелке" 3, "от 0° Овна против часовой стрелки" 4.
void SelectChartPosition(CommandContext& ctx, int position);

}  // namespace vm
