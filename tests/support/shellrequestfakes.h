#pragma once
// Recording fakes of what the windows of every subsystem ask of the chart engine and of
// the windows that give way to another chart: each call is recorded, each answer is the
// test's to choose.
#include "chartdata/shellrequests.h"
#include "tests/support/callrecorder.h"

#include <string>

namespace vm::testsupport {

// The chart preparations over an interface that extends them (the chart engine).
template <typename Base>
class RecordingPreparationOf : public Base, public CallRecorder {
 public:
  bool opensRadix = true;  // what returnToRadix answers
  bool returnToRadix() override {
    record("returnToRadix");
    return opensRadix;
  }
  void openArchiveChart(const std::string& archiveId) override { record("openArchiveChart", archiveId); }
  void prepareRadixChart() override { record("prepareRadixChart"); }
  void prepareReturnChart() override { record("prepareReturnChart"); }
  void clearLiveQuickRefresh() override { record("clearLiveQuickRefresh"); }
};
using FakeChartPreparation = RecordingPreparationOf<ChartPreparation>;

// The windows that close for another chart, over an interface that extends them.
template <typename Base>
class RecordingClosingOf : public Base, public CallRecorder {
 public:
  void closeTimeDynamics() override { record("closeTimeDynamics"); }
  void closeHelpViewer() override { record("closeHelpViewer"); }
};
using FakeChartWindowClosing = RecordingClosingOf<ChartWindowClosing>;

}  // namespace vm::testsupport
