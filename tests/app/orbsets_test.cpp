#include "app/orbsets.h"

#include "app/aspectpalettewindow.h"
#include "app/housesystemswindow.h"
#include "app/orbswindow.h"
#include "tests/app/appservicefakes.h"
#include "chart/aspectslots.h"
#include "chart/settingsfiles.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/readordefaults.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

// A set with every line distinct where it matters: orb of class c, slot s is 10·s + c,
// the parallels of the Sun and Moon hidden; the options as the shipped natal set.
Lines fixtureSet() {
  Lines lines;
  for (int s = 1; s <= 20; ++s)
    for (int c = 1; c <= 19; ++c) lines.push_back(std::to_string((s == 19 && c == 1 ? -1 : 1) * (10 * s + c)));
  for (const char* v : {"1", "0", "1", "1", "1", "1", "0", "1", "1", "2", "0", "0", "1", "20", "80", "70", "1"})
    lines.push_back(v);
  return lines;
}

class OrbSetFolder : public ::testing::Test {
 protected:
  OrbSetFolder() {
    testsupport::testApplication();
    ProgramFolder::setRoot(dir.path().toStdString());
  }
  std::filesystem::path path(const char* name) const { return ProgramFolder::path(name); }
  void put(const char* name, const Lines& lines) const { ASSERT_TRUE(writeLines(path(name), lines)); }
  Lines get(const char* name) const { return readLinesOrDefaults(path(name)); }
  QTemporaryDir dir;
};

TEST(OrbSets, CellTextsAndEditSteps) {
  EXPECT_EQ(orbCellText(450), " 7°30' ");
  EXPECT_EQ(orbCellText(-450), " 7°30' ");
  EXPECT_EQ(orbCellText(0), " 0°00' ");
  EXPECT_EQ(orbCellText(605), "10°05' ");
  EXPECT_EQ(orbDegreeText(65), " 1");
  EXPECT_EQ(orbMinuteText(65), "05");
  struct Step {
    int value;
    bool left;
    int result;
  };
  const Step degreeSteps[] = {{30, false, 0}, {29, false, 30}, {0, true, 0}, {10, true, 9}};
  for (const Step& s : degreeSteps) EXPECT_EQ(stepOrbDegrees(s.value, s.left), s.result) << s.value;
  const Step minuteSteps[] = {{0, true, 45}, {14, true, 0}, {1, true, 0}, {20, true, 5}, {44, false, 59}, {45, false, 0}, {0, false, 15}};
  for (const Step& s : minuteSteps) EXPECT_EQ(stepOrbMinutes(s.value, s.left), s.result) << s.value;
  EXPECT_EQ(orbEditNumber("12"), 12);
  EXPECT_EQ(orbEditNumber("1a"), 0);
  EXPECT_EQ(orbEditNumber(""), 0);
  // The edits keep a hidden aspect hidden, and a cell at 0 takes the value shown.
  EXPECT_EQ(orbCellFromEdits(-450, 8, 15), -495);
  EXPECT_EQ(orbCellFromEdits(0, 1, 30), 90);
}

TEST(OrbSets, ControlsOfTheSets) {
  struct Case {
    const char* set;
    bool reception, display, parallax, signs;
    std::array<bool, 3> coefficients;
    bool hiding, hiddenHelp;
    const char* caption;
  } cases[] = {
      {"XR", true, true, true, true, {true, true, true}, true, true, " Отображать на карте "},
      {"XS", true, true, false, true, {true, true, true}, true, true, " Отображать на карте "},
      {"XSR", false, true, false, false, {false, false, false}, false, false, " Отображать на карте "},
      {"XV", false, true, true, false, {true, false, false}, false, false, " Использовать в синастрии "},
      {"XC", false, true, true, false, {true, false, false}, false, false, " Использовать в совмещении "},
      {"XG", false, false, false, false, {false, false, false}, true, false, " Отображать на карте "},
      {"XZ", false, false, false, false, {false, false, false}, true, false, " Отображать на карте "},
      {"XT", false, true, false, false, {true, true, true}, true, true, " Отображать на карте "},
      {"XD", true, true, true, true, {true, true, true}, true, true, " Отображать на карте "},
  };
  for (const Case& c : cases) {
    const OrbSetControls k = orbSetControls(c.set);
    EXPECT_EQ(k.receptionAndRulers, c.reception) << c.set;
    EXPECT_EQ(k.displayChecks, c.display) << c.set;
    EXPECT_EQ(k.calculationChoices, c.display) << c.set;
    EXPECT_EQ(k.parallax, c.parallax) << c.set;
    EXPECT_EQ(k.signs, c.signs) << c.set;
    EXPECT_EQ(k.coefficients, c.coefficients) << c.set;
    EXPECT_EQ(k.hidingAllowed, c.hiding) << c.set;
    EXPECT_EQ(k.hiddenAspectsHelp, c.hiddenHelp) << c.set;
    EXPECT_STREQ(k.groupCaption, c.caption) << c.set;
  }
  EXPECT_EQ(orbHelpTopic("XR"), "Орбисы аспектов - 2");
  EXPECT_EQ(orbHelpTopic("XUR"), "Орбисы аспектов - U");
  EXPECT_EQ(orbHelpTopic("XG"), "Орбисы аспектов - G");
  EXPECT_EQ(hiddenAspectsHelpTopic("XP"), "Скрытые аспекты - P");
  EXPECT_EQ(hiddenAspectsHelpTopic("XR"), "Скрытые аспекты");
  EXPECT_EQ(orbSaveFollowUp("XV"), OrbSaveFollowUp::SynastryAgain);
  EXPECT_EQ(orbSaveFollowUp("XZ"), OrbSaveFollowUp::Nothing);
  EXPECT_EQ(orbSaveFollowUp("XSR"), OrbSaveFollowUp::Redraw);
  EXPECT_EQ(orbSets().size(), 18u);
}

TEST(OrbSets, HintPlaceFile) {
  struct Case {
    Lines xl;
    OrbHintPlace place;
  } cases[] = {{{"1"}, OrbHintPlace::Top}, {{"2"}, OrbHintPlace::Left}, {{"3"}, OrbHintPlace::NearCursor}, {{"0"}, OrbHintPlace::NearCursor}, {{"4"}, OrbHintPlace::Hidden}, {{"7"}, OrbHintPlace::None}, {{}, OrbHintPlace::None}, {{"x"}, OrbHintPlace::None}};
  for (const Case& c : cases) EXPECT_EQ(orbHintPlaceOfLines(c.xl), c.place);
  for (auto p : {OrbHintPlace::Top, OrbHintPlace::Left, OrbHintPlace::NearCursor, OrbHintPlace::Hidden})
    EXPECT_EQ(orbHintPlaceOfLines(orbHintPlaceLines(p)), p);
}

TEST_F(OrbSetFolder, ReadingNamesWhatIsWrongInRussian) {
  put("XR", fixtureSet());
  const OrbSetReading good = readOrbSet("XR");
  ASSERT_TRUE(good.values);
  EXPECT_TRUE(good.notices.empty());
  EXPECT_EQ(good.values->orbTable.at(1, 19), -191);
  EXPECT_EQ(good.values->orbTable.at(19, 20), 219);
  EXPECT_EQ(KindSettingsLines(*good.values), fixtureSet());  // 397 lines back unchanged

  // A trailing blank, as many editors leave it, is no damage.
  Lines blank = fixtureSet();
  blank[0] = "600 ";
  blank[5] = "\t-7\t";
  put("XA", blank);
  const OrbSetReading spaced = readOrbSet("XA");
  ASSERT_TRUE(spaced.values) << spaced.error;
  EXPECT_TRUE(spaced.notices.empty());
  EXPECT_EQ(spaced.values->orbTable.at(1, 1), 600);
  EXPECT_EQ(spaced.values->orbTable.at(6, 1), -7);

  // A line with something else than one whole number, and no reserve copy to mend it.
  for (const char* damaged : {"7 30", "199x", "x", ""}) {
    Lines bad = fixtureSet();
    bad[16] = damaged;
    put("XE", bad);
    const OrbSetReading broken = readOrbSet("XE");
    EXPECT_FALSE(broken.values) << damaged;
    EXPECT_EQ(broken.error, std::string("Файл настроек «XE» поврежден: строка 17 («") + damaged +
                                "») не читается как целое число, а его резервной копии в папке Reserve нет "
                                "или она повреждена.");
  }

  const Lines full = fixtureSet();
  put("XO", Lines(full.begin(), full.begin() + 200));
  EXPECT_EQ(readOrbSet("XO").error, "Файл орбисов XO неполон: в нем 200 строк, а нужно не меньше 394.");
  EXPECT_EQ(readOrbSet("XI").error,
            "Файл настроек «XI» не найден, а его резервной копии в папке Reserve нет или она повреждена.");
  std::filesystem::create_directories(path("XF"));  // a folder where the file should be
  EXPECT_EQ(readOrbSet("XF").error,
            "Файл настроек «XF» не удается прочитать, а его резервной копии в папке Reserve нет или она "
            "повреждена.");

  // 394 lines: both coefficients at 100 and the signs box cleared.
  put("XA", Lines(full.begin(), full.begin() + 394));
  const OrbSetReading shortSet = readOrbSet("XA");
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
  put("Reserve\\XE", fixtureSet());
  Lines bad = fixtureSet();
  bad[0] = "999";  // the user's own orb
  bad[16] = "199x";
  put("XE", bad);
  const OrbSetReading mended = readOrbSet("XE");
  ASSERT_TRUE(mended.values) << mended.error;
  EXPECT_EQ(mended.values->orbTable.at(17, 1), 27);  // line 17: class 17 of slot 1, shipped 10 + 17
  EXPECT_EQ(mended.values->orbTable.at(1, 1), 999);
  ASSERT_EQ(mended.notices.size(), 1u);
  EXPECT_EQ(mended.notices[0],
            "Файл настроек «XE» поврежден: строка 17 («199x») не читается как целое число. "
            "Взято значение из резервной копии в папке Reserve: 27; файл исправлен.");
  Lines fixed = fixtureSet();
  fixed[0] = "999";
  EXPECT_EQ(get("XE"), fixed);
  EXPECT_TRUE(readOrbSet("XE").notices.empty());  // mended once

  // Whole numbers no window writes, beyond the range arithmetic on them allows, are damage
  // too: one line says its range, several are named together.
  Lines huge = fixed;
  huge[1] = "-2147483648";
  put("XE", huge);
  const OrbSetReading one = readOrbSet("XE");
  ASSERT_TRUE(one.values) << one.error;
  EXPECT_EQ(one.values->orbTable.at(2, 1), 12);  // line 2: class 2 of slot 1, shipped 10 + 2
  ASSERT_EQ(one.notices.size(), 1u);
  EXPECT_EQ(one.notices[0],
            "Файл настроек «XE» поврежден: строка 2 («-2147483648») выходит за допустимые пределы (-99999…99999). "
            "Взято значение из резервной копии в папке Reserve: 12; файл исправлен.");
  huge[1] = "2147483647";
  huge[393] = "10000";  // the exact-orb percentage, which multiplies an orb
  put("XE", huge);
  const OrbSetReading two = readOrbSet("XE");
  ASSERT_TRUE(two.values) << two.error;
  EXPECT_EQ(two.values->exactOrbPercent, 20);
  ASSERT_EQ(two.notices.size(), 1u);
  EXPECT_EQ(two.notices[0],
            "Файл настроек «XE» поврежден: не читаются как целые числа или выходят за допустимые пределы строки 2, "
            "394 (первая: «2147483647»). Верные значения этих строк взяты из резервной копии в папке Reserve; "
            "файл исправлен.");
  EXPECT_EQ(get("XE"), fixed);

  put("Reserve\\XI", fixtureSet());
  const OrbSetReading restored = readOrbSet("XI");
  ASSERT_TRUE(restored.values) << restored.error;
  ASSERT_EQ(restored.notices.size(), 1u);
  EXPECT_EQ(restored.notices[0], "Файл настроек «XI» не найден: он восстановлен из резервной копии в папке Reserve.");
  EXPECT_EQ(get("XI"), fixtureSet());
}

// A set cut short with junk in it (two lines of garbage where 397 numbers belong): the
// window says one thing, that the set was mended from its reserve copy, and shows it; the
// file is the reserve copy again. Without the copy it says one thing too: what is wrong.
TEST_F(OrbSetFolder, AShortDamagedSetIsRestoredFromItsReserveCopyWithOneMessage) {
  put("XU", {"garbage", "x1"});
  testsupport::FakeOrbsWindowShell shell;
  OrbsWindow window(shell);
  EXPECT_FALSE(window.openSet("XU"));
  EXPECT_TRUE(shell.reports.empty());
  ASSERT_EQ(shell.warnings.size(), 1u);
  EXPECT_EQ(shell.warnings[0].toStdString(),
            "Файл настроек «XU» поврежден: не читаются как целые числа строки 1, 2 (первая: «garbage»); в нем "
            "2 строки, а нужно не меньше 394, а его резервной копии в папке Reserve нет или она повреждена.");
  EXPECT_EQ(get("XU"), (Lines{"garbage", "x1"}));  // nothing written over it

  std::filesystem::create_directories(path("Reserve"));
  put("Reserve\\XU", fixtureSet());
  shell.warnings.clear();
  window.openItem(5)->trigger();  // "Орбисы лунарного гороскопа"
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Орбисы лунарного гороскопа"));
  EXPECT_TRUE(shell.warnings.empty());
  ASSERT_EQ(shell.reports.size(), 1u);
  EXPECT_EQ(shell.reports[0].toStdString(),
            "Файл настроек «XU» поврежден: не читаются как целые числа строки 1, 2 (первая: «garbage»); в нем "
            "2 строки, а нужно не меньше 394. Недостающие и неверные значения взяты из резервной копии в папке "
            "Reserve; файл исправлен.");
  EXPECT_EQ(get("XU"), fixtureSet());
  EXPECT_EQ(window.coefficient(1)->value(), 80);
}

TEST(OrbSets, DisabledControlsKeepTheirEarlierLines) {
  KindSettings shown;
  ReadKindSettingsLines(fixtureSet(), shown, "XG");
  // What the window shows for XG: the controls it disables cleared and without choice.
  shown.showChiron = shown.showVertex = 0;
  shown.blackMoonKind = shown.nodeKind = -1;
  shown.signsForMajorAspects = 0;
  shown.exactOrbPercent = 55;
  shown.orbTable.at(3, 2) = 600;
  const Lines lines = orbSetLinesToSave(shown, "XG", fixtureSet());
  ASSERT_EQ(lines.size(), 397u);
  for (int line = 381; line <= 397; ++line) EXPECT_EQ(lines[line - 1], fixtureSet()[line - 1]) << line;
  EXPECT_EQ(lines[19 * 1 + 3 - 1], "600");  // the orbs are written as shown

  // The natal set offers every control: what is shown is written.
  const Lines natal = orbSetLinesToSave(shown, "XR", fixtureSet());
  EXPECT_EQ(natal[380], "0");
  EXPECT_EQ(natal[388], "-1");
  EXPECT_EQ(natal[393], "55");
}

// The window: the 397 lines come back unchanged from a load and a save, a right click
// hides an aspect, the edits step and store, and a save under another set's name keeps
// the set shown.
TEST_F(OrbSetFolder, WindowRoundTripAndSaveAs) {
  put("XR", fixtureSet());
  testsupport::FakeOrbsWindowShell shell;
  std::vector<QString>& questions = shell.questions;
  OrbsWindow window(shell);
  ASSERT_TRUE(window.openSet("XR"));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Орбисы натального гороскопа"));
  EXPECT_EQ(window.coefficient(1)->value(), 80);
  EXPECT_TRUE(window.displayCheck(0)->isChecked());
  EXPECT_EQ(window.choiceGroup(4)->checkedId(), 2);

  ASSERT_TRUE(window.save("XR"));
  EXPECT_EQ(questions.back(), QString::fromUtf8("Сохранить орбисы натального гороскопа?"));
  EXPECT_EQ(get("XR"), fixtureSet());
  EXPECT_EQ(get("XL"), Lines{"3"});

  OrbMatrix& m = *window.matrix();
  // Class 2, slot 3: right click hides it; the hint says so.
  const int x = 56 * 2 + 10, y = 32 * 3 + 10;
  m.rightPress(x, y);
  EXPECT_EQ(m.orbs().at(2, 3), -32);
  EXPECT_TRUE(m.hintAt(56 * 1 + 70, 32 * 3 + 20).endsWith(QString::fromUtf8("60° (скрытый)")));
  // A left click puts the edits on the cell; typed values go into it on the next click.
  m.leftPress(56 * 4 + 10, 32 * 5 + 20);
  EXPECT_EQ(m.editColumn(), 4);
  EXPECT_EQ(m.editRow(), 5);
  EXPECT_EQ(m.degreeEdit()->text(), "0");
  EXPECT_EQ(m.minuteEdit()->text(), "54");
  m.degreeEdit()->setText("7");
  m.minuteEdit()->setText("x");  // no number: stored as 0
  m.leftPress(56 * 6 + 10, 32 * 2 + 20);
  EXPECT_EQ(m.orbs().at(4, 5), 420);

  questions.clear();
  ASSERT_TRUE(window.save("XS"));
  EXPECT_EQ(questions.back(), QString::fromUtf8("Сохранить данные значения как орбисы солярного гороскопа?"));
  ASSERT_EQ(shell.reports.size(), 1u);
  EXPECT_EQ(shell.reports[0], QString::fromUtf8("Орбисы натального гороскопа сохранены как орбисы солярного гороскопа."));
  EXPECT_TRUE(shell.warnings.empty());
  EXPECT_EQ(window.currentSet(), "XR");
  EXPECT_EQ(shell.saved, (std::vector<std::string>{"XR", "XS"}));
  const Lines xs = get("XS");
  ASSERT_EQ(xs.size(), 397u);
  EXPECT_EQ(xs[19 * 2 + 2 - 1], "-32");
  EXPECT_EQ(xs[19 * 4 + 4 - 1], "420");
  EXPECT_EQ(get("XR"), fixtureSet());  // the shown set is not written by "Сохранить как"
  // The options go as the natal set shows them.
  const Lines full = fixtureSet();
  EXPECT_EQ(Lines(xs.begin() + 380, xs.end()), Lines(full.begin() + 380, full.end()));

  // Cancel writes nothing and tells no one of a save.
  testsupport::FakeOrbsWindowShell refusingShell;
  refusingShell.answer = false;
  OrbsWindow refusing(refusingShell);
  ASSERT_TRUE(refusing.openSet("XR"));
  refusing.matrix()->rightPress(x, y);
  EXPECT_FALSE(refusing.save("XR"));
  EXPECT_EQ(get("XR"), fixtureSet());
  EXPECT_TRUE(refusingShell.saved.empty());
}

TEST_F(OrbSetFolder, WindowOnTheProgressionSetKeepsItsDisabledLines) {
  put("XG", fixtureSet());
  testsupport::FakeOrbsWindowShell shell;
  const std::vector<QString>& warnings = shell.warnings;
  OrbsWindow window(shell);
  ASSERT_TRUE(window.openSet("XG"));
  EXPECT_FALSE(window.displayCheck(0)->isEnabled());
  EXPECT_FALSE(window.displayCheck(0)->isChecked());
  EXPECT_EQ(window.choiceGroup(0)->checkedId(), -1);
  EXPECT_FALSE(window.coefficient(0)->isEnabled());
  ASSERT_TRUE(window.save("XG"));
  EXPECT_EQ(get("XG"), fixtureSet());

  // A broken file is named and nothing changes in the window: the caption, the tick of
  // "Открыть" and what "Сохранить" writes stay with the set shown.
  const QString caption = window.windowTitle();
  Lines bad = fixtureSet();
  bad[390] = "abc";
  put("XZ", bad);
  EXPECT_FALSE(window.openSet("XZ"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], QString::fromUtf8("Файл настроек «XZ» поврежден: строка 391 («abc») не читается как целое "
                                           "число, а его резервной копии в папке Reserve нет или она повреждена."));
  EXPECT_EQ(window.currentSet(), "XG");
  EXPECT_EQ(window.windowTitle(), caption);
  for (size_t i = 0; i < orbSets().size(); ++i)
    EXPECT_EQ(window.openItem(i)->isChecked(), std::string(orbSets()[i].name) == "XG") << orbSets()[i].name;
  testsupport::FakeOrbsWindowShell againShell;
  OrbsWindow again(againShell);
  ASSERT_TRUE(again.openSet("XG"));
  EXPECT_FALSE(again.openSet("XZ"));
  ASSERT_TRUE(again.save(again.currentSet()));
  EXPECT_EQ(againShell.questions.back(), QString::fromUtf8("Сохранить орбисы прогрессивных аспектов?"));
  EXPECT_EQ(get("XZ"), bad);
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
    const OrbSetControls controls = orbSetControls(set);
    const int bodyColumns = controls.movingColumns ? 5 : 11;
    for (int column = 1; column <= bodyColumns; ++column) {
      std::string header = orbColumnHeader(controls, column).glyphs;
      std::sort(header.begin(), header.end());
      EXPECT_EQ(header, glyphsOfClass(column, controls.movingColumns)) << set << " column " << column;
    }
  }
  // The progressions' fifth column is the life point's.
  const OrbSetControls xp = orbSetControls("XP");
  EXPECT_EQ(orbColumnHeader(xp, 5).glyphs, std::string(1, static_cast<char>(GlyphOfObjectCode(object::LifePoint))));
}

TEST_F(OrbSetFolder, PaletteWritesOnlyOnApply) {
  const Lines zr = {"16711680", "255", "38400", "11141260", "30930", "7895160"};
  put("ZR", zr);
  testsupport::FakeAspectPaletteShell shell;
  AspectPaletteWindow window(shell);
  AspectColours colours;
  ReadAspectColourLines(zr, colours, "ZR");
  window.start(colours, '7');
  EXPECT_EQ(window.palette().family(), AspectPaletteFamily::Septiles);
  EXPECT_EQ(window.heading()->text(), QString::fromUtf8("          Цвет септилей"));
  // 30930 is none of the swatches: nothing framed.
  EXPECT_FALSE(window.palette().framedSwatch());

  window.selectFamily(AspectPaletteFamily::Creative);
  EXPECT_EQ(window.heading()->text(), QString::fromUtf8("Цвет творческих аспектов"));
  window.chooseSwatch(15);  // "нет"
  EXPECT_EQ(window.palette().labelColour(AspectPaletteFamily::Creative), kPaletteOffGrey);
  EXPECT_EQ(window.swatch(15)->frameShape(), QFrame::Box);
  EXPECT_EQ(window.swatch(0)->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(get("ZR"), zr);  // nothing written before "Применить"

  ASSERT_TRUE(window.apply());
  EXPECT_EQ(shell.count("paletteApplied"), 1);
  Lines expected = zr;
  expected[2] = "16777215";
  EXPECT_EQ(get("ZR"), expected);

  // Opening again starts on the main window's colours; other filter letters on the first.
  window.start(colours, 'R');
  EXPECT_EQ(window.palette().family(), AspectPaletteFamily::Harmonious);
  EXPECT_EQ(window.palette().currentColour(), 16711680);
  EXPECT_EQ(window.palette().framedSwatch(), 12);
}

TEST_F(OrbSetFolder, HouseSystemsPerTechnique) {
  const Lines start = {ru("Кох"), ru("Плацидус"), ru("Региомонтан"), ru("Кох")};
  put("HOUSES-S", start);
  testsupport::FakeHouseSystemsShell shell;
  HouseSystemsWindow window(shell);
  ASSERT_TRUE(window.loadFile());
  EXPECT_EQ(window.list(HouseTechnique::PlanetsInHouses)->currentText(), QString::fromUtf8("Кох"));
  window.recommended();
  EXPECT_EQ(get("HOUSES-S"), start);  // "Рекомендуемые" writes nothing
  EXPECT_EQ(shell.count("recomputeSynastry"), 0);

  window.list(HouseTechnique::PlanetsInHouses)->setCurrentText(QString::fromUtf8("Плац"));
  window.list(HouseTechnique::SolarArcs)->setCurrentText(QString::fromUtf8("Моринус"));
  ASSERT_TRUE(window.apply());
  EXPECT_EQ(get("HOUSES-S"), (Lines{ru("Плацидус"), ru("Плацидус"), ru("Плацидус"), ru("Моринус")}));
  EXPECT_EQ(shell.count("recomputeSynastry"), 1);

  ASSERT_TRUE(window.cosmogram());
  EXPECT_EQ(get("HOUSES-S"), Lines(4, ru("космограмма")));
  EXPECT_EQ(shell.count("recomputeSynastry"), 2);

  std::filesystem::remove(path("HOUSES-S"));
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QMessageBox")) w->close();
  });
  EXPECT_FALSE(window.loadFile());
}

}  // namespace
}  // namespace vm
