// A second program for the archive lock tests, a copy of the program on the same folder.
//   archivewriter <program folder> <name prefix> <charts>
// adds charts to DataBase.dat the way the birth-data commit does (a free id of the archive
// as read, then the save), moves one to the top and deletes another, while a copy of it does
// the same.
//   archivewriter <program folder> <name> replace <id>
// deletes the chart of the id as its archive list would (the line read, then deleted), then
// saves a new chart of the name under the id just freed.
//   archivewriter <program folder> <name> lock <milliseconds>
// takes the archive's lock, waiting at most that long: exit 0 when it got it, 3 when another
// copy kept it out.
// Exit 0 when every change was written, 2 when one was not.
#include "chartdata/archive.h"
#include "chartdata/chartsave.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

namespace {

// A new chart under the id, taken as free when the archive was read.
bool saveAs(vm::ChartData& chart, const std::string& id) {
  chart.archiveId = id;
  vm::ArchiveSaveState state{vm::ChartKind::Natal, true, vm::CallerMode::CommittedChart, true, true};
  return vm::SaveFlaggedChart(state, chart) == vm::ChartSaveResult::Saved;
}

bool save(vm::ChartData& chart) {
  const auto id = vm::NewFreeArchiveId(vm::ReadLinesOrDefaults(vm::ArchivePath()));
  return id && saveAs(chart, *id);
}

int replace(const std::string& name, const std::string& id) {
  const vm::Lines archive = vm::ReadLinesOrDefaults(vm::ArchivePath());
  const auto at = vm::FindArchiveLine(archive, id);
  if (!at || vm::DeleteArchiveLines({archive[*at]}) != vm::SharedRewrite::Done) return 2;
  vm::ChartData chart;
  chart.name = name;
  chart.moment = {2, 3, 1990, 4, 5, 6};
  return saveAs(chart, id) && chart.archiveId == id ? 0 : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const bool replacing = argc == 5 && std::string(argv[3]) == "replace";
  const bool locking = argc == 5 && std::string(argv[3]) == "lock";
  if (argc != 4 && !replacing && !locking) {
    std::fprintf(stderr,
                 "usage: archivewriter <folder> <prefix> <charts> | <folder> <name> replace <id> | <folder> <name> lock <ms>\n");
    return 1;
  }
  vm::ProgramFolder::setRoot(argv[1]);
  if (replacing) return replace(argv[2], argv[4]);
  if (locking) return vm::SharedFileLock(vm::ArchivePath(), std::chrono::milliseconds(std::stoi(argv[4]))).held() ? 0 : 3;
  const std::string prefix = argv[2];
  const int charts = std::stoi(argv[3]);
  std::string firstLine;
  for (int i = 0; i < charts; ++i) {
    vm::ChartData chart;
    chart.name = prefix + std::to_string(i);
    chart.moment = {1 + i % 28, 1 + i % 12, 1950 + i, i % 24, 0, 0};
    if (!save(chart)) return 2;
    if (i == 0) firstLine = vm::FormatArchiveLine(chart);
    if (i % 5 == 4 && vm::MoveArchiveLinesToTop({firstLine}) != vm::SharedRewrite::Done) return 2;
    if (i % 7 == 6) {
      vm::ChartData passing;
      passing.name = prefix + "passing";
      if (!save(passing) || vm::DeleteArchiveLines({vm::FormatArchiveLine(passing)}) != vm::SharedRewrite::Done)
        return 2;
    }
  }
  return 0;
}
