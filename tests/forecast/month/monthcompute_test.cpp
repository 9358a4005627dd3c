// The month's computation apart from the files: the return that governs the month, the
// region clock, the arc days, the day generators and the lunar lines.
#include "core/bodytables.h"
#include "core/cp1251.h"
#include "chartdata/archive.h"
#include "core/statescope.h"
#include "core/timebase.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "forecast/month/montharcs.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthday.h"
#include "forecast/month/monthlongrange.h"
#include "forecast/month/monthrun.h"
#include "forecast/month/savedmonth.h"
#include "lunardays.h"
#include "monthfixture.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace vm {
namespace {

class MonthComputeTest : public fixture::MonthFolderTest {};

TEST_F(MonthComputeTest, ReturnGoverningTheMonth) {
  MonthForecastState s = computedState(3, 2026);
  // Before the birthday of this year the return of the last year governs the month.
  SolarReturnMoment(s, 3, 2026);
  EXPECT_EQ(s.returnMoment.year, 2025);
  EXPECT_EQ(s.returnMoment.month, 3);
  SolarReturnMoment(s, 4, 2026);
  EXPECT_EQ(s.returnMoment.year, 2026);
  EXPECT_EQ(s.returnMoment.month, 3);
  EXPECT_GE(s.returnMoment.day, 11);
  EXPECT_LE(s.returnMoment.day, 12);
  // A birthday on December 31 whose return falls after midnight: January 1 of the next year.
  s.birth = {31, 12, 1990, 23, 50, 0};
  s.sunShift = 0.6;  // about 14 hours after the Sun's own return
  SolarReturnMoment(s, 2, 2027);
  EXPECT_EQ(s.returnMoment.day, 1);
  EXPECT_EQ(s.returnMoment.month, 1);
  EXPECT_EQ(s.returnMoment.year, 2027);
}

// The natal latitudes the month's declinations and equatorial arcs read stand under their
// own bodies: each agrees with the library's latitude of that body at birth, the Sun's and the
// nodes' are 0 and Chiron's is kept apart.
TEST_F(MonthComputeTest, NatalLatitudesStandUnderTheirBodies) {
  const MonthForecastState s = computedState(3, 2026);
  const double jd = 2415020.0 + s.birthT * 36525.0;  // T counts from 1900 January 0.5, ephemeris time
  auto library = [&](int body) {
    char error[AS_MAXCH] = {};
    double x[6] = {};
    swe_calc(jd, body, SEFLG_SWIEPH, x, error);
    return x[1];
  };
  const struct {
    BodyIndex body;
    int library;
    double tolerance;  // degrees; the Moon's latitude is the analytic series'
  } rows[] = {{body::Moon, SE_MOON, 0.01},       {body::Mercury, SE_MERCURY, 1e-3}, {body::Venus, SE_VENUS, 1e-3},
              {body::Mars, SE_MARS, 1e-3},       {body::Jupiter, SE_JUPITER, 1e-3}, {body::Saturn, SE_SATURN, 1e-3},
              {body::Uranus, SE_URANUS, 1e-3},   {body::Neptune, SE_NEPTUNE, 1e-3}, {body::Pluto, SE_PLUTO, 1e-3}};
  for (const auto& r : rows)
    EXPECT_NEAR(s.natalLatitudes[r.body], library(r.library), r.tolerance) << "body " << r.body.value;
  EXPECT_NEAR(s.natalLatitudes[body::Chiron], library(SE_CHIRON), 1e-3);
  for (BodyIndex b : {body::Sun, body::NorthNode, body::SouthNode})
    EXPECT_EQ(s.natalLatitudes[b], 0) << "body " << b.value;
}

TEST_F(MonthComputeTest, DecemberEndsAtTheFirstOfJanuary) {
  const MonthForecastState s = computedState(12, 2026);
  EXPECT_EQ(s.dayCount, 31);
  EXPECT_NEAR((s.nextFirstDayT - s.firstDayT) * 36525, 31.0, 1e-6);
}

TEST_F(MonthComputeTest, RegionClockCountsLocalOrGreenwichTime) {
  const MonthRegionClock local(MonthTimeBase::Local, "RU-Novosibirsk");
  EXPECT_EQ(local.correctionMinutes(1, 3, 2026, 0, 0), -420);
  EXPECT_EQ(local.correctionMinutes(1, 7, 2010, 12, 0), -420);  // daylight time then
  const MonthRegionClock greenwich(MonthTimeBase::Greenwich, "RU-Novosibirsk");
  EXPECT_EQ(greenwich.correctionMinutes(1, 3, 2026, 0, 0), 0);
}

// The solar arcs' heading names the system the return's cusps were computed with: the
// polar system (Zariel) for a return place beyond the polar circle, line 4 of HOUSES otherwise.
TEST_F(MonthComputeTest, TheSolarArcsAreHeadedByTheSystemTheirCuspsUse) {
  MonthForecastState s = computedState(3, 2026);
  s.systemD = HouseSystem::Placidus;
  s.monthPlace.coordinates = {55, 2, 82, 56};
  ChartOfMoment(s, HouseSystem::Zariel);
  EXPECT_EQ(s.solarArcSystemUsed, HouseSystem::Placidus);
  EXPECT_EQ(BuildSavedMonth(s, {}, MonthArcDays(s.dayCount), MonthArcDays(s.dayCount), {}).systems[3], HouseSystem::Placidus);
  s.monthPlace.coordinates = {68, 58, 33, 5};  // Мурманск
  ChartOfMoment(s, HouseSystem::Zariel);
  EXPECT_EQ(s.solarArcSystemUsed, HouseSystem::Zariel);
  EXPECT_EQ(BuildSavedMonth(s, {}, MonthArcDays(s.dayCount), MonthArcDays(s.dayCount), {}).systems[3], HouseSystem::Zariel);
}

TEST_F(MonthComputeTest, ArcEventsFallOnTheirDaysAndTheBirthdayIsMarked) {
  MonthForecastState s = computedState(3, 2026);
  MonthArcDays days(s.dayCount);
  WriteAllMonthArcEvents(s, daily_, MonthArcChart::Natal, days);
  int markers = 0;
  for (int d = -3; d <= s.dayCount + 2; ++d)
    for (const std::string& line : days.day(d)) {
      if (line == kReturnDayMarker) {
        ++markers;
        continue;
      }
      // "<label> <mark><glyph>" with an optional "$" after Mars or Neptune.
      EXPECT_TRUE(line.find(' ') != std::string::npos) << line;
      const char mark = line[line.find(' ') + 1];
      EXPECT_TRUE(mark == '*' || mark == '.') << line;
    }
  EXPECT_EQ(markers, 0);  // the birthday of 2025 lies outside March 2026
  // The solar pass writes the marker once.
  s.returnMarkerWritten = false;
  SolarReturnMoment(s, 4, 2026);
  ChartOfMoment(s, HouseSystem::Zariel);
  MonthArcDays solar(s.dayCount);
  WriteAllMonthArcEvents(s, daily_, MonthArcChart::Solar, solar);
  markers = 0;
  for (int d = -3; d <= s.dayCount + 2; ++d)
    for (const std::string& line : solar.day(d)) markers += line == kReturnDayMarker;
  EXPECT_EQ(markers, 1);
  EXPECT_TRUE(s.returnMarkerWritten);
}

TEST_F(MonthComputeTest, DayLinesKeepTheirShapes) {
  MonthForecastState s = computedState(3, 2026);
  s.options.declinationTransits = true;
  const MonthRegionClock clock(s.timeBase, s.region);
  const std::regex voidLine(Ru("%б/к  \\d\\d:\\d\\d — \\d\\d:\\d\\d.*"));
  const std::regex lunarDay(Ru("G\\d+(-й лунный день|/\\d+ лунные дни \\(\\d+:\\d\\d\\)|/.* л\\.д\\. \\(.*\\))"));
  int voids = 0, wholeDays = 0;
  for (int d = 1; d <= s.dayCount; ++d) {
    MonthDay day(s, clock, d);
    const Lines lines = day.lines();
    bool sign = false, lunar = false;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 90u);
      if (line[0] == '%') {
        ++voids;
        EXPECT_TRUE(std::regex_match(line, voidLine)) << d << " " << line;
        if (line.rfind(Ru("%б/к  00:00 — 24:00"), 0) == 0) ++wholeDays;
      }
      if (line[0] == 'G') {
        lunar = true;
        EXPECT_TRUE(std::regex_match(line, lunarDay)) << d << " " << line;
      }
      if (line[0] == '_' && line.size() > 1 && (line[1] == '\xF6' || line[1] == '\xF7')) sign = true;
    }
    EXPECT_TRUE(sign) << d;
    EXPECT_TRUE(lunar) << d;
  }
  EXPECT_GT(voids, 5);
  EXPECT_LT(wholeDays, 10);
}

// The Moon makes its last aspect (a square of Jupiter) at 23:22 universal time on 5 March
// 2026 and enters its next sign at 04:01 on the 7th: the 6th is void of course all day.
TEST_F(MonthComputeTest, AWholeDayVoidOfCourseRunsFromMidnightToMidnight) {
  MonthForecastState s = computedState(3, 2026);
  s.timeBase = MonthTimeBase::Greenwich;
  s.region.clear();
  const MonthRegionClock clock(s.timeBase, s.region);
  auto voidLines = [&](int d) {
    Lines out;
    MonthDay day(s, clock, d);
    for (const std::string& line : day.lines())
      if (line[0] == '%') out.push_back(line);
    return out;
  };
  EXPECT_EQ(voidLines(5), Lines{Ru("%б/к  23:22 — 24:00  [j Н]")});
  EXPECT_EQ(voidLines(6), Lines{Ru("%б/к  00:00 — 24:00  [j Н]")});
  EXPECT_EQ(voidLines(7), Lines{Ru("%б/к  00:00 — 04:01  [j Н]")});
}

// The starts of the void-of-course Moon from the library: the last exact major aspect of the
// Moon (0, 60, 90, 120, 180 degrees either way) to the Sun or a planet before each of its
// sign ingresses between two moments.
std::vector<double> libraryVoidStarts(double fromJd, double toJd) {
  char error[AS_MAXCH] = {};
  auto longitude = [&](int body, double jd) {
    double x[6] = {};
    swe_calc_ut(jd, body, SEFLG_SWIEPH, x, error);
    return x[0];
  };
  auto root = [](auto f, double lo, double hi) {
    for (int i = 0; i < 50; ++i) ((f(lo) < 0) == (f((lo + hi) / 2) < 0) ? lo : hi) = (lo + hi) / 2;
    return (lo + hi) / 2;
  };
  const double step = 1.0 / 24, from = fromJd - 3, to = toJd + 3;
  std::vector<double> aspects, ingresses;
  for (int body : {SE_SUN, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO})
    for (double angle : {0, 60, 90, 120, 180, 240, 270, 300}) {
      auto miss = [&](double jd) { return std::remainder(longitude(SE_MOON, jd) - longitude(body, jd) - angle, 360.0); };
      for (double t = from; t < to; t += step)
        if (miss(t) < 0 && miss(t + step) >= 0) aspects.push_back(root(miss, t, t + step));
    }
  auto sign = [&](double jd) { return std::remainder(longitude(SE_MOON, jd), 30.0); };
  for (double t = from; t < to; t += step)
    if (sign(t) < 0 && sign(t + step) >= 0 && std::fabs(sign(t)) < 5) ingresses.push_back(root(sign, t, t + step));
  std::sort(aspects.begin(), aspects.end());
  std::vector<double> starts;
  for (std::size_t i = 1; i < ingresses.size(); ++i) {
    const auto last = std::lower_bound(aspects.begin(), aspects.end(), ingresses[i]);
    if (last != aspects.begin() && *(last - 1) > ingresses[i - 1] && *(last - 1) >= fromJd && *(last - 1) < toJd)
      starts.push_back(*(last - 1));
  }
  return starts;
}

// The void-of-course Moon begins on the month page where it begins in the calendar, at the
// library's last aspect to the minute, in Moscow time through May 2026 (on 15.05.2026 at
// 00:32:44, on 17.05.2026 at 04:02:06).
TEST_F(MonthComputeTest, VoidOfCourseBeginsAtTheLibrarysLastAspectAsInTheCalendar) {
  folder_.copyShipped({"TR/RU-Moscow.tr"});
  MonthForecastState s = computedState(5, 2026);
  s.timeBase = MonthTimeBase::Local;
  s.region = "RU-Moscow";
  const MonthRegionClock clock(s.timeBase, s.region);
  const RegionCorrection moscow = [](int, int, int, int, int) { return -180; };
  const std::regex start(Ru("б/к  (\\d\\d):(\\d\\d)"));
  auto startsIn = [&](const std::string& text) {
    std::vector<int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it)
      out.push_back(std::stoi((*it)[1]) * 60 + std::stoi((*it)[2]));
    return out;
  };
  int checked = 0;
  for (int d = 1; d <= 31; ++d) {
    SCOPED_TRACE(d);
    const double jd0 = testsupport::JulianDayUt(d, 5, 2026) - 3.0 / 24;  // Moscow midnight
    std::vector<int> want;
    for (double a : libraryVoidStarts(jd0, jd0 + 1)) want.push_back(static_cast<int>(std::lround((a - jd0) * 1440)));
    std::string page;
    MonthDay day(s, clock, d);
    for (const std::string& line : day.lines())
      if (line[0] == '%') page += line + "\n";
    const AspectCalendarDay calendar = ComputeAspectCalendarDay(d, 5, 2026, {}, {"x", {55, 45, 37, 37}}, moscow);
    std::vector<int> pageStarts = startsIn(page), calendarStarts = startsIn(calendar.voidText);
    std::erase(pageStarts, 0);
    std::erase(calendarStarts, 0);
    EXPECT_EQ(pageStarts, calendarStarts);
    for (int w : want) {
      ++checked;
      EXPECT_TRUE(std::find(pageStarts.begin(), pageStarts.end(), w) != pageStarts.end()) << w << " in " << Utf8FromCp1251(page).utf8();
    }
    if (d == 15 || d == 17) {
      EXPECT_EQ(want.front(), d == 15 ? 33 : 4 * 60 + 2);
    }
  }
  EXPECT_GT(checked, 10);
}

// The lunar-day line of the month page against the library's moonrises and new moons: in
// universal time, in Moscow time (UTC+3) and in Novosibirsk time (UTC+7). Among the days:
// the new moon of 7 January 2027 at 23:24 Moscow time after the moonrise, the 22nd lunar
// day of 1 December 2026, the 16th and 17th of 5 March 2026 in Novosibirsk.
TEST_F(MonthComputeTest, LunarDayLinesAgreeWithTheEphemeris) {
  folder_.copyShipped({"TR/RU-Moscow.tr"});
  struct Case {
    const char* region;  // empty: GMT
    testsupport::LunarPlace place;
    EarthPlace coordinates;
    int month, year;
    std::vector<int> days;
  } const cases[] = {
      {"", {55 + 2 / 60.0, 82 + 55 / 60.0, 0}, {55, 2, 82, 55}, 3, 2026, {3, 5, 12, 18, 19, 26}},
      {"RU-Moscow", {55 + 45 / 60.0, 37 + 37 / 60.0, 180}, {55, 45, 37, 37}, 1, 2027, {1, 6, 7, 8, 15, 24}},
      {"RU-Moscow", {55 + 45 / 60.0, 37 + 37 / 60.0, 180}, {55, 45, 37, 37}, 12, 2026, {1, 9, 20}},
      {"RU-Novosibirsk", {55 + 2 / 60.0, 82 + 55 / 60.0, 420}, {55, 2, 82, 55}, 3, 2026, {4, 5, 12, 19, 27}},
  };
  for (const Case& c : cases) {
    MonthForecastState s = computedState(c.month, c.year);
    s.region = c.region;
    s.timeBase = s.region.empty() ? MonthTimeBase::Greenwich : MonthTimeBase::Local;
    s.lunarDayPlace.coordinates = c.coordinates;
    const MonthRegionClock clock(s.timeBase, s.region);
    for (int d : c.days) {
      SCOPED_TRACE(std::string(c.region) + " " + std::to_string(d) + "." + std::to_string(c.month));
      MonthDay day(s, clock, d);
      Lines lunar;
      for (const std::string& line : day.lunarLines())
        if (line[0] == 'G') lunar.push_back(line);
      ASSERT_LE(lunar.size(), 1u);
      testsupport::ExpectLunarDayLine(lunar.empty() ? std::nullopt : std::optional(lunar[0]),
                                      testsupport::ExpectedLunarDayLine(d, c.month, c.year, c.place));
    }
  }
}

// Beyond the polar circles the Moon may rise twice in a day or not for days: the page's
// line names every lunar day the day holds, each moonrise and the new moon with its time,
// and a day without either still names its lunar day (the days in lunardays.h).
TEST_F(MonthComputeTest, PolarLunarDayLinesNameEveryMoonriseAndNewMoon) {
  folder_.copyShipped({"TR/RU-Moscow.tr", "TR/RU-Krasnoyarsk.tr", "TR/RU-Yekaterinbu.tr", "TR/RU-Yakutsk.tr"});
  for (const testsupport::PolarLunarDayCase& c : testsupport::PolarLunarDayCases()) {
    MonthForecastState s = computedState(c.month, c.year);
    s.region = c.region;
    s.timeBase = MonthTimeBase::Local;
    s.lunarDayPlace.coordinates = c.coordinates;
    const MonthRegionClock clock(s.timeBase, s.region);
    const testsupport::PolarMoonrises rises = testsupport::PolarCaseMoonrises(c);
    for (int d : c.days) {
      SCOPED_TRACE(std::string(c.placeName) + " " + std::to_string(d) + "." + std::to_string(c.month));
      const testsupport::PolarLunarDays want = testsupport::ExpectedPolarLunarDays(d, c.month, c.year, c.place, rises);
      testsupport::ExpectTheNamedPolarDays(c, d, want);
      MonthDay day(s, clock, d);
      Lines lunar;
      for (const std::string& line : day.lunarLines())
        if (line[0] == 'G') lunar.push_back(line);
      ASSERT_LE(lunar.size(), 1u);
      testsupport::ExpectPolarLunarDayLine(lunar.empty() ? std::nullopt : std::optional(lunar[0]), want);
    }
  }
}

TEST_F(MonthComputeTest, LongRangeFilesFollowTheirOptions) {
  MonthForecastState s = computedState(3, 2026);
  s.options.exactTransitsOnly = true;
  for (const std::string& line : MonthSlowTransitLines(s))
    EXPECT_NE(line.find("(0\xB0)"), std::string::npos) << line;
  s.options.converseProgressions = false;
  for (const std::string& line : MonthProgressionLines(s)) {
    EXPECT_EQ(line.find(" -"), std::string::npos) << line;
    EXPECT_TRUE(line.rfind("= ", 0) == 0 || line.rfind("  ", 0) == 0) << line;
    EXPECT_LE(line.size(), 13u);
  }
  for (const std::string& line : MonthDegreeDirectionLines(s)) EXPECT_LE(line.size(), 32u);
  for (const std::string& line : MonthEquatorialArcLines(s, longTerm_.sex)) {
    EXPECT_LE(line.size(), 23u);
    EXPECT_TRUE(line[0] == '*' || line[0] == '-') << line;
  }
  EXPECT_EQ(AspectNumber(135, 0), 9);
  EXPECT_EQ(AspectNumber(7, -1), -1);
}

// The chart stage's files say whether they are missing or stand there unreadable (a
// folder in their place); with both in place the stage runs.
TEST_F(MonthComputeTest, ChartFilesSayMissingOrUnreadable) {
  enum class Spoil { None,
                     Remove,
                     Folder };
  struct Case {
    const char* file;
    Spoil spoil;
    const char* message;  // empty: the stage runs
  } const cases[] = {
      {kArchiveFileName, Spoil::None, ""},
      {kArchiveFileName, Spoil::Remove, "Файл архива карт DataBase.dat не найден."},
      {kArchiveFileName, Spoil::Folder, "Файл архива карт DataBase.dat не удается прочитать."},
      {"HOUSES", Spoil::Remove, "Файл систем домов HOUSES не найден."},
      {"HOUSES", Spoil::Folder, "Файл систем домов HOUSES не удается прочитать."},
  };
  const Lines archive = read(kArchiveFileName), houses = read("HOUSES");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoil)));
    for (const char* f : {kArchiveFileName, "HOUSES"}) std::filesystem::remove_all(root_ / f);
    ASSERT_TRUE(WriteLines(ArchivePath(root_), archive));
    ASSERT_TRUE(WriteLines(root_ / "HOUSES", houses));
    if (c.spoil != Spoil::None) std::filesystem::remove(root_ / c.file);
    if (c.spoil == Spoil::Folder) std::filesystem::create_directory(root_ / c.file);
    MonthForecastState s = fixedState(5, 2026);
    MonthRunEngine engine(s, {daily_, longTerm_}, HouseSystem::Zariel, ReadSettingsFileMended, folderOptions_);
    if (*c.message == '\0') {
      EXPECT_NO_THROW(engine.chartStage());
      continue;
    }
    try {
      engine.chartStage();
      ADD_FAILURE() << "the stage ran without its file";
    } catch (const MonthRunError& e) {
      EXPECT_EQ(Utf8FromCp1251(e.what()).utf8(), c.message);
    }
  }
}

// The month's house rules read the month's own chart and leave the daily and long-term
// forecasts' states as they were, so a month run never changes what those windows show.
TEST(MonthChartRules, ReadTheMonthsChartAndWriteNoOtherForecastsState) {
  const DailyForecastState daily;
  const LongTermForecastState longTerm;
  MonthForecastState s;
  for (BodyIndex p : body::Planets()) s.natal[p] = 30.0 * p.value - 15;  // one body in the middle of each sign
  for (int n = 1; n <= 12; ++n)
    s.elementsCusps[n] = s.transitCusps[n] = s.natalArcCusps[n] = s.longTermCopyCusps[n] = 30.0 * (n - 1);
  const BodyValues<double> dailyNatal = daily.natalPlanets;
  const DailyPoints dailyCusps = daily.natalCusps;
  const BodyValues<double> longTermBodies = longTerm.longitudes;
  const auto longTermCusps = longTerm.cuspsB;

  // The Sun at 15 Aries stands in the first house of the month's cusps; the daily state's own
  // cusps (all 0) would place it in no house.
  const DailyForecastState& dailyState = daily;
  EXPECT_TRUE(MonthSignifiesHouse(s, dailyState, 1, body::Sun));
  MonthHousesRuledText(s, dailyState, body::Sun);
  MonthHousesRuledTextAlt(s, dailyState, body::Sun);
  MonthHouseElementLine(s, dailyState, body::Sun);
  MonthArcSignificanceMark(s, dailyState, 1, body::Sun, 1.0);
  MonthCuspContactMark(s, longTerm.sex, 1, 0, body::Sun);

  EXPECT_EQ(daily.natalPlanets, dailyNatal);
  EXPECT_EQ(daily.natalCusps, dailyCusps);
  EXPECT_EQ(longTerm.longitudes, longTermBodies);
  EXPECT_EQ(longTerm.cuspsB, longTermCusps);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

double libraryLongitudeUt(int body, double jdUt) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, body, SEFLG_SWIEPH, x, error);
  return x[0];
}

// The lines of one day of a month on the Greenwich clock.
Lines greenwichDayLines(MonthForecastState& s, int day) {
  s.timeBase = MonthTimeBase::Greenwich;
  const MonthRegionClock clock(s.timeBase, s.region);
  MonthDay page(s, clock, day);
  return page.lines();
}

bool holdsLineStartingWith(const Lines& lines, const std::string& head) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
}

// The exact-day mark "[0]" of a fast planet over a natal point stands on the universal date of
// the library's exact moment, not a day beside it: the natal point is put on the planet's
// place at that moment, a few minutes from midnight.
TEST_F(MonthComputeTest, ExactDayMarksStandOnTheLibrarysDay) {
  const struct {
    BodyIndex planet, natal;
    int sweBody;
    int day, month, year, hour, minute;
  } cases[] = {
      {body::Mars, body::Neptune, SE_MARS, 31, 5, 1954, 2, 23},
      {body::Venus, body::Sun, SE_VENUS, 2, 5, 1988, 23, 41},
  };
  for (const auto& c : cases) {
    MonthForecastState s = computedState(c.month, c.year);
    s.options.exactTransitsOnly = true;
    s.natal[c.natal] =
        libraryLongitudeUt(c.sweBody, swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL));
    const std::string mark = std::string(1, SlowPointGlyph(c.planet)) + '\xCA' + SlowPointGlyph(c.natal) + "[0]";
    for (int d = c.day - 1; d <= c.day + 1; ++d)
      EXPECT_EQ(holdsLineStartingWith(greenwichDayLines(s, d), mark), d == c.day)
          << d << "." << c.month << "." << c.year;
  }
}

// The minute of a lunation, of a Moon contact and of the Moon's ingress that ends a void
// period is the library's moment rounded to the nearest minute, as the aspect calendar gives
// it: the full moon of 3.01.2026 10:02:55 UT reads 10:03 on the page and in the calendar;
// the Moon over a cusp put on its place at 2.01.2025 9:12:42 UT reads 9:13.
TEST_F(MonthComputeTest, MinutesAreTheLibrarysMomentRounded) {
  MonthForecastState s = computedState(1, 2026);
  const Lines lines = greenwichDayLines(s, 3);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return static_cast<unsigned char>(l[0]) == 0xFA && l.size() > 5 && l.substr(l.size() - 5) == "10:03";
  })) << Utf8FromCp1251(JoinLines(lines)).utf8();
  const RegionCorrection gmt = [](int, int, int, int, int) { return 0; };
  const AspectCalendarDay calendar = ComputeAspectCalendarDay(3, 1, 2026, {}, {"x", {55, 45, 37, 37}}, gmt);
  EXPECT_TRUE(std::any_of(calendar.events.begin(), calendar.events.end(), [](const CalendarEvent& e) {
    return e.minute == 10 * 60 + 3 && e.text.find(Ru(" - полнолуние")) != std::string::npos;
  }));

  MonthForecastState j = computedState(1, 2025);
  j.options.transitsOverCusps = true;
  j.transitCusps[11] = libraryLongitudeUt(SE_MOON, swe_julday(2025, 1, 2, 9 + 12 / 60.0 + 42 / 3600.0, SE_GREG_CAL));
  const Lines moon = greenwichDayLines(j, 2);
  EXPECT_TRUE(std::any_of(moon.begin(), moon.end(), [](const std::string& l) {
    return l[0] == '_' && l.find("XI") != std::string::npos && l.substr(l.size() - 4) == "9:13";
  })) << Utf8FromCp1251(JoinLines(moon)).utf8();
}

// A void period that ends with the Moon's ingress ends at the library's ingress rounded to
// the minute (10.05.2026 20:39:26 Moscow time reads 20:39): every day of May 2026 on the
// Greenwich and the Moscow clock.
TEST_F(MonthComputeTest, VoidPeriodsEndAtTheLibrarysIngressMinute) {
  folder_.copyShipped({"TR/RU-Moscow.tr"});
  int checked = 0;
  for (const int offset : {0, 180}) {
    MonthForecastState s = computedState(5, 2026);
    s.region = "RU-Moscow";
    s.timeBase = offset ? MonthTimeBase::Local : MonthTimeBase::Greenwich;
    const MonthRegionClock clock(s.timeBase, s.region);
    for (int d = 1; d <= 31; ++d) {
      const double jd0 = swe_julday(2026, 5, d, 0, SE_GREG_CAL) - offset / 1440.0;
      const int sign = static_cast<int>(libraryLongitudeUt(SE_MOON, jd0) / 30);
      if (static_cast<int>(libraryLongitudeUt(SE_MOON, jd0 + 1) / 30) == sign) continue;
      double lo = jd0, hi = jd0 + 1;
      for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (static_cast<int>(libraryLongitudeUt(SE_MOON, mid) / 30) == sign ? lo : hi) = mid;
      }
      const int minute = static_cast<int>(std::lround((hi - jd0) * 1440));
      const std::string end = Ru("— ") + TwoDigitText(minute / 60) + ":" + TwoDigitText(minute % 60);
      MonthDay page(s, clock, d);
      for (const std::string& l : page.lines()) {
        if (l[0] != '%' || l.find(Ru("— 24:00")) != std::string::npos) continue;
        ++checked;
        EXPECT_NE(l.find(end), std::string::npos) << d << ".05 +" << offset << ": " << Utf8FromCp1251(l).utf8() << " against " << Utf8FromCp1251(end).utf8();
      }
    }
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace vm
