#pragma once
// One run of the daily forecast over the state: the chart record of the archive, the
// transit orbs, the house systems, the natal chart, the positions of the day and of the
// return, and the work files. Every failure of an input file ends in a Russian message.
#include "chart/settingsloaders.h"
#include "core/optionfiles.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/daytransits.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vm {

// Fills the chart part of the state from the archive line of state.chartId. Returns the
// message for the user when no line carries that id ("" on success).
std::string LoadDailyChartRecord(DailyForecastState& s, const Lines& archive);
// The same from DataBase.dat of the program folder; the archive's own message when it is
// missing or cannot be read. The state keeps its chart part whenever a message is given.
std::string LoadDailyChartRecord(DailyForecastState& s);

// XZ: 380 whole numbers, one a line, column by column (column 0 rows 0..18, column 1 ...).
std::optional<TransitOrbTable> ParseTransitOrbs(const Lines& xz);

// The system with houses a HOUSES line names by its first three characters; nothing when it
// names none.
std::optional<HouseSystem> DailyHouseSystemOfLine(const std::string& line);
// The four systems of HOUSES (elements, transits, natal arcs, solar arcs) into `systems`,
// with the polar rule of the birth place and moment (birthT) for lines 1..3. A line that
// names no system keeps its system and is named in the returned message ("" when all four
// are read).
std::string ReadHousesFileSystems(const Lines& houses, const EarthPlace& birthPlace, double birthT,
                                  HouseSystem polarHouseSystem, const std::array<HouseSystem*, 4>& systems);
// The same into the daily forecast's four systems.
std::string ReadDailyHouseSystems(DailyForecastState& s, const Lines& houses,
                                  HouseSystem polarHouseSystem);

// Times, natal bodies, the four natal cusp sets, planet scores and element lines.
void ComputeDailyNatal(DailyForecastState& s);
// The bodies of the day and of the return, and the return cusps (polar rule of the return
// place on the solar-arc system).
void DayTransitPositions(DailyForecastState& s, HouseSystem polarHouseSystem);

// Cusps 1..12 of a system at a place and ARMC (7..12 opposite 1..6).
DailyPoints DailyCusps(double T, const EarthPlace& place, double armc, HouseSystem system);

struct DailyRunResult {
  bool ok = false;
  std::string message;  // Windows-1251, for the user, when not ok
};

// The whole run: reads DataBase.dat of the program folder, takes the transit orbs XZ as
// `settingsLines` hands them (the shell's settings values, which read and mend the file as
// the chart's orb sets are read) and the house systems HOUSES as `optionFiles` hold them,
// computes, and writes NDUG, NDUGPR, SDUG, SDUGPR, TRAN and TRANV to the folder given. A
// HOUSES line that names no system does not stop the run; its message comes back with ok set.
DailyRunResult RunDailyForecast(DailyForecastState& s, HouseSystem polarHouseSystem,
                                const DailyTransitOptions& options, const std::filesystem::path& workFolder,
                                const SettingsLinesOf& settingsLines, OptionFiles& optionFiles);

}  // namespace vm
