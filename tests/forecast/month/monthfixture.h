#pragma once
// A program folder of its own for each month test: the shipped orb sets XZ and XG, the
// time regions, HOUSES (Placidus, Koch, Placidus, Koch), and an archive holding one fixed
// chart born in Novosibirsk; the month state starts afresh.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/month/monthstate.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

// A man born 12.03.1975 at 02:40:00 universal time in Novosibirsk.
inline ChartData novosibirskChart() {
  ChartData c;
  c.name = ru("Петров Сергей");
  c.moment.day = 12;
  c.moment.month = 3;
  c.moment.year = 1975;
  c.moment.hour = 2;
  c.moment.minute = 40;
  c.latDeg = 55;
  c.latMin = 2;
  c.lonDeg = 82;
  c.lonMin = 55;
  c.place = ru("Новосибирск");
  c.archiveId = "0123";
  c.kindLetter = '\xCC';  // 'М'
  return c;
}

inline MonthPlace novosibirskPlace() {
  MonthPlace p;
  p.coordinates = {55, 2, 82, 55};
  p.letters = "RU";
  p.name = ru("Новосибирск");
  return p;
}

class MonthFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedRoot_ = ProgramFolder::root();
    root_ = dir_.path().toStdString();
    ProgramFolder::setRoot(root_);
    const auto data = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
    for (const char* f : {"XZ", "XG"}) std::filesystem::copy_file(data / f, root_ / f);
    std::filesystem::create_directories(root_ / "TR");
    std::filesystem::copy_file(data / "TR" / "RU-Novosibirsk.tr", root_ / "TR" / "RU-Novosibirsk.tr");
    ASSERT_TRUE(writeLines(root_ / "DataBase.dat", {formatArchiveLine(novosibirskChart())}));
    std::string placidus, koch;
    HouseSystemName(1, placidus);
    HouseSystemName(2, koch);
    ASSERT_TRUE(writeLines(root_ / "HOUSES", {placidus, koch, placidus, koch}));
    monthForecastState() = MonthForecastState{};
  }
  void TearDown() override {
    monthForecastState() = MonthForecastState{};
    ProgramFolder::setRoot(savedRoot_);
  }
  Lines read(const std::string& relative) {
    return readLines(ProgramFolder::path(relative)).value_or(Lines{});
  }
  // The state of a run for the fixed chart and month, both places Novosibirsk.
  MonthForecastState fixedState(int month, int year) {
    MonthForecastState s;
    s.chartId = "0123";
    s.month = month;
    s.year = year;
    s.monthPlace = novosibirskPlace();
    s.lunarDayPlace = novosibirskPlace();
    s.region = "RU-Novosibirsk";
    s.timeBase = MonthTimeBase::Local;
    s.options.lunarFactors = true;
    s.options.retrogradePlanets = true;
    return s;
  }

  QTemporaryDir dir_;
  std::filesystem::path root_, savedRoot_;
};

}  // namespace vm::fixture
