#pragma once
// The program folder of the month benchmarks: a fresh temporary folder with the shipped
// orb sets and the Novosibirsk time region, an archive of one chart born in Novosibirsk and
// HOUSES (Placidus, Placidus, Koch, Placidus); and the state of a run of May 2026 for that
// chart with every option on.
#include "benchchart.h"
#include "chart/kindfiles.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/month/monthstate.h"

#include <filesystem>
#include <string>

namespace vm::bench {

// Makes the folder afresh from the shipped data folder and makes it the program folder;
// false when a file could not be written.
inline bool PrepareMonthBenchFolder(const std::filesystem::path& data, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::remove_all(folder);
  fs::create_directories(folder / "TR");
  for (const char* f : {kTransitAspectOrbFile, kProgressionAspectOrbFile}) fs::copy_file(data / f, folder / f);
  fs::copy_file(data / "TR" / "RU-Novosibirsk.tr", folder / "TR" / "RU-Novosibirsk.tr");
  ProgramFolder::setRoot(folder);
  if (!WriteLines(ArchivePath(), {FormatArchiveLine(NovosibirskBenchChart())})) return false;
  const std::string placidus = HouseSystemText(HouseSystem::Placidus);
  const std::string koch = HouseSystemText(HouseSystem::Koch);
  return WriteLines(ProgramFolder::path("HOUSES"), {placidus, placidus, koch, placidus});
}

// May 2026 (the birthday falls inside the month: the second return is computed too), both
// places Novosibirsk, every option on so that every generator runs.
inline MonthForecastState MayMonthBenchState() {
  MonthForecastState s;
  s.chartId = "0042";
  s.month = 5;
  s.year = 2026;
  s.monthPlace.coordinates = {55, 2, 82, 55};
  s.monthPlace.letters = "RU";
  s.monthPlace.name = Ru("Новосибирск");
  s.lunarDayPlace = s.monthPlace;
  s.region = "RU-Novosibirsk";
  s.options = {true, true, true, true, true, true, true, true, true, false, true};
  return s;
}

}  // namespace vm::bench
