#pragma once
// The chart the forecast benchmarks keep in their archive.
#include "chartdata/currentchart.h"
#include "core/cp1251.h"

namespace vm::bench {

// Born 14.05.1985 at 03:25 universal time in Novosibirsk.
inline ChartData NovosibirskBenchChart() {
  ChartData chart;
  chart.name = Ru("Новосибирск");
  chart.moment = {14, 5, 1985, 3, 25, 0};
  chart.coordinates.latDeg = 55, chart.coordinates.latMin = 2, chart.coordinates.lonDeg = 82, chart.coordinates.lonMin = 55;
  chart.place = Ru("Новосибирск");
  chart.archiveId = "0042";
  chart.recordKind = RecordKind::Woman;
  return chart;
}

}  // namespace vm::bench
