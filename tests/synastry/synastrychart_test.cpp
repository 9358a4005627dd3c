/*
 * Checks how a synastry pair is read, computed and written to work files, and how the prior solar
 * return of one chart is found relative to the other. Some tests build charts in memory; those on
 * the folder fixture go through files: ReadSynastryPartner fills each chart from the archive,
 * ComputeSynastryPair reads the orb set and house systems, and the return places are settled
 * before WriteSynastryPairArcs. Moments are compared through T, in Julian centuries, so the
 * thresholds are small fractions. The program's texts are in code page 1251 while the literals are
 * UTF-8, hence Ru and Utf8FromCp1251.
 */
#include "core/bodies.h"
#include "core/bodytables.h"
#include "chartdata/archive.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "synastry/synastrypair.h"
#include "synastryfixture.h"

#include <clocale>
#include <gtest/gtest.h>

namespace vm {
namespace {

using namespace synastrytest;

// --- The place of the prior solar return -------------------------------------------------

TEST(SynastryReturnPlace, FollowsTheDistanceOfTheTwoMoments) {
  // T counts Julian centuries of 36525 days, so 0.000009 is about 7.9 hours and 0.0099 about 361.6
  // days. The rule is not symmetric: a later by more than the small margin gives Giza at once,
  // while b later leads to a question only after almost a year.
  struct Case {
    double aT, bT;
    ReturnPlaceRule expected;
  } cases[] = {
      {0.80, 0.70, ReturnPlaceRule::Giza},            // a born after b's moment
      {0.7000095, 0.70, ReturnPlaceRule::Giza},       // later by more than 0.000009
      {0.700008, 0.70, ReturnPlaceRule::BirthPlace},  // within 0.000009: no question
      {0.70, 0.70, ReturnPlaceRule::BirthPlace},
      {0.70, 0.7098, ReturnPlaceRule::BirthPlace},  // less than 0.0099 after a
      {0.70, 0.7099, ReturnPlaceRule::Ask},         // at least 0.0099 after a
      {0.70, 0.80, ReturnPlaceRule::Ask},
  };
  for (const Case& c : cases) {
    SynastryChart a, b;
    a.T = c.aT;
    b.T = c.bT;
    EXPECT_EQ(ReturnPlaceRuleOf(a, b), c.expected) << c.aT << " " << c.bT;
  }
}

TEST(SynastryReturnPlace, TheLaterChartIsCastAtGizaAndACloseOneAtHome) {
  SynastryChart older = ChartWithHouses(), younger = ChartWithHouses(RecordKind::Woman);
  // The two births lie about 12.5 years apart, or 0.125 in T, far beyond the 0.0099 limit. So the
  // order of the arguments alone decides between the question and Giza.
  older.moment.day = 14, older.moment.month = 5, older.moment.year = 1978;
  older.T = JulianCenturiesET(14, 5, 1978, 6, 30, 0);
  older.birthPlace = {55, 45, 37, 37};
  older.longitude[1] = SunLongitudeForTest(older.T);
  younger.moment.day = 2, younger.moment.month = 11, younger.moment.year = 1990;
  younger.T = JulianCenturiesET(2, 11, 1990, 21, 5, 0);
  younger.birthPlace = {-33, -52, 151, 12};
  younger.longitude[1] = SunLongitudeForTest(younger.T);

  // False means that no place could be settled without the user. Swapping the arguments makes the
  // first chart the later one, and its returnPlace is then filled with 30°00' and 31°07'.
  EXPECT_FALSE(PrepareSynastryReturn(older, younger));  // the older owner is asked
  ASSERT_TRUE(PrepareSynastryReturn(younger, older));
  EXPECT_EQ(younger.returnPlace.latDeg, 30);
  EXPECT_EQ(younger.returnPlace.latMin, 0);
  EXPECT_EQ(younger.returnPlace.lonDeg, 31);
  EXPECT_EQ(younger.returnPlace.lonMin, 7);

  // 0.005 of a century is about 183 days, which is under the limit of 0.0099, so the older chart
  // keeps its birth place. The year is changed as well so that the civil date and T fall in the
  // same year.
  SynastryChart close = younger;
  close.T = older.T + 0.005;
  close.moment.year = 1978;
  ASSERT_TRUE(PrepareSynastryReturn(older, close));
  EXPECT_EQ(older.returnPlace.latDeg, 55);
  EXPECT_EQ(older.returnPlace.lonMin, 37);
}

TEST(SynastryReturnPlace, ChooserTexts) {
  SynastryChart a;
  a.birthPlace = {-33, -52, -70, -40};
  // Signs become hemisphere letters, and degrees are padded to two digits for latitude and three
  // for longitude. The literals are split because a digit directly after \xB0 would be read as
  // part of the hex escape.
  EXPECT_EQ(ReturnPlaceAtlasCoordinates(a),
            "33\xB0"
            "52'\xFE   070\xB0"
            "40'\xE7");
  a.birthPlace = {55, 45, 37, 37};
  EXPECT_EQ(ReturnPlaceAtlasCoordinates(a),
            "55\xB0"
            "45'\xF1   037\xB0"
            "37'\xE2");
}

// --- The prior solar return --------------------------------------------------------------

// The return is found to the minute on the right day; the sought longitude is chosen so
// the true moment is known.
TEST(SynastryPriorReturn, LandsOnTheRightDayAcrossZeroAriesAndTheYearEnd) {
  struct Case {
    int birthDay, birthMonth;            // a's birthday
    int day, month, year, hour, minute;  // when the Sun stands where a's Sun stood
    double shift;
  } cases[] = {
      {20, 3, 20, 3, 2010, 18, 0, 0},    // the Sun a few minutes past 0° Aries
      {20, 3, 20, 3, 2010, 16, 0, 0},    // and a little before it
      {1, 1, 31, 12, 2009, 20, 0, 0},    // before midnight of 1 January: 31 December
      {1, 3, 28, 2, 2011, 22, 30, 0},    // before midnight of 1 March, not a leap year
      {15, 7, 15, 7, 2010, 12, 0, 0.5},  // with a SunShift of half a degree
  };
  for (const Case& c : cases) {
    // The test works backwards: it picks the moment of the return, takes the Sun's longitude there
    // and stores it, less the shift, as the birth Sun. The return has to add sunShift again to
    // arrive at trueT; ignoring half a degree would miss by roughly half a day.
    const double trueT = JulianCenturiesET(c.day, c.month, c.year, c.hour, c.minute, 0);
    SynastryChart a, b;
    a.moment.day = c.birthDay;
    a.moment.month = c.birthMonth;
    a.sunShift = c.shift;
    a.longitude[1] = Norm360(SunLongitudeForTest(trueT) - c.shift);
    b.moment.year = 2010;
    b.T = JulianCenturiesET(1, 9, 2010, 0, 0, 0);
    // The return wanted is the last one before the partner's moment. With b in September 2010 the
    // row for 28 February 2011 would lie in the future, so b moves on by one year.
    if (c.year == 2011) {
      b.moment.year = 2011;
      b.T = JulianCenturiesET(1, 9, 2011, 0, 0, 0);
    }
    const SynastryReturn r = PriorSolarReturn(a, b);
    EXPECT_EQ(r.moment.day, c.day) << c.birthDay << "." << c.birthMonth;
    EXPECT_EQ(r.moment.month, c.month);
    EXPECT_EQ(r.moment.year, c.year);
    // Both times are turned into minutes of the day, so 17:59 against 18:00 counts as one minute
    // and not as a different hour. The rows keep well away from midnight, where this difference
    // would jump by 1440.
    EXPECT_NEAR(r.moment.hour * 60 + r.moment.minute, c.hour * 60 + c.minute, 2);
    // Three minutes expressed in Julian centuries: 1440 minutes to the day and 36525 days to the
    // century.
    EXPECT_NEAR(r.T, trueT, 3.0 / 1440 / 36525);
  }
}

TEST(SynastryPriorReturn, BirthdayAfterThePartnersMomentTakesTheYearBefore) {
  SynastryChart a, b;
  // On 1 May 2010 the birthday of 20 October has not yet come round, so the return of 2010 would
  // fall after b's moment and the one of 2009 is due.
  a.moment.day = 20, a.moment.month = 10;
  a.longitude[1] = SunLongitudeForTest(JulianCenturiesET(20, 10, 1980, 12, 0, 0));
  b.moment.year = 2010;
  b.T = JulianCenturiesET(1, 5, 2010, 0, 0, 0);
  const SynastryReturn r = PriorSolarReturn(a, b);
  EXPECT_EQ(r.moment.year, 2009);
  EXPECT_EQ(r.moment.month, 10);
  EXPECT_LT(r.T, b.T);
}

// --- Element lines -----------------------------------------------------------------------

TEST(SynastryElementLines, EndWithThePartnersHouseInTwoCharacters) {
  SynastryChart own = ChartWithHouses(), other = ChartWithHouses(RecordKind::Woman);
  for (int n = 1; n <= 12; ++n) {
    // Equal houses of 30° starting at 0° make the result easy to work out: 305 lies between cusp
    // 11 at 300 and cusp 12 at 330, and 185 between cusp 7 at 180 and cusp 8 at 210.
    own.cusps[0][n] = 30.0 * (n - 1);
    other.cusps[0][n] = 30.0 * (n - 1);
  }
  own.elementWeights.fill(2.35);
  own.longitude[1] = 305;  // the partner's eleventh house
  own.longitude[2] = 185;  // the seventh
  std::string sun = SynastryElementLine(own, other, body::Sun);
  std::string moon = SynastryElementLine(own, other, body::Moon);
  // The house takes two characters, with a space after a single digit, so the tail is six
  // characters long in both cases. Code that reads the house back from the end of the line depends
  // on this width.
  EXPECT_EQ(sun.substr(sun.size() - 6), " \x97> 11");
  EXPECT_EQ(moon.substr(moon.size() - 6), " \x97> 7 ");
  EXPECT_EQ(sun.substr(0, 8), "[ (2.3) ");

  SynastryChart cosmogram = other;
  // A partner without houses must yield house 0, even though the cusps hold numbers that a plain
  // search could still compare with.
  cosmogram.houseSystems.fill(HouseSystem::NoHouses);
  for (int n = 1; n <= 12; ++n) cosmogram.cusps[0][n] = 0.0001;
  sun = SynastryElementLine(own, cosmogram, body::Sun);
  EXPECT_EQ(sun.substr(sun.size() - 6), " \x97> 0 ");
}

// --- Reading the pair --------------------------------------------------------------------

class SynastryPairFiles : public SynastryFolderTest {};

TEST_F(SynastryPairFiles, AMissingIdIsSaidAndNoOtherLineTakesItsPlace) {
  writePairFolder();
  SynastryChart c;
  c.name = "kept";
  SynastryStep step = ReadSynastryPartner("0999", c);
  EXPECT_FALSE(step.ok);
  EXPECT_NE(step.message.find("0999"), std::string::npos);
  // A failed read leaves the caller's chart as it was, so the name set beforehand must survive.
  EXPECT_EQ(c.name, "kept");

  std::filesystem::remove(ArchivePath());
  step = ReadSynastryPartner("0001", c);
  EXPECT_FALSE(step.ok);
  EXPECT_NE(step.message.find(kArchiveFileName), std::string::npos);
}

TEST_F(SynastryPairFiles, ReadsTheArchiveFieldsAndSunShiftWhateverTheLocale) {
  writePairFolder();
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The string returned by setlocale may be overwritten by the next call, so it is copied before
  // the locale changes.
  const std::string saved = old ? old : "C";
  // If this locale is not installed, the call returns null and changes nothing; the test then
  // still runs, under the old locale. With a comma as separator, a locale-bound parser would stop
  // at the point in 0.25 and give 0.
  std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");  // ',' decimal separator where installed
  SynastryChart c;
  ASSERT_TRUE(ReadSynastryPartner("0002", c).ok);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(c.name, Ru("Мария"));
  EXPECT_EQ(c.recordKind, RecordKind::Woman);
  EXPECT_EQ(c.moment.day, 2);
  EXPECT_EQ(c.moment.year, 1990);
  EXPECT_EQ(c.birthPlace.latDeg, 59);
  EXPECT_EQ(c.birthPlace.lonMin, 19);
  EXPECT_DOUBLE_EQ(c.sunShift, 0.25);
  EXPECT_EQ(c.monthName, Ru("ноября"));
  EXPECT_EQ(c.id, "0002");
}

TEST_F(SynastryPairFiles, AMissingSettingsFileIsNamed) {
  writePairFolder();
  SynastryPair pair;
  ASSERT_TRUE(ReadSynastryPartner("0001", pair.first).ok);
  // Record 0003 is an event, so the pair needs the orb set XC and not XV.
  ASSERT_TRUE(ReadSynastryPartner("0003", pair.second).ok);
  std::filesystem::remove(ProgramFolder::path("XC"));
  SynastryStep step = ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
  EXPECT_FALSE(step.ok);
  EXPECT_NE(step.message.find("XC"), std::string::npos);

  // Each broken file is put back before the next one is damaged, so that the message can be traced
  // to a single cause.
  write("XC", OrbSetLines(240));
  std::filesystem::remove(ProgramFolder::path("HOUSES-S"));
  step = ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
  EXPECT_FALSE(step.ok);
  EXPECT_NE(step.message.find("HOUSES-S"), std::string::npos);

  write("HOUSES-S", {Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус")});
  // The file exists but is too short and holds a line that is no number; this must be refused
  // under the file's name too.
  write("XC", {"12", "abc"});
  step = ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
  EXPECT_FALSE(step.ok);
  EXPECT_NE(step.message.find("XC"), std::string::npos);
}

// The archive, the orb set and the house systems of the pair say whether their file is
// missing or stands there unreadable (a folder in its place).
TEST_F(SynastryPairFiles, FilesSayMissingOrUnreadable) {
  struct Case {
    const char* file;
    bool folder;  // false: the file removed
    const char* message;
  } const cases[] = {
      {kArchiveFileName, false, "Файл архива карт DataBase.dat не найден."},
      {kArchiveFileName, true, "Файл архива карт DataBase.dat не удается прочитать."},
      {"XC", false, "Файл орбисов совмещения XC не найден."},
      {"XC", true, "Файл орбисов совмещения XC не удается прочитать."},
      {"HOUSES-S", false, "Файл систем домов совмещения HOUSES-S не найден."},
      {"HOUSES-S", true, "Файл систем домов совмещения HOUSES-S не удается прочитать."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.folder ? " folder" : " removed"));
    // The case before may have left a folder under one of these names, and the fixture could not
    // write a file over it. remove_all takes files and folders alike.
    for (const char* f : {kArchiveFileName, "XC", "HOUSES-S"})
      std::filesystem::remove_all(ProgramFolder::path(f));
    writePairFolder();
    SynastryPair pair;
    const bool archive = std::string(c.file) == kArchiveFileName;
    // For the archive cases the read itself is the step under test. In the others both partners
    // must be read while the files are whole, so that only the computation meets the damaged one.
    if (!archive) {
      ASSERT_TRUE(ReadSynastryPartner("0001", pair.first).ok);
      ASSERT_TRUE(ReadSynastryPartner("0003", pair.second).ok);
    }
    std::filesystem::remove(ProgramFolder::path(c.file));
    if (c.folder) std::filesystem::create_directory(ProgramFolder::path(c.file));
    const SynastryStep step =
        archive ? ReadSynastryPartner("0001", pair.first) : ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(Utf8FromCp1251(step.message).utf8(), c.message);
  }
}

TEST_F(SynastryPairFiles, ComputesBothChartsAndWritesTheWorkFiles) {
  writePairFolder();
  SynastryPair pair;
  ASSERT_TRUE(ReadSynastryPartner("0001", pair.first).ok);
  ASSERT_TRUE(ReadSynastryPartner("0002", pair.second).ok);
  const SynastryStep step = ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
  ASSERT_TRUE(step.ok) << step.message;
  EXPECT_EQ(pair.kind, ChartKind::CombinedPersons);
  // HOUSES-S names Koch in its third line only, the other three being Placidus, so this also pins
  // down which line serves the natal arcs.
  EXPECT_EQ(pair.first.houseSystem(SynastryTechnique::NatalArcs), HouseSystem::Koch);  // "Кох"
  // The Sun of 14 May 1978 stands in Taurus.
  EXPECT_GT(pair.first.longitude[1], 30);
  EXPECT_LT(pair.first.longitude[1], 60);
  // Some points are derived from others: entry 4 stands opposite entry 3, entry 35 opposite the
  // vertex, and entry 22 is a copy of a cusp. Norm360 brings sums such as 200 + 180 back to 20.
  EXPECT_NEAR(pair.first.longitude[4], Norm360(pair.first.longitude[3] + 180), 1e-9);
  EXPECT_NEAR(pair.first.longitude[35], Norm360(pair.first.vertex + 180), 1e-9);
  EXPECT_DOUBLE_EQ(pair.first.longitude[22], pair.first.cusps[1][1]);
  EXPECT_NEAR(pair.arc, Norm360(pair.second.longitude[1] - pair.first.longitude[1]), 1e-9);
  EXPECT_EQ(read("EL1").size(), 12u);
  EXPECT_EQ(read("EL2").size(), 12u);
  const Lines sv = read("SV");
  ASSERT_FALSE(sv.empty());
  // SV holds two lines for each aspect, the aspect itself and then its orb, so an odd count would
  // put every later pair out of step.
  EXPECT_EQ(sv.size() % 2, 0u);
  EXPECT_EQ(sv.front()[0], '0');  // conjunctions first

  // A negative orb in the file counts as the same positive orb.
  Lines negative = OrbSetLines(300);
  // Two persons are measured with XV, so that is the file to change. Only its first 380 lines turn
  // negative and the rest stay, and the aspects written must be identical to those of the first
  // run.
  for (int i = 0; i < 380; ++i) negative[i] = "-300";
  write("XV", negative);
  ASSERT_TRUE(ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_).ok);
  EXPECT_EQ(read("SV"), sv);
}

TEST_F(SynastryPairFiles, AnEventChartUsesXCAndGetsNoArcs) {
  writePairFolder();
  SynastryPair pair;
  ASSERT_TRUE(ReadSynastryPartner("0001", pair.first).ok);
  ASSERT_TRUE(ReadSynastryPartner("0003", pair.second).ok);
  ASSERT_TRUE(ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_).ok);
  EXPECT_EQ(pair.kind, ChartKind::CombinedWithEvent);
  EXPECT_FALSE(PrepareSynastryReturn(pair.first, pair.second));  // 37 years apart: asked
  // Stands in for the user's answer: the call above could not choose a place, and the arcs of the
  // first chart need one.
  pair.first.returnPlace = {59, 57, 30, 19};
  ASSERT_TRUE(PrepareSynastryReturn(pair.second, pair.first));  // the later: Giza
  ASSERT_TRUE(WriteSynastryPairArcs(pair).ok);
  // The fixture's read gives "<missing>" for a file it cannot read, so comparing with an empty
  // list also proves that the file was written. The event's natal arcs keep one blank row, the
  // other three files none.
  EXPECT_EQ(read("NDUG2"), Lines{"   "});
  EXPECT_EQ(read("NDUGPR2"), Lines{});
  EXPECT_EQ(read("SDUG2"), Lines{});
  EXPECT_EQ(read("SDUGPR2"), Lines{});
  for (const char* f : {"NDUG1", "NDUGPR1", "SDUG1", "SDUGPR1"}) EXPECT_TRUE(exists(f)) << f;
  EXPECT_NE(read("NDUG1"), Lines{"  "});
}

// The planet weights hold their own rulers: the orb set's rulership system changes none of
// them, and computing a chart reaches no setting outside the orb set.
TEST(SynastryWeights, TheSameUnderEveryRulershipSystem) {
  // Each call builds the same chart afresh and varies only the rulership system, so a difference
  // in the returned weights can come from nothing else. That is why exact equality of the numbers
  // can be asked for below.
  auto weightsUnder = [](int system) {
    SynastryChart c = ChartWithHouses();
    c.moment = CivilDateTime{14, 5, 1978, 6, 15, 0};
    c.birthPlace = {55, 45, 37, 37};
    KindSettings orbSet = UniformOrbSet(300);
    orbSet.rulershipSystem = system;
    ComputeSynastryChart(c, orbSet, {}, HouseSystem::Zariel);
    return std::pair(c.elementWeights, c.arcWeights);
  };
  const auto traditional = weightsUnder(0);
  for (BodyIndex p : body::Planets()) {
    EXPECT_GE(traditional.first[p], 1.0) << p.value;
    EXPECT_LE(traditional.first[p], 5.9) << p.value;
  }
  for (int system : {1, 2}) EXPECT_EQ(weightsUnder(system), traditional) << system;
}

TEST(SynastryEventRule, OnlyMenAndWomenArePersons) {
  for (RecordKind k : {RecordKind::Man, RecordKind::Woman, RecordKind::OlderMan, RecordKind::OlderWoman})
    EXPECT_TRUE(ChartWithHouses(k).isPerson()) << RecordKindRowOf(k).name;
  for (RecordKind k : {RecordKind::Event, RecordKind::Horary, RecordKind::Election, RecordKind::SearchHorary,
                       RecordKind::OlderEvent, RecordKind::NoneAsked, RecordKind::Other})
    EXPECT_FALSE(ChartWithHouses(k).isPerson()) << RecordKindRowOf(k).name;
  // One record that is no person is enough to make the pair a combination with an event, whichever
  // side it stands on.
  EXPECT_EQ(SynastryPairKind(RecordKind::Man, RecordKind::Woman), ChartKind::CombinedPersons);
  EXPECT_EQ(SynastryPairKind(RecordKind::Man, RecordKind::SearchHorary), ChartKind::CombinedWithEvent);
  EXPECT_EQ(SynastryPairKind(RecordKind::Horary, RecordKind::Woman), ChartKind::CombinedWithEvent);
}

}  // namespace
}  // namespace vm
