// The settings windows' links to the rest of the shell, through the main window's own
// wiring: what the commands ask of the synastry window reaches the real window once it
// exists, and nothing before.
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/synastrywindowset.h"
#include "synastry/ui/synastrywindow.h"

#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class SettingsLinks : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { modeState() = ModeState{}; }
};

TEST_F(SettingsLinks, SynastrySheetIsShownAndHiddenOnlyOnceItExists) {
  MainWindow window;
  CommandWindows& commands = *appServices().commandWindows;
  // Never opened: nothing to show, hide or empty.
  EXPECT_FALSE(commands.showSynastrySheet());
  commands.hideChartWindows(kSynastrySheet);
  commands.resetSynastrySheet();

  SynastryWindow& sheet = window.chartDataWindowSet().synastry().window();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_TRUE(commands.showSynastrySheet());
  EXPECT_TRUE(sheet.isVisible());
  commands.hideChartWindows(kSynastrySheet);
  EXPECT_FALSE(sheet.isVisible());
  // Other chart windows hidden leave it as it is.
  EXPECT_TRUE(commands.showSynastrySheet());
  commands.hideChartWindows(~kSynastrySheet);
  EXPECT_TRUE(sheet.isVisible());
}

}  // namespace
}  // namespace vm
