// What the shell's own windows ask of the rest of the shell, through the main window's own
// wiring: the synastry window the commands reach once it exists (and nothing before), the
// view switches Esc on the picture hides.
#include "app/chartdatawindowset.h"
#include "tests/support/modetext.h"
#include "app/chartviewswitches.h"
#include "app/mainwindow.h"
#include "app/synastrywindowset.h"
#include "synastry/ui/synastrywindow.h"

#include <QTest>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class ShellLinks : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { SharedModeState() = ModeState{}; }
};

TEST_F(ShellLinks, SynastrySheetIsShownAndHiddenOnlyOnceItExists) {
  MainWindow window;
  CommandWindows& commands = *SharedAppServices().commandWindows;
  // Never opened: nothing to show, hide or empty.
  EXPECT_FALSE(commands.showSynastrySheet());
  commands.hideChartWindows(kSynastrySheet);
  commands.resetSynastrySheet();

  SynastryWindow& sheet = window.synastry().window();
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

// Esc on the main window over a single chart hides the switches a return or a combination
// left; over a return it leaves them.
TEST_F(ShellLinks, EscOnASingleChartHidesTheViewSwitches) {
  MainWindow window;
  ChartViewSwitches& switches = window.viewSwitches();
  const struct {
    const char* chartMode;
    bool hidden;
  } cases[] = {{"XS", false}, {"XE", true}, {"XR", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chartMode);
    switches.showReturnSwitch(Ru("соляр"));
    switches.showCombinationSwitch();
    SharedModeState().chart.kind = KindOfModeText(c.chartMode);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(switches.returnSwitchShown(), !c.hidden);
    EXPECT_EQ(switches.combinationSwitchShown(), !c.hidden);
  }
}

}  // namespace
}  // namespace vm
