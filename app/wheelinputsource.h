#pragma once
// The inputs of the wheel gathered from their owners: the chart store and the settings it
// was computed with, the current chart, the live chart's values, the mode state and the
// chart engine's flags.
#include "app/modestate.h"
#include "wheel/wheelinputs.h"

namespace vm {

struct ChartFlagsForWheel {
  bool sunShiftApplies = false;     // the house table shows the СТЭ row
  bool aspectTableTicked = false;   // "Таблица аспектов" of the menu "Изображение"
  bool printAspectTable = false;    // the page setup's table option for printouts
  std::string ascendantBodyText;    // the thematic chart's object on the Ascendant, or ""
  bool derivedHousesShown = false;  // the derived-houses spin box is shown
  int derivedHousesValue = 1;       // its value: the house counted as the first
};

WheelInputs GatherWheelInputs(const ModeState& state, const ChartFlagsForWheel& flags);

}  // namespace vm
