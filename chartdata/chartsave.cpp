#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "core/fields.h"

namespace vm {

namespace {

// A new chart's own files after its line was written: what stands at its names is a former
// chart's and goes to Reserve. (A changed chart's files follow its line in the archive's
// write itself.)
void retireFormerChartFiles(std::string_view written) {
  const std::optional<Lines> archive = ReadArchive();
  if (!archive) return;
  (void)RetireChartFiles(written, [&] {
    Lines others = *archive;  // the line written is the new chart's own, not another's
    std::erase_if(others, [&](const std::string& l) { return ArchiveLineId(l) == ArchiveLineId(written); });
    return others;
  }());
}

}  // namespace

bool ChartSaveDue(const ArchiveSaveState& s) {
  return IsArchiveKind(s.displayedChartKind) && s.saveChartFlag && s.callerMode == CallerMode::CommittedChart &&
         s.archiveWriteFlag;
}

ChartSaveResult SaveFlaggedChart(ArchiveSaveState& state, ChartData& c, std::chrono::milliseconds lockWait) {
  ChartSaveResult result = ChartSaveResult::NotAsked;
  if (ChartSaveDue(state)) {
    const SharedRewrite written = state.newId ? SaveNewArchiveChart(c, lockWait) : SaveReadArchiveChart(c, lockWait);
    if (written == SharedRewrite::Done && state.newId) retireFormerChartFiles(c.readLine);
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
