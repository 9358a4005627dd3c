// The horary and search settings files: round trips through the files and the windows,
// the line 393 rewrite of XD, the house systems of ZH and the shipped defaults.
#include "chart/settingsvalues.h"
#include "chart/settingsfiles.h"
#include "chartdata/archive.h"
#include "core/housesystems.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "horary/ui/horaryorbswindow.h"
#include "horary/horarysettingsfiles.h"
#include "horary/horarysettingsvalue.h"
#include "chart/settingsloaders.h"
#include "horary/ui/horarysettingswindow.h"
#include "horary/ui/planetstrengthwindow.h"
#include "horary/ui/searchsettingswindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace vm::horary {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "settingsfiles_test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);  // lives to the end of the tests
}

// The windows' files are what these tests read; the shell's part is not asked for.
struct IdleSettingsShell : HorarySettingsShell {
  void openHelp(const Utf8Text&) override {}
  void redrawChart() override {}
  void horaryOrbsSaved() override {}
};

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ProgramFolder::setRoot(dir_.path().toStdString());
  }
  std::filesystem::path at(const char* name) const { return ProgramFolder::path(name); }
  QTemporaryDir dir_;
  IdleSettingsShell shell_;
  ChartSettingsValues settings_;
};

Lines numbered(int count, int first = 1) {
  Lines l;
  for (int i = 0; i < count; ++i) l.push_back(std::to_string(first + i));
  return l;
}

TEST(HorarySettingsFile, BoxIsTickedOnlyByExactlyOne) {
  Lines lines(35, "0");
  lines[0] = "1";
  lines[1] = "2";
  lines[27] = "1";   // malefic parallel of frustration
  lines[31] = "1";   // benefic parallel of light
  lines.resize(33);  // a short file reads 0 for the rest
  const HoraryOptions o = ReadHorarySettings(lines);
  EXPECT_TRUE(o.ticked(1));
  EXPECT_FALSE(o.ticked(2));
  EXPECT_TRUE(o.ticked(28));
  EXPECT_TRUE(o.ticked(32));
  EXPECT_FALSE(o.ticked(35));
  const Lines back = HorarySettingsLines(o);
  ASSERT_EQ(back.size(), 35u);
  EXPECT_EQ(back[0], "1");
  EXPECT_EQ(back[1], "0");
  EXPECT_THROW(ReadHorarySettings({"1", "x"}), SettingsFileError);
}

// A damaged HORSET ("x" on line 1): the box keeps the value it had, the other lines are
// read, and the file and the line are named.
TEST(HorarySettingsFile, ADamagedLineKeepsItsLastGoodValueAndIsNamed) {
  HoraryOptions earlier;
  earlier.set(1, true);
  earlier.set(2, true);
  Lines lines(35, "0");
  lines[0] = "x";
  lines[2] = "1 ";  // a trailing blank is no damage
  const HorarySettingsReading r = ReadHorarySettings(lines, earlier);
  EXPECT_TRUE(r.options.ticked(1));   // kept
  EXPECT_FALSE(r.options.ticked(2));  // read: 0
  EXPECT_TRUE(r.options.ticked(3));
  EXPECT_EQ(r.problem.utf8(),
            "В файле настроек «HORSET» строка 1 («x») не читается как целое число. Настройка этой строки "
            "осталась прежней; исправьте ее в окне настроек хорара.");
  EXPECT_EQ(ReadHorarySettings(Lines(35, "1"), earlier).problem.utf8(), "");
}

// HORSET as the shell's value holds it: a damaged line is mended from the reserve copy, or
// without one keeps its last good value; either is said once for each version of the file;
// without a file every box is clear; a change is kept as written, not read back.
TEST_F(SettingsFolder, HorarySettingsValueMendsKeepsAndSaysOnce) {
  Lines good(35, "0");
  good[0] = "1";  // box 1 ticked
  Lines damaged = good;
  damaged[0] = "x";
  struct Case {
    const char* name;
    std::optional<Lines> file, reserve, earlier;  // earlier: the file read first
    bool read, box1;
    const char* problem;  // a part of the problem said at the first reading; "" none
  };
  const Case cases[] = {
      {"no file and no reserve copy: every box clear", std::nullopt, std::nullopt, std::nullopt, false, false, ""},
      {"a damaged line mended from the reserve copy", damaged, good, std::nullopt, true, true, "Reserve"},
      {"a damaged line without a reserve copy keeps its last good value", damaged, std::nullopt, good, true, true,
       "строка 1 («x»)"},
      {"the same damage read first: the box as the file's other lines leave it", damaged, std::nullopt, std::nullopt,
       true, false, "строка 1 («x»)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.path().toStdString());
    std::filesystem::create_directories(at("Reserve"));
    ChartSettingsValues settings;
    HorarySettingsValue value(settings);
    if (c.earlier) {
      ASSERT_TRUE(WriteLines(at("HORSET"), *c.earlier));
      ASSERT_EQ(value.current().problem.utf8(), "");
    }
    if (c.file) {
      ASSERT_TRUE(WriteLines(at("HORSET"), *c.file));
    } else {
      std::filesystem::remove(at("HORSET"));
    }
    if (c.reserve) {
      ASSERT_TRUE(WriteLines(ProgramFolder::path("Reserve\\HORSET"), *c.reserve));
    }
    (void)TakeSettingsNotices();
    const HorarySettingsReading first = value.current();
    EXPECT_EQ(first.read, c.read);
    EXPECT_EQ(first.options.ticked(1), c.box1);
    EXPECT_FALSE(first.options.ticked(2));
    EXPECT_NE(first.problem.utf8().find(c.problem), std::string::npos) << first.problem.utf8();
    EXPECT_EQ(first.problem.empty(), *c.problem == '\0');
    const HorarySettingsReading again = value.current();
    EXPECT_EQ(again.problem.utf8(), "");  // said once
    EXPECT_EQ(again.options.ticked(1), c.box1);
  }
  // A change is written and taken as written.
  ChartSettingsValues settings;
  HorarySettingsValue value(settings);
  HoraryOptions changed;
  changed.set(12, true);
  ASSERT_TRUE(value.change(changed));
  const std::uint64_t reads = SettingsFileReads();
  EXPECT_TRUE(value.current().options.ticked(12));
  EXPECT_EQ(SettingsFileReads(), reads);
  EXPECT_EQ(ReadLines(at("HORSET")), HorarySettingsLines(changed));
}

TEST(SearchSettingsFile, PlanetsIndexStandsOnBothLines) {
  SearchSettings s;
  s.checks[0] = s.checks[15] = true;
  s.planetsIndex = 1;
  s.spins = {9, 0, 3, 4, 5};
  const Lines lines = SearchSettingsLines(s);
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[16], "1");
  EXPECT_EQ(lines[17], "1");
  const SearchSettings back = ReadSearchSettings(lines);
  EXPECT_EQ(back.checks, s.checks);
  EXPECT_EQ(back.planetsIndex, 1);
  EXPECT_EQ(back.spins, s.spins);
  // The window loads line 17 and then line 18 into the same group: the second stays.
  Lines differing = lines;
  differing[16] = "0";
  EXPECT_EQ(ReadSearchSettings(differing).planetsIndex, 1);
}

TEST(HoraryOrbFiles, OrbOfTwoDegreesThirtyMinutesIs150) {
  EXPECT_EQ(JoinOrb({2, 30}), 150);
  EXPECT_EQ(SplitOrb(150), (DegreesMinutes{2, 30}));
  EXPECT_EQ(SplitOrb(0), (DegreesMinutes{0, 0}));
  EXPECT_EQ(SplitOrb(1800), (DegreesMinutes{30, 0}));
}

TEST(HoraryOrbFiles, RoundTripAndMissingLine27) {
  HoraryOrbSettings s;
  for (int i = 0; i < 15; ++i) s.orbMinutes[i] = 10 * i + 5;
  s.nightPartOfFortune = 1;
  s.northNode = 0;
  s.options = {true, false, true, false, true, false, true, true};
  s.rulershipSystem = 2;
  s.signsForMajorAspects = true;
  s.houseSystem = HouseSystem::Regiomontanus;
  s.polarHouseSystem = HouseSystem::Morinus;
  const Lines xh = HoraryOrbLines(s);
  const Lines zh = HouseSystemLines(s);
  ASSERT_EQ(xh.size(), 27u);
  EXPECT_EQ(zh, (Lines{"3", "8"}));
  const HoraryOrbSettings back = ReadHoraryOrbSettings(xh, {HouseSystem::Regiomontanus, HouseSystem::Morinus});
  EXPECT_EQ(back.orbMinutes, s.orbMinutes);
  EXPECT_EQ(back.options, s.options);
  EXPECT_EQ(back.rulershipSystem, 2);
  EXPECT_TRUE(back.signsForMajorAspects);
  EXPECT_EQ(back.houseSystem, HouseSystem::Regiomontanus);
  EXPECT_EQ(back.polarHouseSystem, HouseSystem::Morinus);

  Lines short26 = xh;
  short26.pop_back();
  EXPECT_FALSE(ReadHoraryOrbSettings(short26, {HouseSystem::Regiomontanus, HouseSystem::Morinus}).signsForMajorAspects);
}

// XH and STRENGTH refuse numbers beyond five digits, naming the line (ZH is read by the
// house-system reader, which holds its lines to 1..9 and 7..9).
TEST(HoraryOrbFiles, NumbersBeyondTheirRangeAreRefusedNamingTheLine) {
  HoraryOrbSettings s;
  s.houseSystem = HouseSystem::Koch;
  s.polarHouseSystem = HouseSystem::Zariel;
  Lines xh = HoraryOrbLines(s);
  const HoraryOrbSettings read = ReadHoraryOrbSettings(xh, {HouseSystem::Koch, HouseSystem::Zariel});
  EXPECT_EQ(read.houseSystem, HouseSystem::Koch);
  EXPECT_EQ(read.polarHouseSystem, HouseSystem::Zariel);
  xh[3] = "2147483647";
  try {
    (void)ReadHoraryOrbSettings(xh, {HouseSystem::Koch, HouseSystem::Zariel});
    ADD_FAILURE() << "XH was read";
  } catch (const SettingsFileError& e) {
    EXPECT_NE(std::string(e.what()).find("В файле настроек «XH» строка 4 («2147483647») выходит за допустимые пределы (-99999…99999)."),
              std::string::npos)
        << e.what();
  }
  Lines strength = StrengthLines(StrengthSettings{});
  strength[4] = "-2147483648";
  EXPECT_THROW(ReadStrengthSettings(strength), SettingsFileError);
}

// ZH keeps to its boxes: the cosmogram is no horary system, and only the polar systems
// with cusps stand in above the polar circle.
TEST(HoraryOrbFiles, SystemsOutsideTheirBoxesFallBack) {
  HoraryOrbSettings s;
  s.houseSystem = HouseSystem::NoHouses;
  s.polarHouseSystem = HouseSystem::NoHouses;
  EXPECT_EQ(HouseSystemLines(s), (Lines{"1", "9"}));
  s.polarHouseSystem = HouseSystem::Koch;
  EXPECT_EQ(HouseSystemLines(s), (Lines{"1", "9"}));
  s.houseSystem = HouseSystem::Zariel;
  s.polarHouseSystem = HouseSystem::EqualMc;
  EXPECT_EQ(HouseSystemLines(s), (Lines{"9", "7"}));
}

TEST(StrengthFile, RoundTripOf64Lines) {
  StrengthSettings s;
  for (int i = 0; i < 63; ++i) s.points[i] = i % 19 - 9;
  s.points[56] = 999;
  s.essentialRule = 0;
  const Lines lines = StrengthLines(s);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[56], "999");
  const StrengthSettings back = ReadStrengthSettings(lines);
  EXPECT_EQ(back.points, s.points);
  EXPECT_EQ(back.essentialRule, 0);
}

TEST_F(SettingsFolder, NodeLineRewriteKeepsEveryOtherLine) {
  const Lines xd = numbered(397, 100);
  Lines after = xd;
  ASSERT_TRUE(WithNodeLine(after, 1));
  ASSERT_EQ(after.size(), 397u);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i == 392 ? "1" : xd[i]) << "line " << i + 1;
}

TEST_F(SettingsFolder, NodeLineRewriteLeavesBrokenLinesAsTheyWere) {
  Lines xd = numbered(397);
  xd[200] = "12x";
  const Lines before = xd;
  EXPECT_FALSE(WithNodeLine(xd, 1));
  EXPECT_EQ(xd, before);
}

TEST_F(SettingsFolder, NodeLineOfShortFileIsAdded) {
  Lines xd = numbered(380);
  ASSERT_TRUE(WithNodeLine(xd, 0));
  ASSERT_EQ(xd.size(), 393u);
  EXPECT_EQ(xd[392], "0");
  EXPECT_EQ(xd[390], "0");
}

TEST(ReloadAfterHoraryOrbs, UnsavedChartIsNeverReplacedByAnotherOfTheArchive) {
  ChartData saved;
  saved.archiveId = "0007";
  const Lines archive = {FormatArchiveLine(saved)};
  EXPECT_TRUE(ReloadsFromArchive("0007", archive));
  EXPECT_FALSE(ReloadsFromArchive("0000", archive));
  EXPECT_FALSE(ReloadsFromArchive("0008", archive));
  EXPECT_FALSE(ReloadsFromArchive("", archive));
}

TEST_F(SettingsFolder, HorarySettingsWindowSavesAndReloadsItsBoxes) {
  HorarySettingsValue value(settings_);
  HorarySettingsWindow window(shell_, value);
  EXPECT_FALSE(window.loadFile());  // no HORSET yet: all clear
  EXPECT_FALSE(window.box(7)->isChecked());
  window.box(7)->setChecked(true);
  window.box(24)->setChecked(true);
  ASSERT_TRUE(window.saveFile());
  EXPECT_TRUE(value.current().options.ticked(7));
  // A fresh start reads the file written.
  ChartSettingsValues fresh;
  HorarySettingsValue freshValue(fresh);
  HorarySettingsWindow other(shell_, freshValue);
  EXPECT_TRUE(other.options().ticked(7));
  EXPECT_TRUE(other.options().ticked(24));
  EXPECT_FALSE(other.options().ticked(22));
  EXPECT_TRUE(IsMaleficPlanet(other.options(), 9));  // Saturn
}

TEST_F(SettingsFolder, SearchSettingsWindowWritesFindsetAndNodeLine) {
  ASSERT_TRUE(WriteLines(at("XD"), numbered(397)));
  SearchSettingsWindow window(shell_, settings_);
  SearchSettings s;
  s.checks[4] = true;
  s.planetsIndex = 0;
  s.spins = {1, 2, 3, 4, 5};
  window.setValues(s, 1);
  window.spin(1)->setValue(12);  // clamped to 9
  ASSERT_TRUE(window.saveFiles());
  const SearchSettings back = ReadSearchSettings(*ReadLines(at("FINDSET")));
  EXPECT_TRUE(back.checks[4]);
  EXPECT_EQ(back.planetsIndex, 0);
  EXPECT_EQ(back.spins[0], 9);
  EXPECT_EQ(ReadLines(at("XD"))->at(392), "1");
}

TEST_F(SettingsFolder, HoraryOrbsWindowShowsMinutesAsDegreesAndMinutes) {
  HoraryOrbSettings s;
  s.orbMinutes[0] = 150;
  s.houseSystem = HouseSystem::Koch;
  s.polarHouseSystem = HouseSystem::EqualMc;
  HoraryOrbsWindow window(shell_, settings_);
  window.setValues(s);
  EXPECT_EQ(window.degrees(1)->value(), 2);
  EXPECT_EQ(window.minutes(1)->value(), 30);
  EXPECT_EQ(window.houseSystem()->currentText(), QStringLiteral("Кох"));
  ASSERT_TRUE(window.saveFiles());
  EXPECT_EQ(ReadLines(at("XH"))->at(0), "150");
  EXPECT_EQ(*ReadLines(at("ZH")), (Lines{"2", "7"}));
}

TEST_F(SettingsFolder, PlanetStrengthWindowStartsWith999AndSaves) {
  PlanetStrengthWindow window(shell_, settings_);
  EXPECT_EQ(window.values().points[56], 999);
  EXPECT_EQ(window.values().essentialRule, 1);
  window.spin(38)->setValue(5);    // exile: clamped to 0
  window.spin(20)->setValue(-40);  // retrograde motion has no limits
  ASSERT_TRUE(window.saveFile());
  const StrengthSettings back = ReadStrengthSettings(*ReadLines(at("STRENGTH")));
  EXPECT_EQ(back.points[37], 0);
  EXPECT_EQ(back.points[19], -40);
  EXPECT_EQ(back.points[56], 999);
}

// The shipped defaults read without error and with their specified lengths.
// The horary orbs ship whole, as the traditional table gives them: a pair's orb is the mean
// of two, which is the sum of their moieties. The figures are W. Lilly's orbs "before and
// after" each planet ("Christian Astrology", 1647, book I): the moieties are Sun 7°30',
// Moon 6°, Mercury, Venus and Mars 3°30', Jupiter and Saturn 4°30'.
TEST(ShippedSettings, HoraryOrbsAreTheTraditionalWholeOrbs) {
  const std::filesystem::path data = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
  struct Orb {
    const char* planet;
    int degrees;
  } const table[] = {{"Солнце", 15}, {"Луна", 12}, {"Меркурий", 7}, {"Венера", 7}, {"Марс", 7}, {"Юпитер", 9}, {"Сатурн", 9}};
  for (const char* file : {"XH", "Reserve/XH"}) {
    SCOPED_TRACE(file);
    const auto xh = ReadLines(data / file);
    ASSERT_TRUE(xh && xh->size() >= 7);
    for (size_t i = 0; i < std::size(table); ++i)
      EXPECT_EQ((*xh)[i], std::to_string(table[i].degrees * 60)) << table[i].planet;
  }
}

TEST(ShippedSettings, DefaultsParse) {
  const std::filesystem::path data = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
  const auto horset = ReadLines(data / "HORSET");
  ASSERT_TRUE(horset);
  EXPECT_EQ(horset->size(), 35u);
  const HoraryOptions o = ReadHorarySettings(*horset);
  EXPECT_TRUE(IsMaleficPlanet(o, 7));  // Mars
  EXPECT_TRUE(IsMaleficPlanet(o, 9));  // Saturn
  EXPECT_TRUE(IsBeneficPlanet(o, 8));  // Jupiter
  EXPECT_EQ(ReadLines(data / "FINDSET")->size(), 23u);
  EXPECT_NO_THROW(ReadSearchSettings(*ReadLines(data / "FINDSET")));
  EXPECT_NO_THROW(ReadStrengthSettings(*ReadLines(data / "STRENGTH")));
  const Lines zh = *ReadLines(data / "ZH");
  ASSERT_EQ(zh.size(), 2u);
  // The shipped ZH names a system of each of the window's boxes.
  const std::optional<HouseSystem> system = HouseSystemOfCode(std::stoi(zh[0]));
  const std::optional<HouseSystem> polar = HouseSystemOfCode(std::stoi(zh[1]));
  ASSERT_TRUE(system && polar);
  const HoraryOrbSettings h = ReadHoraryOrbSettings(*ReadLines(data / "XH"), {*system, *polar});
  EXPECT_EQ(std::ranges::count(HorarySystems(), h.houseSystem), 1);
  EXPECT_EQ(std::ranges::count(HoraryPolarSystems(), h.polarHouseSystem), 1);
  Lines xd = *ReadLines(data / "XD");
  EXPECT_TRUE(WithNodeLine(xd, 1));
}

}  // namespace
}  // namespace vm::horary
