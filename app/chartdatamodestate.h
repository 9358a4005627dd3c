#pragma once
// The shell's side of the chart-data windows' mode: what they read is answered from the
// program's mode state, and what they report sets the chart kind shown and the dispatcher's
// request flags. Inline, as the mode state is, so that the windows' tests run it too.
#include "app/modestate.h"
#include "chartdata/ui/chartdatamode.h"
#include "core/cp1251.h"

namespace vm {

class ChartDataModeState final : public ChartDataMode {
 public:
  CallerMode callerMode() const override { return SharedModeState().requests.callerMode; }
  ChartKind pendingChartKind() const override { return SharedModeState().requests.pendingChartKind; }
  ChartKind displayedChartKind() const override { return SharedModeState().chart.displayedChartKind(); }
  bool newChartAsked() const override { return SharedModeState().requests.newChartFlag; }
  bool sunShiftResetAsked() const override { return SharedModeState().requests.sunShiftResetFlag; }
  ArchiveSaveState archiveSaveState(bool newId) const override {
    const ModeState& m = SharedModeState();
    return {m.chart.displayedChartKind(), m.requests.saveChartFlag, m.requests.callerMode,
            m.flags.archiveWriteFlag, newId};
  }

  void natalChartChosen() override { SharedModeState().chart.setDisplayedChartKind(ChartKind::Natal); }
  void archivePickStarted() override { SharedModeState().chart.secondChartKind = SecondChartKind::None; }
  void combinedChartsDropped() override { SharedModeState().chart.twoChartFlag = false; }
  void birthDataCommitted(ChartKind kind, bool save) override {
    ModeState& m = SharedModeState();
    m.chart.kind = kind;
    m.requests.saveChartFlag = save;
    m.requests.callerMode = CallerMode::CommittedChart;
  }
  void chartSaveSettled(CallerMode leftMode) override { SharedModeState().requests.callerMode = leftMode; }
  void placeApplied() override { SharedModeState().requests.callerMode = CallerMode::CommittedChart; }
  void relocationChosen() override { SharedModeState().chart.setDisplayedChartKind(ChartKind::Relocation); }
  void returnPlaceChosen(bool lunar) override {
    ChartKindState& c = SharedModeState().chart;
    c.returnKindLabel = Ru(lunar ? "лунар" : "соляр");
    c.twoChartView = c.requestedReturnView;
  }
  void requestRedraw() override { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; }
};

}  // namespace vm
