#pragma once
// A program folder of its own for each long-term test: the shipped orb sets XZ and XG and
// an archive holding one fixed chart; the forecast state starts afresh.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/longtermstate.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

// The fixed chart: a woman born 15.06.1980 at 08:30:00 universal time in Moscow.
inline ChartData fixedChart() {
  ChartData c;
  c.name = ru("Иванова Анна");
  c.moment.day = 15;
  c.moment.month = 6;
  c.moment.year = 1980;
  c.moment.hour = 8;
  c.moment.minute = 30;
  c.moment.second = 0;
  c.latDeg = 55;
  c.latMin = 45;
  c.lonDeg = 37;
  c.lonMin = 37;
  c.place = ru("Москва");
  c.archiveId = "0012";
  c.kindLetter = '\xC6';  // 'Ж'
  return c;
}

class LongTermFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedRoot_ = ProgramFolder::root();
    root_ = dir_.path().toStdString();
    ProgramFolder::setRoot(root_);
    const auto data = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
    for (const char* f : {"XZ", "XG"}) std::filesystem::copy_file(data / f, root_ / f);
    chartLine_ = formatArchiveLine(fixedChart());
    ASSERT_TRUE(writeLines(root_ / "DataBase.dat", {chartLine_}));
    longTermForecastState() = LongTermForecastState{};
  }
  void TearDown() override {
    longTermForecastState() = LongTermForecastState{};
    ProgramFolder::setRoot(savedRoot_);
  }
  Lines read(const std::string& relative) {
    return readLines(ProgramFolder::path(relative)).value_or(Lines{});
  }
  // The state of the fixed chart as "Применить" fills it (Placidus and Koch).
  LongTermForecastState fixedState(const LongTermPeriod& period) {
    LongTermForecastState s;
    s.chartId = "0012";
    LoadNatalState(s, chartLine_, 1, 2);
    s.transitOrbs = *ReadForecastOrbs("XZ");
    s.progressionOrbs = *ReadForecastOrbs("XG");
    s.period = period;
    return s;
  }

  QTemporaryDir dir_;
  std::filesystem::path root_, savedRoot_;
  std::string chartLine_;
};

}  // namespace vm::fixture

