#include "chart/orbsets.h"

#include "tests/chart/orbsetfolder.h"
#include "chart/aspectslots.h"
#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/cp1251.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(OrbSets, CellTextsAndEditSteps) {
  EXPECT_EQ(OrbCellText(450), " 7°30' ");
  EXPECT_EQ(OrbCellText(-450), " 7°30' ");
  EXPECT_EQ(OrbCellText(0), " 0°00' ");
  EXPECT_EQ(OrbCellText(605), "10°05' ");
  EXPECT_EQ(OrbDegreeText(65), " 1");
  EXPECT_EQ(OrbMinuteText(65), "05");
  struct Step {
    int value;
    bool left;
    int result;
  };
  const Step degreeSteps[] = {{30, false, 0}, {29, false, 30}, {0, true, 0}, {10, true, 9}};
  for (const Step& s : degreeSteps) EXPECT_EQ(StepOrbDegrees(s.value, s.left), s.result) << s.value;
  const Step minuteSteps[] = {{0, true, 45}, {14, true, 0}, {1, true, 0}, {20, true, 5}, {44, false, 59}, {45, false, 0}, {0, false, 15}};
  for (const Step& s : minuteSteps) EXPECT_EQ(StepOrbMinutes(s.value, s.left), s.result) << s.value;
  EXPECT_EQ(OrbEditNumber("12"), 12);
  EXPECT_EQ(OrbEditNumber("1a"), 0);
  EXPECT_EQ(OrbEditNumber(""), 0);
  // The edits keep a hidden aspect hidden, and a cell at 0 takes the value shown.
  EXPECT_EQ(OrbCellFromEdits(-450, 8, 15), -495);
  EXPECT_EQ(OrbCellFromEdits(0, 1, 30), 90);
}

// Every set of the window with all it offers, its help topics and what its saving asks: the
// chart kinds' sets, the returns shown with their radix, the moving charts and the forecasts.
TEST(OrbSets, ControlsOfEverySet) {
  using F = OrbSaveFollowUp;
  const char* shown = " Отображать на карте ";
  const char* hidden = "Скрытые аспекты";
  struct Case {
    const char* set;
    bool reception, display, parallax, signs;
    std::array<bool, 3> coefficients;
    bool hiding, hiddenHelp, parallelRows, moving, lifePoint, starHeaders;
    const char* caption;
    const char* help;
    const char* hiddenHelpTopic;
    OrbSaveFollowUp followUp;
  } cases[] = {
      {"XA", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XR", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XO", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - O", hidden, F::Redraw},
      {"XS", true, true, false, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XSR", false, true, false, false, {false, false, false}, false, false, false, false, false, true, shown, "Орбисы аспектов - U", hidden, F::Redraw},
      {"XU", true, true, false, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XUR", false, true, false, false, {false, false, false}, false, false, false, false, false, true, shown, "Орбисы аспектов - U", hidden, F::Redraw},
      {"XV", false, true, true, false, {true, false, false}, false, false, true, false, false, true, " Использовать в синастрии ", "Орбисы аспектов - V", hidden, F::SynastryAgain},
      {"XE", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XC", false, true, true, false, {true, false, false}, false, false, true, false, false, true, " Использовать в совмещении ", "Орбисы аспектов - C", hidden, F::SynastryAgain},
      {"XD", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XI", true, true, true, true, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - 2", hidden, F::Redraw},
      {"XT", false, true, false, false, {true, true, true}, true, true, true, false, false, true, shown, "Орбисы аспектов - T", "Скрытые аспекты - T", F::Redraw},
      {"XP", false, true, false, false, {true, true, true}, true, true, true, true, true, false, shown, "Орбисы аспектов - P", "Скрытые аспекты - P", F::Redraw},
      {"XB", false, true, false, false, {true, true, true}, true, true, true, true, false, true, shown, "Орбисы аспектов - B", hidden, F::Redraw},
      {"XF", false, true, false, false, {true, true, true}, true, true, true, true, false, true, shown, "Орбисы аспектов - F", hidden, F::Redraw},
      {"XZ", false, false, false, false, {false, false, false}, true, false, true, false, false, true, shown, "Орбисы аспектов - Z", hidden, F::Nothing},
      {"XG", false, false, false, false, {false, false, false}, true, false, true, true, false, false, shown, "Орбисы аспектов - G", hidden, F::Nothing},
  };
  ASSERT_EQ(std::size(cases), OrbSets().size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_STREQ(OrbSets()[i].name, c.set);
    if (OrbSets()[i].use == OrbSetUse::ChartKind) {
      EXPECT_EQ(OrbSets()[i].name, KindFileName(OrbSets()[i].kind));
    }
    const OrbSetControls k = OrbSetControlsOf(c.set);
    EXPECT_EQ(k.receptionAndRulers, c.reception) << c.set;
    EXPECT_EQ(k.displayChecks, c.display) << c.set;
    EXPECT_EQ(k.calculationChoices, c.display) << c.set;
    EXPECT_EQ(k.parallax, c.parallax) << c.set;
    EXPECT_EQ(k.signs, c.signs) << c.set;
    EXPECT_EQ(k.coefficients, c.coefficients) << c.set;
    EXPECT_EQ(k.hidingAllowed, c.hiding) << c.set;
    EXPECT_EQ(k.hiddenAspectsHelp, c.hiddenHelp) << c.set;
    EXPECT_EQ(k.parallelRows, c.parallelRows) << c.set;
    EXPECT_EQ(k.movingColumns, c.moving) << c.set;
    EXPECT_EQ(k.lifePointColumn, c.lifePoint) << c.set;
    EXPECT_EQ(k.starHeaders, c.starHeaders) << c.set;
    EXPECT_STREQ(k.groupCaption, c.caption) << c.set;
    EXPECT_EQ(OrbHelpTopic(c.set), Utf8Text(c.help)) << c.set;
    EXPECT_EQ(HiddenAspectsHelpTopic(c.set), Utf8Text(c.hiddenHelpTopic)) << c.set;
    EXPECT_EQ(OrbSaveFollowUpOf(c.set), c.followUp) << c.set;
  }
}

// The sign rule of the major aspects applies where the kind's switch is on, except to two
// charts combined.
TEST(OrbSets, SignRuleAppliesByKind) {
  for (const ChartKindRow& row : kChartKinds) {
    const bool combined = row.kind == ChartKind::CombinedWithEvent || row.kind == ChartKind::CombinedPersons;
    EXPECT_EQ(SignRuleApplies(1, row.kind), !combined) << row.name;
    EXPECT_FALSE(SignRuleApplies(0, row.kind)) << row.name;
  }
}

TEST(OrbSets, HintPlaceFile) {
  struct Case {
    Lines xl;
    OrbHintPlace place;
  } cases[] = {{{"1"}, OrbHintPlace::Top}, {{"2"}, OrbHintPlace::Left}, {{"3"}, OrbHintPlace::NearCursor}, {{"0"}, OrbHintPlace::NearCursor}, {{"4"}, OrbHintPlace::Hidden}, {{"7"}, OrbHintPlace::None}, {{}, OrbHintPlace::None}, {{"x"}, OrbHintPlace::None}};
  for (const Case& c : cases) EXPECT_EQ(OrbHintPlaceOfLines(c.xl), c.place);
  for (auto p : {OrbHintPlace::Top, OrbHintPlace::Left, OrbHintPlace::NearCursor, OrbHintPlace::Hidden})
    EXPECT_EQ(OrbHintPlaceOfLines(OrbHintPlaceLines(p)), p);
}

TEST_F(OrbSetFolder, ReadingNamesWhatIsWrongInRussian) {
  put("XR", FixtureSet());
  const OrbSetReading good = ReadOrbSet("XR");
  ASSERT_TRUE(good.values);
  EXPECT_TRUE(good.notices.empty());
  EXPECT_EQ(good.values->orbTable.at(1, 19), -191);
  EXPECT_EQ(good.values->orbTable.at(19, 20), 219);
  EXPECT_EQ(KindSettingsLines(*good.values), FixtureSet());  // 397 lines back unchanged

  // A trailing blank, as many editors leave it, is no damage.
  Lines blank = FixtureSet();
  blank[0] = "600 ";
  blank[5] = "\t-7\t";
  put("XA", blank);
  const OrbSetReading spaced = ReadOrbSet("XA");
  ASSERT_TRUE(spaced.values) << spaced.error;
  EXPECT_TRUE(spaced.notices.empty());
  EXPECT_EQ(spaced.values->orbTable.at(1, 1), 600);
  EXPECT_EQ(spaced.values->orbTable.at(6, 1), -7);

  // A line with something else than one whole number, and no reserve copy to mend it.
  for (const char* damaged : {"7 30", "199x", "x", ""}) {
    Lines bad = FixtureSet();
    bad[16] = damaged;
    put("XE", bad);
    const OrbSetReading broken = ReadOrbSet("XE");
    EXPECT_FALSE(broken.values) << damaged;
    EXPECT_EQ(broken.error, Utf8Text(std::string("Файл настроек «XE» поврежден: строка 17 («") + damaged +
                                     "») не читается как целое число, а его резервной копии в папке Reserve нет "
                                     "или она повреждена."));
  }

  const Lines full = FixtureSet();
  put("XO", Lines(full.begin(), full.begin() + 200));
  EXPECT_EQ(ReadOrbSet("XO").error, "Файл орбисов XO неполон: в нем 200 строк, а нужно не меньше 394.");
  EXPECT_EQ(ReadOrbSet("XI").error,
            "Файл настроек «XI» не найден, а его резервной копии в папке Reserve нет или она повреждена.");
  std::filesystem::create_directories(path("XF"));  // a folder where the file should be
  EXPECT_EQ(ReadOrbSet("XF").error,
            "Файл настроек «XF» не удается прочитать, а его резервной копии в папке Reserve нет или она "
            "повреждена.");

  // 394 lines: both coefficients at 100 and the signs box cleared.
  put("XA", Lines(full.begin(), full.begin() + 394));
  const OrbSetReading shortSet = ReadOrbSet("XA");
  ASSERT_TRUE(shortSet.values);
  EXPECT_EQ(shortSet.values->applyingOrbPercent, 100);
  EXPECT_EQ(shortSet.values->separatingOrbPercent, 100);
  EXPECT_EQ(shortSet.values->signsForMajorAspects, 0);
  EXPECT_EQ(shortSet.values->exactOrbPercent, 20);
}

// With the shipped reserve copy a damaged line takes the reserve's value, the user's other
// values staying, and the file is written mended; a missing set comes back whole; each is
// said once, naming the file and the line.
TEST_F(OrbSetFolder, TheReserveCopyMendsADamagedOrMissingSet) {
  std::filesystem::create_directories(path("Reserve"));
  put("Reserve\\XE", FixtureSet());
  Lines bad = FixtureSet();
  bad[0] = "999";  // the user's own orb
  bad[16] = "199x";
  put("XE", bad);
  const OrbSetReading mended = ReadOrbSet("XE");
  ASSERT_TRUE(mended.values) << mended.error;
  EXPECT_EQ(mended.values->orbTable.at(17, 1), 27);  // line 17: class 17 of slot 1, shipped 10 + 17
  EXPECT_EQ(mended.values->orbTable.at(1, 1), 999);
  ASSERT_EQ(mended.notices.size(), 1u);
  EXPECT_EQ(mended.notices[0],
            "Файл настроек «XE» поврежден: строка 17 («199x») не читается как целое число. "
            "Взято значение из резервной копии в папке Reserve: 27; файл исправлен.");
  Lines fixed = FixtureSet();
  fixed[0] = "999";
  EXPECT_EQ(get("XE"), fixed);
  EXPECT_TRUE(ReadOrbSet("XE").notices.empty());  // mended once

  // Whole numbers no window writes, beyond the range arithmetic on them allows, are damage
  // too: one line says its range, several are named together.
  Lines huge = fixed;
  huge[1] = "-2147483648";
  put("XE", huge);
  const OrbSetReading one = ReadOrbSet("XE");
  ASSERT_TRUE(one.values) << one.error;
  EXPECT_EQ(one.values->orbTable.at(2, 1), 12);  // line 2: class 2 of slot 1, shipped 10 + 2
  ASSERT_EQ(one.notices.size(), 1u);
  EXPECT_EQ(one.notices[0],
            "Файл настроек «XE» поврежден: строка 2 («-2147483648») выходит за допустимые пределы (-99999…99999). "
            "Взято значение из резервной копии в папке Reserve: 12; файл исправлен.");
  huge[1] = "2147483647";
  huge[393] = "10000";  // the exact-orb percentage, which multiplies an orb
  put("XE", huge);
  const OrbSetReading two = ReadOrbSet("XE");
  ASSERT_TRUE(two.values) << two.error;
  EXPECT_EQ(two.values->exactOrbPercent, 20);
  ASSERT_EQ(two.notices.size(), 1u);
  EXPECT_EQ(two.notices[0],
            "Файл настроек «XE» поврежден: не читаются как целые числа или выходят за допустимые пределы строки 2, "
            "394 (первая: «2147483647»). Верные значения этих строк взяты из резервной копии в папке Reserve; "
            "файл исправлен.");
  EXPECT_EQ(get("XE"), fixed);

  put("Reserve\\XI", FixtureSet());
  const OrbSetReading restored = ReadOrbSet("XI");
  ASSERT_TRUE(restored.values) << restored.error;
  ASSERT_EQ(restored.notices.size(), 1u);
  EXPECT_EQ(restored.notices[0], "Файл настроек «XI» не найден: он восстановлен из резервной копии в папке Reserve.");
  EXPECT_EQ(get("XI"), FixtureSet());

  // A reserve copy cut off before its last line end (its last number may be cut short) is
  // no copy to restore from.
  std::filesystem::remove(path("XI"));
  const std::string whole = JoinLines(FixtureSet());
  ASSERT_TRUE(WriteFileAtomic(path("Reserve\\XI"), whole.substr(0, whole.size() - 2)));
  EXPECT_EQ(ReadOrbSet("XI").error,
            "Файл настроек «XI» не найден, а его резервной копии в папке Reserve нет или она повреждена.");
  EXPECT_FALSE(std::filesystem::exists(path("XI")));
}

TEST(OrbSets, DisabledControlsKeepTheirEarlierLines) {
  KindSettings shown;
  ReadKindSettingsLines(FixtureSet(), shown, "XG");
  // What the window shows for XG: the controls it disables cleared and without choice.
  shown.showChiron = shown.showVertex = 0;
  shown.blackMoonKind = shown.nodeKind = -1;
  shown.signsForMajorAspects = 0;
  shown.exactOrbPercent = 55;
  shown.orbTable.at(3, 2) = 600;
  const Lines lines = OrbSetLinesToSave(shown, "XG", FixtureSet());
  ASSERT_EQ(lines.size(), 397u);
  for (int line = 381; line <= 397; ++line) EXPECT_EQ(lines[line - 1], FixtureSet()[line - 1]) << line;
  EXPECT_EQ(lines[19 * 1 + 3 - 1], "600");  // the orbs are written as shown

  // The natal set offers every control: what is shown is written.
  const Lines natal = OrbSetLinesToSave(shown, "XR", FixtureSet());
  EXPECT_EQ(natal[380], "0");
  EXPECT_EQ(natal[388], "-1");
  EXPECT_EQ(natal[393], "55");
}

// Every column's header shows the points whose orbs it holds: the points of each class as
// the aspect search reads them (ordinary sets and the moving-point sets).
TEST(OrbSets, EachColumnIsHeadedByThePointsItsOrbsBelongTo) {
  auto glyphsOfClass = [](int column, bool moving) {
    std::string glyphs;
    if (moving) {
      for (int code = 1; code <= 12; ++code)  // the bodies; the life point is the progressions' own
        if (MovingOrbClass(code, 1) == column && GlyphOfObjectCode(ObjectCode{code}) != ' ')
          glyphs += static_cast<char>(GlyphOfObjectCode(ObjectCode{code}));
    } else {
      for (int b = body::First.value; b <= body::Last.value; ++b)
        if (OrbClass(b, 1) == column && b != body::PartOfFortune.value)
          glyphs += static_cast<char>(GlyphOfObjectCode(ObjectCodeOfBody(BodyIndex{b})));
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
  };
  for (const char* set : {"XR", "XT", "XB", "XF"}) {
    const OrbSetControls controls = OrbSetControlsOf(set);
    const int bodyColumns = controls.movingColumns ? 5 : 11;
    for (int column = 1; column <= bodyColumns; ++column) {
      std::string header = OrbColumnHeaderOf(controls, column).glyphs;
      std::sort(header.begin(), header.end());
      EXPECT_EQ(header, glyphsOfClass(column, controls.movingColumns)) << set << " column " << column;
    }
  }
  // The progressions' fifth column is the life point's.
  const OrbSetControls xp = OrbSetControlsOf("XP");
  EXPECT_EQ(OrbColumnHeaderOf(xp, 5).glyphs, std::string(1, static_cast<char>(GlyphOfObjectCode(object::LifePoint))));
}

}  // namespace
}  // namespace vm
