// The thematic chart on the main window: the chosen object stands on the Ascendant with every
// cusp turned by one angle, the planets stay, and closing the window turns the houses back.
#include "app/mainwindow.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "app/menuitems.h"
#include "app/thematicchartwindowset.h"
#include "app/toolwindowset.h"
#include "chart/chartaccessors.h"
#include "chartdata/archive.h"
#include "core/textfile.h"
#include "horary/ui/thematicchartwindow.h"

#include <QAction>
#include <QComboBox>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class ThematicChartTest : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    // The chart in the archive, so that a house change can open it again.
    SharedCurrentChart().archiveId = "0001";
    ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(SharedCurrentChart())}));
  }
  static Cusps cusps() { return SharedChartStore().positions.cusp; }
};

TEST_F(ThematicChartTest, ObjectOnTheAscendantAndTheHousesTurnedBackOnClosing) {
  MainWindow window;
  const Cusps natal = cusps();
  const double sun = SharedChartStore().positions.longitude[body::Sun];
  window.action(MenuItemId::ThematicChart)->trigger();
  ThematicChartWindowSet& set = window.tools().thematicChart();
  ASSERT_TRUE(set.visible());
  EXPECT_NEAR(cusps()[1], sun, 1e-4);
  EXPECT_EQ(set.objectName(), Ru("Солнце"));
  // The Sun stands on cusp 1, so in house I, the house that begins there.
  EXPECT_EQ(ChartHouseOfBody(SharedChartStore(), body::Sun), 1);

  set.window().choiceBox()->setCurrentIndex(14);  // "Сев.Узел"
  const double node = SharedChartStore().positions.longitude[body::NorthNode];
  EXPECT_NEAR(cusps()[1], node, 1e-4);
  EXPECT_EQ(ChartHouseOfBody(SharedChartStore(), body::NorthNode), 1);
  for (int n = 2; n <= 12; ++n)
    EXPECT_NEAR(Norm360(cusps()[n] - natal[n]), Norm360(node - natal[1]), 1e-4) << n;
  EXPECT_NEAR(SharedChartStore().positions.longitude[body::Sun], sun, 1e-9);  // planets stay

  set.window().choiceBox()->setEditText(QStringLiteral("123,5"));
  EXPECT_NEAR(cusps()[1], 123.5, 1e-4);
  set.window().choiceBox()->setEditText(QStringLiteral("12x"));
  EXPECT_EQ(set.window().choiceBox()->currentText(), QStringLiteral("0"));
  EXPECT_NEAR(Norm360(cusps()[1] + 1e-9), 1e-9, 1e-4);

  set.close();
  EXPECT_FALSE(set.visible());
  for (int n = 1; n <= 12; ++n) EXPECT_NEAR(cusps()[n], natal[n], 1e-4) << n;
  EXPECT_EQ(SharedChartStore().positions.cuspShift, 0);
  EXPECT_EQ(set.objectName(), "");
}

TEST_F(ThematicChartTest, AboveThePolarLineTheAscendantOfThePolarSystemIsTurned) {
  SharedCurrentChart().coordinates.latDeg = 70;
  ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(SharedCurrentChart())}));
  computeNatalChart();
  SharedModeState().chart.polarHouseSystem = HouseSystem::EqualMc;
  MainWindow window;
  window.action(MenuItemId::ThematicChart)->trigger();
  ThematicChartWindowSet& set = window.tools().thematicChart();
  set.window().choiceBox()->setEditText(QStringLiteral("200"));
  EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::EqualMc);
  EXPECT_NEAR(cusps()[1], 200, 1e-4);
  set.close();
}

}  // namespace
}  // namespace vm
