// The local time of a return through the shell: the place chooser delivers the return's
// moment and place, and the chart shown takes the offset of that place at that moment from
// the time regions, not the birth chart's. The offsets expected come from the system's
// time-zone database.
#include "app/chartdatawindowset.h"
#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "tests/support/modetext.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "chart/chartresults.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/timebase.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The shipped atlas line of a place.
std::string shippedAtlasLine(const char* nameUtf8) {
  const auto atlas = ReadLines(fs::path(VELMORA_SOURCE_DIR) / "data" / "cities.dat");
  if (atlas)
    for (const std::string& line : *atlas)
      if (Trim(line.substr(0, 24)) == Ru(nameUtf8)) return line;
  return {};
}

// Local minus universal time at a universal moment in a zone of the system's database.
int zoneOffset(const char* zone, const CivilDateTime& u) {
  const QDateTime at(QDate(u.year, u.month, u.day), QTime(u.hour, u.minute, u.second), Qt::UTC);
  return QTimeZone(zone).offsetFromUtc(at);
}

TEST(ReturnLocalTime, AReturnShowsTheTimeOfItsPlaceAtItsMoment) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  fs::copy_file(shipped / "cities.dat", AtlasPath());
  fs::copy(shipped / "TR", ProgramFolder::root() / "TR");
  // Born in Moscow on 20.07.1985 at 10:00 summer time (UTC+4): 06:00 GMT.
  ChartData radix;
  radix.name = Ru("Проба");
  radix.moment = {20, 7, 1985, 6, 0, 0};
  radix.coordinates = {55, 45, 37, 37};
  radix.place = Ru("Москва");
  radix.archiveId = "0042";
  radix.recordKind = RecordKind::Man;
  radix.offsetSeconds = 14400;
  radix.timeKindLetter = 'L';
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(radix)}));
  ASSERT_EQ(zoneOffset("Europe/Moscow", radix.moment), 14400);

  MainWindow window;
  ModeState& s = SharedModeState();
  PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
  const struct {
    CallerMode mode;
    const char* chartMode;
    const char* place;
    const char* zone;
    CivilDateTime moment;  // of the return, universal time
    int offset;            // the zone's at that moment, as the issue has it
  } cases[] = {
      // The solar return as the solar-return window keeps it, chosen at Moscow: 15:12:15.
      {CallerMode::SolarReturn, "XS", "Москва", "Europe/Moscow", {20, 7, 2026, 12, 12, 15}, 3 * 3600},
      // A lunar return placed at Novosibirsk: 27.11.2026 05:00:50.
      {CallerMode::LunarReturn, "XU", "Новосибирск", "Asia/Novosibirsk", {26, 11, 2026, 22, 0, 50}, 7 * 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    const int expected = zoneOffset(c.zone, c.moment);
    ASSERT_EQ(expected, c.offset);
    *state.chart = radix;
    if (c.mode == CallerMode::SolarReturn) {
      *state.keptReturn = KeptReturn{radix.archiveId, radix.name, radix.recordKind, c.moment};
    } else {
      // The lunar return as the forecast date dialog leaves it in the current chart.
      *state.keptReturn = std::nullopt;
      SharedCurrentChart().moment = c.moment;
    }
    s.requests.callerMode = c.mode;
    s.chart.requestedReturnView = 1;
    const std::string line = shippedAtlasLine(c.place);
    ASSERT_FALSE(line.empty());
    chooser.atlasPanel()->setCurrentLine(line);
    chooser.apply();
    window.dispatcher().tick();
    QApplication::processEvents();
    ASSERT_EQ(s.chart.kind, KindOfModeText(c.chartMode));
    // The shell took the return's kind and the view its computation was asked for.
    EXPECT_EQ(s.chart.returnKindLabel, Ru(c.mode == CallerMode::SolarReturn ? "соляр" : "лунар"));
    EXPECT_EQ(s.chart.twoChartView, 1);
    EXPECT_EQ(SharedCurrentChart().moment, c.moment);
    EXPECT_EQ(SharedCurrentChart().offsetSeconds, expected);
    EXPECT_EQ(SharedCurrentChart().timeKindLetter, 'L');
    CivilDateTime local = c.moment;
    local.second += expected;
    NormalizeDateTime(local.day, local.month, local.year, local.hour, local.minute, local.second);
    EXPECT_EQ(SharedChartResults().localChartTime, local);
  }
}

}  // namespace
}  // namespace vm
