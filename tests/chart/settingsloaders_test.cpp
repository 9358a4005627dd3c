/*
 * Checks how settings files become chart settings and how a natal record is read from the archive.
 * The first tests work on lines in memory: layout, optional last lines, number ranges and the rule
 * that a failed read changes nothing. The Loaders tests write files to a temporary program folder
 * and read them through ChartSettingsValues, including when a changed file is read again. The last
 * tests read the files shipped with the program. The program folder's root is shared by the whole
 * process, so the fixtures set it before each test and put it back afterwards.
 */
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"

#include "chart/chartcontext.h"
#include "chart/chartstore.h"
#include "chart/kindfiles.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/fixedstars.h"
#include "core/programfolder.h"
#include "tests/support/modetext.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace vm {
namespace {
namespace fs = std::filesystem;

// A settings set where every value differs, so a value in the wrong place shows.
KindSettings distinctSettings(int base) {
  // An orb is base + 100 * slot + class, so slot 6, class 3 holds base + 603. Classes stay below
  // 100, so no two places share a value; the base tells two files apart. The switches and
  // percentages do not depend on the base.
  KindSettings s;
  for (int c = 1; c <= 19; ++c)
    for (int slot = 1; slot <= 20; ++slot) s.orbTable.at(c, slot) = base + 100 * slot + c;
  s.showChiron = 1, s.showAsteroids = 0, s.showProserpina = 1, s.showBlackMoonSelena = 1;
  s.showVertex = 0, s.showPartOfFortune = 1, s.horizontalParallax = 1;
  s.receptionByRulership = 1, s.blackMoonKind = 1, s.rulershipSystem = 2;
  s.partOfFortuneFormula = 1, s.selenaKind = 1, s.nodeKind = 0;
  s.exactOrbPercent = 20, s.applyingOrbPercent = 110, s.separatingOrbPercent = 90;
  s.signsForMajorAspects = 1;
  return s;
}

// Takes the lines by value, so the caller's full set remains for the next, different cut.
Lines firstLines(Lines lines, size_t n) {
  lines.resize(n);
  return lines;
}

TEST(KindSettingsFile, RoundTripAndMissingTrailingLines) {
  KindSettings written = distinctSettings(0);
  Lines lines = KindSettingsLines(written);
  // 19 classes times 20 slots make 380 orbs; 13 switches, three percentages and the rule for major
  // aspects by sign bring it to 397.
  ASSERT_EQ(lines.size(), 397u);
  EXPECT_EQ(lines[0], "101");           // slot 1, class 1
  // Slots are the outer order and classes the inner one: five whole slots of 19 lines come first,
  // then two classes of slot 6.
  EXPECT_EQ(lines[19 * 5 + 2], "603");  // slot 6, class 3

  KindSettings read;
  // Both values are set before reading to show the difference: the house rule is reset by the
  // read, while the antiscia switch is left as it was.
  read.houseRuleMinutes = 300;
  read.aspectsToAntiscia = 1;
  ReadKindSettingsLines(lines, read, "XR");
  KindSettings expected = written;
  expected.aspectsToAntiscia = 1;  // horary switches are not in this layout
  EXPECT_EQ(read, expected);       // and the house rule is cleared

  // 394 lines end with the exact-orb percentage. The two percentages after it then default to 100,
  // and the major-aspect rule to 0, although the read before had left other values there.
  ReadKindSettingsLines(firstLines(lines, 394), read, "XR");
  EXPECT_EQ(read.exactOrbPercent, 20);
  EXPECT_EQ(read.applyingOrbPercent, 100);
  EXPECT_EQ(read.separatingOrbPercent, 100);
  EXPECT_EQ(read.signsForMajorAspects, 0);

  ReadKindSettingsLines(firstLines(lines, 396), read, "XR");
  EXPECT_EQ(read.separatingOrbPercent, 90);
  EXPECT_EQ(read.signsForMajorAspects, 0);

  // Required lines missing at the end read as 0.
  ReadKindSettingsLines(firstLines(lines, 385), read, "XR");
  EXPECT_EQ(read.showChiron, 1);
  EXPECT_EQ(read.showPartOfFortune, 0);
  EXPECT_EQ(read.nodeKind, 0);
  EXPECT_EQ(read.exactOrbPercent, 0);
}

TEST(KindSettingsFile, ALineThatIsNoNumberFailsAndChangesNothing) {
  Lines lines = KindSettingsLines(distinctSettings(0));
  // Index 200 is slot 11, class 11, since 200 = 10 * 19 + 10. It lies in the middle of the orbs,
  // so a reader that stored values as it went would have changed the slots before it.
  lines[200] = "12a";
  // A base of 5000 makes a single orb taken from the file visible in the comparison below.
  KindSettings read = distinctSettings(5000);
  const KindSettings before = read;
  EXPECT_THROW(ReadKindSettingsLines(lines, read, "XR"), SettingsFileError);
  EXPECT_EQ(read, before);
  // An empty line in the middle is an error, unlike lines missing at the end, which have defaults.
  // A leading space and a minus sign are accepted.
  lines[200] = "";
  EXPECT_THROW(ReadKindSettingsLines(lines, read, "XR"), SettingsFileError);
  lines[200] = " -45";
  EXPECT_NO_THROW(ReadKindSettingsLines(lines, read, "XR"));
  EXPECT_EQ(read.orbTable.at(11, 11), -45);
}

// A number a window never writes, so large that arithmetic on it would overflow, is refused
// like a line that is not a number, naming the line and the range; the settings stay.
TEST(KindSettingsFile, ANumberBeyondItsRangeFailsAndChangesNothing) {
  // Each case names the 1-based line, the text put there and the range the message must show. The
  // percentages have a narrower range than the orbs and switches and may not be negative.
  const struct {
    int line;  // 1-based
    const char* text;
    const char* range;
  } cases[] = {
      {1, "-2147483648", "(-99999…99999)"},   // an orb
      {200, "2147483647", "(-99999…99999)"},  // an orb, whose magnitude is taken
      {388, "100000", "(-99999…99999)"},      // a switch
      {394, "10000", "(0…9999)"},             // the exact-orb percentage, multiplied by an orb
      {395, "-1", "(0…9999)"},
  };
  for (const auto& c : cases) {
    Lines lines = KindSettingsLines(distinctSettings(0));
    lines[c.line - 1] = c.text;
    KindSettings read = distinctSettings(5000);
    const KindSettings before = read;
    // Caught by hand rather than with EXPECT_THROW because the wording is checked too: it must
    // name the file, the line counted from 1 and the text found there.
    try {
      ReadKindSettingsLines(lines, read, "XR");
      ADD_FAILURE() << "line " << c.line << " " << c.text << " was read";
    } catch (const SettingsFileError& e) {
      EXPECT_EQ(std::string(e.what()), "В файле настроек «XR» строка " + std::to_string(c.line) + " («" + c.text +
                                           "») выходит за допустимые пределы " + c.range + ".");
    }
    EXPECT_EQ(read, before) << c.line;
  }
  // The largest numbers within the ranges are read.
  Lines lines = KindSettingsLines(distinctSettings(0));
  lines[0] = "-99999";
  lines[393] = "9999";
  KindSettings read;
  ASSERT_NO_THROW(ReadKindSettingsLines(lines, read, "XR"));
  EXPECT_EQ(read.orbTable.at(1, 1), -99999);
  EXPECT_EQ(read.exactOrbPercent, 9999);
  // The colours and the design hold their own ranges.
  AspectColours colours;
  // 16777215 is 0xFFFFFF, the largest colour of 24 bits; one more is refused.
  EXPECT_THROW(ReadAspectColourLines({"0", "16777216", "0", "0", "0", "0"}, colours, "ZR"), SettingsFileError);
  EXPECT_NO_THROW(ReadAspectColourLines({"0", "16777215", "0", "0", "0", "0"}, colours, "ZR"));
  DesignSettings design;
  Lines designLines = DesignLines(design);
  designLines[9] = "-2147483648";  // the Fire lightening percentage
  EXPECT_THROW(ReadDesignLines(designLines, design, "Design"), SettingsFileError);
}

TEST(HorarySettingsFile, MoietiesGoToTheFirstSlotAndTheRestIsFixed) {
  KindSettings h;
  for (int c = 1; c <= 13; ++c) h.orbTable.at(c, 1) = 60 * c + 1;
  h.houseRuleMinutes = 300;
  h.orbTable.at(18, 1) = 45;
  h.partOfFortuneFormula = 1, h.nodeKind = 1, h.aspectsToAscendant = 1, h.aspectsToMidheaven = 0;
  h.aspectsToNorthNode = 1, h.semisextilesAndQuincunxes = 0, h.receptionByRulership = 1;
  h.showVertex = 1, h.aspectsToAntiscia = 1, h.parallelsShown = 0, h.rulershipSystem = 2;
  h.signsForMajorAspects = 1;
  Lines lines = HorarySettingsLines(h);
  // 13 moieties, the house rule, one star orb and 12 switches make 27 lines.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[13], "300");
  EXPECT_EQ(lines[14], "45");

  // Starting from another kind's full settings shows which values a horary file sets, which it
  // forces to a fixed value and which it leaves.
  KindSettings read = distinctSettings(0);  // the previously loaded kind
  ReadHorarySettingsLines(lines, read, "XH");
  for (int c = 1; c <= 13; ++c) EXPECT_EQ(read.orbTable.at(c, 1), 60 * c + 1) << c;
  // Classes 14 to 17 have no line in this file, so their first slot must be cleared and not keep
  // the orbs of the kind loaded before.
  for (int c = 14; c <= 17; ++c) EXPECT_EQ(read.orbTable.at(c, 1), 0) << c;
  // The one star orb of the file serves both the major and the minor stars.
  EXPECT_EQ(read.orbTable.majorStarOrb(), 45);
  EXPECT_EQ(read.orbTable.minorStarOrb(), 45);
  EXPECT_EQ(read.orbTable.at(5, 7), distinctSettings(0).orbTable.at(5, 7));  // kept
  EXPECT_EQ(read.houseRuleMinutes, 300);
  EXPECT_EQ(read.rulershipSystem, 2);
  EXPECT_EQ(read.showVertex, 1);
  EXPECT_EQ(read.aspectsToAntiscia, 1);
  EXPECT_EQ(read.signsForMajorAspects, 1);
  // The file has no percentages; they are set to 100, so the moieties count in full and the 20,
  // 110 and 90 loaded before do not linger.
  EXPECT_EQ(read.exactOrbPercent, 100);
  EXPECT_EQ(read.applyingOrbPercent, 100);
  EXPECT_EQ(read.separatingOrbPercent, 100);
  // Four of these five switches were on beforehand, so a sum of 0 shows that they are switched
  // off. The Part of Fortune is switched on although the file has no line for it.
  EXPECT_EQ(read.showChiron + read.showAsteroids + read.showProserpina +
                read.showBlackMoonSelena + read.horizontalParallax,
            0);
  EXPECT_EQ(read.showPartOfFortune, 1);

  // The last line is optional here too: after the earlier 1 it must read as 0, not stay.
  ReadHorarySettingsLines(firstLines(lines, 26), read, "XH");
  EXPECT_EQ(read.signsForMajorAspects, 0);
}

TEST(DesignFile, TheHelpBackgroundMayBeMissing) {
  DesignSettings d;
  d.pageBackground = 1, d.fireColour = 7369953, d.waterLightening = 33;
  d.planetRows = 2, d.smallerChart = 1, d.helpBackground = 255;
  Lines lines = DesignLines(d);
  ASSERT_EQ(lines.size(), 16u);
  DesignSettings read;
  ReadDesignLines(lines, read, "Design");
  EXPECT_EQ(read, d);
  ReadDesignLines(firstLines(lines, 15), read, "Design");
  EXPECT_EQ(read.helpBackground, 16449535);
  EXPECT_EQ(read.smallerChart, 1);
  ReadDesignLines(firstLines(lines, 14), read, "Design");
  EXPECT_EQ(read.smallerChart, 0);
}

TEST(AspectColourFile, SixColoursInFamilyOrder) {
  // Six different values, so two colours exchanged between writer and reader would show.
  AspectColours c{1, 2, 3, 4, 5, kWhite};
  AspectColours read;
  ReadAspectColourLines(AspectColourLines(c), read, "ZR");
  EXPECT_EQ(read, c);
}

// A moving chart decides the file before the return does: a solar return in mode 2 gives XSR alone
// but XT with transits. Mode 2 adds the R only for the two returns, so XO stays XO, and both kinds
// of direction share XB.
TEST(KindSettingsName, MovingChartsAndReturnsWithTheirRadix) {
  struct Case {
    const char* modeString;
    char second;
    int returnMode;
    const char* file;
  } cases[] = {
      {"XR", 'N', 1, "XR"},
      {"XH", 'N', 1, "XH"},
      {"XR", 'T', 1, "XT"},
      {"XR", 'P', 1, "XP"},
      {"XR", 'F', 1, "XF"},
      {"XR", 'G', 1, "XB"},
      {"XR", 'S', 1, "XB"},
      {"XS", 'N', 2, "XSR"},
      {"XU", 'N', 2, "XUR"},
      {"XS", 'N', 1, "XS"},
      {"XS", 'T', 2, "XT"},
      {"XO", 'N', 2, "XO"},
  };
  for (auto c : cases) {
    const ChartKindMode m = ModeOfKind(KindOfModeText(c.modeString), SecondChartKindOfLetter(c.second), c.returnMode);
    EXPECT_EQ(KindSettingsFileName(m), c.file) << c.modeString << c.second << c.returnMode;
  }
}

// Runs a test with the program folder at another place and an empty chart store and chart
// of its own.
class InProgramFolder : public ::testing::Test {
 protected:
  // Called from SetUp and not from a constructor, so the derived fixture and its members already
  // exist when the folder is asked for.
  virtual fs::path folder() = 0;
  void SetUp() override {
    saved_ = ProgramFolder::root();
    ProgramFolder::setRoot(folder());
  }
  // Puts the former root back, so a test that runs later does not look in this test's folder.
  void TearDown() override { ProgramFolder::setRoot(saved_); }

  ChartStore& store() { return store_; }
  ChartData& chart() { return chart_; }
  // The context works on this fixture's own store, results and chart, so what a loader writes
  // through it can be read back from store().
  ChartContext context() { return {store_, results_, chart_}; }

 private:
  fs::path saved_;
  ChartStore store_;
  ChartResults results_;
  ChartData chart_;
};

// A program folder of its own for the loaders.
class Loaders : public InProgramFolder {
 protected:
  // The folder is deleted with the fixture object, after TearDown has already pointed the program
  // elsewhere.
  fs::path folder() override { return fs::path(dir_.path().toStdString()); }
  // Writes with the program's own writer, whose changes the settings reader notices at once. The
  // test of rereading depends on this and uses a plain stream where another program is meant.
  void write(const std::string& name, const Lines& lines) {
    ASSERT_TRUE(WriteLines(ProgramFolder::path(name), lines));
  }
  // Line n holds first + n - 1, so the value that arrives in a setting tells which line it was
  // read from.
  Lines numbers(int count, int first) {
    Lines l;
    for (int i = 0; i < count; ++i) l.push_back(std::to_string(first + i));
    return l;
  }

  QTemporaryDir dir_;
};

TEST_F(Loaders, TransitsTakeAspectOrbsFromTheirSetAndStarOrbsFromTheKind) {
  write("XR", KindSettingsLines(distinctSettings(0)));
  write("XT", KindSettingsLines(distinctSettings(50000)));
  // Two files are combined: XT supplies the orb table, and the star orbs, classes 18 and 19 of
  // slot 1, are then taken from XR.
  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Natal, SecondChartKind::Transits, 1), store().settings);
  const KindSettings& k = store().settings.kind;
  // 50000 + 100 * 1 + 1, the transit set's own value; 17 is the last class of slot 1 that stays
  // with XT.
  EXPECT_EQ(k.orbTable.at(1, 1), 50101);
  EXPECT_EQ(k.orbTable.at(17, 1), 50117);
  EXPECT_EQ(k.orbTable.majorStarOrb(), 118);  // line 18 of XR
  EXPECT_EQ(k.orbTable.minorStarOrb(), 119);  // line 19 of XR
  // Only slot 1 of class 18 comes from the kind's file; slot 2 keeps the transit set's 50000 + 200
  // + 18.
  EXPECT_EQ(k.orbTable.at(18, 2), 50218);
}

TEST_F(Loaders, HoraryChartsReadStrengthAndSearchChartsFindset) {
  Lines xh = numbers(27, 1);
  write("XH", xh);
  write("XD", KindSettingsLines(distinctSettings(0)));
  write("STRENGTH", numbers(64, 1));
  write("FINDSET", numbers(23, 100));

  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Horary, SecondChartKind::None, 1), store().settings);
  // A reference into the store, so the same name shows the result of each later load.
  const ChartSettings& s = store().settings;
  EXPECT_EQ(s.kind.houseRuleMinutes, 14);
  EXPECT_EQ(s.strength[1], 1);
  EXPECT_EQ(s.strength[64], 64);
  EXPECT_EQ(s.find[1], 0);  // FINDSET only for search charts

  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::SearchHorary, SecondChartKind::None, 1), store().settings);
  // A search chart reads XD in the common layout, which has no house rule, so the 14 of the horary
  // load is reset.
  EXPECT_EQ(s.kind.houseRuleMinutes, 0);
  EXPECT_EQ(s.find[1], 100);
  // FINDSET fills places 1 to 23 from its 23 lines: 100 + 22 = 122 is the last.
  EXPECT_EQ(s.find[23], 122);

  // Other kinds keep the points of the last horary load.
  write("STRENGTH", numbers(64, 500));
  write("XR", KindSettingsLines(distinctSettings(0)));
  // The new STRENGTH file begins with 500; the old 1 staying in place shows that a natal load does
  // not read it.
  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Natal, SecondChartKind::None, 1), store().settings);
  EXPECT_EQ(s.strength[1], 1);
}

TEST_F(Loaders, DesignAndColoursAreReadFromTheProgramFolder) {
  write("Design", numbers(15, 1));
  write("ZR", numbers(6, 10));
  (void)(store().settings.design = ChartSettingsValues{}.design());
  (void)(store().settings.colours = ChartSettingsValues{}.aspectColours());
  EXPECT_EQ(store().settings.design.planetRows, 14);
  EXPECT_EQ(store().settings.design.helpBackground, 16449535);
  EXPECT_EQ(store().settings.colours.parallel, 15);
}

// Settings files are read once and again only when they change: by the program's own
// writer at once, by another program through their size or time.
TEST_F(Loaders, SettingsFilesAreReadAgainOnlyWhenTheyChange) {
  const fs::path design = ProgramFolder::path("Design");
  write("Design", numbers(15, 1));
  (void)(store().settings.design = ChartSettingsValues{}.design());
  EXPECT_EQ(store().settings.design.planetRows, 14);

  // The program's writer: seen at once, within one tick of the file clock.
  write("Design", numbers(15, 2));
  (void)(store().settings.design = ChartSettingsValues{}.design());
  EXPECT_EQ(store().settings.design.planetRows, 15);

  // Rewritten in place with the same size and time, as if untouched: not read again.
  const auto time = fs::last_write_time(design);
  Lines changed = numbers(15, 2);
  // 15 becomes 51, two digits for two, so the size of the file does not change.
  changed[13] = "51";  // the planet rows, same length
  const std::string same = JoinLines(changed);
  // If the sizes differed, the file would rightly be read again and the step below would test
  // nothing.
  ASSERT_EQ(same.size(), fs::file_size(design));
  {
    // Opening for both reading and writing keeps the file in place instead of emptying it; the
    // text then overwrites it byte for byte.
    std::ofstream out(design, std::ios::binary | std::ios::in | std::ios::out);
    out << same;
  }
  fs::last_write_time(design, time);
  (void)(store().settings.design = ChartSettingsValues{}.design());
  // Still 15 and not 51: with size and time unchanged the remembered values are given out.
  EXPECT_EQ(store().settings.design.planetRows, 15);

  // Another program changes its size: read again.
  {
    std::ofstream out(design, std::ios::binary | std::ios::trunc);
    out << JoinLines(numbers(15, 100));
  }
  (void)(store().settings.design = ChartSettingsValues{}.design());
  EXPECT_EQ(store().settings.design.planetRows, 113);

  // Gone: the error names it, and the next file of that name is read afresh.
  fs::remove(design);
  // A file that is gone must not be answered from memory; after the error, the new file gives 7 +
  // 13 = 20.
  EXPECT_THROW((void)(store().settings.design = ChartSettingsValues{}.design()), SettingsFileError);
  write("Design", numbers(15, 7));
  (void)(store().settings.design = ChartSettingsValues{}.design());
  EXPECT_EQ(store().settings.design.planetRows, 20);
}

// An archive line with the fields the radix reader takes, in their columns.
std::string archiveLine(const std::string& id, int day, int latDeg, char latLetter, int lonDeg,
                        char lonLetter, const std::string& place) {
  // Fields stand at fixed places counted from 0: the day at 25, the year at 31, the time at 36,
  // the latitude at 45, the longitude at 52, the place at 60 and the id at 86. Month, year, time
  // and the minutes of both coordinates are the same in each line; only the arguments vary.
  std::string line = PadRight("Name", 24) + "E" + ZeroPadded(day, 2) + ".03." + "1987" + " " +
                     "14:05:09" + " " + ZeroPadded(latDeg, 2) + " 30 " + latLetter +
                     ZeroPadded(lonDeg, 3) + " 15 " + lonLetter + PadRight(place, 24) + "  " + id;
  return line + std::string(10, ' ');
}

TEST_F(Loaders, RadixRecordByIdOrTheLastLine) {
  const char south = '\xFE', north = '\xF1', west = '\xE7', east = '\xE2';
  write(kArchiveFileName, {archiveLine("0007", 11, 33, south, 70, west, "  Santiago "),
                         archiveLine("0003", 12, 55, north, 37, east, "Moscow")});
  // The wanted record is the first of the two, so a reader that simply took the last line would
  // fail here.
  ReadChartRecord(store(), "0007");
  const RadixChart& r = store().radix;
  EXPECT_EQ(r.moment.day, 11);
  EXPECT_EQ(r.moment.month, 3);
  EXPECT_EQ(r.moment.year, 1987);
  EXPECT_EQ(r.moment.hour, 14);
  EXPECT_EQ(r.moment.minute, 5);
  EXPECT_EQ(r.moment.second, 9);
  // South and west make the degrees and the minutes negative alike, so the two can be added
  // without looking at the sign again.
  EXPECT_EQ(r.coordinates.latDeg, -33);
  EXPECT_EQ(r.coordinates.latMin, -30);
  EXPECT_EQ(r.coordinates.lonDeg, -70);
  EXPECT_EQ(r.coordinates.lonMin, -15);
  // The spaces around the place in its column are trimmed on both sides.
  EXPECT_EQ(r.place, "Santiago");
  EXPECT_DOUBLE_EQ(r.T, JulianCenturiesET(11, 3, 1987, 14, 5, 9));
  EXPECT_DOUBLE_EQ(r.armc, ArmcOfDateTime(11, 3, 1987, 14, 5, 9, EarthPlace{-33, -30, -70, -15}));
  // 4e-10 of a Julian century is about 1.26 seconds (36525 * 86400 * 4e-10), a moment just after
  // the chart's own.
  EXPECT_DOUBLE_EQ(r.laterT, r.T + 4e-10);

  chart().archiveId = "0999";  // not in the archive
  // An id that is not found is no error: the last line of the archive is taken, here Moscow. The
  // id comes from the context's chart this time.
  ReadChartRecord(context());
  EXPECT_EQ(r.moment.day, 12);
  EXPECT_EQ(r.coordinates.latDeg, 55);
  EXPECT_EQ(r.coordinates.lonDeg, 37);
  EXPECT_EQ(r.place, "Moscow");
}

TEST_F(Loaders, ARadixFieldThatIsNoNumberFails) {
  std::string line = archiveLine("0001", 1, 10, '\xF1', 10, '\xE2', "X");
  // Index 31 is column 32 counted from 1, the first of the four year columns the message names.
  line[31] = 'x';  // the year
  write(kArchiveFileName, {line});
  try {
    ReadChartRecord(store(), "0001");
    ADD_FAILURE() << "a year that is no number was read";
  } catch (const SettingsFileError& e) {
    EXPECT_STREQ(e.what(), "В архиве DataBase.dat у гороскопа в колонках 32-35 стоит не число.");
  }
}

// The temporary folder is empty here. Each loader must throw and not go on with defaults, which
// exist only for lines missing at the end of a file.
TEST_F(Loaders, MissingFilesFail) {
  EXPECT_THROW(ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Natal, SecondChartKind::None, 1), store().settings), SettingsFileError);
  EXPECT_THROW((void)(store().settings.design = ChartSettingsValues{}.design()), SettingsFileError);
  EXPECT_THROW((void)(store().settings.colours = ChartSettingsValues{}.aspectColours()), SettingsFileError);
  EXPECT_THROW(ReadChartRecord(store(), "0001"), SettingsFileError);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The settings files shipped with the program, as the loaders read them.
class ShippedSettings : public InProgramFolder {
 protected:
  // This is the program's real data folder and not a copy, so tests built on this fixture may only
  // read from it.
  fs::path folder() override { return fs::path(VELMORA_SOURCE_DIR) / "data"; }
};

TEST_F(ShippedSettings, EveryChartKindAndMovingChartLoads) {
  for (const ChartKindRow& row : kChartKinds) {
    if (row.kind == ChartKind::None) continue;
    // Combines each kind with each moving chart and both return modes, so pairs that share a file
    // are loaded again.
    for (char second : {'N', 'T', 'P', 'G', 'S', 'F'})
      for (int returnMode : {1, 2}) {
        const ChartKindMode mode = ModeOfKind(row.kind, SecondChartKindOfLetter(second), returnMode);
        EXPECT_NO_THROW(ChartSettingsValues{}.readKindSettings(mode, store().settings)) << KindSettingsFileName(mode);
        // Each settings file must also have its copy in the Reserve folder under the same name.
        EXPECT_TRUE(fs::exists(ProgramFolder::path("Reserve\\" + KindSettingsFileName(mode))));
      }
  }
  EXPECT_NO_THROW((void)(store().settings.design = ChartSettingsValues{}.design()));
  EXPECT_NO_THROW((void)(store().settings.colours = ChartSettingsValues{}.aspectColours()));
}

// Each kind and moving chart names its own shipped settings file, the name the program
// folder has always used ("X" and the letter; both directions share "XB").
TEST_F(ShippedSettings, EveryKindNamesItsOwnShippedFile) {
  using K = ChartKind;
  using SK = SecondChartKind;
  // The names are written out here instead of being taken from the program's table, so a changed
  // entry there is noticed even when a file of the new name exists.
  const struct {
    K kind;
    const char* file;
  } kinds[] = {{K::Live, "XA"},         {K::Natal, "XR"},         {K::SearchHorary, "XD"},
               {K::Event, "XE"},        {K::Horary, "XH"},        {K::Election, "XI"},
               {K::Relocation, "XO"},   {K::SolarReturn, "XS"},   {K::LunarReturn, "XU"},
               {K::CombinedWithEvent, "XC"}, {K::CombinedPersons, "XV"}};
  const struct {
    SK second;
    const char* file;
  } moving[] = {{SK::Transits, "XT"}, {SK::Progressions, "XP"}, {SK::DegreeDirections, "XB"},
                {SK::SolarArcDirections, "XB"}, {SK::Profections, "XF"}};
  for (const auto& c : kinds) {
    EXPECT_EQ(KindFileName(c.kind), c.file);
    EXPECT_TRUE(fs::exists(folder() / c.file)) << c.file;
  }
  for (const auto& c : moving) {
    EXPECT_EQ(MovingChartFileName(c.second), c.file);
    EXPECT_TRUE(fs::exists(folder() / c.file)) << c.file;
  }
  // The radix variants of the two returns have names of their own and are found through a separate
  // function.
  for (K k : {K::SolarReturn, K::LunarReturn}) EXPECT_TRUE(fs::exists(folder() / ReturnWithRadixFileName(k)));
  EXPECT_EQ(ReturnWithRadixFileName(K::SolarReturn), "XSR");
}

TEST_F(ShippedSettings, FixedStarsTakeTheirOrbsFromTheLoadedSet) {
  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Natal, SecondChartKind::None, 1), store().settings);
  const double regulus = 148.70 - 0.3;  // at T = 0
  // A reference to the loaded table, so the change of the orb below is seen by the second search.
  const OrbTable& orbs = store().settings.kind.orbTable;
  EXPECT_FALSE(FixedStarNear(orbs.starOrbs(), body::Sun, regulus + 1.0, 0).empty());  // within the 1.5 degree orb
  // Orbs are in minutes of arc: 30 is half a degree, and the Sun one degree from the star is now
  // outside it.
  store().settings.kind.orbTable.at(18, 1) = 30;
  EXPECT_TRUE(FixedStarNear(orbs.starOrbs(), body::Sun, regulus + 1.0, 0).empty());
}

TEST_F(ShippedSettings, OrbsAreWideForLuminariesAndMajorsAndNarrowForMinors) {
  for (const char* name : {"XA", "XR", "XO", "XS", "XU", "XE", "XD", "XI", "XC", "XV", "XSR",
                           "XUR", "XT", "XP", "XB", "XF", "XZ", "XG"}) {
    KindSettings k;
    ReadKindSettingsLines(*ReadLines(ProgramFolder::path(name)), k, name);
    const OrbTable& t = k.orbTable;
    SCOPED_TRACE(name);
    for (int c = 1; c <= 17; ++c) {
      EXPECT_GT(t.at(c, 1), 0);
      // Slots 1, 2, 3 and 10 are the conjunction, semisextile, sextile and quintile. The order is
      // checked for each of the 17 classes and in each file, so a file with shifted lines would
      // most likely break it.
      EXPECT_GE(t.at(c, 1), t.at(c, 3));   // conjunction >= sextile
      EXPECT_GE(t.at(c, 3), t.at(c, 2));   // sextile >= semisextile
      EXPECT_GE(t.at(c, 2), t.at(c, 10));  // semisextile >= quintile
    }
    EXPECT_GE(t.at(1, 1), t.at(5, 1));  // luminaries >= outer planets
    EXPECT_GT(t.majorStarOrb(), t.minorStarOrb());
    EXPECT_EQ(k.applyingOrbPercent, 100);
  }
  KindSettings natal;
  ReadKindSettingsLines(*ReadLines(ProgramFolder::path("XR")), natal, "XR");
  EXPECT_EQ(natal.orbTable.at(1, 1), 600);  // ten degrees for the luminaries' conjunction
  EXPECT_EQ(natal.rulershipSystem, 2);

  ChartSettingsValues{}.readKindSettings(ModeOfKind(ChartKind::Horary, SecondChartKind::None, 1), store().settings);
  // 300 minutes are five degrees.
  EXPECT_EQ(store().settings.kind.houseRuleMinutes, 300);
  EXPECT_EQ(store().settings.kind.orbTable.at(1, 1), 900);  // the Sun's whole orb of 15°
  EXPECT_EQ(store().settings.strength[1], 5);
}

}  // namespace
}  // namespace vm
