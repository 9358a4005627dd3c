// The chart settings the shell hands to the forecast windows: the aspect colours of the
// settings values (ZR as it stands), the colours the chart was loaded with when ZR cannot be
// read, and the theme table's settings taken as they stand.
#include "chart/sheetsettings.h"

#include "chart/settingsfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm {
namespace {

class SheetSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedRoot = ProgramFolder::root();
    ProgramFolder::setRoot(dir.path().toStdString());
    store().settings.design.tableBackground = 0x00EEFF;
  }
  void TearDown() override { ProgramFolder::setRoot(savedRoot); }
  ChartStore& store() { return store_; }
  static bool writeColours(const AspectColours& c) {
    return WriteLines(ProgramFolder::path("ZR"), AspectColourLines(c));
  }

  QTemporaryDir dir;
  std::filesystem::path savedRoot;
  ChartStore store_;
  ChartSettingsValues values;
};

TEST_F(SheetSettings, ForecastSheetsTakeTheAspectColoursOfTheValues) {
  const AspectColours loaded{1, 2, 3, 4, 5, 6};
  store().settings.colours = loaded;
  const AspectColours zr{0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x808000, kWhite};
  ASSERT_TRUE(writeColours(zr));
  const ChartSettings s = SheetChartSettings(store(), values);
  EXPECT_EQ(s.colours, zr);
  EXPECT_EQ(s.design.tableBackground, 0x00EEFF);  // the design as loaded
  EXPECT_EQ(store().settings.colours, loaded);    // the chart's own settings are left alone

  // ZR gone without a reserve copy: the colours the chart was loaded with, nothing thrown.
  std::filesystem::remove(ProgramFolder::path("ZR"));
  EXPECT_EQ(SheetChartSettings(store(), values).colours, loaded);
}

TEST_F(SheetSettings, TheThemeTableTakesTheSettingsAsTheyStand) {
  store().settings.colours = AspectColours{1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(writeColours(AspectColours{7, 8, 9, 10, 11, 12}));
  const ChartSettings s = CurrentChartSettings(store());
  EXPECT_EQ(s.colours, (AspectColours{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.design.tableBackground, 0x00EEFF);
}

}  // namespace
}  // namespace vm
