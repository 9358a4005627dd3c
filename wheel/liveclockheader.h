#pragma once
// The live clock's refresh of the live chart's picture: between the full redraws once a
// minute only what follows the clock is written again over the wheel last drawn: the local
// and universal date and time, the sidereal time and RAMC, the house table, the Part of
// Fortune and the Vertex, the Sun's and the Moon's longitudes in the planet table, the
// planets by quadrant and the culminating and rising stars.
#include "chart/livechart.h"
#include "wheel/wheelcanvas.h"

#include <string>

namespace vm {

// The live values into the inputs the wheel and the refresh read: cusp and Vertex texts,
// the Part of Fortune's row, the sidereal time and the two star texts.
void TakeLiveValues(WheelInputs& inputs, const LiveChartValues& live);

// Writes the parts that follow the clock. The canvas' inputs carry the live values.
void DrawLiveClockHeader(WheelCanvas& c, const LiveChartValues& live);

}  // namespace vm
