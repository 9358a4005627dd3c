// The day-theme scoring over hand-made month page lines: a table of days (the day's lines,
// the neighbour days, the slow transits, the arcs and the natal houses) against the scores
// they give, the run over a month and the cache file's round trip.
#include "core/textfile.h"
#include "forecast/month/dayscoring.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace vm {
namespace {

// Glyphs of the points and aspects as the transit and arc writers put them.
const std::string Sun = "[", Moon = "_", Mercury = "`", Venus = "b", Mars = "f", Jupiter = "j";
// A line is joined from the moving point, the aspect, the natal point and an ending: Venus + Conj
// + Sun + "[0]" is a marked conjunction, while an ending in degrees leaves it a plain one that
// scores less.
const std::string Conj = "\xCA", Sextile = "\xCB", Square = "\xCD";
const std::string Asc = "A\xE5";

// A month of 31 days (January 2027) whose natal planets all stand in house 4, which no rule
// asks about, unless the case moves one.
SavedMonth emptyMonth(const std::map<int, int>& houses = {}) {
  SavedMonth m;
  m.month = 1;
  m.year = 2027;
  Lines& elements = m.section(MonthSection::Elements);
  elements.push_back("header");
  // One glyph for each planet number from 1 to 12, in the same order as libraryLongitude and the
  // glyph map of the May test. The header takes index 0 of the section, so planet p stands at
  // index p.
  const char* glyphs = "[_\x94\x96`bfjmorw";
  for (int p = 1; p <= 12; ++p) {
    const auto it = houses.find(p);
    const int h = it == houses.end() ? 4 : it->second;
    elements.push_back(std::string(1, glyphs[p - 1]) + " (3.0) \x97 " + std::to_string(h));
  }
  // Every block gets 31 day lists, even for the test that turns the month into February, so that
  // the lines of day d can be put at index d - 1.
  for (auto& block : m.blocks) block.assign(31, Lines{});
  return m;
}

// One row of the table test. Lists 0 to 13 are scores that start at 2, lists 14 to 16 are marks
// that start at 0. Only the lists named in expected are compared, so a row says nothing about the
// others.
struct DayCase {
  const char* what;
  std::map<int, int> houses;       // planet -> natal house
  std::map<int, Lines> transits;   // day -> transit lines
  std::map<int, Lines> natalArcs;  // day -> natal-arc lines
  Lines slow;                      // TRAD
  bool female;
  int day;
  std::map<int, int> expected;  // list -> value
};

TEST(DayThemeScoringTest, DayLinesGiveTheirScores) {
  // The rows build on each other, and a title that opens with "..." varies the row before it. On
  // list 0 a marked Venus conjunction gives 20 and a strong arc (" *") within three days triples
  // it to 60; a weak arc (" .") doubles the starting 2 to 4, which is then raised to 5. Scores
  // stop at 88, so 20, 60, 180 ends as 88.
  const std::vector<DayCase> cases = {
      {"no lines: 2 on every score, 0 on the marks", {}, {}, {}, {}, false, 10, {{0, 2}, {1, 2}, {4, 2}, {7, 2}, {13, 2}, {14, 0}, {15, 0}, {16, 0}}},
      {"Venus conjunct the Sun exact today", {}, {{10, {Venus + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{0, 20}, {2, 30}, {1, 2}}},
      {"... and a strong arc of the Moon to the Ascendant two days before",
       {},
       {{10, {Venus + Conj + Sun + "[0]"}}},
       {{8, {Asc + " *" + Moon}}},
       {},
       false,
       10,
       {{0, 60}}},
      {"... a weak arc only doubles and raises to 5", {}, {}, {{12, {Asc + " ." + Moon}}}, {}, false, 10, {{0, 5}}},
      {"an arc four days away is not seen", {}, {{10, {Venus + Conj + Sun + "[0]"}}}, {{14, {Asc + " *" + Moon}}}, {}, false, 10, {{0, 20}}},
      {"Venus conjunct the Sun the day before counts too", {}, {{9, {Venus + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{0, 20}}},
      {"... but not two days before", {}, {{8, {Venus + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{0, 2}}},
      {"an unmarked Venus conjunction is only a plain conjunction", {}, {{10, {Venus + Conj + Sun + "1\xB0"}}}, {}, {}, false, 10, {{0, 10}}},
      {"the Moon needs no marker and no neighbour day", {}, {{10, {Moon + Conj + Sun + "2\xB0"}}}, {}, {}, false, 10, {{0, 5}}},
      {"the Moon of the day before is not seen", {}, {{9, {Moon + Conj + Sun + "2\xB0"}}}, {}, {}, false, 10, {{0, 2}}},
      {"Jupiter in the 5th: three marked conjunctions give 20, 60, 180, kept at 88", {{8, 5}}, {{10, {Jupiter + Conj + Sun + "[0]", Jupiter + Conj + Moon + "[R]", Jupiter + Conj + Mercury + "[D]"}}}, {}, {}, false, 10, {{0, 88}}},
      {"Jupiter in the 5th: one marked conjunction", {{8, 5}}, {{10, {Jupiter + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{0, 20}}},
      {"Jupiter outside the 5th and 7th does not multiply", {}, {{10, {Jupiter + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{0, 2}, {4, 25}, {6, 30}}},
      {"a slow transit counts on every day", {}, {}, {}, {Jupiter + Conj + Sun + "(1\xB0)"}, false, 3, {{4, 5}, {6, 5}}},
      {"Mars sextile its own place: a woman's love score", {}, {{10, {Mars + Sextile + Mars + "2\xB0"}}}, {}, {}, true, 10, {{0, 5}, {12, 30}}},
      {"... not a man's", {}, {{10, {Mars + Sextile + Mars + "2\xB0"}}}, {}, {}, false, 10, {{0, 2}}},
      {"... and not when the aspect lasts for weeks", {}, {{10, {Mars + Sextile + Mars + "2\xB0$"}}}, {}, {}, true, 10, {{0, 2}, {12, 10}}},
      {"the Moon on the Descendant", {}, {{10, {Moon + Conj + "VII"}}}, {}, {}, false, 10, {{0, 5}}},
      {"Mars conjunct the Sun exact: one mark of threat and illness", {}, {{10, {Mars + Conj + Sun + "[0]"}}}, {}, {}, false, 10, {{14, 1}, {15, 1}, {16, 0}, {13, 30}}},
      {"... with a strong arc of Mars to the Ascendant: two marks", {}, {{10, {Mars + Conj + Sun + "[0]"}}}, {{10, {Asc + " *" + Mars}}}, {}, false, 10, {{14, 2}, {15, 2}, {16, 0}, {13, 88}, {12, 88}}},
      {"Mars exactly on its own place with the arc: three marks", {}, {{10, {Mars + Conj + Mars + "[0]"}}}, {{10, {Asc + " *" + Mars}}}, {}, false, 10, {{14, 3}, {15, 3}}},
      {"a strong arc with \"$\" is not the plain arc", {}, {}, {{10, {Asc + " *" + Mars + "$"}}}, {}, false, 10, {{14, 1}, {16, 0}, {12, 2}, {13, 20}}},
      {"Venus square a natal point exact: love and parties hurt", {}, {{10, {Venus + Square + Sun + "[1]"}}}, {}, {}, false, 10, {{1, 17}, {3, 10}}},
      {"a day of the previous month in brackets counts within three days", {}, {{1, {Venus + Conj + Sun + "[0]"}}}, {{1, {Asc + " *" + Moon + "  (30.12"}}}, {}, false, 1, {{0, 60}}},
      {"... and not four days away", {}, {{3, {Venus + Conj + Sun + "[0]"}}}, {{1, {Asc + " *" + Moon + "  (30.12"}}}, {}, false, 3, {{0, 20}}},
      {"a significant line tagged with a date is not read as an insignificant one", {}, {}, {{1, {"VII *" + Mars + "$  (31.12"}}}, {}, false, 1, {{1, 2}, {11, 20}}},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The month is built anew for each row, so no lines carry over. It is January 2027, and the
    // context below must name the same month: the bracketed "(30.12" is two days before 1 January,
    // but four before the 3rd.
    SavedMonth m = emptyMonth(c.houses);
    for (const auto& [d, lines] : c.transits) m.block(MonthBlock::Transits)[d - 1] = lines;
    for (const auto& [d, lines] : c.natalArcs) m.block(MonthBlock::NatalArcs)[d - 1] = lines;
    m.section(MonthSection::SlowTransits) = c.slow;
    const DayScoringContext context = DayScoringContextOf(1, 2027, c.female ? ChartSex::Female : ChartSex::Male);
    const DayThemeDayValues v = ScoreDayThemes(ReadScoredMonthLines(m), context, c.day);
    for (const auto& [list, value] : c.expected) EXPECT_EQ(v[list], value) << "list " << list;
  }
}

// May 2027 for a man born 20.07.1985 10:00 UT at Moscow (55°45'N 37°37'E): every conjunction,
// sextile and square of the transiting Sun, Mercury, Venus and Mars to the natal planets and
// nodes that the library makes exact within a day (0:00 to 24:00 UT) is a line of that day
// marked "[0]"; the natal houses are the library's Placidus houses. The scores were worked
// out by hand from the rule tables, day by day; every value not listed is 2 (a mark 0).
double libraryLongitude(int p, double jd) {
  // Indexed by planet number, with entry 0 unused. Numbers 3 and 4 share the true node: the
  // library gives one end of the axis, and the other is that longitude turned by 180 degrees, so
  // 200 becomes 380 and then 20.
  static const int kIds[13] = {0, SE_SUN, SE_MOON, SE_TRUE_NODE, SE_TRUE_NODE, SE_MERCURY, SE_VENUS, SE_MARS,
                               SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  double x[6];
  char error[AS_MAXCH];
  swe_calc_ut(jd, kIds[p], SEFLG_SWIEPH, x, error);
  return p == 4 ? std::fmod(x[0] + 180, 360) : x[0];
}
// Brings an angle into the range above -180 up to 180, so that its sign tells on which side of
// exact it lies. fmod keeps the sign of its argument, hence both corrections: 350 becomes -10 and
// -350 becomes 10.
double around(double x) {
  x = std::fmod(x, 360);
  if (x <= -180) x += 360;
  if (x > 180) x -= 360;
  return x;
}

// One exact aspect: the day, the moving planet, the angle and the natal planet. The defaulted
// comparison lets whole vectors of these be compared by ASSERT_EQ.
struct Exact {
  int day, from, angle, to;
  bool operator==(const Exact&) const = default;
};

TEST(DayThemeScoringTest, MayOf2027ScoredDayByDayAsWorkedOutByHand) {
  const double birth = swe_julday(1985, 7, 20, 10.0, SE_GREG_CAL);
  double natal[13], cusps[13], ascmc[10];
  swe_houses(birth, 55.75, 37.62, 'P', cusps, ascmc);
  std::map<int, int> houses;
  for (int p = 1; p <= 12; ++p) {
    natal[p] = libraryLongitude(p, birth);
    // A planet is in house c when its distance forward from cusp c is less than the width of the
    // house. Adding 360 before fmod carries this over 0 degrees: with cusps at 350 and 20, a
    // planet at 5 is 15 into a house 30 wide. c % 12 + 1 leads from house 12 back to house 1.
    for (int c = 1; c <= 12; ++c)
      if (std::fmod(natal[p] - cusps[c] + 360, 360) < std::fmod(cusps[c % 12 + 1] - cusps[c] + 360, 360))
        houses[p] = c;
  }
  const std::map<int, int> byHand = {{1, 9}, {2, 10}, {3, 7}, {4, 1}, {5, 10}, {6, 8},
                                     {7, 9}, {8, 4}, {9, 2}, {10, 2}, {11, 3}, {12, 1}};
  // The scores worked out by hand rest on these houses, so the test stops here if the library
  // places a planet elsewhere, rather than reporting many wrong scores.
  ASSERT_EQ(houses, byHand);

  const std::map<int, std::string> glyph = {{1, Sun}, {2, Moon}, {3, "\x94"}, {4, "\x96"}, {5, Mercury}, {6, Venus}, {7, Mars}, {8, Jupiter}, {9, "m"}, {10, "o"}, {11, "r"}, {12, "w"}};
  const std::map<int, std::string> aspect = {{0, Conj}, {60, Sextile}, {90, Square}};
  SavedMonth m = emptyMonth(houses);
  // emptyMonth gives January. Only the month number has to change, since May has 31 days too.
  m.month = 5;
  std::vector<Exact> found;
  for (int d = 1; d <= 31; ++d) {
    const double start = swe_julday(2027, 5, d, 0.0, SE_GREG_CAL);
    for (int t : {1, 5, 6, 7})
      for (int n = 1; n <= 12; ++n)
        for (int a : {0, 60, 90})
          for (int side : {1, -1}) {
            // A sextile or square can be exact on either side of the natal point, 60 or 90 degrees
            // ahead or behind. A conjunction has one place only, and a second pass would enter it
            // twice.
            if (side < 0 && a == 0) break;
            const double f0 = around(libraryLongitude(t, start) - side * a - natal[n]);
            const double f1 = around(libraryLongitude(t, start + 1) - side * a - natal[n]);
            // The distance from exact at 0:00 and at the next 0:00 must differ in sign for the
            // aspect to be exact in between. The sign also flips on the far side of the circle,
            // say from 179.8 to -179.8, and the limit of 10 degrees keeps that out.
            if (f0 * f1 >= 0 || std::fabs(f0) > 10) continue;
            found.push_back({d, t, a, n});
            m.block(MonthBlock::Transits)[d - 1].push_back(glyph.at(t) + aspect.at(a) + glyph.at(n) + "[0]");
          }
  }
  // Listed in the order of the loops: day, moving planet, natal planet, angle. The first entry,
  // {1, 5, 90, 8}, is Mercury square natal Jupiter on 1 May. The comparison depends on this order,
  // and it guards the input before any score is looked at.
  const std::vector<Exact> events = {
      {1, 5, 90, 8}, {1, 6, 60, 8}, {2, 5, 0, 3}, {2, 6, 60, 6}, {4, 1, 90, 8}, {5, 1, 0, 3},
      {5, 5, 90, 5}, {7, 5, 60, 1}, {7, 5, 60, 7}, {8, 5, 90, 2}, {8, 7, 0, 2}, {12, 6, 90, 1},
      {12, 6, 90, 7}, {14, 1, 90, 5}, {17, 5, 0, 6}, {18, 1, 60, 1}, {18, 1, 60, 7}, {19, 1, 90, 2},
      {19, 7, 60, 12}, {22, 5, 60, 5}, {26, 5, 60, 2}, {26, 6, 90, 8}, {27, 6, 0, 3}};
  ASSERT_EQ(found, events);

  // list -> day -> value, for the days that differ from the start value.
  const std::map<int, std::map<int, int>> expected = {
      {0, {{1, 20}, {2, 30}, {27, 5}}},
      {1, {{12, 17}, {26, 17}}},
      {2, {{1, 20}, {2, 30}, {26, 30}, {27, 30}, {28, 30}}},
      {3, {{12, 10}, {26, 10}}},
      {6, {{1, 30}, {2, 30}, {3, 30}, {7, 20}, {16, 30}, {17, 30}, {18, 30}, {22, 30}, {26, 20}}},
      {7, {{1, 20}, {5, 30}, {8, 20}}},
      {8, {{1, 30}, {2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 30}, {7, 20}, {16, 30}, {17, 30},
           {18, 30}, {19, 20}, {22, 30}, {26, 20}}},
      {9, {{1, 17}, {4, 20}, {5, 50}, {7, 30}, {8, 30}, {9, 30}, {14, 20}, {19, 20}}},
      {10, {{1, 30}, {2, 30}, {3, 30}, {7, 20}, {16, 30}, {17, 30}, {18, 30}, {22, 30}, {26, 20}}},
      {11, {{1, 17}, {5, 50}, {8, 17}}},
      {12, {{19, 20}}},
      {13, {{7, 30}, {8, 30}, {9, 30}}},
      {14, {{7, 1}, {8, 1}, {9, 1}, {12, 1}, {26, 1}, {27, 1}, {28, 1}}},
      {15, {{7, 1}, {8, 1}, {9, 1}}},
  };
  DayThemeScoringRun run(m, DayScoringContextOf(5, 2027, ChartSex::Male));
  while (run.step()) {
  }
  for (int list = 0; list < kDayThemeLists; ++list)
    for (int day = 1; day <= 31; ++day) {
      const auto l = expected.find(list);
      // Days left out of the table must keep the start value, so stray scores are caught as well.
      // Mars meets the natal Moon on 8 May, {8, 7, 0, 2}, and list 15 has its mark on the 7th, 8th
      // and 9th, because a marked line also counts on the neighbour days; on the 10th it must be 0
      // again.
      int want = list < 14 ? 2 : 0;
      if (l != expected.end() && l->second.count(day)) want = l->second.at(day);
      EXPECT_EQ(run.scores()[list][day - 1], want) << "list " << list << ", day " << day;
    }
}

TEST(DayThemeScoringTest, RunScoresOneDayPerStepAndLeavesTheRestUnscored) {
  SavedMonth m = emptyMonth();
  m.month = 2;
  m.block(MonthBlock::Transits)[27] = {Venus + Conj + Sun + "[0]"};  // 28 February
  DayThemeScoringRun run(m, DayScoringContextOf(2, 2027, ChartSex::Male));
  // The length comes from the month and year, 28 days for February 2027, although the blocks hold
  // 31 day lists.
  EXPECT_EQ(run.daysInMonth(), 28);
  EXPECT_EQ(run.progressPercent(), 0);
  // Each step scores one day, so 14 of 28 steps make 50 percent. Index 13, the 14th, is then the
  // last day with values, and index 14 still holds the unscored value.
  for (int d = 1; d <= 14; ++d) ASSERT_TRUE(run.step());
  EXPECT_EQ(run.progressPercent(), 50);
  EXPECT_EQ(run.scores()[0][13], 2);
  EXPECT_EQ(run.scores()[14][13], 0);
  EXPECT_EQ(run.scores()[14][14], kUnscoredDayTheme);  // not yet scored
  while (run.step()) {
  }
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(run.dayIndex(), 28);
  EXPECT_EQ(run.scores()[0][26], 20);  // the next day's marked conjunction
  EXPECT_EQ(run.scores()[0][27], 20);
  EXPECT_EQ(run.scores()[0][28], kUnscoredDayTheme);  // beyond the month
  // A step after the end is allowed and just reports that nothing is left.
  EXPECT_FALSE(run.step());
}

TEST(DayThemeCacheTest, RoundTripThroughTheFileAndShortOrBrokenFilesAreRefused) {
  DayThemeScores s = UnscoredDayThemes();
  // The values vary by list and day, so that a swapped or shifted entry shows in the comparison.
  // They stay within 0 to 88 for the scores and 0 to 3 for the marks.
  for (int k = 0; k < kDayThemeLists; ++k)
    for (int d = 0; d < kDayThemeDays; ++d) s[k][d] = k < 14 ? (k * 7 + d * 3) % 89 : d % 4;
  const Lines lines = DayThemeCacheLines(s);
  // 17 lists of 31 days make 527 lines, one value a line. List k, day index d is at k * 31 + d, so
  // index 31 holds s[1][0], which is 7.
  ASSERT_EQ(lines.size(), 527u);
  EXPECT_EQ(lines[31], std::to_string(s[1][0]));  // list 1 starts after the 31 days of list 0
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora_daytheme_cache";
  std::filesystem::create_directories(dir);
  const auto path = dir / "202701.I";
  ASSERT_TRUE(WriteLines(path, lines));
  const auto back = ReadLines(path);
  ASSERT_TRUE(back);
  const auto parsed = ParseDayThemeCache(*back);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, s);

  // One value too few is enough for the whole file to be refused, not read in part.
  Lines shortFile(lines.begin(), lines.begin() + 526);
  EXPECT_FALSE(ParseDayThemeCache(shortFile));
  Lines broken = lines;
  // Index 300 lies inside list 9, which starts at 279, so the number of lines is right and only
  // the text is at fault. An empty line is refused in the same way and not taken as 0.
  broken[300] = "x1";
  EXPECT_FALSE(ParseDayThemeCache(broken));
  broken[300] = "";
  EXPECT_FALSE(ParseDayThemeCache(broken));
  std::filesystem::remove_all(dir);

  // The folder joins the name and the id without its leading letter, and the month in the file
  // name is padded to two digits: 3 becomes 03.
  EXPECT_EQ(DayThemeCachePath("Ivanov", "A123", 3, 2026), "DAILY\\Ivanov.123\\202603.I");
}

}  // namespace
}  // namespace vm
