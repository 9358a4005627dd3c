#pragma once
// A program folder of its own for each long-term test: the shipped orb sets XZ and XG and
// an archive holding one fixed chart; the forecast state starts afresh.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/statescope.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/longtermstate.h"

#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

// The fixed chart: a woman born 15.06.1980 at 08:30:00 universal time in Moscow.
inline ChartData FixedChart() {
  return testsupport::BirthRecord("Иванова Анна", {15, 6, 1980, 8, 30, 0}, {55, 45, 37, 37}, "Москва", "0012", RecordKind::Woman);  // 'Ж'
}

class LongTermFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    root_ = folder_.root();
    folder_.copyShipped({"XZ", "XG"});
    chartLine_ = FormatArchiveLine(FixedChart());
    ASSERT_TRUE(WriteLines(ArchivePath(root_), {chartLine_}));
  }
  Lines read(const std::string& relative) { return folder_.read(relative); }
  // The state of the fixed chart as "Применить" fills it (Placidus and Koch).
  LongTermForecastState fixedState(const LongTermPeriod& period) {
    LongTermForecastState s;
    s.chartId = "0012";
    LoadNatalState(s, chartLine_, HouseSystem::Placidus, HouseSystem::Koch);
    s.transitOrbs = *ReadForecastOrbs(ReadSettingsFileMended, "XZ");
    s.progressionOrbs = *ReadForecastOrbs(ReadSettingsFileMended, "XG");
    s.period = period;
    return s;
  }

  StateScope<LongTermForecastState> longTermState_;  // the long-term state a test hands in
  // What the program's accessor answers meanwhile: never the state handed in, so a window
  // that reached past its state for the program's one would miss the test's chart.
  StateScope<LongTermForecastState> programLongTermState_;
  testsupport::TemporaryProgramFolder folder_;
  std::filesystem::path root_;
  std::string chartLine_;
};

}  // namespace vm::fixture
