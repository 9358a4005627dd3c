// The settings windows hand their new values to the shell's settings values, which write
// the files: the value and the file agree, no settings file is read back by the change or
// by the chart opened after it, and a fresh start reads the same value from the file.
#include "app/appservices.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/housesystemfile.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chart/sheetsettings.h"
#include "chart/ui/aspectpalettewindow.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "horary/ui/horaryorbswindow.h"
#include "horary/ui/planetstrengthwindow.h"
#include "horary/ui/searchsettingswindow.h"
#include "wheel/ui/designwindow.h"
#include "wheel/ui/orbswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/app/modalsteps.h"
#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::FindButton;
using testsupport::ModalSteps;

// The three charts made here share moment, place and coordinates and differ only in id, name and
// kind letter, so the kind letter is what makes a menu command open one window or another for
// them.
ChartData archiveChart(const char* id, char kindLetter) {
  ChartData c;
  c.name = Ru("Проба ") + id;
  c.moment = {1, 5, 1980, 10, 0, 0};
  c.coordinates = {55, 45, 37, 37};
  c.place = Ru("Место");
  c.archiveId = id;
  c.kindLetter = kindLetter;
  return c;
}

// Ticks until no request waits, so a request that one tick raises is served as well; only then are
// Qt's pending events handled. Needed after anything that leaves requests, or the checks would
// look at a half-finished state.
void settle(MainWindow& window) {
  while (RequestsWaiting(SharedModeState().requests)) window.dispatcher().tick();
  QApplication::processEvents();
}

void openArchiveChart(MainWindow& window, const char* id) {
  SharedAppServices().chart->openArchiveChart(id);
  settle(window);
}

// The shipped file with line n (from 1) replaced.
Lines shippedWith(const char* file, int n, const char* line) {
  // value() throws when the shipped file can't be read, so an expectation is never built from
  // nothing.
  Lines lines = ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / file).value();
  lines.at(static_cast<std::size_t>(n - 1)) = line;
  return lines;
}

TEST(SettingsWindowsValues, AChangeReachesTheValueAndTheFileIsNotReadBackAndAFreshStartReadsTheSame) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(archiveChart("0051", '\xCC')),
                            FormatArchiveLine(archiveChart("0052", 'H')),
                            FormatArchiveLine(archiveChart("0053", 'D'))}));

  using Change = std::function<void(ModalSteps&, std::uint64_t& readsBefore)>;
  using Value = std::function<Lines(ChartSettingsValues&)>;
  // The returned function keeps only the pointer to the name, so the name must outlive it; the
  // string literals passed below do.
  auto linesOf = [](const char* name) -> Value {
    return [name](ChartSettingsValues& s) { return s.settingsLines(name); };
  };
  // Takes the reads so far just before the window hands its value over.
  auto press = [](QWidget& w, const char* button, std::uint64_t& readsBefore) {
    // Counted after the window has opened and before the click: what the window read while opening
    // is left out, and a read during or after the click shows as a difference.
    readsBefore = SettingsFileReads();
    QPushButton* b = FindButton(w, QString::fromUtf8(button));
    // A missing button leaves only this lambda; the step that called it still goes on to its next
    // line.
    ASSERT_NE(b, nullptr) << button;
    b->click();
  };
  struct Case {
    const char* name;
    const char* chart;  // the archive chart shown
    MenuItemId command;
    // Only queues the steps. They run later, inside the menu command, and that is when the read
    // count is set.
    Change change;
    const char* file;
    Lines written;  // the file afterwards, worked out from the shipped file
    Value value;
  };
  // Each case writes a different file, so all can share one folder and still be compared with the
  // shipped contents: an earlier case's change stays but doesn't touch a later one's file.
  const Case cases[] = {
      {"the aspect palette: the tense family green", "0051", MenuItemId::Palette,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<AspectPaletteWindow>([&](AspectPaletteWindow& w) {
           w.selectFamily(AspectPaletteFamily::Tense);
           w.chooseSwatch(5);
           press(w, "Применить", reads);
           w.reject();
         });
       },
       "ZR", {"16711680", "65280", "38400", "11141260", "30930", "7895160"},
       [](ChartSettingsValues& s) { return AspectColourLines(s.aspectColours()); }},
      {"the chart design: the smaller wheel", "0051", MenuItemId::ChartDesign,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<ChartDesignWindow>([&](ChartDesignWindow& w) {
           w.smallerWheel()->click();
           press(w, "Применить", reads);
           w.accept();
         });
       },
       "Design", shippedWith("Design", 15, "1"), [](ChartSettingsValues& s) { return DesignLines(s.design()); }},
      {"the natal orbs: the exact percentage 25", "0051", MenuItemId::Orbs,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         // Saving asks a question, so the second step answers it while the first is still waiting
         // inside its click.
         steps
             .then<OrbsWindow>([&](OrbsWindow& w) {
               w.coefficient(0)->setValue(25);
               press(w, "Сохранить ", reads);
               w.reject();
             })
             .then<QMessageBox>([](QMessageBox& question) { question.button(QMessageBox::Yes)->click(); });
       },
       "XR", shippedWith("XR", 394, "25"), linesOf("XR")},
      {"the horary orbs: the Sun's and Moon's orb 14°", "0052", MenuItemId::Orbs,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         // The same menu command as the natal orbs; the horary chart 0052 makes it open this
         // window instead. The window takes degrees and the file holds minutes: 14 × 60 = 840.
         steps.then<horary::HoraryOrbsWindow>([&](horary::HoraryOrbsWindow& w) {
           w.degrees(1)->setValue(14);
           press(w, "Сохранить", reads);
           w.reject();
         });
       },
       "XH", shippedWith("XH", 1, "840"), linesOf("XH")},
      {"the planet strength: the first point 3", "0052", MenuItemId::PlanetStrength,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::PlanetStrengthWindow>([&](horary::PlanetStrengthWindow& w) {
           w.spin(1)->setValue(3);
           press(w, "Применить", reads);
         });
       },
       "STRENGTH", shippedWith("STRENGTH", 1, "3"), linesOf("STRENGTH")},
      {"the search settings: the points of the ruler of II 5", "0053", MenuItemId::SearchSettings,
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::SearchSettingsWindow>([&](horary::SearchSettingsWindow& w) {
           w.spin(1)->setValue(5);
           press(w, "Применить", reads);
         });
       },
       "FINDSET", shippedWith("FINDSET", 19, "5"), linesOf("FINDSET")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // This inner block destroys the first main window before the fresh one is built.
      MainWindow window;
      window.show();
      openArchiveChart(window, c.chart);
      // The command's window depends on the chart shown, so a wrong chart stops the test here.
      ASSERT_EQ(SharedCurrentChart().archiveId, c.chart);

      std::uint64_t reads = 0;
      ModalSteps steps;
      // The steps must be queued before the trigger, because the window the command opens is modal
      // and is worked from within that call.
      c.change(steps, reads);
      window.action(c.command)->trigger();
      settle(window);
      // Without this, a window that never appeared would leave the count at 0 and show up only as
      // a confusing mismatch further down.
      ASSERT_EQ(steps.taken(), steps.count());
      // The chart opened again and a forecast page's settings take the values as handed on.
      openArchiveChart(window, c.chart);
      (void)SheetChartSettings(SharedChartStore(), SharedAppServices().settings);
      // The count still equals the one taken before the click, although the chart was opened again
      // and the sheet settings were built since.
      EXPECT_EQ(SettingsFileReads(), reads) << "a settings file was read back";
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file)), c.written);
      EXPECT_EQ(c.value(SharedAppServices().settings), c.written);
      // Checked again because taking the value could itself have read a file; it must come from
      // memory.
      EXPECT_EQ(SettingsFileReads(), reads);
    }
    // A fresh start reads the file the window's change wrote, and takes the same value.
    MainWindow fresh;
    fresh.show();
    // Taken after the window is shown, so the reads counted below come from opening the chart or
    // taking the value.
    const std::uint64_t reads = SettingsFileReads();
    openArchiveChart(fresh, c.chart);
    EXPECT_EQ(c.value(SharedAppServices().settings), c.written);
    // Proves that the matching value came from the files and did not just survive in memory from
    // the first window.
    EXPECT_GT(SettingsFileReads(), reads) << "the fresh start did not read the settings files";
  }
}

}  // namespace
}  // namespace vm
