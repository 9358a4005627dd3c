#pragma once
// A program folder of its own for each month test: the shipped orb sets XZ and XG, the
// time regions, HOUSES (Placidus, Koch, Placidus, Koch), and an archive holding one fixed
// chart born in Novosibirsk; the month state starts afresh.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/statescope.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthrun.h"
#include "forecast/month/monthstate.h"

#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

// A man born 12.03.1975 at 02:40:00 universal time in Novosibirsk.
inline ChartData NovosibirskChart() {
  return testsupport::BirthRecord("Петров Сергей", {12, 3, 1975, 2, 40, 0}, {55, 2, 82, 55}, "Новосибирск", "0123", RecordKind::Man);  // 'М'
}

inline MonthPlace NovosibirskPlace() {
  MonthPlace p;
  p.coordinates = {55, 2, 82, 55};
  p.letters = "RU";
  p.name = Ru("Новосибирск");
  return p;
}

inline MonthPlace TomskPlace() {
  MonthPlace p;
  p.coordinates = {56, 30, 84, 58};
  p.name = Ru("Томск");
  return p;
}

class MonthFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    root_ = folder_.root();
    folder_.copyShipped({"XZ", "XG", "TR/RU-Novosibirsk.tr"});
    ASSERT_TRUE(WriteLines(ArchivePath(root_), {FormatArchiveLine(NovosibirskChart())}));
    const std::string placidus = Ru("Плацидус"), koch = Ru("Кох");
    ASSERT_TRUE(WriteLines(root_ / "HOUSES", {placidus, koch, placidus, koch}));
  }
  Lines read(const std::string& relative) { return folder_.read(relative); }
  // The state of a run for the fixed chart and month, both places Novosibirsk.
  MonthForecastState fixedState(int month, int year) {
    MonthForecastState s;
    s.chartId = "0123";
    s.month = month;
    s.year = year;
    s.monthPlace = NovosibirskPlace();
    s.lunarDayPlace = NovosibirskPlace();
    s.region = "RU-Novosibirsk";
    s.timeBase = MonthTimeBase::Local;
    s.options.lunarFactors = true;
    s.options.retrogradePlanets = true;
    s.options.thirdCategoryTransits = false;
    return s;
  }
  // The fixed state with its chart read and computed for the month (natal chart, solar
  // return and the chart of the month's moment).
  MonthForecastState computedState(int month, int year) {
    MonthForecastState s = fixedState(month, year);
    MonthRunEngine engine(s, {daily_, longTerm_}, HouseSystem::Zariel, ReadSettingsFileMended, folderOptions_);
    engine.chartStage();
    SolarReturnMoment(s, month, year);
    ChartOfMoment(s, HouseSystem::Zariel);
    return s;
  }

  // The daily and long-term forecasts' states the month reads, as the shell hands them in.
  DailyForecastState daily_;
  LongTermForecastState longTerm_;
  // The option files (HOUSES) read from the folder at each use, as no shell holds them here.
  FolderOptionFiles folderOptions_;
  StateScope<MonthForecastState> monthState_;  // the month state a test hands in
  // What the program's accessor answers meanwhile: never the state handed in, so a window
  // that reached past its state for the program's one would miss the test's chart.
  StateScope<MonthForecastState> programMonthState_;
  testsupport::TemporaryProgramFolder folder_;
  std::filesystem::path root_;
};

}  // namespace vm::fixture
