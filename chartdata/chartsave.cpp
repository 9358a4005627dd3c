#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "core/fields.h"

namespace vm {

namespace {

// The chart's own files after its line was written: moved from the line read to the line
// written; for a new chart, what stands at its names is a former chart's and goes to Reserve.
void followChartFiles(std::string_view before, bool newChart, std::string_view written) {
  if (before.empty() && !newChart) return;
  const std::optional<Lines> archive = ReadArchive();
  if (!archive) return;
  if (newChart) (void)RetireChartFiles(written, [&] {
    Lines others = *archive;  // the line written is the new chart's own, not another's
    std::erase_if(others, [&](const std::string& l) { return ArchiveLineId(l) == ArchiveLineId(written); });
    return others;
  }());
  else if (before != written) (void)MoveChartFiles(before, written, *archive);
}

}  // namespace

bool ChartSaveDue(const ArchiveSaveState& s) {
  return IsArchiveKind(s.displayedChartKind) && s.saveChartFlag && s.callerMode == CallerMode::CommittedChart &&
         s.archiveWriteFlag;
}

ChartSaveResult SaveFlaggedChart(ArchiveSaveState& state, ChartData& c, std::chrono::milliseconds lockWait) {
  ChartSaveResult result = ChartSaveResult::NotAsked;
  if (ChartSaveDue(state)) {
    // A chart read from the archive under its id keeps its own files under its new line.
    const std::string before = c.readLine;
    const bool readUnderId = !state.newId && c.archiveId != kScratchArchiveId && ArchiveLineId(before) == c.archiveId;
    const SharedRewrite written = state.newId ? SaveNewArchiveChart(c, lockWait) : SaveReadArchiveChart(c, lockWait);
    if (written == SharedRewrite::Done) followChartFiles(readUnderId ? before : std::string_view(), state.newId, c.readLine);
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
