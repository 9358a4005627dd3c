#include "chartdata/atlas.h"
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
  testsupport::widgetApplication();
  const EarthPlace kyiv{50, 26, 30, 31};  // not the one corrected place: taken as it is
  const std::string first = formatAtlasLine(ru("Киев"), "--", kyiv);
  const std::string second = formatAtlasLine(ru("Киев (центр)"), "--", kyiv);
  const std::string other = formatAtlasLine(ru("Омск"), "--", {54, 59, 73, 22});
  write("cities.dat", {first, second, other});
  testsupport::FakeChartDataLinks links;
  AtlasWindow window(links);

  window.chooseByCoordinates(coordinateText(kyiv));
  EXPECT_EQ(window.atlasPanel()->currentLine(), second);
  window.chooseByCoordinates(coordinateText({10, 0, 10, 0}));
  EXPECT_EQ(window.atlasPanel()->currentLine(), "");
  window.chooseByCoordinates(coordinateText({54, 59, 73, 22}));
  EXPECT_EQ(window.atlasPanel()->currentLine(), other);
}

}  // namespace
}  // namespace vm
