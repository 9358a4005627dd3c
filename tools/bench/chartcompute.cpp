// The whole chart computation (settings, bodies, cusps, aspects, strength, rows, texts) of
// 1,000 natal charts of different dates and places, as the main window runs it after
// opening each chart; prints the time per chart. Run from the source tree, or name the
// shipped data folder: bench_chartcompute [data folder]
#include "chart/chartcompute.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "core/timebase.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

using namespace vm;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path("data");
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-chartcompute";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename());
  ProgramFolder::setRoot(folder);

  constexpr int kCharts = 1000;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> year(1900, 2030), month(1, 12), day(1, 28), hour(0, 23),
      minute(0, 59), lat(-55, 65), lon(-170, 170);
  ChartComputeInput in;
  in.mode.chartModeString = "XR";
  in.callerMode = 1;
  in.strengthColumnAllowed = true;
  WheelGeometry wheel;

  double total = 0;
  for (int i = 0; i < kCharts; ++i) {
    ChartData& c = currentChart();
    c.day = day(random), c.month = month(random), c.year = year(random);
    c.hour = hour(random), c.minute = minute(random), c.second = 0;
    c.latDeg = lat(random), c.latMin = 30, c.lonDeg = lon(random), c.lonMin = 15;
    if (c.latDeg < 0) c.latMin = -c.latMin;
    if (c.lonDeg < 0) c.lonMin = -c.lonMin;
    auto start = std::chrono::steady_clock::now();
    ChartStore& s = chartStore();
    s.currentChartT = JulianCenturiesET(c.day, c.month, c.year, c.hour, c.minute, c.second);
    s.chartArmc = ArmcOfDateTime(c.day, c.month, c.year, c.hour, c.minute, c.second, c.lonDeg, c.lonMin);
    s.houseSystemInUse = 1;
    ComputeCurrentCusps();
    ComputeChart(in, wheel);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  std::printf("chart computation: %d charts, %.3f ms per chart\n", kCharts, total / kCharts);
  fs::remove_all(folder);
  return 0;
}
