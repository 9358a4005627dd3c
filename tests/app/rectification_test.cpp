// The rectification through the main window's own wiring: "Применить" of the manual window
// and of the results window writes the corrected birth time and Sun shift into the archive,
// so that the chart opened again from the archive carries them.
#include "app/appservices.h"
#include "app/mainwindow.h"
#include "app/programstate.h"
#include "app/rectificationwindowset.h"
#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "app/menuitems.h"
#include "core/cp1251.h"
#include "core/keptfiles.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "rectify/arctables.h"
#include "rectify/eventlines.h"
#include "rectify/offsetsearch.h"
#include "rectify/ui/manualoffsetswindow.h"
#include "rectify/ui/rectificationcontroller.h"
#include "rectify/ui/rectificationwindow.h"
#include "rectify/ui/searchwindows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/novosibirskchart.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

// The Novosibirsk chart saved in the archive as 0012, with two events known to the month
// and two known to the hour.
class RectificationThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    std::filesystem::create_directories(ProgramFolder::path("Rectif"));
    ChartData& c = SharedCurrentChart();
    c.archiveId = "0012";
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(c)}));
    const ChartSex kind = SexOf(c.recordKind);
    ASSERT_TRUE(WriteLines(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs),
                           {EquatorialEventLine(8, 2010, 1, kind), EquatorialEventLine(3, 2015, 2, kind)}));
    const SolarReturnPlace home{{55, 2, 82, 56}, Ru("Новосибирск")};
    const NatalSolarEvent fatherDied{.number = 17, .day = 20, .month = 11, .year = 2012, .hour = 10};
    const NatalSolarEvent moved{.number = 43, .day = 1, .month = 9, .year = 2008, .hour = 8};
    ASSERT_TRUE(WriteLines(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs),
                           {RectificationEventLine(fatherDied, home, kind), RectificationEventLine(moved, home, kind)}));
  }

  // The stages of "Применить" in the events window, stepped by their timer to the end.
  void runStages(RectificationController& r) {
    r.showEvents();
    r.rectificationWindow().applyButton()->click();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !r.runActive(); }, 120000));
    ASSERT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();
  }

  // The offset search, stepped on its progress window's timer until its results show.
  void searchToEnd(RectificationController& r) {
    r.startSearch();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return r.resultsWindow().isVisible(); }, 120000));
  }

  // The archive's chart opened as the archive window opens a pick.
  ChartData reopened() {
    *programState.chart = ChartData{};
    SharedAppServices().chart->openArchiveChart("0012");
    return SharedCurrentChart();
  }

  // The Sun's longitude from the ephemeris library.
  static double sun(double T) { return EphemerisLongitude(body::Sun, T); }

  testsupport::RecordingMessages messages_;
};

TEST_F(RectificationThroughTheShell, TheManualCorrectionIsFoundInTheArchiveAfterReopening) {
  MainWindow window;
  RectificationController& r = window.rectification().controller();
  runStages(r);
  const double T = SharedChartStore().currentChartT;
  ManualOffsetsWindow& manual = r.manualWindow();
  manual.setOffsets("+1,5", "-2,0");
  manual.applyButton()->click();
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();

  // 1.5 degrees of RAMC are six minutes of birth time.
  const ChartData c = reopened();
  EXPECT_EQ(c.moment, (CivilDateTime{30, 6, 1985, 23, 36, 0}));
  // The Sun shift: the Sun's motion from 1.5/360 of a day after the birth to 2.0/360 before.
  const double shift = Norm180(sun(T - 2.0 / 360 / 36525) - sun(T + 1.5 / 360 / 36525));
  EXPECT_NEAR(c.sunShift, shift, 1e-4);
  EXPECT_LT(c.sunShift, 0);
}

TEST_F(RectificationThroughTheShell, TheChosenVariantOfTheSearchIsFoundInTheArchiveAfterReopening) {
  MainWindow window;
  RectificationController& r = window.rectification().controller();
  runStages(r);
  searchToEnd(r);
  SearchResultsWindow& results = r.resultsWindow();
  ASSERT_TRUE(results.isVisible());
  const RatedOffsets chosen = results.chosen();
  ASSERT_NE(chosen.score, 0);
  results.applyButton()->click();
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();
  EXPECT_FALSE(results.isVisible());

  // Every tenth of a degree of the natal offset is 24 seconds of birth time.
  const long tenths = std::lround(chosen.natal * 10);
  const long seconds = 23 * 3600 + 30 * 60 + tenths * 24;
  const ChartData c = reopened();
  ASSERT_TRUE(seconds >= 0 && seconds < 24 * 3600);
  EXPECT_EQ(c.moment, (CivilDateTime{30, 6, 1985, static_cast<int>(seconds / 3600),
                                     static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)}));
  EXPECT_NEAR(c.sunShift, results.chosenTexts().sunShift, 1e-4);
}

// An event still to come in a list is refused by the stages with the reason, the present
// day coming from the shell's clock, and the archive keeps its time.
TEST_F(RectificationThroughTheShell, AnEventStillToComeIsRefusedWithTheReason) {
  const ChartData& c = SharedCurrentChart();
  ASSERT_TRUE(WriteLines(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs),
                         {EquatorialEventLine(8, 2010, 1, SexOf(c.recordKind)), EquatorialEventLine(7, 2400, 2, SexOf(c.recordKind))}));
  MainWindow window;
  RectificationController& r = window.rectification().controller();
  r.showEvents();
  r.rectificationWindow().applyButton()->click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !r.runActive(); }, 120000));
  const std::string shown = messages_.shown.join("\n").toStdString();
  EXPECT_NE(shown.find("07.2400"), std::string::npos) << shown;
  EXPECT_NE(shown.find("дата позже сегодняшнего дня"), std::string::npos) << shown;
  EXPECT_NE(shown.find("событие ещё не произошло"), std::string::npos) << shown;
  EXPECT_EQ(reopened().moment, (CivilDateTime{30, 6, 1985, 23, 30, 0}));
}

// The search through the shell scores the band beyond the range from the band's own tables
// and says where a better pair lies. The stages' tables are replaced by designed ones: every
// event has an arc of -8.04° (the band's tables only, beyond the range's reach), the
// range's tables a few arcs of their own inside it. -8.0° of RAMC are 32 minutes of birth
// time before the archived 23:30:00.
TEST_F(RectificationThroughTheShell, ABetterPairBeyondTheRangeIsNamedInTheResults) {
  MainWindow window;
  RectificationController& r = window.rectification().controller();
  runStages(r);
  const std::vector<std::vector<double>> equatorial = {{-8.04, -4.34}, {-8.04, 2.61}}, natal = {{-8.04}, {-8.04, 3.3}};
  auto table = [](int kind, const std::vector<double>& arcs, bool band) {
    Lines lines{std::to_string(kind)};
    for (double a : arcs)
      if (band || std::fabs(a) < 6) lines.push_back(ArcTableReal(a));
    return lines;
  };
  for (bool band : {false, true})
    for (int k = 1; k <= 7; ++k)
      for (int i = 1; i <= 2; ++i) {
        Lines lines;  // the tables the designed case leaves empty
        if (k == 1) lines = table(i == 1 ? 1 : 4, equatorial[i - 1], band);
        if (k == 3) lines = table(i == 1 ? 1 : 34, natal[i - 1], band);
        ASSERT_TRUE(WriteLines(band ? BandArcTablePath(k, i) : ArcTablePath(k, i), lines));
      }
  searchToEnd(r);
  SearchResultsWindow& results = r.resultsWindow();
  ASSERT_TRUE(results.isVisible());
  ASSERT_FALSE(results.outsideWarning()->isHidden());
  const std::string text = results.outsideWarning()->text().toStdString();
  EXPECT_NE(text.find("смещение -8,0° RAMC, время рождения 22:58:00 GMT 30.06.1985"), std::string::npos) << text;
  results.close();
}

// "Показать" leaves the archive as it was; "Закрыть" brings the archived time back.
TEST_F(RectificationThroughTheShell, ShowingACorrectionLeavesTheArchiveAlone) {
  MainWindow window;
  RectificationController& r = window.rectification().controller();
  runStages(r);
  r.manualWindow().setOffsets("+1,5", "+0,0");
  r.manualWindow().showButton()->click();
  EXPECT_EQ(SharedCurrentChart().moment.minute, 36);
  r.manualWindow().closeButton()->click();
  EXPECT_EQ(SharedCurrentChart().moment.minute, 30);
  EXPECT_EQ(reopened().moment, (CivilDateTime{30, 6, 1985, 23, 30, 0}));
}

// The systems chosen in the events window are lines 3 and 4 of HOUSES, handed to the shell's
// option files: the run computes in them, the window shown again by "События..." and a
// second run take them, and none of that asks for HOUSES; a fresh start reads them from the
// file.
TEST_F(RectificationThroughTheShell, TheHouseSystemsChosenAreKeptWithoutReadingHousesBack) {
  // The forecasts' lines 1 and 2 stay as they are.
  ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {Ru("Кампанус"), Ru("Порфирий"), Ru("Плацидус"), Ru("Плацидус")}));
  const Lines written = {Ru("Кампанус"), Ru("Порфирий"), Ru("Кох"), Ru("Региомонтан")};
  const ChartData& c = SharedCurrentChart();
  // The run's file ends with the systems its tables were computed in, as the offset tables
  // name them: at 55° neither gives way to the polar system, and both solar returns are at
  // Novosibirsk.
  auto runSystems = [&](RectificationController& r) {
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !r.runActive(); }, 120000));
    const Lines run = ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::Events)).value_or(Lines{});
    return run.size() < 3 ? run : Lines(run.end() - 3, run.end());
  };
  const Lines systemsNamed = {"!", Ru("Кох"), Ru("Региомонтан")};
  {
    MainWindow window;
    RectificationController& r = window.rectification().controller();
    RectificationWindow& events = r.rectificationWindow();
    window.action(MenuItemId::RectificationEvents)->trigger();
    ASSERT_TRUE(events.isVisible());
    EXPECT_EQ(events.natalHouseSystem(), Ru("Плацидус"));
    const std::uint64_t asks = FileAsks("HOUSES");
    events.natalHouseSystemBox()->setCurrentText(QStringLiteral("Кох"));
    events.solarHouseSystemBox()->setCurrentText(QStringLiteral("Региомонтан"));
    events.applyButton()->click();
    EXPECT_EQ(runSystems(r), systemsNamed);
    events.reject();
    window.action(MenuItemId::RectificationEvents)->trigger();
    EXPECT_EQ(events.natalHouseSystem(), Ru("Кох"));
    EXPECT_EQ(events.solarHouseSystem(), Ru("Региомонтан"));
    events.applyButton()->click();
    EXPECT_EQ(runSystems(r), systemsNamed);
    EXPECT_EQ(SharedAppServices().settings.optionLines("HOUSES").lines, written);
    EXPECT_EQ(FileAsks("HOUSES"), asks) << "HOUSES was read back";
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();
    events.reject();
  }
  EXPECT_EQ(ReadLines(ProgramFolder::path("HOUSES")), written);
  MainWindow fresh;
  const std::uint64_t asks = FileAsks("HOUSES");
  EXPECT_EQ(SharedAppServices().settings.optionLines("HOUSES").lines, written);
  EXPECT_GT(FileAsks("HOUSES"), asks) << "the fresh start did not read HOUSES";
}

}  // namespace
}  // namespace vm
