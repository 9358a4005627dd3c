/*
 * Tests the selection of charts from an archive by sex, years, positions, aspects and motion. The
 * helpers build five small charts and turn them into archive lines. One group of tests passes
 * charts or lines straight to the selection functions and compares the answers with expected names
 * or with longitudes from the ephemeris. The last group writes the settings and archive files to a
 * folder and runs whole selections, where each run starts from the files the run before it left,
 * so the order of the calls matters.
 */
#include "chart/archiveselection.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/timebase.h"

#include "chartfolderfixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

constexpr RecordKind kMale = RecordKind::Man, kFemale = RecordKind::Woman;

// The name must not be empty: its first letter gives the archive id, so "A" becomes "0001" and "E"
// becomes "0005". A southern or western place needs the minus sign on both degrees and minutes, as
// in -33, -52. Seconds keep their default, since there is no parameter for them.
ChartData chart(const std::string& name, RecordKind kind, int day, int month, int year, int hour,
                int minute, int latDeg, int latMin, int lonDeg, int lonMin) {
  ChartData c;
  c.name = name;
  c.recordKind = kind;
  c.moment.day = day, c.moment.month = month, c.moment.year = year, c.moment.hour = hour, c.moment.minute = minute;
  c.coordinates.latDeg = latDeg, c.coordinates.latMin = latMin, c.coordinates.lonDeg = lonDeg, c.coordinates.lonMin = lonMin;
  c.place = "X";
  c.archiveId = "000" + std::to_string(name[0] - 'A' + 1);
  return c;
}

// A UT minute of 5 April 1990 at which the Sun stands at 15.3 degrees of Aries.
int minuteOfSunAt15Point3() {
  // The Sun moves about one degree a day, or 0.0007 degrees a minute, so the window of 0.02
  // degrees is open for roughly half an hour. The scan cannot step over it, and returns its first
  // minute.
  for (int m = 0; m < 24 * 60; ++m) {
    const double L = EphemerisLongitude(body::Sun, JulianCenturiesET(5, 4, 1990, m / 60, m % 60, 0));
    if (L >= 15.29 && L <= 15.31) return m;
  }
  return -1;
}

// The fixture archive: persons, an event, a horary chart, a southern chart.
std::vector<ChartData> fixtureCharts() {
  const int m = minuteOfSunAt15Point3();
  return {
      chart("A", kMale, 5, 4, 1990, m / 60, m % 60, 55, 45, 37, 37),  // Sun 15.3 Aries
      chart("B", kFemale, 12, 8, 1985, 6, 30, 59, 56, 30, 19),
      chart("C", RecordKind::Event, 1, 1, 1990, 0, 0, 48, 51, 2, 21),
      chart("D", RecordKind::Horary, 3, 3, 2000, 9, 15, 55, 45, 37, 37),
      chart("E", kFemale, 20, 10, 1980, 22, 5, -33, -52, 151, 12),  // Sydney
  };
}

Lines fixtureLines() {
  Lines lines;
  for (const ChartData& c : fixtureCharts()) lines.push_back(FormatArchiveLine(c));
  return lines;
}

// Takes the first character of each line as the chart's name, which works because the fixture
// names are single letters. The set hides order and repeated lines, so a test that cares about
// those has to compare the lines or the count as well.
std::set<std::string> namesOf(const Lines& lines) {
  std::set<std::string> names;
  for (const std::string& l : lines) names.insert(std::string(1, l[0]));
  return names;
}

// Degrees and signs both count from 1: a longitude of 15.3 lies in degree 16 of sign 1, because
// the first degree runs from 0 up to 1.
SelectionObjectTest pointInDegree(int point, int degree, int sign) {
  SelectionObjectTest t;
  t.object = {SelectionObjectKind::Point, point};
  t.location = SelectionLocation::InDegree;
  t.degree = degree;
  t.sign = sign;
  return t;
}

// With an orb of 0 the two places must coincide, so an object paired with itself is the natural
// passing case. A caller that wants a wider match sets the orb afterwards.
SelectionObjectTest conjunction(SelectionObject a, SelectionObject b) {
  SelectionObjectTest t;
  t.object = a;
  t.location = SelectionLocation::InAspect;
  t.aspect = 1;  // "0°"
  t.orb = 0;
  t.second = b;
  return t;
}

SelectionMotionTest motion(SelectionMotion m, int point) { return {m, point}; }

// One row of the table test: `set` changes a freshly made criteria object, so a row states just
// what differs from the defaults and nothing carries over from the row before.
struct SelectionCase {
  const char* what;
  std::function<void(SelectionCriteria&)> set;
  HouseSystem houseSystem;
  std::set<std::string> expected;
};

TEST(ArchiveSelection, CriteriaOverTheFixtureArchive) {
  ASSERT_GE(minuteOfSunAt15Point3(), 0);
  const SelectionObject sun{SelectionObjectKind::Point, selpoint::Sun};
  const SelectionObject cusp1{SelectionObjectKind::Cusp, 1};
  // The house number stays at its default, because the case that uses this test expects a refusal
  // whatever the house: without a house system there is nothing to stand in.
  SelectionObjectTest sunInHouse;
  sunInHouse.object = sun;
  sunInHouse.location = SelectionLocation::InHouse;
  SelectionObjectTest cuspInAries;
  cuspInAries.object = cusp1;
  SelectionObjectTest rulerConjSun = conjunction({SelectionObjectKind::Ruler, 5}, sun);
  rulerConjSun.orb = 30 * 6;  // every angle: only the cosmogram rule can refuse it
  using K = SelectionCriteria;
  // The inner lambda must capture by value. It is called long after this one has returned, when
  // references to `from` and `to` would dangle.
  auto years = [](const char* from, const char* to) {
    return [=](K& k) { k.years = std::pair<std::string, std::string>{from, to}; };
  };
  auto object = [](SelectionObjectTest t) { return [=](K& k) { k.object = t; }; };

  // D, the horary chart, turns up only in the rows that ask for the horary family. In the year
  // rows, "19x0" counts as 1, so the range 1 to 1985 takes B (1985) and E (1980) but leaves out A
  // and C of 1990. The two rows with rulerConjSun differ in the house system alone, which pins the
  // refusal on the missing houses.
  const std::vector<SelectionCase> cases = {
      {"persons family, nothing ticked", [](K&) {}, HouseSystem::Placidus, {"A", "B", "C", "E"}},
      {"horary family keeps only horary charts", [](K& k) { k.family = ChartKind::Horary; }, HouseSystem::Placidus, {"D"}},
      {"horary family with a conjunction of the Sun with itself",
       [&](K& k) { k.family = ChartKind::Horary; k.object = conjunction(sun, sun); },
       HouseSystem::Placidus,
       {"D"}},
      {"sex: event", [](K& k) { k.sex = SelectionSex::Event; }, HouseSystem::Placidus, {"C"}},
      {"sex: female", [](K& k) { k.sex = SelectionSex::Female; }, HouseSystem::Placidus, {"B", "E"}},
      {"from 1990 to 1980 is the year 1990", years("1990", "1980"), HouseSystem::Placidus, {"A", "C"}},
      {"a year field that is no number counts as 1", years("19x0", "1985"), HouseSystem::Placidus, {"B", "E"}},
      {"Sun at 15.3 is in the 16th degree of Aries", object(pointInDegree(selpoint::Sun, 16, 1)), HouseSystem::Placidus, {"A"}},
      {"Sun at 15.3 is not in the 15th degree", object(pointInDegree(selpoint::Sun, 15, 1)), HouseSystem::Placidus, {}},
      {"Sun conjunct Sun passes for every chart", object(conjunction(sun, sun)), HouseSystem::Placidus, {"A", "B", "C", "E"}},
      {"cusp I conjunct cusp I fails", object(conjunction(cusp1, cusp1)), HouseSystem::Placidus, {}},
      {"mean node always retrograde",
       [](K& k) { k.motion = motion(SelectionMotion::Retrograde, selpoint::NorthNode); },
       HouseSystem::Placidus,
       {"A", "B", "C", "E"}},
      {"mean node never direct",
       [](K& k) { k.motion = motion(SelectionMotion::Direct, selpoint::SouthNode); },
       HouseSystem::Placidus,
       {}},
      {"cosmogram: every cusp object fails", object(cuspInAries), HouseSystem::NoHouses, {}},
      {"cosmogram: every house location fails", object(sunInHouse), HouseSystem::NoHouses, {}},
      {"cosmogram: a ruler in aspect fails", object(rulerConjSun), HouseSystem::NoHouses, {}},
      {"houses: the same ruler in aspect passes", object(rulerConjSun), HouseSystem::Placidus, {"A", "B", "C", "E"}},
      {"cosmogram: a point in a degree still works", object(pointInDegree(selpoint::Sun, 16, 1)), HouseSystem::NoHouses, {"A"}},
  };
  const Lines archive = fixtureLines();
  for (const SelectionCase& c : cases) {
    SelectionSettings s;
    // Both systems are set, so the row's choice holds whichever of the two a chart's latitude
    // calls for.
    s.houseSystem = s.polarHouseSystem = c.houseSystem;
    SelectionCriteria k;
    c.set(k);
    EXPECT_EQ(namesOf(SelectArchiveLines(archive, k, s)), c.expected) << c.what;
  }
}

TEST(ArchiveSelection, SunHouseAndSignAgreeWithTheCusps) {
  // Every chart has its Sun in exactly one house, and the twelve houses split the charts.
  SelectionSettings s;
  for (const ChartData& c : fixtureCharts()) {
    int houses = 0, signs = 0;
    for (int n = 1; n <= 12; ++n) {
      SelectionObjectTest t;
      t.object = {SelectionObjectKind::Point, selpoint::Sun};
      t.location = SelectionLocation::InHouse;
      t.house = n;
      SelectionCriteria k;
      // The family has to match the record kind. Under the persons family the horary chart D would
      // be refused for every house and sign, and both of its sums would be 0 instead of 1.
      k.family = c.recordKind == RecordKind::Horary ? ChartKind::Horary : ChartKind::None;
      k.object = t;
      houses += ChartPassesSelection(c, k, s);
      t.location = SelectionLocation::InSign;
      t.sign = n;
      // The criteria hold a copy of the test, so the change to `t` has no effect until it is
      // assigned again.
      k.object = t;
      signs += ChartPassesSelection(c, k, s);
    }
    EXPECT_EQ(houses, 1) << c.name;
    EXPECT_EQ(signs, 1) << c.name;
  }
}

// The Sun's sign and degree over a varied archive: moments over the years 1 to 3000, in
// both hemispheres, a few beyond the years 3000, and moments from two hours before to two
// hours after each of the Sun's ingresses of 1990 and of an hour before and after whole
// degrees. Each test agrees with the sign and degree of the library's longitude.
TEST(ArchiveSelection, SunSignAndDegreeAgreeWithTheLibraryOverAVariedArchive) {
  std::vector<ChartData> charts;
  // The seed is fixed so that a failure can be repeated with the same random numbers.
  std::mt19937 random(17);
  auto add = [&](int day, int month, int year, int hour, int minute, int second) {
    // The cast comes before the subtraction because the generator returns unsigned numbers, which
    // would wrap instead of going below zero. Latitudes run from -65 to 64 and longitudes from
    // -170 to 169.
    ChartData c = chart("R", kMale, day, month, year, hour, minute, static_cast<int>(random() % 130) - 65, 0,
                        static_cast<int>(random() % 340) - 170, 0);
    c.moment.second = second;
    charts.push_back(c);
  };
  // Days stop at 28 so that every month has them. The years drawn here end at 2999; the loop below
  // adds 3000, 3001 and 3050.
  for (int i = 0; i < 600; ++i)
    add(1 + random() % 28, 1 + random() % 12, 1 + random() % 2999, random() % 24, random() % 60, random() % 60);
  for (int year : {3000, 3001, 3050}) add(15, 4, year, 12, 0, 0);
  // The minutes at which the Sun passes a multiple of 30 degrees (and of one degree) in 1990:
  // hour by hour, then halved down to the minute.
  const auto sunAt = [](int minuteOfYear) {
    // The whole count goes into the minute field and is carried over into hours, days and months
    // by the normalizing call: minute 1500 becomes 2 January, 01:00.
    CivilDateTime t{1, 1, 1990, 0, minuteOfYear, 0};
    NormalizeDateMinute(t.day, t.month, t.year, t.hour, t.minute);
    return EphemerisLongitude(body::Sun, JulianCenturiesET(t.day, t.month, t.year, t.hour, t.minute, 0));
  };
  int ingresses = 0;
  for (int hour = 0; hour < 365 * 24; ++hour) {
    int lo = hour * 60, hi = lo + 60;
    // Tested for inequality and not for growth, so that the step from 359 to 0 degrees at the
    // start of Aries counts as a crossing too. In one hour the Sun moves about 0.04 degrees, so an
    // hour holds one crossing at most.
    const double from = std::floor(sunAt(lo)), to = std::floor(sunAt(hi));
    if (from == to) continue;
    // Throughout the loop `lo` is still in the old degree and `hi` is past it. Sixty minutes
    // shrink to one in at most six halvings, which leaves `hi` as the first minute in the new
    // degree.
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (std::floor(sunAt(mid)) == from ? lo : hi) = mid;
    }
    const bool sign = std::fmod(to, 30) == 0;
    ingresses += sign;
    // Sign changes are all kept, while other whole degrees stay only if their hour is divisible by
    // 5. Each crossing kept adds 36 charts, 18 offsets with two values for the seconds, so this
    // holds the run time down.
    if (!sign && hour % 5 != 0) continue;  // some of the whole degrees
    for (int offset : {-120, -80, -73, -70, -60, -30, -5, -1, 0, 1, 2, 5, 30, 60, 70, 73, 80, 120})
      for (int second : {0, 31}) {
        CivilDateTime at{1, 1, 1990, 0, hi + offset, 0};
        NormalizeDateMinute(at.day, at.month, at.year, at.hour, at.minute);
        add(at.day, at.month, at.year, at.hour, at.minute, second);
      }
  }
  // The Sun enters each of the twelve signs once a year. Another count would mean that the charts
  // around the sign borders, the hardest ones here, were not made as intended.
  ASSERT_EQ(ingresses, 12);

  SelectionSettings s;
  for (const ChartData& c : charts) {
    const CivilDateTime& m = c.moment;
    const double L =
        EphemerisLongitude(body::Sun, JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second));
    // For a longitude of 45.7 this gives 45, hence sign 45 / 30 + 1 = 2 and, within it, degree 45
    // % 30 + 1 = 16.
    const int degree = static_cast<int>(std::trunc(L));
    SelectionCriteria k;
    for (int sign = 1; sign <= 12; ++sign) {
      SelectionObjectTest t;
      t.object = {SelectionObjectKind::Point, selpoint::Sun};
      t.location = SelectionLocation::InSign;
      t.sign = sign;
      k.object = t;
      ASSERT_EQ(ChartPassesSelection(c, k, s), sign == degree / 30 + 1)
          << m.day << "." << m.month << "." << m.year << " " << m.hour << ":" << m.minute << ":" << m.second << " sign " << sign;
    }
    // The degrees on either side must be refused, which catches a result that is off by one at a
    // border.
    for (int d : {degree - 1, degree, degree + 1}) {
      // Wraps the neighbours around the circle: below degree 0 comes -1, which turns into 359, the
      // 30th degree of sign 12. The expectation compares the unwrapped `d`, so just the middle
      // value may pass.
      const int inSign = (d + 360) % 360;
      k.object = pointInDegree(selpoint::Sun, inSign % 30 + 1, inSign / 30 + 1);
      ASSERT_EQ(ChartPassesSelection(c, k, s), d == degree)
          << m.day << "." << m.month << "." << m.year << " " << m.hour << ":" << m.minute << ":" << m.second << " degree " << d;
    }
  }
}

TEST(ArchiveSelection, SouthernVertexStaysInTheWesternHalf) {
  // The Vertex lies on the western side of the meridian, from the IC to the MC through the
  // Descendant, in both hemispheres.
  SelectionSettings s;
  for (const ChartData& c : fixtureCharts()) {
    const double vertex = SelectionPointLongitude(c, selpoint::Vertex, s);
    const double anti = SelectionPointLongitude(c, selpoint::Antivertex, s);
    const double armc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second,
                                       c.coordinates);
    const ChartObliquity ob(JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second));
    // Longitudes grow from the IC through the Descendant to the MC, so a distance under 180 means
    // the western half. Norm360 keeps this true across 0 degrees: with the IC at 300 and the
    // Vertex at 20, the difference of -280 becomes 80.
    EXPECT_LT(Norm360(vertex - ImumCoeliOfArmc(ob, armc)), 180.0) << c.name;
    EXPECT_NEAR(Norm360(anti - vertex), 180.0, 1e-9) << c.name;
  }
}

// The second argument picks between two sets of rulers: sign 1 has Mars without it and Pluto with
// it. A sign number past 12 gives 0 and does not fail.
TEST(ArchiveSelection, RulersFollowTheTable) {
  EXPECT_EQ(SignRulerPoint(1, false), selpoint::Mars);
  EXPECT_EQ(SignRulerPoint(1, true), selpoint::Pluto);
  EXPECT_EQ(SignRulerPoint(8, true), selpoint::Mars);
  EXPECT_EQ(SignRulerPoint(12, true), selpoint::Jupiter);
  EXPECT_EQ(SignRulerPoint(13, false), 0);
  EXPECT_NEAR(SelectionAspectAngle(18), 360.0 / 7, 1e-5);
}

TEST(ArchiveSelection, SettingsAreReadFromTheRadixFileAfterItsOrbs) {
  // The file has 394 lines, and the flags read here are counted from index 380. All others stay
  // "0", which is why selenaOpposite is expected to be false.
  Lines xr(394, "0");
  xr[380 + 6] = "1";   // topocentric Sun and Moon
  xr[380 + 8] = "1";   // osculating apogee
  xr[380 + 12] = "1";  // true node
  const SelectionSettings s = SelectionSettingsFrom(xr, {HouseSystem::Regiomontanus, HouseSystem::Porphyry});
  EXPECT_TRUE(s.topocentric);
  EXPECT_TRUE(s.osculatingApogee);
  EXPECT_TRUE(s.trueNode);
  EXPECT_FALSE(s.selenaOpposite);
  EXPECT_EQ(s.houseSystem, HouseSystem::Regiomontanus);
  EXPECT_EQ(s.polarHouseSystem, HouseSystem::Porphyry);
  // This line lies far from the flags, yet text that is no number anywhere among the lines read
  // must refuse the settings as a whole.
  xr[5] = "x";
  EXPECT_THROW(SelectionSettingsFrom(xr, {HouseSystem::Placidus, HouseSystem::Placidus}), SelectionError);
}

// Gives each test a folder with an all-zero XR, a Z file and the five fixture charts as the
// archive. A failed write in SetUp is fatal, so the test body does not run on half a set of files.
class SelectionFiles : public fixture::ChartFolderFixture {
 protected:
  void SetUp() override {
    ChartFolderFixture::SetUp();
    ASSERT_TRUE(WriteLines(ProgramFolder::path("XR"), Lines(394, "0")));
    ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "1"}));
    ASSERT_TRUE(WriteLines(ArchivePath(), fixtureLines()));
  }
  // A missing file comes back as the line "missing", whose first letter matches no chart, so it
  // cannot be mistaken for an empty selection.
  Lines p1() { return ReadLines(ProgramFolder::path("P1")).value_or(Lines{"missing"}); }
  // Z as the shell's settings values hold it.
  HouseSystemChoice houses() { return values_.houseSystems("Z"); }
  SettingsLinesOf xr() {
    // The stated return type passes on a reference; without it the lambda would return a copy of
    // the lines. The captured `this` ties the callable to the life of the fixture.
    return [this](const std::string& name) -> const Lines& { return values_.settingsLines(name); };
  }
  ChartSettingsValues values_;
};

TEST_F(SelectionFiles, SearchNarrowAndExtend) {
  SelectionCriteria female;
  female.sex = SelectionSex::Female;
  EXPECT_EQ(RunArchiveSelection(SelectionRun::SearchArchive, female, xr(), houses()), 2u);
  EXPECT_EQ(namesOf(p1()), (std::set<std::string>{"B", "E"}));

  SelectionCriteria year1990;
  year1990.years = std::pair<std::string, std::string>{"1990", ""};
  // The number returned is the size of the selection after the run, not the number added: A and C
  // join B and E, which makes 4.
  EXPECT_EQ(RunArchiveSelection(SelectionRun::ExtendSelection, year1990, xr(), houses()), 4u);
  const Lines extended = p1();
  EXPECT_EQ(namesOf(extended), (std::set<std::string>{"A", "B", "C", "E"}));
  // Adding twice with the same criteria adds nothing.
  EXPECT_EQ(RunArchiveSelection(SelectionRun::ExtendSelection, year1990, xr(), houses()), 4u);
  // Compares whole lines in their order, since a set of names would hide a line added twice.
  EXPECT_EQ(p1(), extended);

  SelectionCriteria event;
  event.sex = SelectionSex::Event;
  EXPECT_EQ(RunArchiveSelection(SelectionRun::NarrowSelection, event, xr(), houses()), 1u);
  EXPECT_EQ(namesOf(p1()), std::set<std::string>{"C"});
  // Narrowing leaves the selection it started from in P2, while P1 holds the result.
  EXPECT_EQ(ReadLinesOrDefaults(ProgramFolder::path("P2")), extended);
}

TEST_F(SelectionFiles, FailedReadLeavesTheSelectionAsItWas) {
  SelectionCriteria male;
  male.sex = SelectionSex::Male;
  ASSERT_EQ(RunArchiveSelection(SelectionRun::SearchArchive, male, xr(), houses()), 1u);
  const Lines before = p1();
  // The archive now holds B alone, so a search that went ahead despite the missing XR would
  // replace A in P1 and be noticed.
  ASSERT_TRUE(WriteLines(ArchivePath(),
                         {FormatArchiveLine(fixtureCharts()[1])}));
  std::filesystem::remove(ProgramFolder::path("XR"));
  EXPECT_THROW(RunArchiveSelection(SelectionRun::SearchArchive, {}, xr(), houses()), SelectionError);
  EXPECT_EQ(p1(), before);
}

// Each file of the selection says whether it is missing or stands there unreadable (a
// folder in its place); the message is shown to the user as it stands. Z is read as every
// chart reads it: without it and its reserve copy the standard system is taken, with a notice.
TEST_F(SelectionFiles, FilesSayMissingOrUnreadable) {
  enum class Spoil { None,
                     Remove,
                     Folder };
  struct Case {
    const char* file;
    Spoil spoil;
    const char* message;  // empty: the selection runs
  } const cases[] = {
      {kArchiveFileName, Spoil::None, ""},
      {kArchiveFileName, Spoil::Remove, "Файл DataBase.dat не найден."},
      {kArchiveFileName, Spoil::Folder, "Файл DataBase.dat не удается прочитать."},
      {"XR", Spoil::Remove, "Файл XR не найден."},
      {"Z", Spoil::Folder, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.spoil)));
    // All three files are written anew for each case, because the case before may have spoiled one
    // of them.
    ASSERT_TRUE(WriteLines(ProgramFolder::path("XR"), Lines(394, "0")));
    ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "1"}));
    ASSERT_TRUE(WriteLines(ArchivePath(), fixtureLines()));
    const auto path = ProgramFolder::path(c.file);
    // A folder also needs the file gone first, as a directory cannot be created under a name that
    // is taken.
    if (c.spoil != Spoil::None) std::filesystem::remove(path);
    if (c.spoil == Spoil::Folder) std::filesystem::create_directory(path);
    SelectionCriteria male;
    male.sex = SelectionSex::Male;
    if (*c.message == '\0') {
      EXPECT_EQ(RunArchiveSelection(SelectionRun::SearchArchive, male, xr(), houses()), 1u);
    } else {
      try {
        // Caught by hand, not with EXPECT_THROW, because the text of the message is checked too.
        // The line after the call is reached only if nothing was thrown.
        RunArchiveSelection(SelectionRun::SearchArchive, male, xr(), houses());
        ADD_FAILURE() << "the selection ran without its file";
      } catch (const SelectionError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
    // Without this the next round could not write its file where the folder stands. remove_all is
    // also content with a path that no longer exists, as after a Remove case.
    std::filesystem::remove_all(path);  // a folder left in a file's place
  }
}

}  // namespace
}  // namespace vm
