/*
 * Runs the house system, wheel position and aspect filter commands against a faked command context
 * and compares what they did with what was expected. A test sets up the mode state, the shared
 * store and chart and the fake chart's values, runs a command, then checks the recorded effects,
 * the settings files, the state left behind and often the menu marks worked out from it. The house
 * system in use, the latitude and the wheel geometry live in shared objects outside ModeState, so
 * a fresh ModeState does not reset them and the tests set those they depend on. Table tests start
 * each row from a fresh ModeState, so rows do not build on one another.
 */
#include "app/aspectfiltercommands.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "tests/support/modetext.h"
#include "app/housecommands.h"
#include "app/menurules.h"
#include "app/orientationcommands.h"
#include "chart/wheelorientation.h"
#include "core/houses.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace vm {
namespace {

using testsupport::ChartEffects;
using testsupport::CommandEffects;
using testsupport::CommandTest;
using testsupport::EngineChart;
using testsupport::WheelDrawn;
using M = MenuItemId;

// The chart prepared and computed, and the wheel drawn from that computation (None: the
// next tick draws it).
ChartEffects computed(EngineChart prepared, WheelDrawn wheel = WheelDrawn::None) {
  // One value fills both prepared and computed, and wheelShows repeats it only when a wheel is
  // drawn. So computed(RadixShown) expects no wheel and an empty wheelShows, while
  // computed(LiveRetimed, Single) expects a single wheel showing LiveRetimed.
  return {.prepared = prepared, .computed = prepared, .wheel = wheel, .wheelShows = wheel == WheelDrawn::None ? std::nullopt : std::optional{prepared}};
}
// The chart shown computed again as it stands and drawn at once.
ChartEffects redrawn(WheelDrawn wheel) { return computed(EngineChart::AsBefore, wheel); }
// The combined chart of two computed again and drawn at once.
const ChartEffects kCombinedRedrawn{.computed = EngineChart::AsBefore, .combined = true, .wheel = WheelDrawn::Double, .wheelShows = EngineChart::AsBefore};

// The marks the menu shows for the state after a command.
MenuRuleOutput marksOf(const ModeState& s) {
  // The house system, latitude and date come from the shared objects and only the rest from the
  // state passed in, so this must be called after the command and before the next case changes
  // them.
  return SettingsMarksOf(s, SharedChartStore().houseSystemInUse, SharedCurrentChart().coordinates.latitude(),
                         SharedChartStore().currentChartT);
}

// Keeps the order of the items given, and the vectors are compared element by element, so an
// expected list must name its marks in that same order.
std::vector<M> checkedAmong(const MenuRuleOutput& out, std::initializer_list<M> items) {
  std::vector<M> on;
  // A mark the rules leave unset counts as unchecked, so these tests cannot tell "not decided"
  // from "explicitly off".
  for (M m : items)
    if (out[m].checked.value_or(false)) on.push_back(m);
  return on;
}

// The expected lists below follow this order: ordinary systems, then the polar submenu itself,
// then the polar systems. Four systems appear twice, once as an ordinary item and once as a polar
// one, and the two are marked independently.
constexpr std::initializer_list<M> kHouseItems = {
    HouseSystemItem(HouseSystem::Placidus), HouseSystemItem(HouseSystem::Koch), HouseSystemItem(HouseSystem::Regiomontanus), HouseSystemItem(HouseSystem::Campanus), HouseSystemItem(HouseSystem::Porphyry),
    HouseSystemItem(HouseSystem::EqualAsc), HouseSystemItem(HouseSystem::EqualMc), HouseSystemItem(HouseSystem::Morinus), HouseSystemItem(HouseSystem::Zariel), HouseSystemItem(HouseSystem::NoHouses),
    M::PolarMenu, PolarSystemItem(HouseSystem::EqualMc), PolarSystemItem(HouseSystem::Morinus), PolarSystemItem(HouseSystem::Zariel), PolarSystemItem(HouseSystem::NoHouses)};

using HouseSettingsCommandTest = CommandTest;

// Each row runs one house or polar command from a known state and file, then checks the effects,
// the message, both settings files, the stored systems, the marks and the redraw request. The rows
// at latitude 70 lie above the polar line and those at 55 below it, which changes the marks and
// the message but not what is stored.
TEST_F(HouseSettingsCommandTest, HouseAndPolarCommandsWriteTheirFileMarkAndRecompute) {
  struct Case {
    const char* name;
    const char* mode;
    // The pair tells two-chart displays apart: 0 and 2 is the return shown with its radix, 1 and 2
    // the two combined charts, and 0 and 0 a single chart.
    int twoChartFlag, twoChartView;
    int latDeg;
    std::optional<Lines> fileBefore;  // the file the command rewrites
    HouseSystem houseBefore, polarBefore;
    // Picks the command under test: true runs SelectPolarHouseSystem with the choice, false
    // SelectHouseSystem.
    bool polarCommand;
    HouseSystem choice;
    // The horary rows (mode XH) expect ZH and the others Z. The file not named here must not exist
    // after the command.
    const char* writtenFile;
    Lines written;  // the file's codes
    HouseSystem houseAfter, polarAfter;
    // Below the polar line the ordinary system and the polar system are both marked. Above it the
    // polar submenu and the polar system are marked and no ordinary item is, although houseAfter
    // still holds the user's choice.
    std::vector<M> marked;
    ChartEffects chart;
    // Goes with the wheel in chart: a row that expects no wheel drawn by the command expects a
    // request left for the tick, and a row drawn at once expects none.
    RedrawRequest redrawAfter;
    const char* message = nullptr;  // what the user is told, none when null
  };
  // Within the polar circle of the chart's date (the test chart's T 0, the year 1900: 66°33')
  // a house system is stored for later, and the user learns which system the chart takes
  // instead and why, that its first cusp is not the Ascendant, and on a horary chart how the
  // question is judged.
  auto polarMessage = [](const char* polar, const char* chosen, bool horary) {
    // The latitude is written into the text as 70°00', so this message fits only rows whose latDeg
    // is 70. The horary flag adds the closing part on judging the question and changes nothing
    // else.
    return std::string(
               "Карта построена для широты 70°00' с. ш., за полярным кругом (на дату карты 66°33'). Там дома "
               "строятся по заполярной системе «") +
           polar +
           "», выбранной в меню «Дома – Заполярные»: на такой широте часть знаков не восходит и не "
           "заходит, Асцендент за сутки перескакивает через них, и системы, построенные на суточном "
           "движении и делении горизонта, дают дома, которые не отвечают месту. Выбор «" +
           chosen +
           "» сохранён и действует для карт, которые лежат ближе к экватору, чем полярный круг их даты. "
           "Первый куспид заполярной системы — не "
           "Асцендент: на круге и в таблице домов он подписан «I», а Асцендент отмечен на своём месте и "
           "дан в таблице отдельной строкой." +
           (horary ? " Вопрос судится по Асценденту и равным домам по 30° от него: сигнификатор кверента "
                     "по умолчанию — управитель Асцендента; окно «Квесит» называет и управителя знака на "
                     "куспиде I дома этой системы."
                   : "");
  };
  // Case keeps only a bare pointer to the message, so these strings are named locals declared
  // before the table and outlive the loop that reads it.
  const std::string placidusAbove = polarMessage("М-Дома", "Плацидус", false);
  const std::string regiomontanusAbove = polarMessage("Моринус", "Региомонтан", true);
  constexpr RedrawRequest kAsked = RedrawRequest::Requested, kNone = RedrawRequest::Idle;
  const Case cases[] = {
      {"Placidus on a natal chart", "XR", 0, 0, 55, std::nullopt, HouseSystem::Koch, HouseSystem::Zariel, false, HouseSystem::Placidus, "Z", {"1", "9"}, HouseSystem::Placidus, HouseSystem::Zariel, {HouseSystemItem(HouseSystem::Placidus), PolarSystemItem(HouseSystem::Zariel)}, computed(EngineChart::RadixShown), kAsked},
      {"Placidus above the polar line", "XR", 0, 0, 70, Lines{"3", "7"}, HouseSystem::Regiomontanus, HouseSystem::EqualMc, false, HouseSystem::Placidus, "Z", {"1", "7"}, HouseSystem::Placidus, HouseSystem::EqualMc, {M::PolarMenu, PolarSystemItem(HouseSystem::EqualMc)}, computed(EngineChart::RadixShown), kAsked, placidusAbove.c_str()},
      {"Regiomontanus on a horary chart above the polar line", "XH", 0, 0, 70, Lines{"1", "8"}, HouseSystem::Placidus, HouseSystem::Morinus, false, HouseSystem::Regiomontanus, "ZH", {"3", "8"}, HouseSystem::Regiomontanus, HouseSystem::Morinus, {M::PolarMenu, PolarSystemItem(HouseSystem::Morinus)}, computed(EngineChart::RadixShown), kAsked, regiomontanusAbove.c_str()},
      {"Koch on a horary chart writes ZH", "XH", 0, 0, 55, std::nullopt, HouseSystem::Placidus, HouseSystem::Morinus, false, HouseSystem::Koch, "ZH", {"2", "8"}, HouseSystem::Koch, HouseSystem::Morinus, {HouseSystemItem(HouseSystem::Koch), PolarSystemItem(HouseSystem::Morinus)}, computed(EngineChart::RadixShown), kAsked},
      {"cosmogram on the live chart is drawn at once", "XA", 0, 0, 55, std::nullopt, HouseSystem::Placidus, HouseSystem::NoHouses, false, HouseSystem::NoHouses, "Z", {"0", "0"}, HouseSystem::NoHouses, HouseSystem::NoHouses, {HouseSystemItem(HouseSystem::NoHouses), PolarSystemItem(HouseSystem::NoHouses)}, computed(EngineChart::LiveRetimed, WheelDrawn::Single), kNone},
      {"a return with its radix is prepared again", "XS", 0, 2, 55, std::nullopt, HouseSystem::Placidus, HouseSystem::NoHouses, false, HouseSystem::Porphyry, "Z", {"5", "0"}, HouseSystem::Porphyry, HouseSystem::NoHouses, {HouseSystemItem(HouseSystem::Porphyry), PolarSystemItem(HouseSystem::NoHouses)}, computed(EngineChart::ReturnPrepared), kAsked},
      {"a relocation is prepared as a radix", "XO", 0, 0, 55, std::nullopt, HouseSystem::Placidus, HouseSystem::NoHouses, false, HouseSystem::EqualAsc, "Z", {"6", "0"}, HouseSystem::EqualAsc, HouseSystem::NoHouses, {HouseSystemItem(HouseSystem::EqualAsc), PolarSystemItem(HouseSystem::NoHouses)}, computed(EngineChart::RadixPrepared), kAsked},
      {"two combined charts", "XV", 1, 2, 55, std::nullopt, HouseSystem::Placidus, HouseSystem::NoHouses, false, HouseSystem::EqualMc, "Z", {"7", "0"}, HouseSystem::EqualMc, HouseSystem::NoHouses, {HouseSystemItem(HouseSystem::EqualMc), PolarSystemItem(HouseSystem::NoHouses)}, kCombinedRedrawn, kNone},
      {"a polar system keeps line 1 of the file", "XR", 0, 0, 70, Lines{"3", "7"}, HouseSystem::Zariel, HouseSystem::EqualMc, true, HouseSystem::Morinus, "Z", {"3", "8"}, HouseSystem::Zariel, HouseSystem::Morinus, {M::PolarMenu, PolarSystemItem(HouseSystem::Morinus)}, computed(EngineChart::RadixShown), kAsked},
      // Without the file and its reserve copy line 1 takes the standard system, as every reader of ZH does.
      {"a polar system without a file or its copy keeps the standard system", "XH", 0, 0, 55, std::nullopt, HouseSystem::Campanus, HouseSystem::EqualMc, true, HouseSystem::NoHouses, "ZH", {"3", "0"}, HouseSystem::Campanus, HouseSystem::NoHouses, {HouseSystemItem(HouseSystem::Campanus), PolarSystemItem(HouseSystem::NoHouses)}, computed(EngineChart::RadixShown), kAsked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files go before each row. Otherwise one written by an earlier row would feed the rows
    // that start without a file, and would break the check that the other file was not created.
    for (const char* f : {"Z", "ZH"}) std::filesystem::remove(file(f));
    if (c.fileBefore) { ASSERT_TRUE(WriteLines(file(c.writtenFile), *c.fileBefore)); }
    state = ModeState{};
    state.chart.kind = KindOfModeText(c.mode);
    state.chart.twoChartFlag = c.twoChartFlag;
    state.chart.twoChartView = c.twoChartView;
    // The system in use and the latitude are not part of ModeState, so the reset above leaves the
    // previous row's values in place until they are set here.
    SharedChartStore().houseSystemInUse = c.houseBefore;
    state.chart.polarHouseSystem = c.polarBefore;
    SharedCurrentChart().coordinates.latDeg = c.latDeg;

    run([&](CommandContext& x) {
      if (c.polarCommand)
        SelectPolarHouseSystem(x, c.choice);
      else
        SelectHouseSystem(x, c.choice);
    });
    EXPECT_EQ(effects.chart, c.chart);
    // The whole window record is compared, so apart from the expected message the command must
    // have done nothing to the windows.
    testsupport::WindowEffects told;
    if (c.message) told.messages = {c.message};
    EXPECT_EQ(effects.windows, told);
    EXPECT_EQ(ReadLines(file(c.writtenFile)), c.written);
    // Converted to std::string because comparing two const char pointers would compare addresses,
    // not the text.
    const char* other = std::string(c.writtenFile) == "Z" ? "ZH" : "Z";
    EXPECT_FALSE(std::filesystem::exists(file(other)));
    EXPECT_EQ(SharedChartStore().houseSystemInUse, c.houseAfter);
    EXPECT_EQ(state.chart.polarHouseSystem, c.polarAfter);
    // The marks are worked out from the state the command has just left, so this also checks that
    // the menu agrees with the stored systems.
    EXPECT_EQ(checkedAmong(marksOf(state), kHouseItems), c.marked);
    EXPECT_EQ(state.requests.redrawRequest, c.redrawAfter);
  }
}

// A chart of the archive is shown again from the chart held: a command does not look its
// line up in the archive, so a line deleted meanwhile loses nothing.
TEST_F(HouseSettingsCommandTest, ArchiveChartIsShownAgainFromTheChartHeld) {
  state.chart.kind = ChartKind::Natal;
  SharedChartStore().houseSystemInUse = HouseSystem::Placidus;
  state.chart.polarHouseSystem = HouseSystem::EqualMc;
  SharedCurrentChart().coordinates.latDeg = 55;
  chart.opensRadix = false;  // the archive line is gone
  // Everything but the chart part stays at its default, so a message or any other window effect
  // would fail the comparison too.
  const CommandEffects shown{.chart = computed(EngineChart::RadixShown)};
  EXPECT_EQ(run([](CommandContext& x) { SelectHouseSystem(x, HouseSystem::Koch); }), shown);
  EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Koch);
  EXPECT_EQ(checkedAmong(marksOf(state), kHouseItems), (std::vector<M>{HouseSystemItem(HouseSystem::Koch), PolarSystemItem(HouseSystem::EqualMc)}));
  // Runs on the state the first command left: Koch must still be marked afterwards, with only the
  // polar mark moving from EqualMc to Zariel.
  EXPECT_EQ(run([](CommandContext& x) { SelectPolarHouseSystem(x, HouseSystem::Zariel); }), shown);
  EXPECT_EQ(state.chart.polarHouseSystem, HouseSystem::Zariel);
  EXPECT_EQ(checkedAmong(marksOf(state), kHouseItems), (std::vector<M>{HouseSystemItem(HouseSystem::Koch), PolarSystemItem(HouseSystem::Zariel)}));
}

// With the thematic chart open, changing the house system must also turn that chart so that its
// object stays on the first cusp.
TEST_F(HouseSettingsCommandTest, ThematicChartFollowsTheNewHouseSystem) {
  state.chart.kind = ChartKind::Natal;
  // Latitude 48°30', date 0.9 and ARMC 210 are the same inputs from which the expected Ascendant
  // is computed below, so they must be changed together.
  SharedCurrentChart().coordinates.latDeg = 48;
  SharedCurrentChart().coordinates.latMin = 30;
  companions.thematicVisible = true;
  companions.thematicObject = 100;
  chart.t = 0.9;
  chart.armc = 210;
  // The object is taken from the chart shown, before the chart is opened again: here the
  // order is the behaviour.
  ChartEffects expected = computed(EngineChart::RadixShown);
  expected.thematicTakenFrom = EngineChart::AsBefore;
  EXPECT_EQ(run([](CommandContext& x) { SelectHouseSystem(x, HouseSystem::Placidus); }).chart, expected);
  // The expected rotation is the object's longitude, 100, less the Ascendant found for the same
  // ARMC, obliquity and place. The tolerance only absorbs floating-point rounding.
  const double asc = AscendantOfArmc(ChartObliquity(0.9), EarthPlace{48, 30}, 210);
  EXPECT_NEAR(state.chart.thematicHouseRotation, 100 - asc, 1e-9);
}

// A settings file that cannot be written (here a folder stands in its place, as a full
// disk refuses the write): the command names the file, and the setting and the chart stay
// as they were.
TEST_F(HouseSettingsCommandTest, UnwritableSettingsFileIsNamedAndTheSettingKept) {
  std::filesystem::create_directory(file("Z"));
  std::filesystem::create_directory(file("ZZ"));
  state.chart.kind = ChartKind::Natal;
  SharedChartStore().houseSystemInUse = HouseSystem::Regiomontanus;
  state.chart.chartPosition = 1;
  // Remembered rather than assumed, because the drawing state is shared and may hold whatever an
  // earlier test left in it.
  const double rotation = SharedDrawingState().geometry.rotation;
  const std::function<void(CommandContext&)> commands[] = {
      [](CommandContext& x) { SelectHouseSystem(x, HouseSystem::Placidus); },
      [](CommandContext& x) { SelectPolarHouseSystem(x, HouseSystem::Koch); },
      [](CommandContext& x) { SelectChartPosition(x, 3); },
  };
  // Paired with the commands by index: both house commands write Z and the position command writes
  // ZZ. A command added above needs its file here as well.
  const char* files[] = {"Z", "Z", "ZZ"};
  for (size_t i = 0; i < std::size(commands); ++i) {
    // These commands are called directly and not through run, so the record is emptied by hand to
    // keep one command's message out of the next one's count.
    effects = CommandEffects{};
    commands[i](ctx);
    // An ASSERT and not an EXPECT, since the next lines read messages[0] and must not be reached
    // when there is none.
    ASSERT_EQ(effects.windows.messages.size(), 1u) << i;
    // rfind with position 0 can match only at the very start, so this checks the opening words and
    // the file name and leaves the rest of the message free.
    EXPECT_EQ(effects.windows.messages[0].rfind(std::string("Не удалось записать файл настроек «") + files[i] + "»", 0),
              0u)
        << effects.windows.messages[0];
    // Once the expected message is taken out, any() must find nothing, which proves that the
    // failed command neither recomputed nor redrew the chart.
    effects.windows.messages.clear();
    EXPECT_FALSE(effects.any()) << i;
    EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Regiomontanus);
    EXPECT_EQ(state.chart.chartPosition, 1);
    EXPECT_EQ(SharedDrawingState().geometry.rotation, rotation);
  }
}

// Each row chooses a wheel position and checks the rotation, the direction, the single line
// written to ZZ and the one mark shown among the four position items.
TEST_F(HouseSettingsCommandTest, PositionCommandsTurnTheWheelAndWriteZZ) {
  struct Case {
    HouseSystem houses;
    int position;
    double rotation;
    int direction;
    M marked;
  };
  // With the Ascendant at 100, position 1 expects -280, which is -180 - 100, and position 2
  // expects 100 itself. Positions 3 and 4 do not depend on the Ascendant. Without houses,
  // positions 1 and 2 turn the wheel and mark the menu as 3 and 4 do, but the stored position
  // remains the one chosen.
  const Case cases[] = {
      {HouseSystem::Placidus, 1, -280.0, -1, M::AscClockwise},
      {HouseSystem::NoHouses, 1, -179.9999, -1, M::AriesClockwise},  // no houses: from Aries, ZZ still 1
      {HouseSystem::Placidus, 2, 100.0, 1, M::AscCounterClockwise},
      {HouseSystem::NoHouses, 2, 0.0, 1, M::AriesCounterClockwise},
      {HouseSystem::Placidus, 3, -179.9999, -1, M::AriesClockwise},
      {HouseSystem::Placidus, 4, 0.0, 1, M::AriesCounterClockwise},
  };
  chart.ascendant = 100;
  for (const Case& c : cases) {
    // Positions 1 and 2 each occur twice, with and without houses, so the house code is added to
    // tell the rows apart in a failure report.
    SCOPED_TRACE(c.position * 10 + HouseSystemCode(c.houses));
    // The chart kind is left at its default here, and the effects expected below are those of the
    // live chart: retimed and drawn at once as a single wheel.
    state = ModeState{};
    SharedChartStore().houseSystemInUse = c.houses;
    EXPECT_EQ(run([&](CommandContext& x) { SelectChartPosition(x, c.position); }),
              CommandEffects{computed(EngineChart::LiveRetimed, WheelDrawn::Single)});
    EXPECT_DOUBLE_EQ(SharedDrawingState().geometry.rotation, c.rotation);
    EXPECT_EQ(SharedDrawingState().geometry.direction(), c.direction);
    EXPECT_EQ(state.chart.chartPosition, c.position);
    EXPECT_EQ(ReadLines(file("ZZ")), (Lines{std::to_string(c.position)}));
    EXPECT_EQ(checkedAmong(marksOf(state), {M::AscClockwise, M::AscCounterClockwise,
                                            M::AriesClockwise, M::AriesCounterClockwise}),
              std::vector<M>{c.marked});
  }
  EXPECT_DOUBLE_EQ(WheelRotationFor(0, true, 100), 0.0);  // ZZ without a valid position
}

// The ticks as letters: families by their AspectFamily letter, then a(pplying), s(eparating),
// x (exact), p(artile).
std::string ticksText(const AspectFilterTicks& t) {
  std::string s;
  // The order of this table fixes the order of the letters, whatever order the ticks were set in.
  // Exact and then separating therefore reads "sx", and an expected text must follow the table.
  const std::pair<bool, char> all[] = {
      {t.harmonious, 'E'}, {t.tense, 'H'}, {t.creative, 'C'}, {t.karmic, 'K'}, {t.septiles, '7'}, {t.parallels, 'P'}, {t.mutualReception, 'R'}, {t.applying, 'a'}, {t.separating, 's'}, {t.exact, 'x'}, {t.partile, 'p'}};
  for (const auto& [on, letter] : all)
    if (on) s += letter;
  return s;
}

// The three "Все" items shown: f(amilies), x (exactness), a(pplying and separating).
std::string allItemsShown(const MenuRuleOutput& marks) {
  // The letters come out as f, x, a, so exactness and motion filters together read "xa".
  // Visibility the rules leave unset counts as hidden.
  std::string s;
  if (marks[M::AllFamilies].visible.value_or(false)) s += 'f';
  if (marks[M::AllExactness].visible.value_or(false)) s += 'x';
  if (marks[M::AllApplying].visible.value_or(false)) s += 'a';
  return s;
}

using AspectFilterCommandTest = CommandTest;

// Each row plays a sequence of commands on one state. Families exclude one another, as do applying
// and separating, while exact and partile may stand together; repeating a family or a motion
// filter turns it off.
TEST_F(AspectFilterCommandTest, OneMarkPerGroupAndTheFamilyLetter) {
  using F = AspectFamilyItem;
  using Step = void (*)(CommandContext&);
  // Lambdas without captures convert to plain function pointers, so they can share a step list
  // with commands such as ToggleExact that are passed by name.
  const Step harmonious = [](CommandContext& x) { ToggleAspectFamily(x, F::Harmonious); };
  const Step tense = [](CommandContext& x) { ToggleAspectFamily(x, F::Tense); };
  const Step septiles = [](CommandContext& x) { ToggleAspectFamily(x, F::Septiles); };
  const Step reception = [](CommandContext& x) { ToggleAspectFamily(x, F::MutualReception); };
  const Step parallels = [](CommandContext& x) { ToggleAspectFamily(x, F::Parallels); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* ticks;
    // The chosen family is stored as a letter beside the ticks, and both must agree. 'L' is the
    // value expected when no family is chosen, even if exactness or motion filters are on.
    char family;
    const char* allShown;
  };
  // In the last row tense, exact and separating are set and then the families are cleared. Only
  // the tense tick goes, which leaves "sx", family 'L' and the "Все" items of the two other
  // groups.
  const Case cases[] = {
      {"one family", {harmonious}, "E", 'E', "f"},
      {"the same family twice", {harmonious, harmonious}, "", 'L', ""},
      {"a second family replaces the first", {harmonious, septiles}, "7", '7', "f"},
      {"mutual reception", {parallels, reception}, "R", 'R', "f"},
      {"families' Все", {tense, ClearAspectFamilies}, "", 'L', ""},
      {"exact and partile together", {ToggleExact, TogglePartile}, "xp", 'L', "x"},
      {"exactness Все", {ToggleExact, TogglePartile, ClearExactness}, "", 'L', ""},
      {"applying clears separating", {ToggleSeparating, ToggleApplying}, "a", 'L', "a"},
      {"separating clears applying", {ToggleApplying, ToggleSeparating}, "s", 'L', "a"},
      {"applying twice", {ToggleApplying, ToggleApplying}, "", 'L', ""},
      {"applying Все", {ToggleApplying, ClearMotionFilters}, "", 'L', ""},
      {"groups are independent", {tense, ToggleExact, ToggleSeparating, ClearAspectFamilies}, "sx", 'L', "xa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = ModeState{};
    state.chart.kind = ChartKind::Natal;
    // Every step, including one that clears a group, must by itself recompute the natal chart as
    // it stands and draw the single wheel.
    for (Step step : c.steps)
      EXPECT_EQ(run(step), CommandEffects{redrawn(WheelDrawn::Single)});
    EXPECT_EQ(ticksText(state.chart.aspectFilters), c.ticks);
    EXPECT_EQ(state.chart.aspectFamily, c.family);
    EXPECT_EQ(allItemsShown(marksOf(state)), c.allShown);
    // Drawn at once, nothing left for the tick.
    EXPECT_EQ(state.requests.redrawRequest, RedrawRequest::Idle);
  }
}

// The same filter command is run on three kinds of chart, because the kind decides the redraw: the
// live chart is retimed, a return shown with its radix gets the double wheel, and a combined chart
// is computed again as a combination.
TEST_F(AspectFilterCommandTest, RedrawFollowsTheChartShown) {
  state.chart.kind = ChartKind::Live;
  EXPECT_EQ(run(ToggleExact), CommandEffects{computed(EngineChart::LiveRetimed, WheelDrawn::Single)});
  state.chart.kind = ChartKind::SolarReturn;
  state.chart.twoChartView = 2;
  EXPECT_EQ(run(ToggleExact), CommandEffects{redrawn(WheelDrawn::Double)});
  state.chart.kind = ChartKind::CombinedPersons;
  state.chart.twoChartFlag = true;
  EXPECT_EQ(run(ToggleExact), CommandEffects{kCombinedRedrawn});
}

TEST(AspectFilters, ClearingEverythingForTheDoubleClick) {
  ModeState s;
  // One tick from each group, family, motion and exactness, so a clearing that missed a whole
  // group would leave a letter behind. The function takes only the state, which is why no command
  // fixture is needed.
  s.chart.aspectFilters.karmic = s.chart.aspectFilters.applying = s.chart.aspectFilters.partile = true;
  s.chart.aspectFamily = 'K';
  ClearAllAspectFilters(s);
  EXPECT_EQ(ticksText(s.chart.aspectFilters), "");
  EXPECT_EQ(s.chart.aspectFamily, 'L');
}

}  // namespace
}  // namespace vm
