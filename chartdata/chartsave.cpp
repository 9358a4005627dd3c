#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "core/fields.h"

namespace vm {

bool ChartSaveDue(const ArchiveSaveState& s) {
  using K = ChartKind;
  switch (s.displayedChartKind) {
    case K::SearchHorary:
    case K::Event:
    case K::Horary:
    case K::Election:
    case K::Natal: break;
    default: return false;
  }
  return s.saveChartFlag && s.callerMode == CallerMode::CommittedChart && s.archiveWriteFlag;
}

ChartSaveResult SaveFlaggedChart(ArchiveSaveState& state, ChartData& c) {
  ChartSaveResult result = ChartSaveResult::NotAsked;
  if (ChartSaveDue(state)) {
    const SharedRewrite written = state.newId ? SaveNewArchiveChart(c) : SaveReadArchiveChart(c);
    result = written == SharedRewrite::Done      ? ChartSaveResult::Saved
             : written == SharedRewrite::Busy    ? ChartSaveResult::Busy
             : written == SharedRewrite::Changed ? ChartSaveResult::Changed
                                                 : ChartSaveResult::Failed;
    c.name = Trim(PadRight(c.name, 24));
    c.place = Trim(PadRight(c.place, 24));
  }
  if (state.callerMode == CallerMode::CommittedChart && result != ChartSaveResult::Failed &&
      result != ChartSaveResult::Busy && result != ChartSaveResult::Changed)
    state.callerMode = CallerMode::OpenChart;
  return result;
}

}  // namespace vm
