/*
 * Checks the rectification stages from single arc lines up to a whole run. The first tests build a
 * birth, turn it into a chart and compare formatted lines, arcs and per-event tables with values
 * worked out independently. The later ones drive a run through start() and repeated step() calls
 * in a temporary program folder, then read back the run file and the numbered tables under DOLUT.
 * They also pin how a run ends when its lists are empty, too long or damaged, or when a table
 * cannot be written.
 */
#include "rectify/equatorialstage.h"
#include "rectify/arctables.h"
#include "rectify/arcwriters.h"
#include "core/readordefaults.h"
#include "rectify/eventlines.h"
#include "rectify/rectificationrun.h"
#include "rectify/significators.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vm {
namespace {

// Builds a birth at a fixed moment and longitude, so charts made from two calls differ by latitude
// and sex alone. Tests that compare a polar birth with an equatorial one depend on this.
RectificationBirth birthIn(int latDeg, int latMin, ChartSex sex) {
  RectificationBirth b;
  b.moment.day = 14;
  b.moment.month = 7;
  b.moment.year = 1965;
  b.moment.hour = 6;
  b.moment.minute = 30;
  // The date and time are repeated here as literals. They must stay equal to the moment above,
  // because the ARMC and all the ephemeris positions below are taken from T.
  b.T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  b.coordinates.latDeg = latDeg;
  b.coordinates.latMin = latMin;
  b.coordinates.lonDeg = 37;
  b.coordinates.lonMin = 37;
  // Needs both the coordinates and T, so it has to follow them.
  b.armc = ArmcOfCenturies(b.coordinates, b.T);
  b.sex = sex;
  for (BodyIndex p : body::Planets()) {
    b.longitudes[p] = EphemerisLongitude(p, b.T);
    b.latitudes[p] = EphemerisLatitude(p, b.T);
  }
  // Read from the longitudes just computed, so it must come after the loop; before it, the Sun's
  // entry would not be filled.
  b.chartSun = b.longitudes[body::Sun];
  return b;
}

EquatorialStageChart stageChart(const RectificationBirth& b) {
  return MakeEquatorialStageChart(b.longitudes, b.latitudes, b.coordinates, b.T, b.armc,
                                  b.sex);
}

TEST(EquatorialStage, ArcLinesShowTruncatedTenthsAndTheSignOfTheShift) {
  // The sign survives even when the tenths come out as zero: -0.05 is written -0.0, not 0.0.
  EXPECT_EQ(EquatorialDirectLine(4, 0, body::Moon, -0.05), "IV \xCA _(-0.0\xB0");
  // 3.96 becomes +3.9; rounding would have given +4.0.
  EXPECT_EQ(EquatorialDirectLine(1, 90, body::Saturn, 3.96), "A\xE5 \xCD m(+3.9\xB0");
  // A converse arc Q moves the birth the other way: Q = 0.05 is the shift -0.05.
  EXPECT_EQ(EquatorialConverseLine(10, 120, body::Venus, 0.05), "b \xCF  X(-0.0\xB0");
  EXPECT_EQ(EquatorialConverseLine(10, 120, body::Venus, -3.96), "b \xCF  X(+3.9\xB0");
  EXPECT_EQ(EquatorialDateLine(3, 1990), Ru("~март 1990"));
}

TEST(EquatorialStage, PolarBirthIsComputedAtLatitudeZero) {
  // At 67° the chart is expected to take latitude 0°00' and raise its flag, while 55°45' below
  // must pass through unchanged.
  const auto polar = stageChart(birthIn(67, 0, ChartSex::Male));
  EXPECT_TRUE(polar.polarLatitudeReplaced);
  EXPECT_EQ(polar.birthPlace.latDeg, 0);
  EXPECT_EQ(polar.birthPlace.latMin, 0);
  const auto moscow = stageChart(birthIn(55, 45, ChartSex::Male));
  EXPECT_FALSE(moscow.polarLatitudeReplaced);
  const auto equator = stageChart(birthIn(0, 0, ChartSex::Male));
  // Moment and longitude are the same in both charts, so once the latitude is replaced the arcs
  // must agree to floating-point precision for all four angles, not merely come close.
  for (int q : {1, 4, 7, 10}) {
    const auto a = EquatorialDirectionArcs(polar, body::Venus, 0, q, 3, 1990);
    const auto b = EquatorialDirectionArcs(equator, body::Venus, 0, q, 3, 1990);
    EXPECT_DOUBLE_EQ(a.J, b.J) << q;
    EXPECT_DOUBLE_EQ(a.Q, b.Q) << q;
  }
}

// Counts table values the section's arc lines stand for: three for a conjunction.
size_t valuesOf(const Lines& section, char sign) {
  size_t n = 0;
  // A line belongs to a table by its first character. Two '+' lines of which one holds the
  // conjunction byte \xCA count as 3 + 1 = 4 values.
  for (const auto& l : section)
    if (!l.empty() && l[0] == sign) n += l.find('\xCA') != std::string::npos ? 3 : 1;
  return n;
}

TEST(EquatorialStage, EveryRecipeWritesItsLinesAndMatchingTableValues) {
  const auto chart = stageChart(birthIn(55, 45, ChartSex::Female));
  size_t arcs = 0;
  for (int event = 1; event <= kEquatorialEventKinds; ++event) {
    const auto out = ComputeEquatorialEvent(chart, event, 6, 1992, 10);
    ASSERT_EQ(out.table1.front(), std::to_string(event));
    EXPECT_EQ(out.section.back(), "#");
    // The first record of table1 is the event number, checked above, so it is taken off before
    // comparing. table2 has no such header and is compared whole below.
    EXPECT_EQ(out.table1.size() - 1, valuesOf(out.section, '+')) << event;
    size_t progressions = 0;
    for (const auto& l : out.section)
      if (l.rfind(Ru("Пр:"), 0) == 0) ++progressions;
    // U = 10: each progression hit adds 4 * trunc(10 / 4 + 6) = 32 filler values.
    EXPECT_EQ(out.table2.size(), valuesOf(out.section, '-') + 32 * progressions) << event;
    // Starts after the event number, which is not an arc. For U = 10 the bound is 2.5 + 6 + 0.5 =
    // 9.0, with a tiny allowance for floating-point error.
    for (size_t i = 1; i < out.table1.size(); ++i)
      EXPECT_LT(std::fabs(std::stod(out.table1[i])), 10 / 4.0 + 6 + 0.5 + 1e-9);
    arcs += out.table1.size() + out.table2.size();
  }
  // Guards against a hollow pass: the equalities above also hold when no arc is found. The event
  // numbers alone bring the sum to 20 for the 20 kinds, so exceeding it takes at least one real
  // table value.
  EXPECT_GT(arcs, 20u);
  // An event number outside 1..20 gets its date and "#" but no arcs.
  const auto none = ComputeEquatorialEvent(chart, 21, 6, 1992, 10);
  EXPECT_EQ(none.section, (Lines{Ru("~июнь 1992"), "#"}));
  EXPECT_TRUE(none.table2.empty());
}

TEST(EquatorialStage, HousesZeroInModeTwoKeepEveryArcInTableTwo) {
  // Recipe 3 ("Рождение ребенка") directs the Midheaven only in its last step, with houses
  // 0, 0, 0 in mode 2: every arc of the Moon and Venus inside the window is kept, with "-".
  const auto chart = stageChart(birthIn(55, 45, ChartSex::Male));
  // Gives a window of 30 / 4 + 6 = 13.5 degrees, wider than the 8.5 of U = 10, so more arcs fall
  // inside it.
  const int U = 30;
  size_t expected = 0;
  for (BodyIndex b : {body::Moon, body::Venus})
    for (int angle : {0, 60, -60, 120, -120, 30, -30}) {
      const auto d = EquatorialDirectionArcs(chart, b, angle, 10, 6, 1992);
      // Tests 2 bodies x 7 angles x 3 arcs = 42 candidates. The comparison is strict, so an arc
      // exactly at 13.5 is left out.
      for (double x : {d.J, d.Q, d.R}) expected += std::fabs(x) < U / 4.0 + 6 ? 1 : 0;
    }
  const auto out = ComputeEquatorialEvent(chart, 3, 6, 1992, U);
  size_t minus = 0;
  for (const auto& l : out.section) {
    // A direct line has the Midheaven right after the sign, while a converse line has it just
    // before the bracket, so both places are searched.
    const bool midheaven = l.rfind("+ X", 0) == 0 || l.rfind("- X", 0) == 0 ||
                           l.find(" X(") != std::string::npos;
    if (!midheaven) continue;
    EXPECT_EQ(l[0], '-') << l;
    EXPECT_LE(l.size(), 19u) << l;
    ++minus;
  }
  // Compares lines, not table values: a conjunction adds one here, although it stands for three
  // values in the table.
  EXPECT_EQ(minus, expected);
}

// Gives each test its own program folder, a valid input with one event in each list, and a helper
// that drives a run to its end. GoogleTest constructs the fixture anew for every test, so folder_
// is not shared between them.
class RectificationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    std::filesystem::create_directories(ProgramFolder::path("Rectif"));
  }
  RectificationRunInput input() {
    RectificationRunInput in;
    in.birth = birthIn(55, 45, ChartSex::Male);
    in.today = {10, 5, 2010};
    in.uncertainty = 10;
    in.natalSystemName = Ru("Плацидус");
    in.solarSystemName = Ru("Кох");
    in.runFile = ProgramFolder::path(Ru("Rectif\\Иванов.012"));
    NatalSolarEvent e;
    e.day = 20;
    e.month = 11;
    e.year = 1988;
    e.hour = 10;
    e.number = 17;
    in.natalSolarEvents = {RectificationEventLine(e, {55, 45, 37, 37, Ru("Москва")}, ChartSex::Male)};
    in.equatorialEvents = {EquatorialEventLine(8, 1990, 1, ChartSex::Male)};
    return in;
  }
  // Starts the run, steps it until step() returns false and returns the lines of the run file. The
  // path repeats runFile from input(), so the two must change together. A start that is refused
  // fails the test here, so refusals are tested without this helper.
  Lines runToEnd(RectificationRun& run) {
    EXPECT_TRUE(run.start());
    // Keeps a run that never finishes from hanging the test. Reaching 100 steps is not itself
    // reported; the checks on the result have to notice it.
    int guard = 0;
    while (run.step() && ++guard < 100) {
    }
    return ReadLinesOrDefaults(ProgramFolder::path(Ru("Rectif\\Иванов.012")));
  }
  testsupport::TemporaryProgramFolder folder_;
};

TEST_F(RectificationRunTest, WritesSectionsTablesAndClosingLines) {
  RectificationRun run(input());
  const Lines file = runToEnd(run);
  EXPECT_FALSE(run.failed()) << run.error();
  EXPECT_EQ(run.progressPercent(), 100);
  // Eight is the least this input can give: heading and date for each of the two events, "$", "!"
  // and two house system names.
  ASSERT_GE(file.size(), 8u);
  EXPECT_EQ(file[0], Ru("^Бракосочетание"));
  EXPECT_EQ(file[1], Ru("~август 1990"));
  const auto dollar = std::find(file.begin(), file.end(), "$");
  ASSERT_NE(dollar, file.end());
  EXPECT_EQ(*(dollar + 1), Ru("^Смерть отца"));
  EXPECT_EQ(*(dollar + 2), "~20.11.1988");
  EXPECT_EQ(file[file.size() - 3], "!");
  EXPECT_EQ(file[file.size() - 2], Ru("Плацидус"));
  EXPECT_EQ(file.back(), Ru("Кох"));
  // Each of these two tables opens with the number of its event kind: 1 from the monthly list and
  // 17 from the dated one.
  EXPECT_EQ(ReadLines(ProgramFolder::path("DOLUT\\101"))->front(), "1");
  EXPECT_EQ(ReadLines(ProgramFolder::path("DOLUT\\301"))->front(), "17");
  for (const char* name : {"DOLUT\\201", "DOLUT\\401", "DOLUT\\501", "DOLUT\\601", "DOLUT\\701",
                           "NAT1", "NAT2", "SOL1", "SOL2", "SOL3"})
    EXPECT_TRUE(ReadLines(ProgramFolder::path(name))) << name;
  // The band beyond the searched range has tables of its own, of an uncertainty 20 minutes
  // wider: every arc of the range's table, and the arcs out to 5° beyond its window.
  bool beyond = false;
  for (int k = 1; k <= 7; ++k) {
    const auto range = ReadLines(ArcTablePath(k, 1));
    const auto band = ReadLines(BandArcTablePath(k, 1));
    ASSERT_TRUE(range && band) << k;
    // Band tables sit 50 above the range tables: for the first event k = 3 gives 351 beside 301.
    // With at most 30 events per list the range numbers stay below the first band number.
    EXPECT_EQ(BandArcTablePath(k, 1), ProgramFolder::path("DOLUT\\" + std::to_string(k * 100 + 51)));
    for (const std::string& line : *range)
      EXPECT_NE(std::find(band->begin(), band->end(), line), band->end()) << k << ": " << line;
    if (k == 6) continue;  // records of cusp, body, arc and houses
    // For tables 1 and 2 the window is 10 / 4 + 6 = 8.5 degrees; the others take theirs from the
    // functions for natal and solar arcs.
    const double window = k <= 2 ? 10 / 4.0 + 6 : k <= 4 ? NatalArcWindow(10)
                                                         : SolarArcWindow(10);
    // Tables 1 and 3 begin with the event number. Reading it as an arc could set the flag wrongly,
    // 17 being a large value for a window in degrees.
    for (size_t i = k == 1 || k == 3 ? 1 : 0; i < band->size(); ++i)
      beyond = beyond || std::fabs(std::atof((*band)[i].c_str())) >= window;
  }
  // One flag serves all the tables, so a single arc outside its window in one of them is enough.
  EXPECT_TRUE(beyond);
}

TEST_F(RectificationRunTest, EmptyListsStillCloseBothSections) {
  RectificationRunInput in = input();
  in.equatorialEvents.clear();
  in.natalSolarEvents.clear();
  RectificationRun run(in);
  // Both markers and the house names are written even with no events, so a reader of the file can
  // rely on finding them.
  EXPECT_EQ(runToEnd(run), (Lines{"$", "!", Ru("Плацидус"), Ru("Кох")}));
}

TEST_F(RectificationRunTest, ListsAreBoundedToThirtyEvents) {
  RectificationRunInput in = input();
  // The copies are identical and valid, so the two dropped are lost to the limit and not to a
  // check of their content; equal events are not merged.
  in.equatorialEvents.assign(32, in.equatorialEvents.front());
  in.natalSolarEvents.clear();
  RectificationRun run(in);
  runToEnd(run);
  EXPECT_EQ(run.equatorialCount(), 30);
  EXPECT_EQ(run.droppedEvents(), 2);
  EXPECT_TRUE(ReadLines(ProgramFolder::path("DOLUT\\130")));
  EXPECT_FALSE(ReadLines(ProgramFolder::path("DOLUT\\131")));
}

// The closing lines name the house systems the arcs were computed in: beyond the polar
// circle Zariel, for the birth and for every solar return there.
TEST_F(RectificationRunTest, TheClosingLinesNameTheHouseSystemsUsed) {
  RectificationRunInput in = input();
  in.birth = birthIn(69, 0, ChartSex::Male);  // Murmansk's latitude
  const NatalSolarEvent acquaintance{.number = 35, .day = 5, .month = 3, .year = 1990, .hour = 14};
  // Added to the Moscow event that input() already holds, so the run has one solar return on each
  // side of the polar circle.
  in.natalSolarEvents.push_back(RectificationEventLine(acquaintance, {68, 58, 33, 5, Ru("Мурманск")}, ChartSex::Male));
  RectificationRun polar(in);
  const Lines file = runToEnd(polar);
  EXPECT_FALSE(polar.failed()) << polar.error();
  ASSERT_GE(file.size(), 3u);
  EXPECT_EQ(file[file.size() - 2], Ru("Зариэль"));
  EXPECT_EQ(file.back(), Ru("Кох, Зариэль"));  // Moscow's return in Koch, Murmansk's in Zariel
  // Systems that have cusps beyond the circle are kept.
  in.natalSystemName = Ru("Моринус");
  in.solarSystemName = Ru("М-Дома");
  // Uses the same birth and events and writes to the same run file, so the lines read next come
  // from this second run.
  RectificationRun kept(in);
  const Lines again = runToEnd(kept);
  EXPECT_EQ(again[again.size() - 2], Ru("Моринус"));
  EXPECT_EQ(again.back(), Ru("М-Дома"));
}

// A list with a line that cannot be used is refused as a whole, before any file is written.
TEST_F(RectificationRunTest, ADamagedListIsRefusedNamingItsLines) {
  RectificationRunInput in = input();
  // This line is well formed but has an impossible month, while the next cannot be read at all.
  // Each is second in its list, and both must be reported, so checking may not stop at the first
  // problem.
  in.equatorialEvents.push_back(EquatorialEventLine(13, 1990, 2, ChartSex::Male));
  in.natalSolarEvents.push_back(Ru("не событие"));
  RectificationRun run(in);
  EXPECT_FALSE(run.start());
  EXPECT_TRUE(run.failed());
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.eventProblems().size(), 2u);
  EXPECT_NE(run.error().utf8().find("строка 2 «13.1990  Развод»: месяца 13 нет"), std::string::npos) << run.error();
  EXPECT_NE(run.error().utf8().find("строка 2 «не событие»: строка не читается"), std::string::npos) << run.error();
  EXPECT_FALSE(ReadLines(ProgramFolder::path(Ru("Rectif\\Иванов.012"))));
  EXPECT_FALSE(ReadLines(ProgramFolder::path("DOLUT\\101")));
  EXPECT_FALSE(run.step());
}

TEST_F(RectificationRunTest, AnUnwritableTableStopsTheRunAndNamesTheFile) {
  // A directory standing at the table's path makes opening it as a file fail. start() must still
  // succeed, as runToEnd() expects, so the failure has to surface while stepping.
  std::filesystem::create_directories(ProgramFolder::path("DOLUT\\101"));  // a folder in its way
  RectificationRun run(input());
  runToEnd(run);
  EXPECT_TRUE(run.failed());
  EXPECT_TRUE(run.finished());
  EXPECT_NE(run.error().utf8().find("DOLUT\\101"), std::string::npos) << run.error();
  EXPECT_FALSE(run.step());
}

}  // namespace
}  // namespace vm
