// The house-system commands change the shell's settings value and write its file; the chart
// opened again takes the value, reads no house-system file back, and is the chart a fresh
// start computes from the file the command wrote.
#include "app/appservices.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "chart/housesystemfile.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

// An archive chart: a person (natal, Z) or a horary question (ZH), at a latitude.
ChartData archiveChart(const char* id, RecordKind kind, int latDeg) {
  ChartData c;
  c.name = Ru("Проба ") + id;
  c.moment = {1, 5, 1980, 10, 0, 0};
  c.coordinates = {latDeg, 0, 37, 37};
  c.place = Ru("Место");
  c.archiveId = id;
  c.recordKind = kind;
  return c;
}

void settle(MainWindow& window) {
  while (RequestsWaiting(SharedModeState().requests)) window.dispatcher().tick();
  QApplication::processEvents();
}

void openArchiveChart(MainWindow& window, const char* id) {
  SharedAppServices().chart->openArchiveChart(id);
  settle(window);
}

// What the chart shown was computed with and gave.
struct Houses {
  HouseSystem inUse = HouseSystem::NoHouses;
  std::array<double, 13> cusps{};
  bool operator==(const Houses&) const = default;
};

Houses housesShown() {
  const ChartStore& s = SharedChartStore();
  Houses h;
  h.inUse = s.houseSystemInUse;
  for (int i = 1; i <= 12; ++i) h.cusps[static_cast<std::size_t>(i)] = s.positions.cusp[i];
  return h;
}

void PrintTo(const Houses& h, std::ostream* os) {
  *os << "system " << static_cast<int>(h.inUse) << ", cusps";
  for (int i = 1; i <= 12; ++i) *os << ' ' << h.cusps[static_cast<std::size_t>(i)];
}

TEST(HouseSettingsValues, CommandsChangeTheValueWriteTheFileAndAFreshStartAgrees) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(archiveChart("0041", RecordKind::Man, 55)),
                            FormatArchiveLine(archiveChart("0042", RecordKind::Man, 70)),
                            FormatArchiveLine(archiveChart("0043", RecordKind::Horary, 55)),
                            FormatArchiveLine(archiveChart("0044", RecordKind::Horary, 70))}));

  struct Case {
    const char* name;
    const char* chart;  // the archive chart shown
    MenuItemId command;
    const char* file;  // the file the command writes
    Lines written;     // its two codes afterwards (the shipped Z is 1, 7 and ZH 3, 7)
    HouseSystem inUse;  // the system the chart is drawn with
  };
  const Case cases[] = {
      {"Koch on a natal chart", "0041", HouseSystemItem(HouseSystem::Koch), "Z", {"2", "7"}, HouseSystem::Koch},
      {"Morinus as the polar system on a natal chart above the polar line", "0042",
       PolarSystemItem(HouseSystem::Morinus), "Z", {"2", "8"}, HouseSystem::Morinus},
      {"Campanus on a horary chart", "0043", HouseSystemItem(HouseSystem::Campanus), "ZH", {"4", "7"},
       HouseSystem::Campanus},
      {"Zariel as the polar system on a horary chart above the polar line", "0044",
       PolarSystemItem(HouseSystem::Zariel), "ZH", {"4", "9"}, HouseSystem::Zariel},
      {"Placidus on a horary chart leaves Z alone", "0043", HouseSystemItem(HouseSystem::Placidus), "ZH",
       {"1", "9"}, HouseSystem::Placidus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Houses afterCommand;
    {
      MainWindow window;
      window.show();
      openArchiveChart(window, c.chart);
      ASSERT_EQ(SharedCurrentChart().archiveId, c.chart);
      const Lines otherBefore = ReadLines(ProgramFolder::path(c.file == std::string("Z") ? "ZH" : "Z")).value();

      const std::uint64_t reads = HouseSystemFileReads();
      window.action(c.command)->trigger();
      settle(window);
      // The chart opened again takes the value: no house-system file is read back.
      EXPECT_EQ(HouseSystemFileReads(), reads);
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file)), c.written);
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file == std::string("Z") ? "ZH" : "Z")), otherBefore);
      const HouseSystemChoice value = SharedAppServices().settings.houseSystems(c.file);
      EXPECT_EQ(HouseSystemFileLines(value), c.written);
      EXPECT_EQ(SharedCurrentChart().archiveId, c.chart);
      afterCommand = housesShown();
      EXPECT_EQ(afterCommand.inUse, c.inUse);
    }
    // A fresh start reads the file the command wrote and draws the same chart.
    MainWindow fresh;
    fresh.show();
    const std::uint64_t reads = HouseSystemFileReads();
    openArchiveChart(fresh, c.chart);
    EXPECT_GT(HouseSystemFileReads(), reads) << "the fresh start did not read the house-system files";
    EXPECT_EQ(housesShown(), afterCommand);
  }
}

}  // namespace
}  // namespace vm
