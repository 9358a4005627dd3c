#pragma once
// A program folder with the shipped settings and a real chart set up as the chart opener
// leaves it (time values, ARMC, house system and cusps), for the chart computation.
#include "chart/chartcompute.h"
#include "chart/chartcomputefiles.h"
#include "chart/settingsvalues.h"
#include "tests/support/modetext.h"
#include "chart/chartcusps.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/settingsfiles.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "tests/chart/chartfolderfixture.h"

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace vm::fixture {

class ComputeFixture : public ChartFolderFixture {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    ChartFolderFixture::SetUp();
    for (const auto& entry : fs::directory_iterator(shippedData()))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder() / entry.path().filename());
    // Moscow, 15 June 1990, 09:30:00 universal time, offset four hours.
    setChart(15, 6, 1990, 9, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
  }

  // The chart and what the opener computes for it.
  void setChart(int d, int mo, int y, int h, int mi, int s, const EarthPlace& place, HouseSystem houseSystem) {
    ChartData& c = chart();
    c.moment.day = d, c.moment.month = mo, c.moment.year = y, c.moment.hour = h, c.moment.minute = mi, c.moment.second = s;
    c.coordinates = place;
    c.offsetSeconds = 14400;
    c.name = "Test";
    c.place = "Moscow";
    ChartStore& st = store();
    st.currentChartT = JulianCenturiesET(d, mo, y, h, mi, s);
    st.chartArmc = ArmcOfDateTime(d, mo, y, h, mi, s, place);
    st.houseSystemInUse = houseSystem;
    ComputeCurrentCusps(st, c);
  }

  // Rewrites a kind's settings file with one change.
  void changeKindSettings(const std::string& name, const std::function<void(KindSettings&)>& change) {
    KindSettings k;
    ReadKindSettingsLines(*ReadLines(ProgramFolder::path(name)), k, name);
    change(k);
    ASSERT_TRUE(WriteLines(ProgramFolder::path(name), KindSettingsLines(k)));
  }

  ChartComputeOutcome compute(const ChartComputeInput& in) {
    return ComputeChart(context(), in, ReadChartComputeFiles(context(), in.mode, values_));
  }
  ChartComputeOutcome compute(const std::string& modeString) {
    ChartComputeInput in;
    in.mode.kind = KindOfModeText(modeString);
    in.callerMode = CallerMode::OpenChart;
    return compute(in);
  }

  ChartPositions& pos() { return store().positions; }

  // The settings values as the shell holds them: read at the first use, again when a file
  // changed.
  ChartSettingsValues values_;
};

}  // namespace vm::fixture
