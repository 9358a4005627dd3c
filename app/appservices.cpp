#include "app/appservices.h"

namespace vm {

void completeServices(AppServices& s) {
  static ChartEngine noChart;
  static WheelRenderer noWheel;
  static PointTableBuilder noTables;
  static DocumentComposer noDocuments;
  static CompanionWindows noWindows;
  static ChartDataWindows noChartData;
  static CommandWindows noCommandWindows;
  static SystemClock systemClock;
  if (!s.chart) s.chart = &noChart;
  if (!s.wheel) s.wheel = &noWheel;
  if (!s.tables) s.tables = &noTables;
  if (!s.documents) s.documents = &noDocuments;
  if (!s.windows) s.windows = &noWindows;
  if (!s.chartData) s.chartData = &noChartData;
  if (!s.commandWindows) s.commandWindows = &noCommandWindows;
  if (!s.clock) s.clock = &systemClock;
}

AppServices& appServices() {
  static AppServices services;
  completeServices(services);
  return services;
}

}  // namespace vm
