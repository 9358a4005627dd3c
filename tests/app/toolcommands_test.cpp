/*
 * Checks what the tool commands open and what they report, by running them through the command
 * fixture and comparing the recorded effects, or by calling the functions that build an opening
 * from lines of text, a date or a screen size. The fixture starts with windows that are absent. A
 * test that needs the rectification windows installs the recording ones first, runs the command,
 * then reads the opening it was handed. The rectification tests also write their input files
 * beforehand, at the paths the commands read.
 */
#include "app/toolcommands.h"

#include "app/programstate.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "tests/app/commandfakes.h"

#include <fstream>
#include <iterator>

namespace vm {
namespace {

using testsupport::CommandTest;
using testsupport::WindowEffects;

// The windows of later subsystems, present: they record what they are opened on.
struct PresentToolWindows : testsupport::RecordingCommandWindows {
  using RecordingCommandWindows::RecordingCommandWindows;
  bool showRectificationTables(const RectificationTablesOpening& o) override {
    // Kept by value, so the test can read it after the command has returned; a second opening
    // replaces the first.
    tables = o;
    return true;
  }
  bool showRectificationEventLists(const RectificationEventsOpening& o) override {
    events = o;
    return true;
  }
  RectificationTablesOpening tables;
  RectificationEventsOpening events;
};

// Binary mode keeps line endings untranslated, so comparing two results shows any rewrite of the
// file. A file that can't be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolCommands : public CommandTest {
 protected:
  ToolCommands() : present(effects) {}
  // Must come before run(), since the command takes its windows from services. The pointer stays
  // valid because present lives as long as the fixture.
  void usePresentWindows() { services.commandWindows = &present; }
  PresentToolWindows present;
};

TEST_F(ToolCommands, WindowsOfLaterVersionsSayTheyAreNotAvailable) {
  struct Case {
    void (*command)(CommandContext&);
    Utf8Text window;
  };
  const Case cases[] = {{OpenThematicChart, "Тематическая карта"},
                        {OpenPlanetStrength, "Сила планет"},
                        {OpenChartDesign, "Дизайн гороскопа"},
                        {OpenPlanetaryHours, "Планетарные часы"},
                        {OpenNewLunarReturn, "Дата лунара"}};
  // The whole record is compared, so a command that also hid or closed something would fail here,
  // not only one with the wrong message.
  for (const Case& c : cases)
    EXPECT_EQ(run(c.command).windows, (WindowEffects{.messages = {WindowNotAvailableText(c.window).utf8()}}))
        << c.window;
  EXPECT_EQ(state.requests.callerMode, CallerMode::CommittedChart);  // no lunar pick is pending
}

TEST_F(ToolCommands, PlanetStrengthReadsSixtyThreePointsAndTheRule) {
  Lines strength;
  // Line i holds i % 7, so the first point is 1 and the 63rd is 0; the 64th line is the rule.
  for (int i = 1; i <= 63; ++i) strength.push_back(std::to_string(i % 7));
  strength.push_back("1");
  const PlanetStrengthOpening o = PlanetStrengthOpeningFor(strength, {1280, 1024});
  EXPECT_EQ(o.points[0], 1);
  EXPECT_EQ(o.points[62], 0);
  EXPECT_EQ(o.essentialRuleIndex, 1);
  // 100 less than the screen height of 1024.
  EXPECT_EQ(o.height, 924);
  // A short file leaves the rest at 0.
  const PlanetStrengthOpening s = PlanetStrengthOpeningFor({"5", "x"}, {1280, 1024});
  EXPECT_EQ(s.points[0], 5);
  // Text that is not a number, here "x", also counts as 0.
  EXPECT_EQ(s.points[1], 0);
  EXPECT_EQ(s.essentialRuleIndex, 0);
}

TEST_F(ToolCommands, PlanetaryHoursStartOnTheMondayOfThisWeek) {
  struct Case {
    CivilDateTime today{0, 0, 0, 0, 0, 0};
    int day, month, year;
  };
  const Case cases[] = {{{16, 6, 2024, 9, 0, 0}, 10, 6, 2024},   // a Sunday: six days before
                        {{10, 6, 2024, 9, 0, 0}, 10, 6, 2024},   // a Monday: itself
                        {{1, 1, 2025, 9, 0, 0}, 30, 12, 2024}};  // across the year's end
  for (const Case& c : cases) {
    const PlanetaryHoursOpening o = PlanetaryHoursOpeningFor(c.today, {}, "");
    EXPECT_EQ(o.day, c.day);
    EXPECT_EQ(o.month, c.month);
    EXPECT_EQ(o.year, c.year);
  }
  const PlanetaryHoursOpening o =
      PlanetaryHoursOpeningFor({16, 6, 2024, 9, 0, 0}, {"Europe-Moscow", "Asia-Tokyo"}, "Asia-Tokyo  ");
  // The list runs from one year before today's to six after, so the current year 2024 stands at
  // index 1.
  EXPECT_EQ(o.years, (std::vector<int>{2023, 2024, 2025, 2026, 2027, 2028, 2029, 2030}));
  EXPECT_EQ(o.selectedYearIndex, 1);
  EXPECT_EQ(o.days, 7);
  EXPECT_EQ(o.regions, (std::vector<std::string>{"", "Europe-Moscow", "Asia-Tokyo"}));
  // A blank entry leads the regions, which puts Asia-Tokyo at 2, and the trailing spaces of the
  // saved name don't prevent the match.
  EXPECT_EQ(o.selectedRegionIndex, 2);
  // A saved region that is not in the list falls back to the blank entry.
  EXPECT_EQ(PlanetaryHoursOpeningFor({16, 6, 2024, 9, 0, 0}, {"Asia-Tokyo"}, "Mars").selectedRegionIndex, 0);
}

TEST_F(ToolCommands, RectificationTablesLeaveTheUsersFileAsItIs) {
  usePresentWindows();
  ChartData& c = SharedCurrentChart();
  c.name = Ru("../Анна/..");  // a name from the user never leaves the folder Rectif
  c.archiveId = "0012";
  EXPECT_EQ(run(OpenRectificationTables).windows,
            (WindowEffects{.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .timeDynamicsClosed = true, .messages = {"Ректификация не проводилась."}}));

  const auto path = RectificationListPath(c.name, c.archiveId, RectificationList::Events);
  EXPECT_EQ(path.parent_path().filename(), "Rectif");
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(WriteLines(path, {"12345", "23456"}));
  const std::string before = bytesOf(path);
  run(OpenRectificationTables);
  // The closing "$" and "!" are added only to the lines handed to the window; the file keeps its
  // two.
  EXPECT_EQ(present.tables.events, (std::vector<std::string>{"12345", "23456", "$", "!"}));
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_EQ(state.chart.secondChartKind, SecondChartKind::None);
  // A list already closed by '!' is taken as it is.
  EXPECT_EQ(RectificationTablesOpeningFor({"1", "$", "!"}).events, (std::vector<std::string>{"1", "$", "!"}));
}

TEST_F(ToolCommands, RectificationEventsCutTheirArcColumns) {
  usePresentWindows();
  ChartData& c = SharedCurrentChart();
  c.name = Ru("Анна");
  c.archiveId = "0012";
  const auto eqd = RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs);
  std::filesystem::create_directories(eqd.parent_path());
  ASSERT_TRUE(WriteLines(eqd, {Ru("01.02.2003 свадьба 7"), "   12", "x"}));
  ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {"1", "1", "3", "5"}));
  run(OpenRectificationEvents);
  // The first line loses its last two characters, " 7". The other two, "   12" and "x", have no
  // event text left after the cut and are dropped.
  EXPECT_EQ(present.events.equatorialArcEvents, (std::vector<std::string>{Ru("01.02.2003 свадьба")}));
  EXPECT_TRUE(present.events.secondaryArcEvents.empty());
  // The natal system comes from the third line of HOUSES and the solar one from the fourth.
  EXPECT_EQ(present.events.natalHouseSystem, "3");
  EXPECT_EQ(present.events.solarHouseSystem, "5");
  EXPECT_EQ(present.events.captionName, Ru("Анна"));
  // The cut counts from the end: 17 characters less 13 leave 4.
  EXPECT_EQ(RectificationEventsOf({"abcdefghijklmnopq"}, 13), (std::vector<std::string>{"abcd"}));
}

}  // namespace
}  // namespace vm
