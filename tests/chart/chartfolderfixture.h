#pragma once
// A test in a program folder of its own: a temporary folder becomes the program folder,
// and the test works on a chart store, chart results and chart of its own, all empty at
// the start, handed to the code under test through context(); the program folder is put
// back afterwards.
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
  }
  void TearDown() override { ProgramFolder::setRoot(savedRoot_); }

  // The chart the test works on, with its store and results.
  ChartStore& store() { return store_; }
  const ChartStore& store() const { return store_; }
  ChartResults& results() { return results_; }
  ChartData& chart() { return chart_; }
  ChartContext context() { return {store_, results_, chart_}; }

  std::filesystem::path folder() const { return std::filesystem::path(dir_.path().toStdString()); }
  static std::filesystem::path shippedData() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
  }

  QTemporaryDir dir_;

 private:
  ChartStore store_;
  ChartResults results_;
  ChartData chart_;
  std::filesystem::path savedRoot_;
};

}  // namespace vm::fixture
