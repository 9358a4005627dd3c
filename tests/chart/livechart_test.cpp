#include "chart/livechart.h"

#include "chart/chartstore.h"
#include "chart/clock.h"
#include "chart/settingsvalues.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <swephexp.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "tests/chart/chartfolderfixture.h"
#include "tests/chart/libraryephemeris.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// A program folder with the shipped Actual (Moscow), the Moscow time region and Z.
class LiveChartTest : public fixture::ChartFolderFixture {
 protected:
  void SetUp() override {
    ChartFolderFixture::SetUp();
    const fs::path shipped = shippedData();
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(shipped / "TR" / "RU-Moscow.tr", ProgramFolder::root() / "TR" / "RU-Moscow.tr");
    fs::copy_file(shipped / "Actual", ProgramFolder::root() / "Actual");
    ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "7"}));
    actual_ = ReadActual().value();
    ASSERT_TRUE(WriteLines(AtlasPath(), {actual_.atlasLine}));
  }

  // A full set-up reads the files first, as the shell does; a clock refresh hands the same
  // values in again.
  LiveChartOutcome live(CivilDateTime universal, bool refresh = false) {
    LiveChartInput in;
    in.universal = universal;
    in.clockRefresh = refresh;
    in.chartPosition = 1;
    if (!refresh) files_ = settings_.liveChartFiles();
    return SetUpLiveChart(context(), values_, in, files_);
  }

  ActualPlace actual_;
  ChartSettingsValues settings_;  // as the shell holds them
  LiveChartFiles files_;
  LiveChartValues values_;  // what the set-up fills for the header and the clock
};

TEST_F(LiveChartTest, PresentMomentAtTheActualPlace) {
  const LiveChartOutcome out = live({14, 12, 2026, 3, 0, 0});
  const ChartData& c = chart();
  EXPECT_EQ(c.place, actual_.name);
  EXPECT_EQ(c.coordinates.latDeg, 55);
  EXPECT_EQ(c.coordinates.lonMin, 37);
  // Moscow keeps +3 hours: 03:00 universal time is 06:00 on the place's clock.
  EXPECT_EQ(c.moment.hour, 3);
  EXPECT_EQ(values_.localChartTime.hour, 6);
  EXPECT_EQ(c.moment.day, 14);
  EXPECT_EQ(values_.regionOffsetSeconds, 10800);
  EXPECT_EQ(c.name, Ru("Понедельник"));
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Placidus);

  const ChartStore& s = store();
  EXPECT_DOUBLE_EQ(s.currentChartT, JulianCenturiesET(14, 12, 2026, 3, 0, 0));
  EXPECT_DOUBLE_EQ(s.positions.drawnCusp[1], s.positions.cusp[1]);
  EXPECT_DOUBLE_EQ(out.wheelRotation, -180 - s.positions.drawnCusp[1]);

  const LiveChartValues& v = values_;
  EXPECT_EQ(v.liveSunText.size(), 12u);
  EXPECT_NEAR(v.liveSun, 262.2, 0.5);  // about 22° Sagittarius
  EXPECT_EQ(static_cast<unsigned char>(v.liveSunText[11]), 188);
  EXPECT_EQ(v.fortuneText.size(), 13u);
  for (const std::string& t : v.cuspTexts) EXPECT_EQ(t.size(), 11u);
  int counted = 0;
  for (int n : v.quadrantCounts) counted += n;
  EXPECT_LE(counted, 10);
}

TEST_F(LiveChartTest, ClockRefreshKeepsThePlaceAndTheDrawnCusps) {
  live({14, 12, 2026, 3, 0, 0});
  const double drawn = store().positions.drawnCusp[1];
  ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"0", "0"}));  // read again only with the place
  LiveChartInput in;
  in.universal = {14, 12, 2026, 3, 10, 0};
  in.clockRefresh = true;
  in.panelRefreshOnly = true;
  const LiveChartOutcome out = SetUpLiveChart(context(), values_, in, files_);
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Placidus);
  EXPECT_EQ(chart().moment.minute, 10);
  EXPECT_DOUBLE_EQ(store().positions.drawnCusp[1], drawn);
  EXPECT_NE(store().positions.cusp[1], drawn);
}

TEST_F(LiveChartTest, LocalTimeCarriesIntoTheNextDay) {
  live({29, 2, 2024, 22, 30, 0});
  const ChartData& c = chart();
  EXPECT_EQ(c.moment.day, 29);
  EXPECT_EQ(c.moment.month, 2);
  EXPECT_EQ(c.moment.hour, 22);
  EXPECT_EQ(c.moment.minute, 30);
  const CivilDateTime& local = values_.localChartTime;
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.hour, 1);
  EXPECT_EQ(values_.clockWeekday, 5);  // Friday
  EXPECT_EQ(c.name, Ru("Пятница"));
}

// The clock's local time at the place whose region the settings values hand it: Moscow keeps
// +3 hours, so 21:00:30 universal time on 31 December is 00:00:30 on New Year's Day. Without
// Actual there is no region and the clock keeps universal time.
TEST_F(LiveChartTest, LocalTimeAtTheActualPlace) {
  struct : Clock {
    UtcMoment universalNow() const override { return {31, 12, 2023, 21, 0, 30}; }
  } clock;
  const CivilDateTime local = clock.localNow(settings_.liveChartFiles().table);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.month, 1);
  EXPECT_EQ(local.year, 2024);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.second, 30);
  fs::remove(ProgramFolder::path("Actual"));
  EXPECT_EQ(clock.localNow(settings_.liveChartFiles().table).hour, 21);
}

TEST_F(LiveChartTest, PlaceMissingFromTheAtlasKeepsItsRegionAndTheAtlasStaysAsItWas) {
  const Lines other = {FormatAtlasLine(Ru("Елец"), "RU-Moscow", {52, 37, 38, 30})};
  ASSERT_TRUE(WriteLines(AtlasPath(), other));
  const auto before = ReadFileBytes(AtlasPath());
  live({14, 12, 2026, 3, 0, 0});
  EXPECT_EQ(values_.localChartTime.hour, 6);
  EXPECT_EQ(ReadFileBytes(AtlasPath()), before);
}

// Whenever the place's time region gives no offset the clock stays on universal time and
// the local time is not known: a region file that cannot be read, one damaged by random
// bytes, one that is missing, and one whose periods begin after the moment.
TEST_F(LiveChartTest, ATimeRegionThatGivesNoOffsetLeavesTheLocalTimeUnknown) {
  live({14, 12, 2026, 3, 0, 0});
  ASSERT_TRUE(values_.localTimeKnown);
  const fs::path file = ProgramFolder::root() / "TR" / "RU-Moscow.tr";
  const std::string shipped = ReadFileBytes(file).value();
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"unreadable", [&] { fs::remove(file), fs::create_directory(file); }},
      {"random bytes",
       [&] {
         std::string bytes = shipped;
         for (size_t i = 40; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0x80 + i % 60);
         bytes.insert(60, "\x01\x7f\x02");
         ASSERT_TRUE(WriteFileAtomic(file, bytes));
       }},
      {"missing", [&] { fs::remove(file); }},
      {"periods from 2100",
       [&] { ASSERT_TRUE(WriteLines(file, {SplitLines(shipped).front(), "21000101000000+03~00~00"})); }},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    fs::remove_all(file, ec);
    ASSERT_TRUE(WriteFileAtomic(file, shipped));
    c.damage();
    live({14, 12, 2026, 3, 0, 0});
    EXPECT_FALSE(values_.localTimeKnown) << c.what;
    EXPECT_EQ(values_.regionOffsetSeconds, 0) << c.what;
    EXPECT_EQ(values_.localChartTime.hour, 3) << c.what;
  }
}

TEST_F(LiveChartTest, WithoutActualTheClockIsUniversalTimeAtZeroZero) {
  fs::remove(ProgramFolder::path("Actual"));
  fs::remove(AtlasPath());
  live({14, 12, 2026, 6, 0, 0});
  EXPECT_EQ(chart().moment.hour, 6);
  EXPECT_EQ(values_.localChartTime.hour, 6);
  EXPECT_EQ(chart().coordinates.latDeg, 0);
  EXPECT_TRUE(chart().place.empty());
  EXPECT_FALSE(fs::exists(AtlasPath()));
}

TEST_F(LiveChartTest, PolarPlaceTakesThePolarHouseSystem) {
  ActualPlace north = actual_;
  north.coordinates = {70, 0, 30, 0};
  ASSERT_TRUE(WriteActual(north));
  live({14, 12, 2026, 6, 0, 0});
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::EqualMc);
}

// The live chart set up from values alone, in an empty program folder and working directory:
// Moscow's region table taken from the shipped file as lines, the place and Z as values. The
// lights and the angles agree with the ephemeris library called directly, and the folder
// stays empty (nothing read is written back, nothing is looked for there).
class LiveChartFromValues : public fixture::ChartFolderFixture {
 protected:
  void SetUp() override {
    ChartFolderFixture::SetUp();  // an empty program folder, no shipped files copied
    savedCwd_ = fs::current_path();
    fs::current_path(folder());
  }
  void TearDown() override {
    fs::current_path(savedCwd_);
    ChartFolderFixture::TearDown();
  }
  fs::path savedCwd_;
  LiveChartValues values_;
};

TEST_F(LiveChartFromValues, SetsUpInAnEmptyFolderAndAgreesWithTheLibrary) {
  LiveChartFiles files;
  files.actual.name = Ru("Москва");
  files.actual.coordinates = {55, 45, 37, 37};
  files.region = "RU-Moscow";
  files.table = TimeRegionTable::fromLines(ReadLines(shippedData() / "TR" / "RU-Moscow.tr").value());
  files.houses = {HouseSystem::Koch, HouseSystem::EqualMc};  // not the standard choice a missing Z would give
  store().settings.kind.horizontalParallax = 0;  // the lights as the library gives them

  LiveChartInput in;
  in.universal = {14, 12, 2026, 3, 0, 0};
  in.chartPosition = 1;
  ASSERT_NO_THROW(SetUpLiveChart(context(), values_, in, files));

  const double jdUt = swe_julday(2026, 12, 14, 3.0, SE_GREG_CAL);
  auto libraryLongitude = [jdUt](int body) { return testsupport::LibraryLongitude(jdUt, body); };
  double cusps[13], angles[10];
  swe_houses(jdUt, 55 + 45 / 60.0, 37 + 37 / 60.0, 'K', cusps, angles);

  const LiveChartValues& v = values_;
  constexpr double kBody = 2 / 3600.0, kAngle = 30 / 3600.0;  // seconds of arc
  EXPECT_NEAR(Norm180(v.liveSun - libraryLongitude(SE_SUN)), 0, kBody);
  EXPECT_NEAR(Norm180(v.liveMoon - libraryLongitude(SE_MOON)), 0, kBody);
  EXPECT_NEAR(Norm180(store().positions.ascendant - angles[0]), 0, kAngle);
  EXPECT_NEAR(Norm180(store().positions.cusp[1] - cusps[1]), 0, kAngle);
  EXPECT_NEAR(Norm180(store().positions.cusp[10] - angles[1]), 0, kAngle);
  EXPECT_NEAR(Norm180(store().positions.cusp[11] - cusps[11]), 0, kAngle);
  // Moscow keeps +3 hours all year since 2014: 03:00 universal time is 06:00 there.
  EXPECT_TRUE(v.localTimeKnown);
  EXPECT_EQ(v.regionOffsetSeconds, 3 * 3600);
  EXPECT_EQ(v.localChartTime.hour, 6);
  EXPECT_EQ(chart().place, Ru("Москва"));
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Koch);
  EXPECT_TRUE(fs::is_empty(folder()));
}

}  // namespace
}  // namespace vm
