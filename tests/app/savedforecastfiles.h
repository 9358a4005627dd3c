#pragma once
// Forecasts of a chart saved as the forecasts save them, for the tests that open them again
// through the shell: a long-term forecast of 03.2024 to 08.2026 and a complete month.
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/savedmonthlist.h"

#include <filesystem>
#include <string>

namespace vm::testsupport {

// The long-term forecast of the chart (its archive name and id), 03.2024 to 08.2026 in
// Placidus and Koch, written where the forecast keeps it; false when it cannot be written.
inline bool WriteSavedLongTermForecast(const std::string& chartName, const std::string& id, SavedForecast& saved) {
  saved.result = {"2024 " + Ru("Солнце"), "2025 " + Ru("Луна")};
  saved.before = {"- [ \xCA II", "(11.2023)"};
  saved.monthFrom = 3, saved.yearFrom = 2024, saved.monthTo = 8, saved.yearTo = 2026;
  saved.firstHouseSystem = HouseSystem::Placidus, saved.secondHouseSystem = HouseSystem::Koch;
  const std::filesystem::path folder = SavedForecastFolder(chartName, id);
  std::filesystem::create_directories(folder);
  return WriteLines(SavedForecastPath(folder, SavedForecastName(NormalisedPeriod(3, 2024, 8, 2026))),
                    SavedForecastLines(saved));
}

// A complete saved month of the chart: thirteen element lines and a transit block.
inline SavedMonth CompleteSavedMonth(int month, int year, const std::string& chartName) {
  SavedMonth m;
  m.month = month, m.year = year, m.chartName = chartName;
  for (int i = 0; i < 13; ++i) m.section(MonthSection::Elements).push_back(Ru("Солнце в 1 доме"));
  m.block(MonthBlock::Transits).assign(DaysInMonth(month, year), Lines{});
  m.block(MonthBlock::Transits)[9] = {Ru("Марс  соединение  Солнце")};
  return m;
}

}  // namespace vm::testsupport
