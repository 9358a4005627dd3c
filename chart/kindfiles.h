#pragma once
// The names of the settings files of the chart kinds and the moving charts in the program
// folder. A kind is a ChartKind everywhere in the program; here alone it is spelled as the
// files are named, "X" and its letter.
#include "chartdata/modecodes.h"

#include <string>

namespace vm {

// The settings file of a chart kind, "X" and the kind's letter ("XR" a natal chart, "XH"
// the horary settings, "XD" the search chart's): the one place that spells a kind so.
std::string KindFileName(ChartKind kind);
// The orb file of a moving chart: "XT", "XP", "XF", and "XB" for both kinds of directions.
std::string MovingChartFileName(SecondChartKind kind);
// The orb file of a solar or lunar return shown together with its radix ("XSR", "XUR").
std::string ReturnWithRadixFileName(ChartKind kind);

// The orb files of the forecasts' aspects: of the transits and of the progressions.
inline constexpr char kTransitAspectOrbFile[] = "XZ";
inline constexpr char kProgressionAspectOrbFile[] = "XG";
// Where the orbs window keeps the place of its hint: named as the orb sets are, but none.
inline constexpr char kOrbHintPlaceFile[] = "XL";

}  // namespace vm
