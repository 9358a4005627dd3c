/*
 * Checks the long-term forecast from the chosen period to the saved file: how a period is ordered
 * and cut, how a chart's archive line becomes the natal state, and how the engine works through
 * the months. The folder tests get root_, chartLine_ and longTermState_ from a shared fixture, and
 * they spoil or read back real files under that root. The state is filled before an engine is
 * built on it; then come start(), nextMonth() for each month, and either finish(), which saves the
 * forecast, or cancel(), which saves nothing.
 */
#include "tests/support/pasthousecode.h"
#include "core/cp1251.h"
#include "chartdata/archive.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "longtermfixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace vm {
namespace {

// Both end months count, so 02.2011 to 03.2013 is 2 * 12 + 1 + 1 = 26 months. Ends in the wrong
// order are swapped. A span that is too long keeps its start and loses months at the end until 60
// are left: from 05.2013 the last one is 04.2018.
TEST(LongTermPeriodTest, SwapCutAndCount) {
  struct Case {
    int mFrom, yFrom, mTo, yTo;
    int expMFrom, expYFrom, expMTo, expYTo, months;
    const char* lastHead;
  } cases[] = {
      {1, 2013, 12, 2017, 1, 2013, 12, 2017, 60, "12.2017"},  // about 1822 days: kept
      {1, 2013, 1, 2018, 1, 2013, 12, 2017, 60, "12.2017"},   // cut to five years
      {3, 2013, 2, 2011, 2, 2011, 3, 2013, 26, "03.2013"},    // swapped
      {5, 2013, 9, 2030, 5, 2013, 4, 2018, 60, "04.2018"},    // cut from a later month
      {5, 999, 7, 999, 5, 999, 7, 999, 3, "07.999"},          // a three-digit year
      {6, 2020, 6, 2020, 6, 2020, 6, 2020, 1, "06.2020"},
  };
  for (const Case& c : cases) {
    const LongTermPeriod p = NormalisedPeriod(c.mFrom, c.yFrom, c.mTo, c.yTo);
    EXPECT_EQ(p.monthFrom, c.expMFrom) << c.mFrom << "." << c.yFrom;
    EXPECT_EQ(p.yearFrom, c.expYFrom);
    EXPECT_EQ(p.monthTo, c.expMTo);
    EXPECT_EQ(p.yearTo, c.expYTo);
    EXPECT_EQ(p.monthCount, c.months);
    // MonthOfPeriod counts from 1, so month number monthCount must be the last of the period. The
    // heading pads the month to two digits but not the year, as in 07.999.
    const auto [m, y] = MonthOfPeriod(p, p.monthCount);
    EXPECT_EQ(MonthHeadLine(m, y), c.lastHead);
  }
  // From a November start, month 2 still belongs to 2013 and month 3 has to carry into the next
  // year.
  const LongTermPeriod p = NormalisedPeriod(11, 2013, 2, 2014);
  EXPECT_EQ(MonthOfPeriod(p, 2), std::make_pair(12, 2013));
  EXPECT_EQ(MonthOfPeriod(p, 3), std::make_pair(1, 2014));
}

TEST(LongTermPeriodTest, YearTexts) {
  // The years come back in the order given, even when the first is the later one; swapping is left
  // to NormalisedPeriod. Spaces on either side are tolerated, and 1 and 3000 are both still
  // accepted.
  EXPECT_EQ(CheckedYears("2013", "2017"), std::make_pair(2013, 2017));
  EXPECT_EQ(CheckedYears("999", "1"), std::make_pair(999, 1));
  EXPECT_EQ(CheckedYears(" 3000", "3000 "), std::make_pair(3000, 3000));
  // One bad year refuses the pair, whichever side it is on. Naming the type of the first pair is
  // what lets the others be written as bare braces.
  for (auto [a, b] : {std::pair<const char*, const char*>{"0", "2013"}, {"2013", "0"}, {"", "2013"}, {"2013", ""}, {"abc", "2013"}, {"2013", "20a3"}, {"3001", "2013"}, {"2013", "3001"}, {"-5", "2013"}})
    EXPECT_FALSE(CheckedYears(a, b)) << a << " " << b;
}

TEST(LongTermPeriodTest, SavedNameSortsByStart) {
  // The name opens with the start as a four-digit year and two-digit month, so sorting names as
  // text sorts them by time: 099905 comes before 201301, while an unpadded 99905 would come after
  // it. The year in the readable part stays unpadded.
  EXPECT_EQ(Utf8FromCp1251(SavedForecastName(NormalisedPeriod(1, 2013, 12, 2014))).utf8(),
            "201301   январь 2013 - декабрь 2014");
  EXPECT_EQ(Utf8FromCp1251(SavedForecastName(NormalisedPeriod(5, 999, 4, 1000))).utf8(),
            "099905   май 999 - апрель 1000");
}

TEST(LongTermPeriodTest, HouseSystemsByName) {
  EXPECT_EQ(HouseSystemOfName(Ru("Кох")), HouseSystem::Koch);
  EXPECT_EQ(HouseSystemOfName(Ru("Зариэль")), HouseSystem::Zariel);
  EXPECT_EQ(HouseSystemOfName(Ru("Равнодомная")), HouseSystem::NoHouses);
  // Near the poles Placidus gives way to the fallback passed last, in the south as in the north,
  // while EqualMc is kept even at 67 degrees. The switch falls between 66°30' and 66°40' here. A
  // southern place carries the minus on both degrees and minutes.
  EXPECT_EQ(PolarAdjustedSystem(HouseSystem::Placidus, EarthPlace{67, 0}, 1.0, HouseSystem::Morinus), HouseSystem::Morinus);
  EXPECT_EQ(PolarAdjustedSystem(HouseSystem::EqualMc, EarthPlace{67, 0}, 1.0, HouseSystem::Morinus), HouseSystem::EqualMc);
  EXPECT_EQ(PolarAdjustedSystem(HouseSystem::Placidus, EarthPlace{-66, -40}, 1.0, HouseSystem::Zariel), HouseSystem::Zariel);
  EXPECT_EQ(PolarAdjustedSystem(HouseSystem::Placidus, EarthPlace{66, 30}, 1.0, HouseSystem::Zariel), HouseSystem::Placidus);
}

using LongTermRunTest = fixture::LongTermFolderTest;

TEST_F(LongTermRunTest, MissingChartIsReportedNotReplaced) {
  EXPECT_THROW(ArchiveLineOfChart("0099"), LongTermRunError);
  EXPECT_EQ(ArchiveLineOfChart("0012"), chartLine_);
}

TEST_F(LongTermRunTest, AnArchiveThatIsMissingOrUnreadableSaysWhich) {
  // Returns an empty string when nothing is thrown, so a call that wrongly succeeds fails the text
  // searches below instead of passing unnoticed.
  auto messageOf = [] {
    try {
      (void)ArchiveLineOfChart("0012");
    } catch (const LongTermRunError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  std::filesystem::remove(ArchivePath(root_));
  EXPECT_NE(messageOf().find("DataBase.dat не найден"), std::string::npos);
  // A folder under the archive's name exists but cannot be read as a file, which gives the second
  // message. The file has to be removed first, or the folder could not take its name.
  std::filesystem::create_directories(ArchivePath(root_));
  EXPECT_NE(messageOf().find("DataBase.dat не удается прочитать"), std::string::npos);
}

TEST_F(LongTermRunTest, NatalStateOfTheArchiveLine) {
  LongTermForecastState s;
  // The first system goes into cusp sets A and B and the second into set C, which the comparisons
  // of the three sets below rely on.
  LoadNatalState(s, chartLine_, HouseSystem::Placidus, HouseSystem::Koch);
  EXPECT_EQ(s.chartName, Ru("Иванова Анна"));
  EXPECT_EQ(s.sex, ChartSex::Female);
  EXPECT_EQ(s.coordinates.latDeg, 55);
  EXPECT_EQ(s.coordinates.lonMin, 37);
  // The Sun of 15 June 1980 stands at 24 Gemini; the nodes are opposite.
  EXPECT_NEAR(s.longitudes[body::Sun], 84.3, 0.3);
  // Taking off 180 and normalising avoids trouble at the 0/360 seam: for 10 and 190 degrees the
  // sum is -360, which comes out as 0.
  EXPECT_NEAR(Norm180(s.longitudes[body::NorthNode] - s.longitudes[body::SouthNode] - 180), 0, 1e-6);
  // Cusps are indexed from 1, and cusp n + 6 lies opposite cusp n.
  for (int n = 1; n <= 6; ++n) EXPECT_NEAR(Norm180(s.cuspsA[n + 6] - s.cuspsA[n] - 180), 0, 1e-9);
  EXPECT_EQ(s.cuspsA, s.cuspsB);
  EXPECT_NE(s.cuspsA[2], s.cuspsC[2]);  // Placidus and Koch differ between the angles
  EXPECT_NEAR(s.cuspsA[1], s.cuspsC[1], 1e-9);

  // Letters 'ю' (column 52) and 'з' (column 60) turn the place south and west.
  std::string southWest = chartLine_;
  // Columns are counted from 1 and string indexes from 0, hence 51 for column 52. The bytes are
  // the two letters in code page 1251.
  southWest[51] = '\xFE';
  southWest[59] = '\xE7';
  LoadNatalState(s, southWest, HouseSystem::Placidus, HouseSystem::Koch);
  // The sign goes to the minutes as well as the degrees, so code that adds them up needs no
  // separate hemisphere flag.
  EXPECT_EQ(s.coordinates.latDeg, -55);
  EXPECT_EQ(s.coordinates.lonMin, -37);
}

TEST_F(LongTermRunTest, RunWritesHeadMonthsAndSavedForecast) {
  LongTermForecastState& s = *longTermState_;
  s = fixedState(NormalisedPeriod(1, 2013, 3, 2013));
  LongTermRunEngine engine(s);
  std::vector<int> progress;
  engine.start([&](int p) { progress.push_back(p); });
  // start() alone brings the progress to 16, before any month is calculated.
  EXPECT_EQ(progress, (std::vector<int>{4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 16}));
  std::vector<int> months;
  while (engine.monthsLeft()) months.push_back(engine.nextMonth());
  // The months share the stretch from 16 to 99 evenly, rounded down: 16 + 83 * k / 3 gives 43, 71
  // and 99.
  EXPECT_EQ(months, (std::vector<int>{43, 71, 99}));
  engine.finish();

  const Lines dolp = read("DOLP");
  ASSERT_GE(dolp.size(), 16u);
  EXPECT_EQ(dolp[0], Ru("Планеты как элементы домов (Плацидус)"));
  EXPECT_EQ(std::count(dolp.begin(), dolp.end(), "01.2013"), 1);
  EXPECT_EQ(std::count(dolp.begin(), dolp.end(), "03.2013"), 1);
  for (const std::string& l : dolp) EXPECT_LE(l.size(), 50u) << l;
  const auto saved = SavedForecastPath(SavedForecastFolder(s.chartName, "0012"),
                                       SavedForecastName(s.period));
  const auto lines = ReadLines(saved);
  ASSERT_TRUE(lines);
  const auto parsed = ParseSavedForecast(*lines);
  ASSERT_TRUE(parsed);
  // The saved file must hold the same lines as the work files, so a reopened forecast shows what
  // the run produced.
  EXPECT_EQ(parsed->result, dolp);
  EXPECT_EQ(parsed->before, read("DOLUT\\PRED"));
  EXPECT_EQ(parsed->after, read("DOLUT\\POSLE"));
  EXPECT_EQ(parsed->yearTo, 2013);
  EXPECT_EQ(parsed->secondHouseSystem, HouseSystem::Koch);
}

// The chart was born on 15.06.1980: the period may start in June 1980 at the earliest,
// whatever the order the months were chosen in; the run itself refuses an earlier start
// before it touches a work file.
TEST_F(LongTermRunTest, APeriodStartingBeforeTheBirthMonthIsRefused) {
  const struct {
    LongTermPeriod period;
    bool refused;
  } cases[] = {
      {NormalisedPeriod(1, 1979, 12, 1979), true},  // wholly before the birth
      {NormalisedPeriod(5, 1980, 12, 1980), true},  // the month before the birth
      {NormalisedPeriod(12, 1980, 1, 1980), true},  // swapped: starts in January 1980
      {NormalisedPeriod(6, 1980, 8, 1980), false},  // the birth month itself
      {NormalisedPeriod(1, 2013, 3, 2013), false},
  };
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.period.monthFrom) + "." + std::to_string(c.period.yearFrom);
    LongTermForecastState& s = *longTermState_;
    s = fixedState(c.period);
    const auto problem = PeriodBeforeBirthProblem(s.period, s.birth);
    // The value of problem is read below for refused cases, so a mismatch has to end the test
    // here.
    ASSERT_EQ(problem.has_value(), c.refused) << at;
    if (!c.refused) continue;
    EXPECT_NE(problem->utf8().find("раньше рождения (06.1980)"), std::string::npos) << *problem;
    // Clearing the folder first means that finding it after the throw would prove the engine had
    // created it.
    std::filesystem::remove_all(root_ / "DOLUT");
    LongTermRunEngine engine(s);
    EXPECT_THROW(engine.start(), LongTermRunError) << at;
    EXPECT_FALSE(std::filesystem::exists(root_ / "DOLUT")) << at;
    EXPECT_FALSE(std::filesystem::exists(root_ / "DOLP")) << at;
  }
}

TEST_F(LongTermRunTest, ProgressForTwoYears) {
  LongTermForecastState& s = *longTermState_;
  s = fixedState(NormalisedPeriod(1, 2013, 12, 2014));
  LongTermRunEngine engine(s);
  engine.start();
  std::vector<int> progress;
  while (engine.monthsLeft()) progress.push_back(engine.nextMonth());
  ASSERT_EQ(progress.size(), 24u);
  // The same even split over 24 months: 16 + 83 * k / 24 gives 19.4, 22.9 and 26.3, each rounded
  // down.
  EXPECT_EQ((std::vector<int>(progress.begin(), progress.begin() + 3)), (std::vector<int>{19, 22, 26}));
  EXPECT_EQ(progress.back(), 99);
  engine.cancel();
}

TEST_F(LongTermRunTest, CancelKeepsTheMonthsWrittenAndSavesNothing) {
  LongTermForecastState& s = *longTermState_;
  s = fixedState(NormalisedPeriod(1, 2013, 12, 2013));
  LongTermRunEngine engine(s);
  engine.start();
  for (int k = 0; k < 3; ++k) engine.nextMonth();
  engine.cancel();
  const Lines dolp = read("DOLP");
  // Month headings show how far the run got: three of the twelve months are in the work file and
  // the fourth was never begun.
  EXPECT_EQ(std::count(dolp.begin(), dolp.end(), "03.2013"), 1);
  EXPECT_EQ(std::count(dolp.begin(), dolp.end(), "04.2013"), 0);
  EXPECT_TRUE(ListSavedForecasts(SavedForecastFolder(s.chartName, "0012")).empty());
}

// The orb tables say which file is missing or stands there unreadable (a folder in its
// place); with both files in place there is nothing to say.
TEST_F(LongTermRunTest, OrbFilesSayMissingOrUnreadable) {
  enum class Spoil { None,
                     Remove,
                     Folder };
  struct Case {
    const char* file;
    Spoil spoil;
    const char* problem;
  } const cases[] = {
      {"XZ", Spoil::None, ""},
      {"XZ", Spoil::Remove, "Файл настроек «XZ» не найден, а его резервной копии в папке Reserve нет или она повреждена."},
      {"XZ", Spoil::Folder,
       "Файл настроек «XZ» не удается прочитать, а его резервной копии в папке Reserve нет или она повреждена."},
      {"XG", Spoil::Remove, "Файл настроек «XG» не найден, а его резервной копии в папке Reserve нет или она повреждена."},
      {"XG", Spoil::Folder,
       "Файл настроек «XG» не удается прочитать, а его резервной копии в папке Reserve нет или она повреждена."},
  };
  // Both tables are kept in memory so that each case can start from intact files.
  const Lines xz = read("XZ"), xg = read("XG");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoil)));
    // The case before may have left a folder under one of these names, which would block writing
    // the file back.
    for (const char* f : {"XZ", "XG"}) std::filesystem::remove_all(root_ / f);
    ASSERT_TRUE(WriteLines(root_ / "XZ", xz));
    ASSERT_TRUE(WriteLines(root_ / "XG", xg));
    // Both kinds of damage begin by deleting the file, since a folder cannot be created while the
    // file holds the name.
    if (c.spoil != Spoil::None) std::filesystem::remove(root_ / c.file);
    if (c.spoil == Spoil::Folder) std::filesystem::create_directory(root_ / c.file);
    EXPECT_EQ(ForecastOrbsProblem(ReadSettingsFileMended).utf8(), c.problem);
    // The message and the reader must agree: both tables load exactly when the message is empty.
    EXPECT_EQ(ReadForecastOrbs(ReadSettingsFileMended, "XZ").has_value() && ReadForecastOrbs(ReadSettingsFileMended, "XG").has_value(),
              *c.problem == '\0');
  }
}

// A saved forecast whose period or house systems lie out of range (or carry junk) is a
// damaged file, not a forecast.
TEST(SavedForecastFile, NumbersOutOfRangeAreRefused) {
  SavedForecast saved;
  saved.result = {"a"};
  saved.monthFrom = 1, saved.yearFrom = 2013, saved.monthTo = 12, saved.yearTo = 2014;
  saved.firstHouseSystem = HouseSystem::Placidus, saved.secondHouseSystem = HouseSystem::Koch;
  const Lines good = SavedForecastLines(saved);
  ASSERT_TRUE(ParseSavedForecast(good));
  // The last six lines are the numbers: start month and year, end month and year, then the two
  // house system codes. The offsets below count from here.
  const size_t first = good.size() - 6;
  // The file stores the two systems by their codes; the last code, 9, reads back.
  EXPECT_EQ(Lines(good.begin() + first, good.end()), (Lines{"1", "2013", "12", "2014", "1", "2"}));
  Lines zariel = good;
  zariel[first + 5] = "9";
  const auto lastSystem = ParseSavedForecast(zariel);
  ASSERT_TRUE(lastSystem);
  EXPECT_EQ(lastSystem->secondHouseSystem, HouseSystem::Zariel);
  // Each pair is an offset into those six lines and a bad value for it. 2147483648 is one more
  // than a 32-bit int can hold, and "12x" starts as a valid month but has a letter after it.
  for (const auto& [at, value] : std::initializer_list<std::pair<size_t, const char*>>{
           {0, "13"}, {1, "-2147483648"}, {1, "2147483648"}, {3, "0"}, {4, "100"}, {4, kPastTheCatalogue}, {5, kPastTheCatalogue}, {5, "-1"}, {2, "12x"}}) {
    // A fresh copy for each case leaves just one damaged line, so a refusal can only come from
    // that value.
    Lines lines = good;
    lines[first + at] = value;
    EXPECT_FALSE(ParseSavedForecast(lines)) << at << " " << value;
  }
}

}  // namespace
}  // namespace vm
