#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "core/fields.h"

namespace vm {
namespace {

constexpr char kNorthLetter = '\xF1', kSouthLetter = '\xFE';  // 'с', 'ю'
constexpr char kEastLetter = '\xE2', kWestLetter = '\xE7';    // 'в', 'з'

}  // namespace

bool ChartSaveDue(const ArchiveSaveState& s) {
  using K = ChartKind;
  switch (s.displayedChartKind) {
    case K::SearchHorary: case K::Event: case K::Horary: case K::Election: case K::Natal: break;
    default: return false;
  }
  return s.saveChartFlag && s.callerMode == CallerMode::CommittedChart && s.archiveWriteFlag;
}

ChartSaveResult saveFlaggedChart(ArchiveSaveState& state, ChartData& c) {
  ChartSaveResult result = ChartSaveResult::NotAsked;
  if (ChartSaveDue(state)) {
    c.latLetter = c.latitude() >= 0 ? kNorthLetter : kSouthLetter;
    c.lonLetter = c.longitude() >= 0 ? kEastLetter : kWestLetter;
    result = saveArchiveLineFirst(formatArchiveLine(c)) ? ChartSaveResult::Saved : ChartSaveResult::Failed;
    c.name = trim(padRight(c.name, 24));
    c.place = trim(padRight(c.place, 24));
  }
  if (state.callerMode == CallerMode::CommittedChart && result != ChartSaveResult::Failed)
    state.callerMode = CallerMode::OpenChart;
  return result;
}

}  // namespace vm
