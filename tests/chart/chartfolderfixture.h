#pragma once
// A test in a program folder of its own: a temporary folder becomes the program folder,
// and the test works on a chart store, chart results and chart of its own, all empty at
// the start; the program folder is put back afterwards.
//
// Code that still gathers the running program's store itself instead of taking a context
// (the shell's hand-offs) is tested with ChartOwners::Program: the fixture then works on
// the store, results and chart that the program's accessors answer while the test runs
// (scopes of their own, empty at the start; the program's owners are left untouched).
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "core/statescope.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm::fixture {

// Whose store, results and chart a fixture works on.
enum class ChartOwners {
  Own,      // the fixture's own, handed to the code under test through context()
  Program,  // the ones the program's accessors answer, for code that still reaches them itself
};

class ChartFolderFixture : public ::testing::Test {
 protected:
  explicit ChartFolderFixture(ChartOwners owners = ChartOwners::Own)
      : store_(owners == ChartOwners::Own ? ownStore_ : *programStore_),
        results_(owners == ChartOwners::Own ? ownResults_ : *programResults_),
        chart_(owners == ChartOwners::Own ? ownChart_ : *programChart_) {}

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
  StateScope<ChartStore> programStore_;
  StateScope<ChartResults> programResults_;
  StateScope<ChartData> programChart_;
  ChartStore ownStore_;
  ChartResults ownResults_;
  ChartData ownChart_;
  ChartStore& store_;
  ChartResults& results_;
  ChartData& chart_;
  std::filesystem::path savedRoot_;
};

}  // namespace vm::fixture
