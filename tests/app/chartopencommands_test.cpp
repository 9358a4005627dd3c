/*
 * Checks the menu commands that open the archive, the birth data window, rectification, the atlas,
 * and the orb and settings windows. Most tests preset the state with values that the command
 * should replace or leave, run the command through the fixture and compare the recorded window
 * effects as one value, so an unexpected effect fails the test too. What a window was opened with
 * is then read from chartData or commandWindows. Two tests use no fixture and call
 * BirthDataFieldsOf and OrbWindowOpeningFor directly.
 */
#include "app/chartopencommands.h"
#include "app/programstate.h"
#include "tests/support/modetext.h"
#include "app/windowcommands.h"
#include "chartdata/chartfiles.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <filesystem>

namespace vm {
namespace {

using testsupport::ArchiveShown;
using testsupport::ChartEffects;
using testsupport::CommandEffects;
using testsupport::CommandTest;
using testsupport::WindowEffects;
namespace fs = std::filesystem;

// Each mask clears one bit from the full set, for a command that does not hide that window
// together with the others.
constexpr unsigned kAllButRectificationTables = kAllChartWindows & ~kRectificationTables;
constexpr unsigned kAllButLongTermTable = kAllChartWindows & ~kLongTermTable;
constexpr unsigned kAllButSynastrySheet = kAllChartWindows & ~kSynastrySheet;

using ChartOpeningCommandTest = CommandTest;

// The commands differ in what they leave for the later pick: callerMode tells which command asked,
// and pendingChartKind carries a kind such as Horary or Election, or None.
TEST_F(ChartOpeningCommandTest, ArchiveCommandsRouteThePickByCallerMode) {
  using A = ArchiveCommand;
  using C = CallerMode;
  struct Case {
    const char* name;
    A command;
    const char* modeBefore;
    CallerMode callerMode;
    ChartKind pendingKind;
    int requestedReturnView;
    bool steConjunction;  // true: left as it was
    WindowEffects windows;
  };
  const Case cases[] = {
      {"Радикс > Из архива...", A::RadixFromArchive, "XA", C::OpenChart, ChartKind::None, 9, true, {.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .combinationSwitchHidden = true, .archive = ArchiveShown{'P'}}},
      {"Хорар > Из архива...", A::HoraryFromArchive, "XA", C::OpenChart, ChartKind::Horary, 9, true, {.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .archive = ArchiveShown{'H'}}},
      {"Элекция > Из архива...", A::ElectionFromArchive, "XA", C::OpenChart, ChartKind::Election, 9, true, {.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .archive = ArchiveShown{'E'}}},
      {"Поиск > Из архива...", A::SearchFromArchive, "XA", C::OpenChart, ChartKind::SearchHorary, 9, true, {.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .archive = ArchiveShown{'F'}}},
      {"Соляр...", A::SolarReturn, "XR", C::SolarReturn, ChartKind::None, 1, true, {.hiddenChartWindows = kAllButRectificationTables, .rectificationTablesClosed = true, .archive = ArchiveShown{'P'}}},
      {"Лунар...", A::LunarReturn, "XR", C::LunarReturn, ChartKind::None, 1, false, {.hiddenChartWindows = kAllChartWindows, .archive = ArchiveShown{'P'}}},
      {"На день...", A::DailyForecast, "XR", C::DailyForecast, ChartKind::None, 9, true, {.hiddenChartWindows = kAllChartWindows, .archive = ArchiveShown{'P'}, .dailyForecastArchiveFlag = true}},
      {"Долгосрочный...", A::LongTermForecast, "XR", C::LongTermForecast, ChartKind::None, 9, true, {.hiddenChartWindows = kAllButLongTermTable, .archive = ArchiveShown{'P'}, .dailyForecastArchiveFlag = true}},
      {"На месяц...", A::MonthForecast, "XR", C::MonthForecast, ChartKind::None, 9, true, {.hiddenChartWindows = kAllChartWindows, .archive = ArchiveShown{'P'}, .monthForecastArchiveFlag = true}},
      {"Календарь зачатия...", A::ConceptionCalendar, "XR", C::ConceptionOrRectification, ChartKind::None, 9, true, {.hiddenChartWindows = kAllChartWindows, .archive = ArchiveShown{'P'}, .monthForecastArchiveFlag = true}},
      {"Совмещение... over a natal chart", A::Combination, "XR", C::FirstSynastryPartner, ChartKind::None, 9, true, {.hiddenChartWindows = kAllButSynastrySheet, .returnSwitchHidden = true, .archive = ArchiveShown{'P'}, .synastrySheetReset = true, .timeDynamicsClosed = true}},
      // The partner is picked over the live chart, not over the return.
      {"Совмещение... over a return opens the live chart first", A::Combination, "XU", C::FirstSynastryPartner, ChartKind::None, 9, true, {.hiddenChartWindows = kAllButSynastrySheet, .returnSwitchHidden = true, .liveChartOpened = true, .archive = ArchiveShown{'P', true}, .synastrySheetReset = true, .timeDynamicsClosed = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = ModeState{};
    state.chart.kind = KindOfModeText(c.modeBefore);
    state.chart.secondChartKind = SecondChartKind::Transits;
    state.requests.pendingChartKind = ChartKind::CombinedPersons;  // none a route gives
    // No command asks for view 9, so a 9 afterwards means the view was left alone. Only the solar
    // and lunar return commands set it, to 1.
    state.chart.requestedReturnView = 9;
    // Set to true so that the lunar return, the one command here that clears it, can be told from
    // the rest.
    state.chart.steConjunctionFlag = true;
    const CommandEffects e = run([&](CommandContext& x) { OpenArchiveFor(x, c.command); });
    EXPECT_EQ(e.windows, c.windows);
    EXPECT_EQ(e.chart, ChartEffects{});  // the chart waits for the pick
    EXPECT_EQ(state.requests.callerMode, c.callerMode);
    EXPECT_EQ(state.requests.pendingChartKind, c.pendingKind);
    EXPECT_EQ(state.chart.requestedReturnView, c.requestedReturnView);
    EXPECT_EQ(state.chart.steConjunctionFlag, c.steConjunction);
    // Combination alone drops the second chart; the other commands leave the transits in place.
    EXPECT_EQ(state.chart.secondChartKind,
              c.command == A::Combination ? SecondChartKind::None : SecondChartKind::Transits);
    EXPECT_EQ(state.requests.redrawRequest, RedrawRequest::Idle);
  }
}

TEST_F(ChartOpeningCommandTest, NewChartOpensTheBirthDataWindowEmpty) {
  state.requests.newChartFlag = false;
  // A kind left over from an earlier command must not carry over to the new radix: the command
  // replaces Horary by None.
  state.requests.pendingChartKind = ChartKind::Horary;
  EXPECT_EQ(run(NewRadixChart).windows,
            (WindowEffects{.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .archiveHidden = true, .birthDataShown = 1}));
  EXPECT_TRUE(state.requests.newChartFlag);
  EXPECT_EQ(state.requests.pendingChartKind, ChartKind::None);
  ASSERT_EQ(chartData.birthData.size(), 1u);
  const BirthDataOpening& o = chartData.birthData[0];
  EXPECT_EQ(o.windowCaption, "Исходные данные");
  EXPECT_EQ(o.nameLabel, "Имя");
  EXPECT_EQ(o.saveBoxCaption, "сохранить данные");
  EXPECT_TRUE(o.saveBoxTicked && o.saveBoxEnabled && o.kindBoxEnabled);
  EXPECT_EQ(o.kindItem, BirthKindItem::Male);
  EXPECT_FALSE(o.fields.has_value());
}

TEST_F(ChartOpeningCommandTest, NewChartCommandsOpenTheBirthDataWindowOnToday) {
  using N = NewChartCommand;
  using C = CallerMode;
  struct Case {
    const char* name;
    N command;
    bool closesTimeDynamics;
    CivilDateTime moment;
    bool saveTicked;
    ChartKind pendingKind;
    Utf8Text caption;
    CallerMode callerMode;  // while the window is open
  };
  // Elections start at 12:00:00 of the current day, the other kinds at the clock's time, here
  // 9:41:07.
  const CivilDateTime now{15, 6, 2024, 9, 41, 7}, noon{15, 6, 2024, 12, 0, 0};
  const Case cases[] = {
      {"Хорар > Новый...", N::Horary, true, now, true, ChartKind::Horary, "Исходные данные - Хорарный гороскоп",
       C::OpenChart},
      {"Поиск > Новый...", N::Search, true, now, true, ChartKind::SearchHorary, "Исходные данные - Потерянный объект",
       C::OpenChart},
      {"Элекция > Новый...", N::Election, true, noon, false, ChartKind::Election, "Исходные данные - Элекция",
       C::OpenChart},
      {"Сохранить как хорарную карту...", N::SaveAsHorary, true, now, true, ChartKind::Horary,
       "Исходные данные - Хорарный гороскоп", C::OpenChart},
      {"Сохранить как поисковую карту...", N::SaveAsSearch, true, now, true, ChartKind::SearchHorary,
       "Исходные данные - Потерянный объект", C::OpenChart},
      {"Сохранить как элективную карту...", N::SaveAsElection, true, noon, true, ChartKind::Election,
       "Исходные данные - Элекция", C::OpenChart},
      {"Сохранить как гороскоп события... keeps the time dynamics", N::SaveAsEvent, false, now,
       true, ChartKind::None, "Исходные данные", C::MonthForecast},
  };
  clock.moment = {15, 6, 2024, 9, 41, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = ModeState{};
    state.chart.secondChartKind = SecondChartKind::Transits;
    // A value other than OpenChart, to show when the command replaces it. Saving as an event still
    // has MonthForecast while the window opens, the other commands already have OpenChart;
    // afterwards all seven have OpenChart.
    state.requests.callerMode = CallerMode::MonthForecast;
    chartData.birthData.clear();
    const CommandEffects e = run([&](CommandContext& x) { NewChartOfKind(x, c.command); });
    EXPECT_EQ(e.windows,
              (WindowEffects{.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .timeDynamicsClosed = c.closesTimeDynamics, .birthDataShown = 1}));
    EXPECT_EQ(e.chart, ChartEffects{});
    ASSERT_EQ(chartData.birthData.size(), 1u);
    const BirthDataOpening& o = chartData.birthData[0];
    const bool event = c.command == N::SaveAsEvent;
    EXPECT_TRUE(o.newChart);
    EXPECT_EQ(o.moment, c.moment);
    EXPECT_EQ(o.saveBoxCaption, "сохранить данные");
    EXPECT_TRUE(o.saveBoxEnabled);
    EXPECT_EQ(o.keepSaveBoxTick, event);
    // For an event the window is told to keep the tick it had, so saveBoxTicked carries no
    // expectation there.
    if (!event) { EXPECT_EQ(o.saveBoxTicked, c.saveTicked); }
    EXPECT_EQ(o.kindItem, event ? BirthKindItem::Event : BirthKindItem::None);
    // Only an event gets an item in the kind box and leaves the box enabled; the other commands
    // carry their kind in pendingChartKind instead.
    EXPECT_EQ(o.kindBoxEnabled, event);
    EXPECT_EQ(o.windowCaption, c.caption);
    EXPECT_EQ(chartData.callerModeAtOpening, c.callerMode);
    EXPECT_EQ(state.requests.callerMode, CallerMode::OpenChart);
    EXPECT_EQ(state.requests.pendingChartKind, c.pendingKind);
    EXPECT_TRUE(state.requests.newChartFlag);
    EXPECT_TRUE(state.requests.sunShiftResetFlag);
    EXPECT_EQ(state.chart.secondChartKind,
              event ? SecondChartKind::Transits : SecondChartKind::None);
  }
}

// Shows how a stored chart becomes text and choices for the birth data window. The record kind
// picks the item in the kind box, with None for a horary record, and the letter picks the time
// kind, with Local for the letter X.
TEST(BirthDataFields, TheCurrentChartAsTheWindowShowsIt) {
  struct Case {
    const char* name;
    std::string chartName;
    RecordKind kind;
    char timeKind;
    int offset;
    BirthDataFields expected;
  };
  ChartData base;
  base.moment.day = 31, base.moment.month = 12, base.moment.year = 1999;
  base.moment.hour = 22, base.moment.minute = 30, base.moment.second = 15;
  base.coordinates.latDeg = 50, base.coordinates.latMin = 26, base.coordinates.lonDeg = 30, base.coordinates.lonMin = 31;
  // The stored latitude is 50 degrees 26 minutes, yet the text shows 27: BirthDataFieldsOf makes
  // the correction for the window.
  const std::string kyiv = Ru("50°27'с   030°31'в");  // the one corrected atlas place
  // An offset of 3 * 3600 seconds turns 22:30:15 on 31.12.1999 into 1:30:15 on 1.1.2000, so day,
  // month and year all roll over. An offset of -3600 gives 21:30:15, and without an offset the
  // stored moment is shown unchanged. The placeholder names of the last two rows come out as an
  // empty name.
  const Case cases[] = {
      {"offset not given: universal time", Ru("Иван"), RecordKind::Man, 'L', kOffsetNotGiven, {Ru("Иван"), BirthKindItem::Male, BirthTimeKind::Local, 31, 12, 1999, 22, 30, 15, kyiv}},
      {"known offset: local time across the year", Ru("Анна"), RecordKind::Woman, 'G', 3 * 3600, {Ru("Анна"), BirthKindItem::Female, BirthTimeKind::Universal, 1, 1, 2000, 1, 30, 15, kyiv}},
      {"an unnamed event", Ru("Без имени"), RecordKind::Event, 'S', -3600, {"", BirthKindItem::Event, BirthTimeKind::LocalMeanSolar, 31, 12, 1999, 21, 30, 15, kyiv}},
      {"an untitled horary chart", Ru("Без названия"), RecordKind::Horary, 'X', 0, {"", BirthKindItem::None, BirthTimeKind::Local, 31, 12, 1999, 22, 30, 15, kyiv}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartData chart = base;
    chart.name = c.chartName;
    chart.recordKind = c.kind;
    chart.timeKindLetter = c.timeKind;
    chart.offsetSeconds = c.offset;
    const BirthDataFields f = BirthDataFieldsOf(chart);
    const BirthDataFields& e = c.expected;
    EXPECT_EQ(f.name, e.name);
    EXPECT_EQ(f.kind, e.kind);
    EXPECT_EQ(f.timeKind, e.timeKind);
    EXPECT_EQ(f.moment, e.moment);
    EXPECT_EQ(f.coordinateText, e.coordinateText);
  }
  // South and west are stored as negative degrees and negative minutes. The text drops the signs
  // and uses a letter instead, and the longitude is padded to three digits, so -70 and -40 become
  // 070 and 40.
  ChartData south = base;
  south.coordinates.latDeg = -33, south.coordinates.latMin = -55, south.coordinates.lonDeg = -70, south.coordinates.lonMin = -40;
  EXPECT_EQ(BirthDataFieldsOf(south).coordinateText, Ru("33°55'ю   070°40'з"));
}

TEST_F(ChartOpeningCommandTest, EditCommandsShowTheCurrentChart) {
  struct Case {
    const char* name;
    EditCommand command;
    const char* mode;
    char timeKind;
    bool timerArmed;  // the repeated-hour timer armed before the window opens
    bool helpClosed;
    bool filled;
    BirthKindItem kindItem;
    bool kindEnabled;
    ChartKind pendingAfter;
    // 1 when both flags keep the true they had before the command, 0 when both are cleared.
    int flagsAfter;  // NewChartFlag and SunShiftResetFlag
  };
  const Case cases[] = {
      {"Радикс > Изменить...", EditCommand::Radix, "XR", 'L', false, true, true,
       BirthKindItem::Female, true,
       ChartKind::None, 0},
      {"a repeated hour presses G", EditCommand::Radix, "XE", 'X', true, true, true,
       BirthKindItem::Female, true, ChartKind::None, 0},
      {"Хорар > Изменить...", EditCommand::Horary, "XH", 'L', false, false, true,
       BirthKindItem::None, false, ChartKind::Horary, 0},
      {"Поиск > Изменить...", EditCommand::Search, "XD", 'G', false, false, true,
       BirthKindItem::None, false, ChartKind::SearchHorary, 0},
      {"a live chart is not filled in", EditCommand::Radix, "XA", 'L', false, true, false,
       BirthKindItem::None, true,
       ChartKind::None, 1},
  };
  // The kind box follows the record and not the chart's kind: with a woman's record the radix edit
  // selects Female even in the row whose chart is an event.
  SharedCurrentChart().name = Ru("Анна");
  SharedCurrentChart().recordKind = RecordKind::Woman;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = ModeState{};
    state.chart.kind = KindOfModeText(c.mode);
    // Both flags start as true, so a command that clears them can be told from one that leaves
    // them. Only the row with the live chart, which is not filled in, keeps them.
    state.requests.newChartFlag = state.requests.sunShiftResetFlag = true;
    SharedCurrentChart().timeKindLetter = c.timeKind;
    chartData.birthData.clear();
    const CommandEffects e = run([&](CommandContext& x) { EditCurrentChart(x, c.command); });
    EXPECT_EQ(e.windows,
              (WindowEffects{.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .helpClosed = c.helpClosed, .repeatedHourTimerStarted = c.timerArmed, .birthDataShown = 1}));
    // Read at the moment the window opened: the timer has to be started first, and only the row
    // with the letter X starts it.
    EXPECT_EQ(chartData.timerArmedAtOpening, c.timerArmed);
    EXPECT_EQ(e.chart, ChartEffects{});
    ASSERT_EQ(chartData.birthData.size(), 1u);
    const BirthDataOpening& o = chartData.birthData[0];
    EXPECT_FALSE(o.newChart);
    EXPECT_TRUE(o.clearChosenAtlasLine);
    EXPECT_EQ(o.fields.has_value(), c.filled);
    if (c.filled) {
      EXPECT_EQ(o.fields->name, Ru("Анна"));
      EXPECT_EQ(o.saveBoxCaption, "сохранить изменения");
      EXPECT_TRUE(o.saveBoxTicked);
      // Ticked and disabled together, so the user cannot untick the saving of changes.
      EXPECT_FALSE(o.saveBoxEnabled);
      EXPECT_TRUE(o.setKindBox);
      EXPECT_EQ(o.kindItem, c.kindItem);
      EXPECT_EQ(o.kindBoxEnabled, c.kindEnabled);
    } else {
      EXPECT_TRUE(o.saveBoxCaption.empty());
      EXPECT_FALSE(o.setKindBox);
    }
    EXPECT_EQ(state.requests.pendingChartKind, c.pendingAfter);
    EXPECT_EQ(state.requests.newChartFlag, c.flagsAfter);
    EXPECT_EQ(state.requests.sunShiftResetFlag, c.flagsAfter);
  }
}

// Gives the shared chart the name, archive id and year that rectification depends on. The list
// files are named after the chart, and the year 1980 becomes the first of the two years in the
// entry.
class RectificationCommandTest : public CommandTest {
 protected:
  RectificationCommandTest() {
    SharedCurrentChart().name = Ru("Тест");
    SharedCurrentChart().archiveId = "0012";
    SharedCurrentChart().moment.year = 1980;
    state.chart.kind = ChartKind::Natal;
    state.chart.secondChartKind = SecondChartKind::Transits;
  }
  // The path is built from the shared chart at each call, so a test that changed the name or id
  // would get other files.
  fs::path list(RectificationList l) const {
    return RectificationListPath(SharedCurrentChart().name, SharedCurrentChart().archiveId, l);
  }
  void writeList(RectificationList l, const Lines& lines) {
    fs::create_directories(list(l).parent_path());
    ASSERT_TRUE(WriteLines(list(l), lines));
  }
  // What the command leaves on a natal chart of 1980 on 15.06.2024: a new rectification
  // started, or the event lists of the last one shown.
  static WindowEffects started(bool eventsShown) {
    // Exactly one of the last two flags is true, since the command either starts a new
    // rectification or shows the stored events. The entry pair runs from the chart's year to the
    // year of the clock.
    return {.hiddenChartWindows = kAllChartWindows, .returnSwitchHidden = true, .timeDynamicsClosed = true, .rectificationReset = true, .rectificationEntry = std::pair{1980, 2024}, .newRectificationStarted = !eventsShown, .rectificationEventsShown = eventsShown};
  }
};

TEST_F(RectificationCommandTest, WithoutEventListsANewRectificationStarts) {
  EXPECT_EQ(run(StartRectification).windows, started(false));
  EXPECT_EQ(state.chart.secondChartKind, SecondChartKind::None);
  // After a fresh start both the event list and DNF read back without lines.
  EXPECT_EQ(ReadLines(list(RectificationList::Events)), Lines{});
  // The file extension comes from the archive id: 0012 gives 012, with the first digit dropped.
  EXPECT_EQ(list(RectificationList::Events).filename().string(), "Тест.012");
  EXPECT_EQ(ReadLines(file("DNF")), Lines{});
}

// A list file without lines counts as no events. Both are deleted, and the outcome for the windows
// is the same as with no files at all.
TEST_F(RectificationCommandTest, EmptyEventListsAreDeletedAndStartAgain) {
  writeList(RectificationList::EquatorialArcs, {});
  writeList(RectificationList::SecondaryArcs, {});
  EXPECT_EQ(run(StartRectification).windows, started(false));
  EXPECT_FALSE(fs::exists(list(RectificationList::EquatorialArcs)));
  EXPECT_FALSE(fs::exists(list(RectificationList::SecondaryArcs)));
}

TEST_F(RectificationCommandTest, ExistingEventsAreShown) {
  // One empty list and one with a line: the empty file is deleted, the other survives unchanged,
  // and its single event is enough for the stored events to be shown. Neither the event list nor
  // DNF is created.
  writeList(RectificationList::EquatorialArcs, {});
  writeList(RectificationList::SecondaryArcs, {"01.02.2000 event"});
  EXPECT_EQ(run(StartRectification).windows, started(true));
  EXPECT_FALSE(fs::exists(list(RectificationList::EquatorialArcs)));
  EXPECT_EQ(ReadLines(list(RectificationList::SecondaryArcs)), (Lines{"01.02.2000 event"}));
  EXPECT_FALSE(fs::exists(list(RectificationList::Events)));
  EXPECT_FALSE(fs::exists(file("DNF")));
}

using WindowCommandTest = CommandTest;

// Runs the commands one after another on the same state, so the order counts: the first drops the
// transits, and the chart kind is changed before each return relocation.
TEST_F(WindowCommandTest, AtlasAndTimeRegionWindows) {
  SharedCurrentChart().coordinates.latDeg = 50, SharedCurrentChart().coordinates.latMin = 26;
  SharedCurrentChart().coordinates.lonDeg = 30, SharedCurrentChart().coordinates.lonMin = 31;
  state.chart.secondChartKind = SecondChartKind::Transits;
  EXPECT_EQ(run(OpenLiveChartPlace).windows,
            (WindowEffects{.timeDynamicsClosed = true, .helpClosed = true, .atlasShown = 1}));
  EXPECT_EQ(state.chart.secondChartKind, SecondChartKind::None);
  EXPECT_EQ(run(OpenRelocationPlace).windows,
            (WindowEffects{.returnSwitchHidden = true, .atlasShown = 1}));
  state.chart.kind = ChartKind::Natal;
  EXPECT_FALSE(run(OpenReturnRelocation).any());  // returns only
  state.chart.kind = ChartKind::SolarReturn;
  EXPECT_EQ(run(OpenReturnRelocation).windows, (WindowEffects{.atlasShown = 1}));
  EXPECT_EQ(run(OpenTimeParameters).windows, (WindowEffects{.timeRegionsShown = true}));

  // Three atlas windows from four calls: the refused relocation on a natal chart added none.
  ASSERT_EQ(chartData.atlas.size(), 3u);
  EXPECT_EQ(chartData.atlas[0].caption, "Географические координаты актуального гороскопа");
  EXPECT_TRUE(chartData.atlas[0].reloadActualPlace);
  // No coordinates are passed here; the flag above asks for the actual place to be reloaded
  // instead.
  EXPECT_FALSE(chartData.atlas[0].coordinateText.has_value());
  EXPECT_EQ(chartData.atlas[1].caption, "Релокация");
  EXPECT_EQ(chartData.atlas[2].caption, "Релокация");
  EXPECT_FALSE(chartData.atlas[2].reloadActualPlace);
  // The return's own place, without the correction of the edit.
  EXPECT_EQ(chartData.atlas[2].coordinateText, Ru("50°26'с   030°31'в"));
}

// The orb set follows what is on screen. A second chart decides first: transits over a natal chart
// give T, not the natal set. A solar or lunar return in view 2 gives two menu items and a set name
// ending in R, while a solar return in view 1 has one item only. Synastry has a single item even
// in view 2.
TEST(OrbWindowOpening, TheOrbSetOfTheChartShown) {
  struct Case {
    const char* mode;
    char second;
    int twoChartView;
    ScreenSize screen;
    std::vector<Utf8Text> items;
    const char* set;
    // Left empty when no size is asked for. The 1024 by 768 screen gives 984 by 728, which is 40
    // less each way, while 1100 by 1000 gives no size.
    std::optional<int> width, height;
    bool topLeft;
  };
  const Case cases[] = {
      {"XS", 'N', 2, {1280, 1024}, {"Орбисы солярного гороскопа", "Орбисы совмещения соляра и радикса"}, "SR", {}, {}, true},
      {"XU", 'N', 2, {1280, 1024}, {"Орбисы лунарного гороскопа", "Орбисы совмещения лунара и радикса"}, "UR", {}, {}, true},
      {"XS", 'N', 1, {1280, 1024}, {"Орбисы солярного гороскопа"}, "S", {}, {}, true},
      {"XR", 'T', 0, {1280, 1024}, {"Орбисы карты транзитов"}, "T", {}, {}, true},
      {"XR", 'G', 0, {1280, 1024}, {"Орбисы карты дирекций"}, "B", {}, {}, true},
      {"XR", 'F', 0, {1280, 1024}, {"Орбисы карты префекций"}, "F", {}, {}, true},
      {"XA", 'N', 0, {1024, 768}, {"Орбисы актуального гороскопа"}, "A", 984, 728, false},
      {"XV", 'N', 2, {1100, 1000}, {"Орбисы синастрии"}, "V", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + c.second);
    ModeState s;
    s.chart.kind = KindOfModeText(c.mode);
    s.chart.secondChartKind = SecondChartKindOfLetter(c.second);
    s.chart.twoChartView = c.twoChartView;
    const OrbWindowOpening o = OrbWindowOpeningFor(s, c.screen);
    EXPECT_EQ(o.menuItems, c.items);
    EXPECT_EQ(o.setName, c.set);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.placeAtTopLeft, c.topLeft);
  }
}

TEST_F(WindowCommandTest, HoraryOrbsComeFromXHAndZH) {
  Lines xh;
  for (int line = 1; line <= 15; ++line) xh.push_back(std::to_string(line * 60 + line));
  for (const char* v : {"1", "0", "1", "0", "1", "1", "0", "0", "1", "1", "2", "1"})
    xh.push_back(v);
  ASSERT_TRUE(WriteLines(file("XH"), xh));
  // The first line picks houseSystem, the second polarHouseSystem: 3 comes out as Regiomontanus
  // and 8 as Morinus.
  ASSERT_TRUE(WriteLines(file("ZH"), {"3", "8"}));
  state.chart.kind = ChartKind::Horary;
  EXPECT_EQ(run(OpenOrbs).windows, (WindowEffects{.helpClosed = true, .horaryOrbsShown = true}));
  ASSERT_EQ(commandWindows.horaryOrbs.size(), 1u);
  const HoraryOrbsValues& v = commandWindows.horaryOrbs[0];
  using DM = HoraryOrbsValues::DegreesMinutes;
  EXPECT_EQ(v.orbPairs[0], (DM{1, 1}));
  EXPECT_EQ(v.orbPairs[10], (DM{11, 11}));
  EXPECT_EQ(v.orbPairs[11], (DM{14, 14}));  // line 14 goes to pair 12
  EXPECT_EQ(v.orbPairs[12], (DM{12, 12}));  // line 12 to pair 13
  EXPECT_EQ(v.orbPairs[13], (DM{13, 13}));  // line 13 to pair 14
  EXPECT_EQ(v.orbPairs[14], (DM{15, 15}));
  EXPECT_EQ(v.nightPartOfFortune, 1);
  EXPECT_EQ(v.northNode, 0);
  EXPECT_EQ(v.options, (std::array<bool, 8>{true, false, true, true, false, false, true, true}));
  EXPECT_EQ(v.rulerSystem, 2);
  EXPECT_TRUE(v.signsForMajorAspects);
  EXPECT_EQ(v.houseSystem, HouseSystem::Regiomontanus);
  EXPECT_EQ(v.polarHouseSystem, HouseSystem::Morinus);

  state.chart.kind = ChartKind::Natal;
  host.screen = {1024, 768};
  EXPECT_EQ(run(OpenOrbs).windows, (WindowEffects{.helpClosed = true, .orbsShown = true}));
  ASSERT_EQ(commandWindows.orbs.size(), 1u);
  EXPECT_EQ(commandWindows.orbs[0].setName, "R");
  EXPECT_EQ(commandWindows.orbs[0].width, 984);
}

TEST_F(WindowCommandTest, SearchSettingsComeFromFINDSETAndXD) {
  Lines findset;
  for (int i = 1; i <= 16; ++i) findset.push_back(i % 3 == 0 ? "1" : "0");
  for (const char* v : {"1", "2", "5", "10", "15", "20", "25"}) findset.push_back(v);
  Lines xd(393, "0");
  xd[392] = "1";
  ASSERT_TRUE(WriteLines(file("FINDSET"), findset));
  // Both files are needed before the window opens: with FINDSET in place and XD missing, the
  // command throws and shows nothing.
  EXPECT_THROW(OpenSearchSettings(ctx), SettingsFileError);  // XD is missing
  EXPECT_TRUE(commandWindows.searchSettings.empty());

  ASSERT_TRUE(WriteLines(file("XD"), xd));
  EXPECT_EQ(run(OpenSearchSettings).windows, (WindowEffects{.searchSettingsShown = true}));
  const SearchSettingsValues& v = commandWindows.searchSettings.at(0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v.checks[i], (i + 1) % 3 == 0) << i;
  EXPECT_EQ(v.planetsIndex, 2);  // line 18 stays over line 17
  EXPECT_EQ(v.spins, (std::array<int, 5>{5, 10, 15, 20, 25}));
  EXPECT_EQ(v.lunarNodesIndex, 1);
}

// On a live chart the command shows a message and opens no window. On a natal chart it offers
// eight years, from the one before the clock's year to six after it: 2024 gives 2023 to 2030, with
// 2024 selected.
TEST_F(WindowCommandTest, LongTermHtmlOnlyForANatalChart) {
  state.chart.kind = ChartKind::Live;
  EXPECT_EQ(run(OpenLongTermHtml).windows,
            (WindowEffects{.messages = {" Вначале нужно открыть натальный гороскоп  "}}));
  EXPECT_TRUE(commandWindows.longTerm.empty());
  state.chart.kind = ChartKind::Natal;
  EXPECT_EQ(run(OpenLongTermHtml).windows, (WindowEffects{.longTermHtmlShown = true}));
  const LongTermHtmlOpening& o = commandWindows.longTerm.at(0);
  EXPECT_EQ(o.years, (std::vector<int>{2023, 2024, 2025, 2026, 2027, 2028, 2029, 2030}));
  EXPECT_EQ(o.selectedYear, 2024);
  EXPECT_EQ(o.monthIndex, 0);
  EXPECT_EQ(o.months, 12);
  EXPECT_EQ(run(OpenAspectPalette).windows, (WindowEffects{.aspectPaletteShown = true}));
}

}  // namespace
}  // namespace vm
