// A house-system command on the main window reads only the files that changed: the chart
// opened again after it (the live chart, or the chart of the archive it holds) takes the
// settings, the atlas and the time region as they were read before, and Z as the command
// wrote it; the archive is not searched again. A file changed on disk is read again, alone.
#include "app/appservices.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/keptfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The names of the files read from the disk since `mark`, in the order read.
std::vector<std::string> readSince(std::uint64_t mark) {
  std::vector<std::string> names;
  for (const fs::path& p : FilesReadFromDiskSince(mark)) names.push_back(p.lexically_relative(ProgramFolder::root()).string());
  return names;
}

// Every file of the folder dated a minute back, as the files of a folder in use stand.
void settle(const fs::path& folder) {
  const auto minuteAgo = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), minuteAgo);
}

// The command as the menu runs it, and the chart it asks drawn.
void choose(MainWindow& window, HouseSystem system) {
  window.action(HouseSystemItem(system))->trigger();
  while (RequestsWaiting(SharedModeState().requests)) window.dispatcher().tick();
  QApplication::processEvents();
}

TEST(HouseSystemCommand, OpensTheChartAgainReadingOnlyTheFilesThatChanged) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  const fs::path folder = ProgramFolder::root();
  // The live chart's place, Москва: the atlas and its time region.
  fs::copy_file(shipped / AtlasPath().filename(), AtlasPath());
  fs::create_directories(folder / "TR");
  fs::copy_file(shipped / "TR" / "RU-Moscow.tr", folder / "TR" / "RU-Moscow.tr");
  ChartData natal;
  natal.name = Ru("Проба");
  natal.moment = {1, 5, 1980, 10, 0, 0};
  natal.coordinates = {55, 45, 37, 37};
  natal.place = Ru("Москва");
  natal.archiveId = "0042";
  natal.recordKind = RecordKind::Man;
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(natal)}));
  settle(folder);

  MainWindow window;
  window.show();
  window.dispatcher().openLiveChart();
  QApplication::processEvents();

  struct Case {
    const char* chart;
    bool archive;  // a chart of the archive, else the live chart
  };
  for (const Case& c : {Case{"the live chart", false}, Case{"a chart of the archive", true}}) {
    SCOPED_TRACE(c.chart);
    if (c.archive) {
      SharedAppServices().chart->openArchiveChart("0042");
      while (RequestsWaiting(SharedModeState().requests)) window.dispatcher().tick();
      ASSERT_EQ(SharedCurrentChart().archiveId, "0042");
    }
    // The first command of the chart reads what it has not read yet.
    choose(window, HouseSystem::Koch);
    ASSERT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Koch);

    const std::uint64_t mark = FilesReadFromDisk();
    choose(window, HouseSystem::Placidus);
    EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Placidus);
    const auto z = ReadLines(ProgramFolder::path("Z"));
    ASSERT_TRUE(z && !z->empty());
    EXPECT_EQ(z->front(), "1");
    EXPECT_EQ(readSince(mark), std::vector<std::string>{}) << "files read again though none changed";

    // A file changed on disk by another program is read again, and it alone; the archive,
    // changed, is not read: the chart shown is the one held.
    if (c.archive) fs::last_write_time(ArchivePath(), fs::file_time_type::clock::now() - std::chrono::seconds(40));
    const fs::path changed = c.archive ? ProgramFolder::path("Design") : AtlasPath();
    fs::last_write_time(changed, fs::file_time_type::clock::now() - std::chrono::seconds(30));
    const std::uint64_t second = FilesReadFromDisk();
    choose(window, HouseSystem::Koch);
    EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Koch);
    EXPECT_EQ(readSince(second), std::vector<std::string>{changed.filename().string()});
  }
}

}  // namespace
}  // namespace vm
