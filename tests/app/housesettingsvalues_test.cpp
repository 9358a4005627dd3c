// The house-system commands change the shell's settings value and write its file; the chart
// opened again takes the value, reads no house-system file back, and is the chart a fresh
// start computes from the file the command wrote.
// The settings windows likewise hand their new values to the shell's settings values, which
// write the files: no settings file is read back by the change or by the chart opened
// after it, and a fresh start reads the same value from the file.
#include "app/appservices.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/settingswindowset.h"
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
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/keptfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "app/dailyforecastwindowset.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <swephexp.h>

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
  const char* const optionFiles[] = {"CONT-L", "HOUSES-S"};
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
    ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус")}));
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
      // The horary judgement's options (HORSET) and the comparisons' house systems (HOUSES-S).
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
       "HOUSES-S", {"1", "2", "1", "1"}, [](ChartSettingsValues& s) { return s.optionLines("HOUSES-S").lines; }},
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
