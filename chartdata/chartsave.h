#pragma once
// Saving the current chart into the archive after it was entered or corrected: its line
// goes first into DataBase.dat and replaces the older line with the same id. The window
// that commits the chart (the birth-data window, the rectification's "Применить") saves it
// at once; the chart computation never writes the archive. CallerMode (CommittedChart right
// after a saving commit, OpenChart once saved) makes sure the chart is saved once.
#include "chartdata/currentchart.h"
#include "chartdata/modecodes.h"
#include "core/sharedfilelock.h"

namespace vm {

// What decides a save, taken from the main window's mode by the caller.
struct ArchiveSaveState {
  ChartKind displayedChartKind = ChartKind::Natal;
  bool saveChartFlag = false;
  CallerMode callerMode = CallerMode::CommittedChart;
  bool archiveWriteFlag = true;  // false while the time-dynamics window drives the chart
  // The chart took a free id when it was committed: should another copy of the program have
  // given that id to a chart since, the save takes the next free id.
  bool newId = false;
};

// Natal, event, horary, search and election charts with the save flag set, CallerMode
// CommittedChart and the menus normal.
bool ChartSaveDue(const ArchiveSaveState& state);

enum class ChartSaveResult {
  NotAsked,  // not due: nothing written
  Saved,     // the line is first in the archive
  Failed,    // DataBase.dat could not be read or written; it is left as it was
  Busy,      // another copy of the program held DataBase.dat beyond the wait; left as it was
  Changed,   // the archive's line of the chart's id no longer holds the chart read: left as it was
};

// Saves when due: decides the coordinate letters of the chart, writes its line first into
// the archive through a temporary file (a chart read from the archive only over the line it
// was read from, SaveReadArchiveChart), and trims its name and place. A commit that was
// saved or not due turns state.callerMode from CommittedChart into OpenChart; a failed,
// busy or refused save stays asked for.
[[nodiscard]] ChartSaveResult SaveFlaggedChart(ArchiveSaveState& state, ChartData& chart, std::chrono::milliseconds lockWait = kSharedFileWait);

}  // namespace vm
