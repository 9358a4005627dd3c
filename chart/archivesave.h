#pragma once
// Saving the current chart into the archive after it was entered or corrected: its line
// goes first into DataBase.dat and replaces the older line of the same id; the save
// happens once, on the first computation after the commit.
#include "chartdata/currentchart.h"
#include "chartdata/modecodes.h"

#include <string>

namespace vm {

struct ArchiveSaveState {
  ChartKind displayedChartKind = ChartKind::Natal;
  bool saveChartFlag = false;
  CallerMode callerMode = CallerMode::CommittedChart;
  bool archiveWriteFlag = true;
};

// Natal, event, horary, search and election charts with the save flag set, CallerMode CommittedChart and the menus
// normal (not while the time-dynamics window drives the chart).
bool ChartSaveDue(const ArchiveSaveState& state);

// Decides the coordinate letters of the chart, writes its line first into the archive
// through a temporary file, and trims its name and place. Returns false, leaving the
// archive as it was, when DataBase.dat cannot be read or written.
[[nodiscard]] bool SaveCurrentChartFirst(ChartData& chart);

}  // namespace vm
