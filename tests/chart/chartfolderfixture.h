#pragma once
// A test in a program folder of its own: a temporary folder becomes the program folder,
// and the chart store, the chart results and the current chart start empty; everything
// is put back afterwards.
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

class ChartFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = ProgramFolder::root();
    ProgramFolder::setRoot(folder());
    chartStore() = ChartStore{};
    chartResults() = ChartResults{};
    savedChart_ = currentChart();
    currentChart() = ChartData{};
  }
  void TearDown() override {
    ProgramFolder::setRoot(savedRoot_);
    chartStore() = ChartStore{};
    chartResults() = ChartResults{};
    currentChart() = savedChart_;
  }

  // The chart the test works on, with its store and results.
  ChartContext context() { return {chartStore(), chartResults(), currentChart()}; }

  std::filesystem::path folder() const { return std::filesystem::path(dir_.path().toStdString()); }
  static std::filesystem::path shippedData() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
  }

  QTemporaryDir dir_;

 private:
  std::filesystem::path savedRoot_;
  ChartData savedChart_;
};

}  // namespace vm::fixture
