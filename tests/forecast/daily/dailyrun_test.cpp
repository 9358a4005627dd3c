/*
 * Checks the daily forecast run, first its steps and then the whole. The steps are loading the
 * chart record from the archive, parsing the transit orbs, choosing the house systems and
 * computing the day's and the return's positions, all of which work on or feed one
 * DailyForecastState. The whole run reads the archive, XZ and HOUSES in that order, stops with a
 * message at the first one it cannot use, and otherwise leaves six work files in the program
 * folder. Messages come back in code page 1251, so expected texts go through Ru or the result is
 * converted to UTF-8.
 */
#include "forecast/daily/dailyrun.h"

#include "chartdata/archive.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/daily/lifearearules.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <swephexp.h>
#include <utility>

namespace vm {
namespace fs = std::filesystem;
namespace {

// The chart most tests here store in the archive, under the id 0042. The Sun shift of 1.25 is set
// so that a test can see it survive the trip through an archive line.
ChartData novosibirskChart() {
  ChartData c =
      testsupport::BirthRecord("Новосибирск", {14, 5, 1985, 3, 25, 0}, {55, 2, 82, 55}, "Новосибирск", "0042", RecordKind::Woman);
  c.sunShift = 1.25;
  return c;
}

// A full table is 20 columns of 19 rows, 380 lines, written one column after another. Each value
// is column * 100 + row and so names its own place: 1905 is column 19, row 5.
Lines xzLines() {
  Lines xz;
  for (int column = 0; column < 20; ++column)
    for (int row = 0; row < 19; ++row) xz.push_back(std::to_string(column * 100 + row));
  return xz;
}

// The order of the lines carries the meaning: elements, transits, natal arc, solar arc.
Lines housesLines(const char* a, const char* b, const char* c, const char* d) {
  return {Ru(a), Ru(b), Ru(c), Ru(d)};
}

}  // namespace

TEST(DailyRun, ChartRecord) {
  ChartData south = novosibirskChart();
  south.archiveId = "0007";
  // Degrees and minutes both carry the sign for south and west, and both must come back negative
  // from the archive line.
  south.coordinates.latDeg = -33;
  south.coordinates.latMin = -52;
  south.coordinates.lonDeg = -70;
  south.coordinates.lonMin = -40;
  // The wanted chart stands second, so a loader that simply took the first line would fail.
  const Lines archive = {FormatArchiveLine(novosibirskChart()), FormatArchiveLine(south)};
  DailyForecastState s;
  s.chartId = "0007";
  EXPECT_EQ(LoadDailyChartRecord(s, archive), "");
  EXPECT_EQ(s.birthPlace.latDeg, -33);
  EXPECT_EQ(s.birthPlace.latMin, -52);
  EXPECT_EQ(s.birthPlace.lonDeg, -70);
  EXPECT_EQ(s.birthPlace.lonMin, -40);
  EXPECT_EQ(s.recordKind, RecordKind::Woman);
  EXPECT_DOUBLE_EQ(s.sunShift, 1.25);
  EXPECT_EQ(s.birthMoment.year, 1985);
  EXPECT_EQ(s.chartName, Ru("Новосибирск"));
  // An id no line carries is named, instead of silently taking the last chart.
  s.chartId = "0999";
  // A marker value: a failed load must leave the name already in the state as it was.
  s.chartName = "x";
  EXPECT_EQ(LoadDailyChartRecord(s, archive),
            Ru("В архиве нет карты с номером 0999. Выберите карту в архиве заново."));
  EXPECT_EQ(s.chartName, "x");
}

TEST(DailyRun, TransitOrbsColumnByColumn) {
  const auto orbs = ParseTransitOrbs(xzLines());
  ASSERT_TRUE(orbs);
  EXPECT_EQ((*orbs)[0][0], 0);
  EXPECT_EQ((*orbs)[18][0], 18);
  // The first index is the row and the second the column, the reverse of the order in which the
  // lines are stored.
  EXPECT_EQ((*orbs)[5][19], 1905);
  Lines shortXz = xzLines();
  // One line short, 379 instead of 380, is enough for the whole table to be refused.
  shortXz.pop_back();
  EXPECT_FALSE(ParseTransitOrbs(shortXz));
  Lines badXz = xzLines();
  // A lenient conversion would read 7 from this text and hide the damage; the parser must refuse
  // it.
  badXz[7] = "7a";
  EXPECT_FALSE(ParseTransitOrbs(badXz));
}

TEST(DailyRun, HouseSystemLines) {
  EXPECT_EQ(DailyHouseSystemOfLine(Ru("Региомонтан")), HouseSystem::Regiomontanus);
  // Three letters are enough to name a system; the two letters of "Пл" below are not.
  EXPECT_EQ(DailyHouseSystemOfLine(Ru("Рег")), HouseSystem::Regiomontanus);
  EXPECT_EQ(DailyHouseSystemOfLine(Ru("Плацидус")), HouseSystem::Placidus);
  EXPECT_FALSE(DailyHouseSystemOfLine(Ru("Абв")));
  EXPECT_FALSE(DailyHouseSystemOfLine(Ru("Пл")));

  DailyForecastState s;
  s.birthPlace = {70, 0, 20, 0};
  // Lines 1..3 follow the polar rule of the birth place; line 4 waits for the return place.
  EXPECT_EQ(ReadDailyHouseSystems(
                s, housesLines("Плацидус", "Плацидус", "Плацидус", "Плацидус"), HouseSystem::Morinus),
            "");
  EXPECT_EQ(s.elementsHouseSystem, HouseSystem::Morinus);
  EXPECT_EQ(s.transitHouseSystem, HouseSystem::Morinus);
  EXPECT_EQ(s.natalArcHouseSystem, HouseSystem::Morinus);
  // At latitude 70 the first three lines gave way to the polar system, while this one still holds
  // what the file says.
  EXPECT_EQ(s.solarArcHouseSystem, HouseSystem::Placidus);
  // A line that names no system keeps the earlier one and says so.
  s.birthPlace = {55, 2, 82, 55};
  EXPECT_EQ(ReadDailyHouseSystems(s, housesLines("Кох", "", "Региомонтан", "Абв"), HouseSystem::Morinus),
            Ru("В файле HOUSES строка 2, 4 не называет систему домов; взята прежняя система."));
  EXPECT_EQ(s.transitHouseSystem, HouseSystem::Morinus);
  EXPECT_EQ(s.natalArcHouseSystem, HouseSystem::Regiomontanus);
  EXPECT_EQ(s.solarArcHouseSystem, HouseSystem::Placidus);
}

TEST(DailyRun, PolarReturnPlaceSwitchesTheSolarSystem) {
  DailyForecastState s;
  // Both times are equal so that one library result can check both sets of bodies. They count
  // centuries of 36525 days from Julian day 2415020.0: 0.26 gives day 2424516.5, the start of 1
  // January 1926.
  s.dayT = s.returnT = 0.26;
  s.solarArcHouseSystem = HouseSystem::Placidus;
  s.returnPlace = {66, 33, 30, 0};  // 66.55: not polar
  DayTransitPositions(s, HouseSystem::Zariel);
  EXPECT_EQ(s.solarArcHouseSystem, HouseSystem::Placidus);
  // The same state is used again: only the return place changes, so the switch to the polar system
  // comes from its latitude.
  s.returnPlace = {69, 0, 30, 0};
  DayTransitPositions(s, HouseSystem::Zariel);
  EXPECT_EQ(s.solarArcHouseSystem, HouseSystem::Zariel);
  // The day's and the return's bodies both come from the library.
  for (const auto& [b, swe] : {std::pair{body::Sun, SE_SUN}, {body::Moon, SE_MOON}, {body::Mercury, SE_MERCURY},
                               {body::Venus, SE_VENUS}, {body::Mars, SE_MARS}}) {
    double x[6] = {};
    char err[AS_MAXCH] = {};
    // The first of the six values is the ecliptic longitude in degrees, the one compared below.
    swe_calc(0.26 * 36525.0 + 2415020.0, swe, 0, x, err);
    EXPECT_NEAR(s.dayBodies[b], x[0], 1e-9) << b.value;
    EXPECT_NEAR(s.returnBodies[b], x[0], 1e-9) << b.value;
  }
}

TEST(DailyRun, WholeRunAndItsMessages) {
  const testsupport::TemporaryProgramFolder programFolder;
  ASSERT_TRUE(programFolder.valid());
  const fs::path folder = programFolder.root();
  // One state serves all four runs, so the last also shows that the failed ones before it did not
  // spoil it.
  DailyForecastState s;
  s.chartId = "0042";
  s.forecastMoment = {14, 12, 2026, 6, 0, 0};
  s.returnMoment = {13, 5, 2026, 20, 10, 4};
  s.returnPlace = {55, 2, 82, 55};
  s.dayArc = 214.0;
  FolderOptionFiles folderOptions;

  // The folder is still empty. Each following step adds one file, and the message must move on to
  // the next one missing, which fixes the order of reading.
  DailyRunResult r = RunDailyForecast(s, HouseSystem::Zariel, {}, folder, ReadSettingsFileMended, folderOptions);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, Ru("Файл архива карт DataBase.dat не найден."));
  ASSERT_TRUE(WriteLines(ArchivePath(folder), {FormatArchiveLine(novosibirskChart())}));
  r = RunDailyForecast(s, HouseSystem::Zariel, {}, folder, ReadSettingsFileMended, folderOptions);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("XZ"), std::string::npos);
  ASSERT_TRUE(WriteLines(folder / "XZ", xzLines()));
  r = RunDailyForecast(s, HouseSystem::Zariel, {}, folder, ReadSettingsFileMended, folderOptions);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("HOUSES"), std::string::npos);
  ASSERT_TRUE(WriteLines(folder / "HOUSES",
                         housesLines("Кох", "Плацидус", "Плацидус", "Плацидус")));
  r = RunDailyForecast(s, HouseSystem::Zariel, {}, folder, ReadSettingsFileMended, folderOptions);
  EXPECT_TRUE(r.ok) << Utf8FromCp1251(r.message).utf8();
  EXPECT_EQ(s.elementsHouseSystem, HouseSystem::Koch);
  for (const char* name : {"NDUG", "NDUGPR", "SDUG", "SDUGPR", "TRAN", "TRANV"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  for (BodyIndex p : body::Planets()) {
    // The scores run from 1.0 to 5.9, both ends allowed.
    EXPECT_GE(s.planetScores[p], 1.0);
    EXPECT_LE(s.planetScores[p], 5.9);
    EXPECT_FALSE(s.elementLines[LifeAreaPointOfBody(p)].empty());
  }
  // The Koch cusps of line 1 are the natal cusps; Placidus is kept apart.
  EXPECT_NE(s.natalCusps[2], s.placidusCusps[2]);
  EXPECT_DOUBLE_EQ(s.natalArcCusps[2], s.placidusCusps[2]);
}

// Each file the run reads says whether it is missing or stands there unreadable (a folder
// in its place); a short orbs table is told apart from both.
TEST(DailyRun, InputFilesSayMissingOrUnreadable) {
  // What is done to the file of a case after a complete, working folder has been set up. None
  // leaves it alone and proves that the set-up itself lets the run succeed.
  enum class Spoil { None,
                     Remove,
                     Folder,
                     Shorten };
  struct Case {
    const char* file;
    Spoil spoil;
    const char* message;  // empty: the run succeeds
  } const cases[] = {
      {kArchiveFileName, Spoil::None, ""},
      {kArchiveFileName, Spoil::Remove, "Файл архива карт DataBase.dat не найден."},
      {kArchiveFileName, Spoil::Folder, "Файл архива карт DataBase.dat не удается прочитать."},
      {"XZ", Spoil::Remove, "Файл орбисов транзитов XZ не найден."},
      {"XZ", Spoil::Folder, "Файл орбисов транзитов XZ не удается прочитать."},
      {"XZ", Spoil::Shorten, "Таблица орбисов транзитов в файле XZ неполна."},
      {"HOUSES", Spoil::Remove, "Файл систем домов HOUSES не найден."},
      {"HOUSES", Spoil::Folder, "Файл систем домов HOUSES не удается прочитать."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoil)));
    // A new folder for each case, so that the damage of one does not reach the next.
    const testsupport::TemporaryProgramFolder programFolder;
    ASSERT_TRUE(programFolder.valid());
    const fs::path folder = programFolder.root();
    ASSERT_TRUE(WriteLines(ArchivePath(folder), {FormatArchiveLine(novosibirskChart())}));
    ASSERT_TRUE(WriteLines(folder / "XZ", xzLines()));
    ASSERT_TRUE(WriteLines(folder / "HOUSES",
                           housesLines("Кох", "Плацидус", "Плацидус", "Плацидус")));
    switch (c.spoil) {
      case Spoil::None: break;
      case Spoil::Remove: fs::remove(folder / c.file); break;
      case Spoil::Folder:
        // The file has to go first, since a directory cannot be created under a name that a file
        // holds. The path then exists but cannot be read as a file, which sets this case apart
        // from Remove.
        fs::remove(folder / c.file);
        fs::create_directory(folder / c.file);
        break;
      // Two valid numbers where 380 are needed: the file can be read, but the table is incomplete.
      case Spoil::Shorten: ASSERT_TRUE(WriteLines(folder / c.file, {"100", "200"})); break;
    }
    DailyForecastState s;
    s.chartId = "0042";
    s.forecastMoment = {14, 12, 2026, 6, 0, 0};
    s.returnMoment = {13, 5, 2026, 20, 10, 4};
    s.returnPlace = {55, 2, 82, 55};
    s.dayArc = 214.0;
    FolderOptionFiles folderOptions;
    const DailyRunResult r = RunDailyForecast(s, HouseSystem::Zariel, {}, folder, ReadSettingsFileMended, folderOptions);
    // Success is expected exactly when the case names no message.
    EXPECT_EQ(r.ok, *c.message == '\0');
    if (*c.message) { EXPECT_EQ(Utf8FromCp1251(r.message).utf8(), c.message); }
  }
}

}  // namespace vm
