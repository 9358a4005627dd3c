#pragma once
// Small synastry fixtures: charts with chosen longitudes and declinations, an orb set with
// chosen orbs, and a program folder with an archive, XV/XC and HOUSES-S.
#include "chart/settingsfiles.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/optionfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "synastry/synastrychart.h"
#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vm::synastrytest {

inline double SunLongitudeForTest(double T) { return EphemerisLongitude(body::Sun, T); }

// The polar house system the shell hands the synastry: line 2 of the folder's Z, read as a
// fresh start reads it.
inline HouseSystem PolarOfZ() { return ChartSettingsValues{}.houseSystems("Z").polarSystem; }

// A chart with houses (Placidus for every technique) and every point at 0.
inline SynastryChart ChartWithHouses(RecordKind kind = RecordKind::Man) {
  SynastryChart c;
  c.recordKind = kind;
  c.houseSystems.fill(HouseSystem::Placidus);
  return c;
}

// An orb set: every class and slot `orb` arc minutes, every point switched on.
inline KindSettings UniformOrbSet(int orb) {
  KindSettings s;
  for (auto& row : s.orbTable.orbs) row.fill(orb);
  s.showChiron = s.showAsteroids = s.showProserpina = s.showBlackMoonSelena = 1;
  s.showVertex = s.showPartOfFortune = 1;
  s.exactOrbPercent = 50;
  return s;
}

// The 397 lines of a KindSettings file with these orbs (class by slot) and switches on.
inline Lines OrbSetLines(int orb) {
  KindSettings s = UniformOrbSet(orb);
  return KindSettingsLines(s);
}

// An archive line in the archive's own layout.
inline std::string ArchiveLine(const char* utf8Name, int day, int month, int year, int hour,
                               int minute, const EarthPlace& coordinates, const char* id, RecordKind kind,
                               double sunShift = 0) {
  ChartData d;
  d.name = Ru(utf8Name);
  d.moment.day = day;
  d.moment.month = month;
  d.moment.year = year;
  d.moment.hour = hour;
  d.moment.minute = minute;
  d.coordinates = coordinates;
  d.place = Ru("Москва");
  d.archiveId = id;
  d.recordKind = kind;
  d.sunShift = sunShift;
  return FormatArchiveLine(d);
}

class SynastryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    root_ = folder_.root();
  }
  void write(const std::string& relative, const Lines& lines) {
    ASSERT_TRUE(WriteLines(ProgramFolder::path(relative), lines));
  }
  Lines read(const std::string& relative) {
    return ReadLines(ProgramFolder::path(relative)).value_or(Lines{"<missing>"});
  }
  bool exists(const std::string& relative) {
    return std::filesystem::exists(ProgramFolder::path(relative));
  }
  // A man, a woman born twelve years later and a wedding, with the settings files.
  void writePairFolder() {
    write(kArchiveFileName,
          {ArchiveLine("Иван", 14, 5, 1978, 6, 30, {55, 45, 37, 37}, "0001", RecordKind::Man),
           ArchiveLine("Мария", 2, 11, 1990, 21, 5, {59, 57, 30, 19}, "0002", RecordKind::Woman, 0.25),
           ArchiveLine("Свадьба", 20, 6, 2015, 9, 0, {55, 45, 37, 37}, "0003", RecordKind::Event)});
    write("XV", OrbSetLines(300));
    write("XC", OrbSetLines(240));
    write("HOUSES-S", {Ru("Плацидус"), Ru("Плацидус"), Ru("Кох"), Ru("Плацидус")});
    write("Z", {"1", "9"});
  }

  testsupport::TemporaryProgramFolder folder_;
  std::filesystem::path root_;
  FolderOptionFiles options_;  // HOUSES-S as the folder holds it at each use
};

}  // namespace vm::synastrytest
