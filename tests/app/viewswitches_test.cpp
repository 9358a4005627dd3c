// The return switch in the running main window: a solar return alone, then beside its
// radix, then the radix alone, each through the switch's items.
#include "app/chartdatawindowset.h"
#include "app/chartviewswitches.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/ui/solarreturnwindow.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QFrame>
#include <QRadioButton>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

// An atlas line: the name, then latitude from column 44 and longitude from column 54.
std::string atlasLine() {
  std::string line = Ru("Москва");
  line.resize(43, ' ');
  line += "55 45 " + Ru("с") + "   037 37 " + Ru("в");
  return line;
}

TEST(ViewSwitches, ReturnSwitchInTheMainWindow) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ChartData radix;
  radix.name = Ru("Проба");
  radix.moment.day = 1, radix.moment.month = 5, radix.moment.year = 1980, radix.moment.hour = 10;
  radix.coordinates.latDeg = 55, radix.coordinates.latMin = 45, radix.coordinates.lonDeg = 37, radix.coordinates.lonMin = 37;
  radix.archiveId = "0042";
  radix.recordKind = RecordKind::Man;
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(radix)}));
  {
    MainWindow window;
    window.resize(1200, 900);
    window.show();
    ModeState& s = SharedModeState();
    ChartViewSwitches& switches = window.viewSwitches();

    // The return as the solar-return window leaves it: the moment kept, the place chosen.
    *state.chart = radix;
    *state.keptReturn = KeptReturn{radix.archiveId, radix.name, radix.recordKind, 1, 5, 2024, 16, 0, 0};
    s.requests.callerMode = CallerMode::SolarReturn;
    s.chart.requestedReturnView = 1;
    PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
    chooser.atlasPanel()->setCurrentLine(atlasLine());
    chooser.apply();
    window.dispatcher().tick();
    QApplication::processEvents();
    EXPECT_EQ(s.chart.kind, ChartKind::SolarReturn);
    EXPECT_EQ(s.chart.twoChartView, 1);
    ASSERT_TRUE(switches.returnSwitchShown());
    EXPECT_EQ(switches.returnItem(ReturnViewItem::Return)->text(), QString::fromUtf8("соляр"));
    EXPECT_TRUE(switches.returnItem(ReturnViewItem::Return)->isChecked());
    const int aloneLeft = switches.returnSwitch()->x();

    // "совмещение": the same return beside its radix, drawn as the double wheel.
    s.chart.aspectFilters.tense = true;
    s.chart.aspectFamily = 'H';
    // The switch takes clicks while the main window is the active one.
    switches.mirror(s, false);
    switches.returnItem(ReturnViewItem::Together)->click();
    EXPECT_EQ(s.chart.twoChartView, 1);
    switches.mirror(s, true);
    switches.returnItem(ReturnViewItem::Together)->click();
    window.dispatcher().tick();
    QApplication::processEvents();
    EXPECT_EQ(s.chart.kind, ChartKind::SolarReturn);
    EXPECT_EQ(s.chart.twoChartView, 2);
    EXPECT_EQ(s.chart.aspectFamily, 'L');
    EXPECT_EQ(SharedCurrentChart().moment.year, 2024);
    EXPECT_TRUE(switches.returnItem(ReturnViewItem::Together)->isChecked());
    EXPECT_EQ(switches.returnSwitch()->x(), aloneLeft - (614 - 588));  // the double wheel's place

    // "радикс": the radix alone; the switch stays to go back.
    switches.mirror(s, true);
    switches.returnItem(ReturnViewItem::Radix)->click();
    window.dispatcher().tick();
    QApplication::processEvents();
    EXPECT_EQ(s.chart.kind, ChartKind::Natal);
    EXPECT_EQ(s.chart.twoChartView, 1);
    EXPECT_EQ(SharedCurrentChart().moment.year, 1980);
    EXPECT_TRUE(switches.returnSwitchShown());
    EXPECT_TRUE(switches.returnItem(ReturnViewItem::Radix)->isChecked());

    // "соляр" computes the kept return again at the chosen place.
    switches.mirror(s, true);
    switches.returnItem(ReturnViewItem::Return)->click();
    window.dispatcher().tick();
    EXPECT_EQ(s.chart.kind, ChartKind::SolarReturn);
    EXPECT_EQ(SharedCurrentChart().moment.year, 2024);
    EXPECT_EQ(s.chart.twoChartView, 1);

    // The live chart hides the switch.
    window.dispatcher().openLiveChart();
    EXPECT_FALSE(switches.returnSwitchShown());
  }
}

}  // namespace
}  // namespace vm
