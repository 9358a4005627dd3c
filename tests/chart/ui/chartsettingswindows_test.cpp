/*
 * Tests two settings windows by comparing the settings file before and after each action and
 * counting the calls their shells receive. The palette window starts from colours parsed out of
 * ZR, while the house window loads HOUSES-S itself. In both, choices stay in the window until
 * apply() writes the file and notifies the shell once; cosmogram() writes straight away.
 */
#include "chart/settingsvalues.h"
#include "chart/ui/aspectpalettewindow.h"
#include "chart/ui/housesystemswindow.h"

#include "core/housesystems.h"
#include "tests/chart/orbsetfolder.h"
#include "tests/support/callrecorder.h"
#include "tests/support/widgettest.h"
#include "chart/settingsfiles.h"
#include "core/cp1251.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace vm {
namespace {

class FakeAspectPaletteShell : public AspectPaletteShell, public testsupport::CallRecorder {
 public:
  void paletteApplied() override { record("paletteApplied"); }
};

class FakeHouseSystemsShell : public HouseSystemsShell, public testsupport::CallRecorder {
 public:
  void recomputeSynastry() override { record("recomputeSynastry"); }
};

// The set folder with the application the windows need.
class ChartSettingsWindows : public OrbSetFolder {
 protected:
  // The constructor runs before SetUp and the test body, so the application exists before the
  // first window is built.
  ChartSettingsWindows() { testsupport::WidgetApplication(); }
};

TEST_F(ChartSettingsWindows, PaletteWritesOnlyOnApply) {
  // One decimal colour per line; the checks below tie index 0 to the harmonious family, 2 to the
  // creative one and 4 to the septiles.
  const Lines zr = {"16711680", "255", "38400", "11141260", "30930", "7895160"};
  put("ZR", zr);
  FakeAspectPaletteShell shell;
  ChartSettingsValues settings;
  AspectPaletteWindow window(shell, settings);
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
  // Switching a family off stores 16777215 (0xFFFFFF) in place of 38400, although its label shows
  // kPaletteOffGrey; the other five lines must come back unchanged.
  expected[2] = "16777215";
  EXPECT_EQ(get("ZR"), expected);

  // Opening again starts on the main window's colours; other filter letters on the first.
  window.start(colours, 'R');
  EXPECT_EQ(window.palette().family(), AspectPaletteFamily::Harmonious);
  EXPECT_EQ(window.palette().currentColour(), 16711680);
  EXPECT_EQ(window.palette().framedSwatch(), 12);
}

TEST_F(ChartSettingsWindows, HouseSystemsPerTechnique) {
  // The file starts with system names, which loadFile() accepts, and holds codes after apply().
  const Lines start = {Ru("Кох"), Ru("Плацидус"), Ru("Региомонтан"), Ru("Кох")};
  put("HOUSES-S", start);
  FakeHouseSystemsShell shell;
  FolderOptionFiles options;
  HouseSystemsWindow window(shell, options);
  ASSERT_TRUE(window.loadFile());
  EXPECT_EQ(window.list(HouseTechnique::PlanetsInHouses)->currentText(), QString::fromUtf8("Кох"));
  window.recommended();
  EXPECT_EQ(get("HOUSES-S"), start);  // "Рекомендуемые" writes nothing
  EXPECT_EQ(shell.count("recomputeSynastry"), 0);

  // The file spells this system in full, the list is asked for a shorter text. A QComboBox that is
  // not editable ignores setCurrentText when no item matches exactly.
  window.list(HouseTechnique::PlanetsInHouses)->setCurrentText(QString::fromUtf8("Плац"));
  window.list(HouseTechnique::SolarArcs)->setCurrentText(QString::fromUtf8("Моринус"));
  ASSERT_TRUE(window.apply());
  // The file stores each system's code.
  auto code = [](HouseSystem s) { return std::to_string(HouseSystemCode(s)); };
  // The third line began as Региомонтан and its list was not set by hand, so its Placidus code
  // shows that recommended() did change the lists.
  EXPECT_EQ(get("HOUSES-S"), (Lines{code(HouseSystem::Placidus), code(HouseSystem::Placidus),
                                    code(HouseSystem::Placidus), code(HouseSystem::Morinus)}));
  EXPECT_EQ(shell.count("recomputeSynastry"), 1);

  // Needs no apply(): all four lines become NoHouses and the synastry is recomputed a second time.
  ASSERT_TRUE(window.cosmogram());
  EXPECT_EQ(get("HOUSES-S"), Lines(4, code(HouseSystem::NoHouses)));
  EXPECT_EQ(shell.count("recomputeSynastry"), 2);

  std::filesystem::remove(path("HOUSES-S"));
  // Must be queued before loadFile(): the message box for the missing file blocks in its own event
  // loop, where this timer fires and closes it. Without it the test would hang.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QMessageBox")) w->close();
  });
  EXPECT_FALSE(window.loadFile());
}

}  // namespace
}  // namespace vm
