#pragma once
// What the chart computation works on, handed to it as a parameter: the store it reads the
// opener's time values and cusps from and writes the positions to (the settings it loads
// live there too), the results it fills with texts and tables, and the chart being
// computed, which the openers fill and the archive save tidies. The shell builds it from
// the running program's owners; a test builds its own.
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"

namespace vm {

struct ChartContext {
  ChartStore& store;      // positions, time values, house system and loaded settings
  ChartResults& results;  // texts and tables of the wheel and its panels
  ChartData& chart;       // the chart being computed: moment, place, offset
};

}  // namespace vm
