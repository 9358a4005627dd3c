#pragma once
// The inputs of the wheel gathered from the owners the shell hands in: the chart store and
// the settings it was computed with, the current chart, the drawing state, the live chart's
// values, and what the shell hands over of its mode state and of the chart engine's flags.
#include "chart/chartcontext.h"
#include "wheel/wheelinputs.h"

#include <string>

namespace vm {

struct CombinationPair;
struct DrawingState;
struct LiveChartValues;

// The owners the wheel's picture is gathered from, handed in by the shell: the chart
// computed (its store, results and current chart), the drawing state it was laid out on, the
// live chart's values (read for the live chart only) and the pair of a combination (read
// while two charts are combined).
struct WheelSources {
  ChartContext chart;
  const DrawingState& drawing;
  const LiveChartValues& live;
  const CombinationPair& pair;
};

struct ChartFlagsForWheel {
  bool sunShiftApplies = false;     // the house table shows the СТЭ row
  bool aspectTableTicked = false;   // "Таблица аспектов" of the menu "Изображение"
  bool printAspectTable = false;    // the page setup's table option for printouts
  std::string ascendantBodyText;    // the thematic chart's object on the Ascendant, or ""
  bool derivedHousesShown = false;  // the derived-houses spin box is shown
  int derivedHousesValue = 1;       // its value: the house counted as the first
};

// The main window's mode as the wheel reads it, filled by the shell from its mode state.
struct WheelModeReading {
  ChartKindMode chart;  // the chart's mode, whole; the house system in use is the store's
  int legacyWindowsFlag = 0;  // LegacyWindowsFlag of the platform probe
  bool screenLook = true;     // clear while a print is prepared

  ChartKind displayedChartKind() const { return chart.kind; }
};

WheelInputs GatherWheelInputs(const WheelSources& from, const WheelModeReading& mode, const ChartFlagsForWheel& flags);

}  // namespace vm
