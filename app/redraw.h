#pragma once
// The redraw rule of the main window's chart, shared by the dispatcher and the commands:
// the combined chart and the double wheel while two charts are combined; otherwise the
// chart, drawn as the double wheel for a return shown with its radix, else the single wheel.
#include "app/appservices.h"
#include "app/modestate.h"

namespace vm {

void ComputeAndDraw(const ModeState& state, AppServices& services);
// The same, the live chart first brought to the present moment.
void RecomputeAndRedraw(const ModeState& state, AppServices& services);

}  // namespace vm
