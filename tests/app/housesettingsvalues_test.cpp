// The house-system commands change the shell's settings value and write its file; the chart
// opened again takes the value, reads no house-system file back, and is the chart a fresh
// start computes from the file the command wrote.
// The settings windows likewise hand their new values to the shell's settings values, which
// write the files: no settings file is read back by the change or by the chart opened
// after it, and a fresh start reads the same value from the file.
#include "app/appservices.h"
#include "app/chartdatawindowset.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/settingswindowset.h"
#include "drawing/ui/pagesetupwindow.h"
#include "rectify/ui/rectificationwindow.h"
#include "rectify/ui/rectificationcontroller.h"
#include "rectify/eventlines.h"
#include "chartdata/chartfiles.h"
#include "app/rectificationwindowset.h"
#include "app/chartdatawindowset.h"
#include "app/horaryquestionwindowset.h"
#include "app/toolwindowset.h"
#include "chart/ui/housesystemswindow.h"
#include "chartdata/ui/archivewindow.h"
#include "horary/ui/answerpanewidgets.h"
#include "horary/ui/horaryquestionwindows.h"
#include "horary/ui/horarysettingswindow.h"
#include "horary/ui/preliminarywindow.h"
#include "synastry/ui/synastrywindow.h"
#include "chart/chartstore.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chart/sheetsettings.h"
#include "chart/ui/aspectpalettewindow.h"
#include "chart/housesystemfile.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/keptfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "forecast/longterm/ui/savedforecastswindow.h"
#include "app/dailyforecastwindowset.h"
#include "app/longtermwindowset.h"
#include "app/chartdatawindowset.h"
#include "app/monthforecastwindowset.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/placechooserwindow.h"
#include "forecast/month/monthstate.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "horary/ui/horaryorbswindow.h"
#include "horary/ui/planetstrengthwindow.h"
#include "horary/ui/searchsettingswindow.h"
#include "wheel/ui/designwindow.h"
#include "wheel/ui/orbswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/modalsteps.h"
#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::FindButton;
using testsupport::ModalSteps;

// An archive chart: a person (natal, Z) or a horary question (ZH), at a latitude.
ChartData archiveChart(const char* id, RecordKind kind, int latDeg) {
  ChartData c;
  c.name = Ru("Проба ") + id;
  c.moment = {1, 5, 1980, 10, 0, 0};
  c.coordinates = {latDeg, 0, 37, 37};
  c.place = Ru("Место");
  c.archiveId = id;
  c.recordKind = kind;
  return c;
}

void settle(MainWindow& window) {
  while (RequestsWaiting(SharedModeState().requests)) window.dispatcher().tick();
  QApplication::processEvents();
}

void openArchiveChart(MainWindow& window, const char* id) {
  SharedAppServices().chart->openArchiveChart(id);
  settle(window);
}

// What the chart shown was computed with and gave.
struct Houses {
  HouseSystem inUse = HouseSystem::NoHouses;
  std::array<double, 13> cusps{};
  bool operator==(const Houses&) const = default;
};

Houses housesShown() {
  const ChartStore& s = SharedChartStore();
  Houses h;
  h.inUse = s.houseSystemInUse;
  for (int i = 1; i <= 12; ++i) h.cusps[static_cast<std::size_t>(i)] = s.positions.cusp[i];
  return h;
}

void PrintTo(const Houses& h, std::ostream* os) {
  *os << "system " << static_cast<int>(h.inUse) << ", cusps";
  for (int i = 1; i <= 12; ++i) *os << ' ' << h.cusps[static_cast<std::size_t>(i)];
}

TEST(HouseSettingsValues, CommandsChangeTheValueWriteTheFileAndAFreshStartAgrees) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(archiveChart("0041", RecordKind::Man, 55)),
                            FormatArchiveLine(archiveChart("0042", RecordKind::Man, 70)),
                            FormatArchiveLine(archiveChart("0043", RecordKind::Horary, 55)),
                            FormatArchiveLine(archiveChart("0044", RecordKind::Horary, 70))}));

  struct Case {
    const char* name;
    const char* chart;  // the archive chart shown
    MenuItemId command;
    const char* file;  // the file the command writes
    Lines written;     // its two codes afterwards (the shipped Z is 1, 7 and ZH 3, 7)
    HouseSystem inUse;  // the system the chart is drawn with
  };
  const Case cases[] = {
      {"Koch on a natal chart", "0041", HouseSystemItem(HouseSystem::Koch), "Z", {"2", "7"}, HouseSystem::Koch},
      {"Morinus as the polar system on a natal chart above the polar line", "0042",
       PolarSystemItem(HouseSystem::Morinus), "Z", {"2", "8"}, HouseSystem::Morinus},
      {"Campanus on a horary chart", "0043", HouseSystemItem(HouseSystem::Campanus), "ZH", {"4", "7"},
       HouseSystem::Campanus},
      {"Zariel as the polar system on a horary chart above the polar line", "0044",
       PolarSystemItem(HouseSystem::Zariel), "ZH", {"4", "9"}, HouseSystem::Zariel},
      {"Placidus on a horary chart leaves Z alone", "0043", HouseSystemItem(HouseSystem::Placidus), "ZH",
       {"1", "9"}, HouseSystem::Placidus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Houses afterCommand;
    {
      MainWindow window;
      window.show();
      openArchiveChart(window, c.chart);
      ASSERT_EQ(SharedCurrentChart().archiveId, c.chart);
      const Lines otherBefore = ReadLines(ProgramFolder::path(c.file == std::string("Z") ? "ZH" : "Z")).value();

      const std::uint64_t reads = HouseSystemFileReads();
      window.action(c.command)->trigger();
      settle(window);
      // The chart opened again takes the value: no house-system file is read back.
      EXPECT_EQ(HouseSystemFileReads(), reads);
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file)), c.written);
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file == std::string("Z") ? "ZH" : "Z")), otherBefore);
      const HouseSystemChoice value = SharedAppServices().settings.houseSystems(c.file);
      EXPECT_EQ(HouseSystemFileLines(value), c.written);
      EXPECT_EQ(SharedCurrentChart().archiveId, c.chart);
      afterCommand = housesShown();
      EXPECT_EQ(afterCommand.inUse, c.inUse);
    }
    // A fresh start reads the file the command wrote and draws the same chart.
    MainWindow fresh;
    fresh.show();
    const std::uint64_t reads = HouseSystemFileReads();
    openArchiveChart(fresh, c.chart);
    EXPECT_GT(HouseSystemFileReads(), reads) << "the fresh start did not read the house-system files";
    EXPECT_EQ(housesShown(), afterCommand);
  }
}

// The shipped file with line n (from 1) replaced.
Lines shippedWith(const char* file, int n, const char* line) {
  Lines lines = ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / file).value();
  lines.at(static_cast<std::size_t>(n - 1)) = line;
  return lines;
}

TEST(SettingsWindowsValues, AChangeReachesTheValueAndTheFileIsNotReadBackAndAFreshStartReadsTheSame) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(archiveChart("0051", RecordKind::Man, 55)),
                            FormatArchiveLine(archiveChart("0052", RecordKind::Horary, 55)),
                            FormatArchiveLine(archiveChart("0053", RecordKind::SearchHorary, 55))}));

  using Change = std::function<void(ModalSteps&, std::uint64_t& readsBefore)>;
  using Value = std::function<Lines(ChartSettingsValues&)>;
  using Step = std::function<void(MainWindow&)>;
  auto linesOf = [](const char* name) -> Value {
    return [name](ChartSettingsValues& s) { return s.settingsLines(name); };
  };
  // The dialogs' option files whose asks of the text-file reader are counted too (their
  // owner hands back lines kept, so only an ask shows that one was read back).
  const char* const optionFiles[] = {"CONT-L", "HOUSES", "CONT-D", "HOUSES-S", "PAGE",
                                     "XV",  // the synastry's orbs, which its row computes again
                                     "CONT-M", "ELECT"};
  // The settings files read from disk so far, Actual and the atlas among them, and the asks
  // of the option files.
  const auto fileReads = [&optionFiles] {
    std::uint64_t reads = SettingsFileReads() + ActualFileReads() + AtlasFileReads();
    for (const char* name : optionFiles) reads += FileAsks(name);
    return reads;
  };
  // Takes the reads so far just before the window hands its value over.
  auto press = [fileReads](QWidget& w, const char* button, std::uint64_t& readsBefore) {
    readsBefore = fileReads();
    QPushButton* b = FindButton(w, QString::fromUtf8(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  };
  auto menu = [](MenuItemId command) -> Step { return [command](MainWindow& w) { w.action(command)->trigger(); }; };
  // The chart opened again and a forecast page's settings take the values as handed on.
  const Step chartSettings = [](MainWindow&) {
    (void)SheetChartSettings(SharedChartStore(), SharedAppServices().settings);
  };
  // The long-term page of the chart shown, opened as the menu opens it.
  auto longTermPage = [](MainWindow& w) -> LongTermPageWindow& {
    if (!w.settingsWindows().longTermPage().isVisible())
      w.settingsWindows().showLongTermHtml(LongTermHtmlOpening{{2025, 2026, 2027}, 2026, 0, 12});
    return w.settingsWindows().longTermPage();
  };
  // The page computed and opened: it takes the orb sets XZ and XG.
  const Step pageComputed = [longTermPage](MainWindow& w) {
    testsupport::FakeDesktopOpener opener(0);
    QPushButton* apply = FindButton(longTermPage(w), QStringLiteral("Применить"));
    ASSERT_NE(apply, nullptr);
    apply->click();
    EXPECT_EQ(opener.opened().size(), 1);
  };
  // The daily forecast of the chart shown run by its window: it takes the transit orbs XZ
  // (line 80 is class 4 of slot 5, column by column of 19 classes).
  const Step dailyRun = [](MainWindow& w) {
    // The house systems and the transit options as the date dialog hands them to their owner.
    ChartSettingsValues& settings = SharedAppServices().settings;
    ASSERT_TRUE(settings.changeOptionLines("HOUSES", {Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус")}));
    ASSERT_TRUE(settings.changeOptionLines("CONT-D", {"0", "0", "0", "0"}));
    DailyForecastState& s = SharedDailyForecastState();
    s.chartId = "0051";
    s.forecastMoment = {14, 12, 2026, 6, 0, 0};
    s.returnMoment = {30, 4, 2026, 20, 10, 4};
    s.returnPlace = {55, 0, 37, 37};
    ASSERT_TRUE(w.daily().window().runForecast());
    EXPECT_EQ(s.transitOrbs[3][4], 420);
  };
  // The page computed once (both orb sets taken), then its button that opens an orbs window.
  auto pageButton = [longTermPage, pageComputed](const char* button) -> Step {
    return [longTermPage, pageComputed, button](MainWindow& w) {
      pageComputed(w);
      QPushButton* b = FindButton(longTermPage(w), QString::fromUtf8(button));
      ASSERT_NE(b, nullptr) << button;
      b->click();
    };
  };
  // The orbs window: the first coefficient 25, saved with its question answered.
  auto firstCoefficient25 = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps
        .then<OrbsWindow>([&](OrbsWindow& w) {
          w.coefficient(0)->setValue(25);
          press(w, "Сохранить ", reads);
          w.reject();
        })
        .then<QMessageBox>([](QMessageBox& question) { question.button(QMessageBox::Yes)->click(); });
  };
  // The orbs window of a forecast set: the orb of class 4, slot 5 typed as 7°, saved with its
  // question answered.
  auto orbOfClass4Slot5 = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps
        .then<OrbsWindow>([&](OrbsWindow& w) {
          OrbMatrix& m = *w.matrix();
          m.leftPress(56 * 4 + 10, 32 * 5 + 20);
          m.degreeEdit()->setText("7");
          m.minuteEdit()->setText("0");
          m.leftPress(56 * 6 + 10, 32 * 2 + 20);
          press(w, "Сохранить ", reads);
          w.reject();
        })
        .then<QMessageBox>([](QMessageBox& question) { question.button(QMessageBox::Yes)->click(); });
  };
  // The shipped atlas, and its line of Seversk, 56°36' north, 84°53' east, in the region RU-Tomsk
  // (seven hours ahead of universal time all year since 2016), with the region's file.
  const std::filesystem::path shippedAtlas = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "cities.dat";
  std::filesystem::copy_file(shippedAtlas, AtlasPath(), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directories(ProgramFolder::root() / "TR");
  std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TR" / "RU-Tomsk.tr",
                             ProgramFolder::root() / "TR" / "RU-Tomsk.tr");
  const std::string seversk = ReadLines(shippedAtlas).value().at(8683);
  ASSERT_EQ(seversk.substr(0, 7), Ru("Северск"));
  // The daily and long-term forecasts' dialogs, opened by their menu command and the
  // archive's pick of the chart 0051; `answered` counts the dialogs a step has closed.
  int answered = 0;
  auto optionLinesOf = [](const char* name) -> Value {
    return [name](ChartSettingsValues& s) { return s.optionLines(name).lines; };
  };
  auto pickedFor = [&answered](MenuItemId command) -> Step {
    return [&answered, command](MainWindow& w) {
      // The orb sets the runs take and the place of Actual the date dialog takes are held
      // before the change: their first read is no read-back.
      ChartSettingsValues& settings = SharedAppServices().settings;
      (void)settings.settingsLines("XZ");
      (void)settings.settingsLines("XG");
      (void)settings.actualPlace();
      const int before = answered;
      w.action(command)->trigger();
      w.chartDataWindowSet().archive().pickPreset("0051");
      ASSERT_TRUE(testsupport::WaitUntil([&] { return answered > before && !QApplication::activeModalWidget(); }, 20000));
    };
  };
  // The date dialog's four lists and four boxes, every one set, so that the lines written
  // rest on no earlier row; the return of 2026 (the birthday 1 May before 14.12.2026) has its
  // place kept in DNF, so "Применить" starts the run at once.
  const std::array<std::string, 4> dailySystems = {Ru("Кох"), Ru("Региомонтан"), Ru("Плацидус"), Ru("Кампанус")};
  const std::array<bool, 4> dailyOptions = {false, false, false, true};  // "транзиты по склонению"
  auto dailyDialogChoice = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps.then<ForecastDateDialog>([&](ForecastDateDialog& d) {
      d.setTypedMoment({14, 12, 2026, 12, 0, 0});
      for (int i = 0; i < 4; ++i) {
        d.houseSystemList(i)->setCurrentText(ToQString(dailySystems[static_cast<std::size_t>(i)]));
        d.optionBox(i)->setChecked(dailyOptions[static_cast<std::size_t>(i)]);
      }
      ASSERT_EQ(d.houseSystemTexts(), dailySystems);
      ReturnPlaceLine kept;
      kept.year = 2026;
      kept.place = {55, 0, 37, 37};
      ASSERT_TRUE(WriteLines(ProgramFolder::path("DNF"), {FormatReturnPlaceLine(kept)}));
      press(d, "Применить", reads);
      ++answered;
    });
  };
  // The window's timer runs the forecast the dialog started, with the four systems handed on
  // (at 55° none gives way to the polar system); the dialog opened again shows the choice.
  const Step dailyRunThenDialogAgain = [&](MainWindow& w) {
    DailyForecastState& s = SharedDailyForecastState();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !s.startFlag && !w.daily().window().pageImage().isNull(); }, 20000));
    EXPECT_EQ(s.elementsHouseSystem, HouseSystem::Koch);
    EXPECT_EQ(s.transitHouseSystem, HouseSystem::Regiomontanus);
    EXPECT_EQ(s.natalArcHouseSystem, HouseSystem::Placidus);
    EXPECT_EQ(s.solarArcHouseSystem, HouseSystem::Campanus);
    EXPECT_EQ(SharedAppServices().settings.optionLines("CONT-D").lines, (Lines{"0", "0", "0", "1"}));
    ModalSteps again;
    again.then<ForecastDateDialog>([&](ForecastDateDialog& d) {
      EXPECT_EQ(d.houseSystemTexts(), dailySystems);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(d.optionBox(i)->isChecked(), dailyOptions[static_cast<std::size_t>(i)]) << i;
      d.reject();
      ++answered;
    });
    pickedFor(MenuItemId::DailyForecast)(w);
  };
  // The long-term dialog's options, every box set: the directions 1° a year (10th box) and
  // the profections (12th) show their columns in the table, the 7th keeps only exact transits.
  auto longTermBoxes = [](LongTermForecastDialog& d, std::initializer_list<int> ticked) {
    for (int i = 0; i < 12; ++i) d.optionBox(i)->setChecked(std::find(ticked.begin(), ticked.end(), i) != ticked.end());
  };
  auto longTermApplied = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps.then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
      d.setPeriod(1, 2026, 3, 2026);
      d.firstSystemBox()->setCurrentText(QStringLiteral("Кампанус"));
      d.secondSystemBox()->setCurrentText(QStringLiteral("Порфирий"));
      longTermBoxes(d, {6, 9, 11});
      press(d, "Применить", reads);
      ++answered;
    });
  };
  // The columns of the forecast the long-term table holds: the directions 1° a year, the
  // solar-arc directions, the profections.
  auto tableColumns = [](MainWindow& w) {
    LongTermTableWindow& table = w.longTerm().table();
    EXPECT_TRUE(table.holdsForecast());
    const LongTermSheetInputs shown = table.readInputs();
    return std::array<bool, 3>{shown.degreeDirections, shown.solarArcDirections, shown.profections};
  };
  const Step longTermTable = [tableColumns](MainWindow& w) {
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !w.longTerm().controller().running(); }, 60000));
    const LongTermForecastState& s = SharedLongTermForecastState();
    EXPECT_EQ(s.firstHouseSystem, HouseSystem::Campanus);
    EXPECT_EQ(s.secondHouseSystem, HouseSystem::Porphyry);
    const Lines houses = SharedAppServices().settings.optionLines("HOUSES").lines;
    ASSERT_GE(houses.size(), 2u);
    EXPECT_EQ(houses[0], Ru("Кампанус"));
    EXPECT_EQ(houses[1], Ru("Порфирий"));
    EXPECT_EQ(tableColumns(w), (std::array<bool, 3>{true, false, true}));
  };
  // "Закрыть" keeps the options: the 1st and 4th boxes; the dialog opened again shows them.
  auto longTermClosed = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps.then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
      longTermBoxes(d, {0, 3});
      press(d, "Закрыть", reads);
      ++answered;
    });
  };
  const Step longTermDialogAgain = [&](MainWindow& w) {
    ModalSteps again;
    again.then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
      for (int i = 0; i < 12; ++i) EXPECT_EQ(d.optionBox(i)->isChecked(), i == 0 || i == 3) << i;
      d.reject();
      ++answered;
    });
    pickedFor(MenuItemId::LongTermForecast)(w);
  };
  // "Из архива" keeps the options, the solar-arc directions alone, and the saved forecast
  // of March 2024 to August 2026 (first in the list) opened is shown with their column.
  auto longTermFromArchive = [&](ModalSteps& steps, std::uint64_t& reads) {
    steps
        .then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
          SavedForecast saved;
          saved.result = {"2024 " + Ru("Солнце")};
          saved.monthFrom = 3, saved.yearFrom = 2024, saved.monthTo = 8, saved.yearTo = 2026;
          const std::filesystem::path folder = SavedForecastFolder(SharedLongTermForecastState().chartName, "0051");
          ASSERT_TRUE(WriteLines(SavedForecastPath(folder, SavedForecastName(NormalisedPeriod(3, 2024, 8, 2026))),
                                 SavedForecastLines(saved)));
          longTermBoxes(d, {10});
          press(d, "Из архива", reads);
        })
        .then<SavedLongTermForecastsWindow>([&](SavedLongTermForecastsWindow& list) {
          list.list()->setCurrentRow(0);
          list.list()->item(0)->setSelected(true);
          FindButton(list, QStringLiteral("Открыть"))->click();
          ++answered;
        });
  };
  const Step longTermSavedTable = [tableColumns](MainWindow& w) {
    const LongTermPeriod& p = SharedLongTermForecastState().period;
    EXPECT_EQ((std::array<int, 4>{p.monthFrom, p.yearFrom, p.monthTo, p.yearTo}), (std::array<int, 4>{3, 2024, 8, 2026}));
    EXPECT_EQ(tableColumns(w), (std::array<bool, 3>{false, true, false}));
  };
  struct Case {
    const char* name;
    const char* chart;  // the archive chart shown; none: the live chart the start shows
    Step open;          // opens the window
    Change change;
    Step use;  // what takes the value after the change
    const char* file;
    Lines written;  // the file afterwards, worked out from the shipped file
    Value value;
  };
  // The month forecast's options for the chart shown, as «Прогноз › На месяц...» opens them:
  // the chart picked in the archive. The dialog has closed, and a run that "Применить"
  // started has ended, when this returns.
  const Step monthOptionsOpened = [](MainWindow& w) {
    MonthForecastWindowSet& month = MonthForecastWindowSet::of(w);
    bool closed = false;
    QObject context;
    QObject::connect(&month.options(), &QDialog::finished, &context, [&closed] { closed = true; });
    w.action(MenuItemId::MonthForecast)->trigger();
    ArchiveWindow& archive = w.chartDataWindowSet().archive();
    ASSERT_TRUE(archive.isVisible());
    archive.pickPreset("0051");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return closed && !month.runner().running(); }));
  };
  // The month run's state as it stands after its chart stage (HOUSES taken, the natal chart
  // computed), when it asks the owner's place of the month.
  MonthForecastState monthRun;
  // The month options changed by `setup` and applied for May 2026 in universal time; the run
  // they start asks the place of the month, and the chooser closed unanswered ends it.
  std::uint64_t atlasReads = 0;
  auto monthOptionsApplied = [&](std::function<void(MonthOptionsDialog&)> setup) -> Change {
    return [&, setup](ModalSteps& steps, std::uint64_t& reads) {
      steps
          .then<MonthOptionsDialog>([&, setup](MonthOptionsDialog& d) {
            setup(d);
            d.gmtButton()->setChecked(true);
            d.setMonth(5, 2026);
            atlasReads = AtlasFileReads();
            press(d, "Применить", reads);
          })
          .then<PlaceChooserWindow>([&](PlaceChooserWindow& chooser) {
            monthRun = SharedMonthForecastState();
            // The chooser lists the atlas afresh each time it shows: its own file, no option.
            EXPECT_EQ(AtlasFileReads(), atlasReads + 1);
            reads += AtlasFileReads() - atlasReads;
            chooser.reject();
          });
    };
  };
  // A box of the election calendars by its caption.
  auto electionBox = [](MonthOptionsDialog& d, const char* caption) -> QCheckBox* {
    for (QCheckBox* box : d.electionPanel()->findChildren<QCheckBox*>())
      if (box->text() == QString::fromUtf8(caption)) return box;
    ADD_FAILURE() << "no election box " << caption;
    return nullptr;
  };
  auto tickElection = [electionBox](MonthOptionsDialog& d, const char* caption, bool on) {
    if (QCheckBox* box = electionBox(d, caption)) box->setChecked(on);
  };
  auto electionTicked = [electionBox](MonthOptionsDialog& d, const char* caption) {
    QCheckBox* box = electionBox(d, caption);
    return box && box->isChecked();
  };
  const Case cases[] = {
      {"the live chart's place: Seversk", nullptr, menu(MenuItemId::LiveCoordinates),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<AtlasWindow>([&](AtlasWindow& w) {
           w.chooseByCoordinates(CoordinateText({56, 36, 84, 53}));
           reads = fileReads();
           w.apply();
         });
       },
       [](MainWindow& w) {
         settle(w);
         // The live chart drawn again at the place, its local time by the place's region, and
         // the clock's local time by the same region.
         EXPECT_EQ(SharedCurrentChart().coordinates, (EarthPlace{56, 36, 84, 53}));
         EXPECT_EQ(SharedLiveChart().region, "RU-Tomsk");
         EXPECT_EQ(SharedLiveChart().regionOffsetSeconds, 7 * 3600);
         auto seconds = [](const CivilDateTime& t) {
           using namespace std::chrono;
           const sys_days day{year{t.year} / t.month / t.day};
           return day.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
         };
         const long long before = seconds(SharedAppServices().clock->universalNow());
         const long long local = seconds(SharedAppServices().localNow());
         const long long after = seconds(SharedAppServices().clock->universalNow());
         EXPECT_GE(local - 7 * 3600, before);
         EXPECT_LE(local - 7 * 3600, after);
       },
       "Actual", {Ru("Северск"), "56", "36", "84", "53", seversk, "RU-Tomsk"},
       [](ChartSettingsValues& s) { return s.actualPlace() ? ActualLines(*s.actualPlace()) : Lines{}; }},
      {"the aspect palette: the tense family green", "0051", menu(MenuItemId::Palette),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<AspectPaletteWindow>([&](AspectPaletteWindow& w) {
           w.selectFamily(AspectPaletteFamily::Tense);
           w.chooseSwatch(5);
           press(w, "Применить", reads);
           w.reject();
         });
       },
       chartSettings, "ZR", {"16711680", "65280", "38400", "11141260", "30930", "7895160"},
       [](ChartSettingsValues& s) { return AspectColourLines(s.aspectColours()); }},
      {"the chart design: the smaller wheel", "0051", menu(MenuItemId::ChartDesign),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<ChartDesignWindow>([&](ChartDesignWindow& w) {
           w.smallerWheel()->click();
           press(w, "Применить", reads);
           w.accept();
         });
       },
       chartSettings, "Design", shippedWith("Design", 15, "1"), [](ChartSettingsValues& s) { return DesignLines(s.design()); }},
      {"the natal orbs: the exact percentage 25", "0051", menu(MenuItemId::Orbs), firstCoefficient25, chartSettings,
       "XR", shippedWith("XR", 394, "25"), linesOf("XR")},
      {"the transit orbs of the long-term page: the orb of class 4, slot 5 7°", "0051", pageButton("Орбисы транзитов"),
       orbOfClass4Slot5, pageComputed, "XZ", shippedWith("XZ", 80, "420"), linesOf("XZ")},
      {"the transit orbs of the daily forecast: the orb of class 4, slot 5 7°", "0051",
       [](MainWindow& w) {
         QPushButton* orbs = FindButton(w.daily().dateDialog(), QStringLiteral("Орбисы транзитов"));
         ASSERT_NE(orbs, nullptr);
         orbs->click();
       },
       orbOfClass4Slot5, dailyRun, "XZ", shippedWith("XZ", 80, "420"), linesOf("XZ")},
      {"the progression orbs of the long-term page: the orb of class 4, slot 5 7°", "0051", pageButton("Орбисы прогрессий"),
       orbOfClass4Slot5, pageComputed, "XG", shippedWith("XG", 80, "420"), linesOf("XG")},
      {"the horary orbs: the Sun's and Moon's orb 14°", "0052", menu(MenuItemId::Orbs),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::HoraryOrbsWindow>([&](horary::HoraryOrbsWindow& w) {
           w.degrees(1)->setValue(14);
           press(w, "Сохранить", reads);
           w.reject();
         });
       },
       chartSettings, "XH", shippedWith("XH", 1, "840"), linesOf("XH")},
      {"the planet strength: the first point 3", "0052", menu(MenuItemId::PlanetStrength),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::PlanetStrengthWindow>([&](horary::PlanetStrengthWindow& w) {
           w.spin(1)->setValue(3);
           press(w, "Применить", reads);
         });
       },
       chartSettings, "STRENGTH", shippedWith("STRENGTH", 1, "3"), linesOf("STRENGTH")},
      {"the search settings: the points of the ruler of II 5", "0053", menu(MenuItemId::SearchSettings),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::SearchSettingsWindow>([&](horary::SearchSettingsWindow& w) {
           w.spin(1)->setValue(5);
           press(w, "Применить", reads);
         });
       },
       chartSettings, "FINDSET", shippedWith("FINDSET", 19, "5"), linesOf("FINDSET")},
      // The daily and long-term forecasts' option files: HOUSES, CONT-D, CONT-L.
      {"the daily forecast's date dialog: four house systems and the transits by declination, then the run",
       "0051", pickedFor(MenuItemId::DailyForecast), dailyDialogChoice, dailyRunThenDialogAgain, "HOUSES",
       {Ru("Кох"), Ru("Региомонтан"), Ru("Плацидус"), Ru("Кампанус")}, optionLinesOf("HOUSES")},
      {"the long-term dialog: Campanus and Porphyry, directions and profections, then the run and its table", "0051",
       pickedFor(MenuItemId::LongTermForecast), longTermApplied, longTermTable, "CONT-L",
       {"0", "0", "0", "0", "0", "0", "1", "0", "0", "1", "0", "1"}, optionLinesOf("CONT-L")},
      {"the long-term dialog closed: its options kept for the dialog opened again", "0051",
       pickedFor(MenuItemId::LongTermForecast), longTermClosed, longTermDialogAgain, "CONT-L",
       {"1", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, optionLinesOf("CONT-L")},
      {"the long-term dialog's saved forecasts: its options kept for the saved forecast opened in the table", "0051",
       pickedFor(MenuItemId::LongTermForecast), longTermFromArchive, longTermSavedTable, "CONT-L",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0"}, optionLinesOf("CONT-L")},
      // The page setup (PAGE): kept by «Отмена», shown by the next print's setup.
      {"the page setup: the top margin 3 cm", "0051", menu(MenuItemId::PrintColour),
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<PageSetupWindow>([&](PageSetupWindow& w) {
           w.field(PageField::Top)->setText(QStringLiteral("3"));
           press(w, "Отмена", reads);
         });
       },
       [](MainWindow& w) {
         QString top;
         ModalSteps again;
         again.then<PageSetupWindow>([&](PageSetupWindow& setup) {
           top = setup.field(PageField::Top)->text();
           setup.reject();
         });
         w.action(MenuItemId::PrintColour)->trigger();
         EXPECT_EQ(again.taken(), again.count());
         EXPECT_EQ(top, QStringLiteral("3"));
       },
       "PAGE", shippedWith("PAGE", 4, "3"), optionLinesOf("PAGE")},
      // The rectification's house systems (HOUSES), the horary judgement's options (HORSET) and
      // the comparisons' house systems (HOUSES-S).
      {"the rectification's house systems: Koch natal, Regiomontanus solar", "0051",
       [](MainWindow& w) {
         // One event known to the month, so that "Применить" runs the stages; the forecasts'
         // lines 1 and 2 of HOUSES stay as they are. The clock's place, which the run's present
         // day takes, is held before the change: its first read is no read-back.
         const ChartData& c = SharedCurrentChart();
         const auto list = RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs);
         std::filesystem::create_directories(list.parent_path());
         ASSERT_TRUE(WriteLines(list, {EquatorialEventLine(8, 2010, 1, SexOf(c.recordKind))}));
         ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {Ru("Кампанус"), Ru("Порфирий"), Ru("Плацидус"), Ru("Плацидус")}));
         (void)SharedAppServices().localNow();
         const auto run = RectificationListPath(c.name, c.archiveId, RectificationList::Events);
         ASSERT_FALSE(std::filesystem::exists(run));
         w.action(MenuItemId::RectificationEvents)->trigger();
         // The window is not modal to the program: its step comes while the loop turns.
         ASSERT_TRUE(testsupport::WaitUntil([&] { return std::filesystem::exists(run); }));
       },
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<RectificationWindow>([&](RectificationWindow& w) {
           w.natalHouseSystemBox()->setCurrentText(QStringLiteral("Кох"));
           w.solarHouseSystemBox()->setCurrentText(QStringLiteral("Региомонтан"));
           press(w, "Применить", reads);
         });
       },
       [](MainWindow& w) {
         // The run's file ends with the systems its tables were computed in, as the offset
         // tables name them; the events shown again take the systems.
         RectificationController& r = w.rectification().controller();
         const ChartData& c = SharedCurrentChart();
         ASSERT_TRUE(testsupport::WaitUntil([&] { return !r.runActive(); }, 60000));
         const Lines run = ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::Events)).value();
         ASSERT_GE(run.size(), 3u);
         EXPECT_EQ(Lines(run.end() - 3, run.end()), (Lines{"!", Ru("Кох"), Ru("Региомонтан")}));
         w.action(MenuItemId::RectificationEvents)->trigger();
         EXPECT_EQ(r.rectificationWindow().natalHouseSystem(), Ru("Кох"));
         EXPECT_EQ(r.rectificationWindow().solarHouseSystem(), Ru("Региомонтан"));
         r.rectificationWindow().reject();
       },
       "HOUSES", {Ru("Кампанус"), Ru("Порфирий"), Ru("Кох"), Ru("Региомонтан")},
       optionLinesOf("HOUSES")},
      {"the horary judgement's options: combustion also across the Sun's sign", nullptr,
       [](MainWindow& w) {
         // A horary question of 17.05.1980 10:00 UT at 55°00' north, 37°37' east. By the
         // ephemeris library: the Ascendant at 161.8° (Virgo), so Mercury rules the querent;
         // Mercury at 61.5° (Gemini), the Sun at 56.6° (Taurus), 4.9° apart: combust (under
         // 8.5°) only where the Sun's own sign is not asked for (box 12 of HORSET, ticked as
         // shipped).
         const double jd = swe_julday(1980, 5, 17, 10.0, SE_GREG_CAL);
         double cusps[13], ascmc[10], sun[6], mercury[6];
         char error[256];
         ASSERT_EQ(swe_houses(jd, 55.0, 37 + 37 / 60.0, 'R', cusps, ascmc), OK);
         ASSERT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
         ASSERT_GE(swe_calc_ut(jd, SE_MERCURY, SEFLG_SWIEPH, mercury, error), 0) << error;
         ASSERT_EQ(static_cast<int>(ascmc[0] / 30), 5);  // Virgo
         ASSERT_EQ(static_cast<int>(mercury[0] / 30), 2);  // Gemini
         ASSERT_EQ(static_cast<int>(sun[0] / 30), 1);  // Taurus
         ASSERT_LT(std::abs(mercury[0] - sun[0]), 8.5);
         ChartData question = archiveChart("0071", RecordKind::Horary, 55);
         question.moment = {17, 5, 1980, 10, 0, 0};
         Lines archive = ReadArchiveTellingWhy().lines;
         archive.push_back(FormatArchiveLine(question));
         ASSERT_TRUE(WriteArchive(archive));
         std::filesystem::create_directories(ProgramFolder::root() / "TEXTS");
         std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Horary.txt",
                                    ProgramFolder::root() / "TEXTS" / "Horary.txt");
         openArchiveChart(w, "0071");
         ASSERT_EQ(SharedCurrentChart().archiveId, "0071");
         w.action(MenuItemId::HoraryInterpretation)->trigger();
         const horary::PreliminaryWindow& p = w.tools().horaryQuestions().windows().preliminary();
         ASSERT_FALSE(p.limitations()->plainText().contains(QStringLiteral("Управитель Асцендента сожжён")));
         w.action(MenuItemId::HorarySettings)->trigger();
       },
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<horary::HorarySettingsWindow>([&](horary::HorarySettingsWindow& w) {
           w.box(12)->setChecked(false);
           press(w, "Применить", reads);
         });
       },
       [](MainWindow& w) {
         // The chart judged again: Mercury is combust now.
         w.action(MenuItemId::HoraryInterpretation)->trigger();
         const horary::PreliminaryWindow& p = w.tools().horaryQuestions().windows().preliminary();
         EXPECT_TRUE(p.limitations()->plainText().contains(QStringLiteral("Управитель Асцендента сожжён Солнцем")))
             << p.limitations()->plainText().toStdString();
       },
       "HORSET", shippedWith("HORSET", 12, "0"), linesOf("HORSET")},
      {"the synastry's house systems: Koch for the synastry cusps", "0051",
       [](MainWindow& w) {
         // A woman born seven months after the man of 0051: neither return place is asked.
         Lines archive = ReadArchiveTellingWhy().lines;
         ChartData partner = archiveChart("0072", RecordKind::Woman, 55);
         partner.moment = {1, 12, 1980, 10, 0, 0};
         archive.push_back(FormatArchiveLine(partner));
         ASSERT_TRUE(WriteArchive(archive));
         w.action(MenuItemId::Combination)->trigger();
         ArchiveWindow& pick = w.chartDataWindowSet().archive();
         ASSERT_TRUE(pick.isVisible());
         pick.pickPreset("0051");
         ASSERT_TRUE(testsupport::WaitUntil(
             [] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }, 5000));
         pick.pickPreset("0072");
         ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCombinationPair().chosen; }, 10000));
         auto* synastry = w.findChild<SynastryWindow*>();
         ASSERT_TRUE(synastry && synastry->isVisible());
         ASSERT_EQ(SharedSynastryPair().first.houseSystem(SynastryTechnique::SynastryCusps), HouseSystem::Placidus);
         QAction* houses = testsupport::MenuAction(*synastry, {QStringLiteral("Параметры"), QStringLiteral("Системы домов...")});
         ASSERT_NE(houses, nullptr);
         houses->trigger();
       },
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<HouseSystemsWindow>([&](HouseSystemsWindow& w) {
           w.list(HouseTechnique::SynastryCusps)->setCurrentText(QStringLiteral("Кох"));
           press(w, "Применить", reads);
         });
       },
       [](MainWindow& w) {
         // The pair computed again: the man's synastry cusps are Koch's of 1.5.1980 10:00 UT at
         // 55°00' north, 37°37' east, as the ephemeris library gives them (the second cusp is
         // where they part from Placidus).
         const SynastryChart& man = SharedSynastryPair().first;
         EXPECT_EQ(man.houseSystem(SynastryTechnique::SynastryCusps), HouseSystem::Koch);
         const double jd = swe_julday(1980, 5, 1, 10.0, SE_GREG_CAL);
         double koch[13], placidus[13], ascmc[10];
         ASSERT_EQ(swe_houses(jd, 55.0, 37 + 37 / 60.0, 'K', koch, ascmc), OK);
         ASSERT_EQ(swe_houses(jd, 55.0, 37 + 37 / 60.0, 'P', placidus, ascmc), OK);
         ASSERT_GT(std::abs(koch[2] - placidus[2]), 0.5);
         const auto& cusps = man.cusps[static_cast<int>(SynastryTechnique::SynastryCusps)];
         for (int n : {2, 3, 11, 12}) EXPECT_NEAR(cusps[n], koch[n], 0.01) << "cusp " << n;
         w.findChild<SynastryWindow*>()->close();
       },
       // Each system as its code: Placidus 1, Koch 2.
       "HOUSES-S", {"1", "2", "1", "1"}, optionLinesOf("HOUSES-S")},
      // The month forecast's options dialog: its house systems and options go to the run, its
      // election boxes to the dialog shown again.
      {"the month options: Koch, Regiomontanus, Campanus, Porphyry; Chiron's transits, Saturn's and the "
       "converse progressions alone",
       "0051", monthOptionsOpened,
       monthOptionsApplied([](MonthOptionsDialog& d) {
         const char* systems[] = {"Кох", "Региомонтан", "Кампанус", "Порфирий"};
         for (int i = 0; i < 4; ++i) {
           QComboBox* box = d.houseBox(i);
           box->setCurrentIndex(box->findText(QString::fromUtf8(systems[i])));
           ASSERT_GE(box->currentIndex(), 0) << systems[i];
         }
         const QStringList ticked{QStringLiteral("транзиты Хирона"), QStringLiteral("прогрессии Сатурна"),
                                  QStringLiteral("обратные прогрессии")};
         const QList<QCheckBox*> boxes = d.pages()->findChildren<QCheckBox*>();
         ASSERT_EQ(boxes.size(), 11);
         for (QCheckBox* box : boxes) box->setChecked(ticked.contains(box->text()));
       }),
       [&](MainWindow&) {
         // The run's systems, HOUSES lines 1..4: the elements, the transits over the cusps, the
         // natal and the solar arcs (the birth place at 55° north needs no polar system).
         EXPECT_EQ(monthRun.systemA, HouseSystem::Koch);
         EXPECT_EQ(monthRun.systemB, HouseSystem::Regiomontanus);
         EXPECT_EQ(monthRun.systemC, HouseSystem::Campanus);
         EXPECT_EQ(monthRun.systemD, HouseSystem::Porphyry);
         EXPECT_EQ(SharedAppServices().settings.optionLines("HOUSES").lines,
                   (Lines{Ru("Кох"), Ru("Региомонтан"), Ru("Кампанус"), Ru("Порфирий")}));
         const MonthOptions& o = monthRun.options;
         EXPECT_TRUE(o.chironTransits);
         EXPECT_TRUE(o.saturnProgressions);
         EXPECT_TRUE(o.converseProgressions);
         // Unticked on the page (ticked in a folder without CONT-M).
         EXPECT_FALSE(o.lunarFactors);
         EXPECT_FALSE(o.retrogradePlanets);
         EXPECT_FALSE(o.thirdCategoryTransits);
         EXPECT_FALSE(o.transitsOverCusps);
       },
       // CONT-M lines 2, 8 and 10.
       "CONT-M", {"0", "1", "0", "0", "0", "0", "0", "1", "0", "1", "0"}, optionLinesOf("CONT-M")},
      {"the election options: the exact aspects only, without the lunar days", "0051",
       [&](MainWindow& w) {
         // The month forecast's options seen first (they take ELECT, HOUSES and CONT-M), then
         // the marriage calendar's.
         monthOptionsOpened(w);
         menu(MenuItemId::CalendarMarriage)(w);
       },
       [&](ModalSteps& steps, std::uint64_t& reads) {
         steps.then<MonthOptionsDialog>([](MonthOptionsDialog& d) { FindButton(d, QStringLiteral("Закрыть"))->click(); })
             .then<MonthOptionsDialog>([&](MonthOptionsDialog& d) {
               tickElection(d, "только точные аспекты", true);
               tickElection(d, "лунные дни", false);
               press(d, "Закрыть", reads);
             });
       },
       [&](MainWindow& w) {
         // The month forecast's options shown again take ELECT afresh; the marriage calendar's
         // then show the boxes as they were left.
         ModalSteps again;
         std::array<bool, 2> shown{};
         again.then<MonthOptionsDialog>([](MonthOptionsDialog& d) { FindButton(d, QStringLiteral("Закрыть"))->click(); })
             .then<MonthOptionsDialog>([&](MonthOptionsDialog& d) {
               shown = {electionTicked(d, "только точные аспекты"), electionTicked(d, "лунные дни")};
               FindButton(d, QStringLiteral("Закрыть"))->click();
             });
         monthOptionsOpened(w);
         menu(MenuItemId::CalendarMarriage)(w);
         ASSERT_EQ(again.taken(), again.count());
         EXPECT_EQ(shown, (std::array<bool, 2>{true, false}));
       },
       // The shipped 1 1 1 1 1 1 1 0 with line 2 ("лунные дни") 0 and line 8 ("только точные
       // аспекты") 1.
       "ELECT", {"1", "0", "1", "1", "1", "1", "1", "1"}, optionLinesOf("ELECT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      MainWindow window;
      window.show();
      if (c.chart) {
        openArchiveChart(window, c.chart);
        ASSERT_EQ(SharedCurrentChart().archiveId, c.chart);
      } else {
        window.action(MenuItemId::LiveChart)->trigger();  // «Актуал › Гороскоп»
        settle(window);
        ASSERT_EQ(SharedModeState().chart.displayedChartKind(), ChartKind::Live);
      }

      std::uint64_t reads = 0;
      ModalSteps steps;
      c.change(steps, reads);
      c.open(window);
      settle(window);
      ASSERT_EQ(steps.taken(), steps.count());
      if (c.chart) openArchiveChart(window, c.chart);
      c.use(window);
      EXPECT_EQ(fileReads(), reads) << "a settings file was read back";
      EXPECT_EQ(c.value(SharedAppServices().settings), c.written);
      EXPECT_EQ(fileReads(), reads);
      // Last: this read of the file is an ask of it too.
      EXPECT_EQ(ReadLines(ProgramFolder::path(c.file)), c.written);
    }
    // A fresh start reads the file the window's change wrote, and takes the same value.
    MainWindow fresh;
    fresh.show();
    const std::uint64_t reads = fileReads();
    if (c.chart) openArchiveChart(fresh, c.chart);
    EXPECT_EQ(c.value(SharedAppServices().settings), c.written);
    EXPECT_GT(fileReads(), reads) << "the fresh start did not read the settings files";
  }
}

}  // namespace
}  // namespace vm
