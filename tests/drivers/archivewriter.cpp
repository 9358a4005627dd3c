// A second program for the archive lock test: it adds charts to DataBase.dat of a program
// folder the way the birth-data commit does (a free id of the archive as read, then the
// save), moves one to the top and deletes another, while a copy of it does the same.
//   archivewriter <program folder> <name prefix> <charts>
// Exit 0 when every change was written, 2 when one was not.
#include "chartdata/archive.h"
#include "chartdata/chartsave.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: archivewriter <folder> <prefix> <charts>\n");
    return 1;
  }
  vm::ProgramFolder::setRoot(argv[1]);
  const std::string prefix = argv[2];
  const int charts = std::stoi(argv[3]);
  auto save = [](vm::ChartData& chart) {
    const auto id = vm::NewFreeArchiveId(vm::ReadLinesOrDefaults(vm::ArchivePath()));
    if (!id) return false;
    chart.archiveId = *id;
    vm::ArchiveSaveState state{vm::ChartKind::Natal, true, vm::CallerMode::CommittedChart, true, true};
    return vm::SaveFlaggedChart(state, chart) == vm::ChartSaveResult::Saved;
  };
  std::string firstId;
  for (int i = 0; i < charts; ++i) {
    vm::ChartData chart;
    chart.name = prefix + std::to_string(i);
    chart.moment = {1 + i % 28, 1 + i % 12, 1950 + i, i % 24, 0, 0};
    if (!save(chart)) return 2;
    if (i == 0) firstId = chart.archiveId;
    if (i % 5 == 4 && vm::MoveArchiveIdsToTop({firstId}) != vm::SharedRewrite::Done) return 2;
    if (i % 7 == 6) {
      vm::ChartData passing;
      passing.name = prefix + "passing";
      if (!save(passing) || vm::DeleteArchiveIds({passing.archiveId}) != vm::SharedRewrite::Done) return 2;
    }
  }
  return 0;
}
