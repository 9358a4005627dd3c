#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"

namespace vm {
namespace {

// "Релокация..." of a return: the line of the chart's coordinates is chosen without the
// start (Actual is not read); a place the atlas lacks leaves no current line.
TEST_F(ProgramFolderTest, AtlasWindowChoosesTheLineOfTheReturnsCoordinates) {
  testsupport::WidgetApplication();
  const EarthPlace kyiv{50, 26, 30, 31};  // not the one corrected place: taken as it is
  const std::string first = FormatAtlasLine(Ru("Киев"), "--", kyiv);
  const std::string second = FormatAtlasLine(Ru("Киев (центр)"), "--", kyiv);
  const std::string other = FormatAtlasLine(Ru("Омск"), "--", {54, 59, 73, 22});
  write("cities.dat", {first, second, other});
  testsupport::FakeChartDataLinks links;
  ChartData chart;
  AtlasWindow window(links, chart);

  window.chooseByCoordinates(CoordinateText(kyiv));
  EXPECT_EQ(window.atlasPanel()->currentLine(), second);
  window.chooseByCoordinates(CoordinateText({10, 0, 10, 0}));
  EXPECT_EQ(window.atlasPanel()->currentLine(), "");
  window.chooseByCoordinates(CoordinateText({54, 59, 73, 22}));
  EXPECT_EQ(window.atlasPanel()->currentLine(), other);
}

// "Применить" gives the current chart the line's place with its signs (34°36' south and
// 58°22' west are -34, -36 and -58, -22) and tells the shell so: the place is applied to the
// committed chart; a natal chart is to be shown as a relocation chart and is prepared again,
// a return is prepared as a return, the live chart keeps the place in Actual and asks for a
// redraw on the next tick.
TEST_F(ProgramFolderTest, AtlasWindowGivesTheChartItsPlaceAndTellsTheShell) {
  testsupport::WidgetApplication();
  const EarthPlace buenosAires{-34, -36, -58, -22};
  const std::string line = FormatAtlasLine("Buenos Aires", "--", buenosAires);
  write("cities.dat", {line});
  using Reports = std::vector<std::string>;
  struct Case {
    ChartKind shown;
    Reports reports;          // what the shell is told, in order
    const char* preparation;  // what the chart engine is asked
    bool housesGiven;         // a relocation chart: a cosmogram in Z takes houses first
  };
  const Case cases[] = {
      {ChartKind::Natal, {"placeApplied", "relocationChosen"}, "prepareRadixChart", true},
      {ChartKind::Relocation, {"placeApplied", "relocationChosen"}, "prepareRadixChart", true},
      {ChartKind::SolarReturn, {"placeApplied"}, "prepareReturnChart", false},
      {ChartKind::Live, {"placeApplied", "requestRedraw"}, "clearLiveQuickRefresh", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(LetterOf(k.shown));
    ChartData chart;
    testsupport::FakeChartDataLinks links;
    links.shellMode.displayedKind = k.shown;
    AtlasWindow window(links, chart);
    window.chooseByCoordinates(CoordinateText(buenosAires));
    ASSERT_EQ(window.atlasPanel()->currentLine(), line);
    window.apply();

    EXPECT_EQ(chart.place, "Buenos Aires");
    EXPECT_EQ(chart.coordinates, buenosAires);
    EXPECT_EQ(links.shellMode.calls(), k.reports);
    EXPECT_EQ(links.preparation.count(k.preparation), 1);
    EXPECT_EQ(links.called("giveRelocationHouses"), k.housesGiven);
  }
  const auto actual = ReadActual();
  ASSERT_TRUE(actual.has_value());
  EXPECT_EQ(actual->coordinates, buenosAires);
}

}  // namespace
}  // namespace vm
