#pragma once
// A program folder made from the shipped data (with the texts) and the Novosibirsk chart of
// the archive example (Иван Петров, 01.07.1985 07:30 local time, 30.06.1985 23:30 GMT),
// computed as a natal chart in Placidus houses: the fixture of the main-window tests that
// need a real chart. The chart and every other shared state are the test's own
// (ProgramStateScopes), fresh for each test.
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartcompute.h"
#include "chart/chartcomputefiles.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chart/settingsloaders.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/programstatescopes.h"
#include "tests/app/testapplication.h"

namespace vm::testsupport {

class NovosibirskChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    SharedTestApplication();
    (void)TakeSettingsNotices();  // the repairs of an earlier test's folder are not this window's
    ProgramFolder::setRoot(dir.path().toStdString());
    const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
    for (const auto& e : fs::directory_iterator(shipped))
      if (e.is_regular_file() && e.path().filename() != "cities.dat")
        fs::copy_file(e.path(), ProgramFolder::root() / e.path().filename());
    if (fs::exists(shipped / "TEXTS")) fs::copy(shipped / "TEXTS", ProgramFolder::root() / "TEXTS");
    ModeState& mode = *programState.mode;
    mode.flags.startupOnce.firstTickDone = true;
    mode.flags.startupOnce.windowStateApplied = true;
    mode.flags.startupOnce.dpiWarningShown = true;
    mode.chart.kind = ChartKind::Natal;
    SharedChartStore().houseSystemInUse = HouseSystem::Placidus;
    ChartData& c = *programState.chart;
    c.name = Ru("Иван Петров");
    c.moment.day = 30, c.moment.month = 6, c.moment.year = 1985, c.moment.hour = 23, c.moment.minute = 30, c.moment.second = 0;
    c.coordinates.latDeg = 55, c.coordinates.latMin = 2, c.coordinates.lonDeg = 82, c.coordinates.lonMin = 56;
    c.place = Ru("Новосибирск");
    c.recordKind = RecordKind::Man;  // 'М'
    computeNatalChart();
  }

  // The chart computed again from the current chart's fields.
  static void computeNatalChart() {
    const ChartData& c = SharedCurrentChart();
    ChartStore& s = SharedChartStore();
    s.currentChartT = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
    s.chartArmc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second, c.coordinates);
    s.houseSystemInUse = HouseSystem::Placidus;
    ComputeCurrentCusps(SharedChartStore(), SharedCurrentChart());
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    const ChartContext ctx{SharedChartStore(), SharedChartResults(), SharedCurrentChart()};
    ChartSettingsValues values;
    ComputeChart(ctx, in, ReadChartComputeFiles(ctx, in.mode, values));
  }

  // The archive of two charts: this one as 0012 and a partner born at the same place,
  // Мария Сидорова (14.02.1988 04:15 GMT, a woman), as 0013.
  [[nodiscard]] static bool archiveWithPartner() {
    ChartData& c = SharedCurrentChart();
    c.archiveId = "0012";
    ChartData partner = c;
    partner.name = Ru("Мария Сидорова");
    partner.moment = {14, 2, 1988, 4, 15, 0};
    partner.archiveId = "0013";
    partner.recordKind = RecordKind::Woman;  // 'Ж'
    return WriteArchive({FormatArchiveLine(c), FormatArchiveLine(partner)});
  }

  ProgramStateScopes programState;  // the test's own shared state, fresh
  QTemporaryDir dir;
};

}  // namespace vm::testsupport
