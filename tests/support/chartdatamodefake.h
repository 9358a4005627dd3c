#pragma once
// A recording fake of the main window's mode as the chart-data windows see it: what they
// read is the test's to choose, and every report they make is recorded in order, with its
// values ("birthDataCommitted(XR,1)"). What the shell makes of a report is the shell's own
// test's business.
#include "chartdata/chartsave.h"
#include "chartdata/modecodes.h"
#include "chartdata/ui/chartdatamode.h"
#include "tests/support/callrecorder.h"

#include <string>

namespace vm::testsupport {

class FakeChartDataMode : public ChartDataMode, public CallRecorder {
 public:
  // Answers; the defaults are those of the program's start (the live chart shown, nothing
  // asked).
  CallerMode caller = CallerMode::CommittedChart;
  ChartKind pendingKind = ChartKind::None;
  ChartKind displayedKind = ChartKind::Live;
  bool newChart = false;
  bool sunShiftReset = false;
  // What archiveSaveState answers; its newId is the caller's.
  ArchiveSaveState saveState;

  CallerMode callerMode() const override { return caller; }
  ChartKind pendingChartKind() const override { return pendingKind; }
  ChartKind displayedChartKind() const override { return displayedKind; }
  bool newChartAsked() const override { return newChart; }
  bool sunShiftResetAsked() const override { return sunShiftReset; }
  // Recorded, as the commit asks it between its reports.
  ArchiveSaveState archiveSaveState(bool newId) const override {
    record("archiveSaveState", newId);
    ArchiveSaveState s = saveState;
    s.newId = newId;
    return s;
  }

  void natalChartChosen() override { record("natalChartChosen"); }
  void archivePickStarted() override { record("archivePickStarted"); }
  void combinedChartsDropped() override { record("combinedChartsDropped"); }
  void birthDataCommitted(ChartKind kind, bool save) override {
    record("birthDataCommitted", std::string("X") + LetterOf(kind), save);
  }
  void chartSaveSettled(CallerMode leftMode) override { record("chartSaveSettled", static_cast<int>(leftMode)); }
  void placeApplied() override { record("placeApplied"); }
  void relocationChosen() override { record("relocationChosen"); }
  void returnPlaceChosen(bool lunar) override { record("returnPlaceChosen", lunar); }
  void requestRedraw() override { record("requestRedraw"); }
};

}  // namespace vm::testsupport
