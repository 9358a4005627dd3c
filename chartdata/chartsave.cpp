#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "core/fields.h"

namespace vm {

ChartSaveResult saveFlaggedChart(ModeState& mode, ChartData& chart) {
  ChartSaveResult result = ChartSaveResult::NotAsked;
  using K = ChartKind;
  const ChartKind kind = mode.chart.displayedChartKind();
  const bool savedKind = kind == K::SearchHorary || kind == K::Event || kind == K::Horary ||
                         kind == K::Election || kind == K::Natal;
  const bool committed = mode.requests.callerMode == CallerMode::CommittedChart;
  if (savedKind && mode.requests.saveChartFlag && committed && mode.flags.archiveWriteFlag) {
    const std::string line = formatArchiveLine(chart);
    chart.latLetter = chart.latitude() >= 0 ? '\xF1' : '\xFE';
    chart.lonLetter = chart.longitude() >= 0 ? '\xE2' : '\xE7';
    chart.name = trim(chart.name).substr(0, 24);
    chart.place = trim(chart.place).substr(0, 24);
    result = saveArchiveLineFirst(line) ? ChartSaveResult::Saved : ChartSaveResult::Failed;
  }
  // A failed save stays asked for, so the next computation tries again.
  if (committed && result != ChartSaveResult::Failed) mode.requests.callerMode = CallerMode::OpenChart;
  return result;
}

}  // namespace vm
