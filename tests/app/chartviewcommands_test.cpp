/*
 * Runs the commands behind the return and combination switches on the fixture's shared `state` and
 * checks two things each time: the effects that `run` hands back and the fields the command left
 * in `state`. The first two tests call the commands directly. The third checks the opposite
 * direction, from the chart shown to the switch item it selects. The last one joins both through
 * real widgets, with a small shell that runs a clicked command as the direct tests do. State
 * carries over from one command to the next within a test, so the fields under test are set to
 * telling values first.
 */
#include "app/chartviewcommands.h"
#include "app/programstate.h"
#include "tests/support/modetext.h"

#include "app/chartviewswitches.h"
#include "chart/combinedchart.h"
#include "core/cp1251.h"
#include "core/statescope.h"

#include <QFrame>
#include <QRadioButton>
#include <QWidget>

#include "tests/app/commandfakes.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

using testsupport::ChartEffects;
using testsupport::CommandEffects;
using testsupport::CommandTest;
using testsupport::EngineChart;
using testsupport::PlaceReapplied;
using testsupport::WindowEffects;

// The radix opened again from the archive, as a click on the archive opens it.
const ChartEffects kRadixReopened{.prepared = EngineChart::RadixReopened};

class ChartViewCommands : public CommandTest {
 protected:
  // The second chart, both filters and the family get values that differ from what the Together
  // item leaves (None, false, false, 'L'), so a command that clears them can be told from one that
  // leaves them alone.
  void showReturn(const char* label, int view) {
    state.chart.kind = ChartKind::SolarReturn;
    state.chart.returnKindLabel = Ru(label);
    state.chart.twoChartView = view;
    state.chart.secondChartKind = SecondChartKind::Transits;
    state.chart.aspectFilters.septiles = true;
    state.chart.aspectFilters.applying = true;
    state.chart.aspectFamily = '7';
  }
};

TEST_F(ChartViewCommands, ReturnSwitchItems) {
  struct Case {
    const char* label;
    ReturnViewItem item;
    ChartEffects chart;
    // The place chooser applied again with the caller and view it read; none: not applied.
    std::optional<PlaceReapplied> place;
    int view, requestedView;
    // One flag covers everything that goes with showing both charts: time dynamics closed, family
    // 'L', both filters off and no second chart kind.
    bool filtersCleared;
  } cases[] = {
      {"соляр", ReturnViewItem::Radix, kRadixReopened, std::nullopt, 1, 0, false},
      {"соляр", ReturnViewItem::Return, {}, PlaceReapplied{CallerMode::SolarReturn, 1}, 1, 1, false},
      {"лунар", ReturnViewItem::Return, {}, PlaceReapplied{CallerMode::LunarReturn, 1}, 1, 1, false},
      {"соляр", ReturnViewItem::Together, {}, PlaceReapplied{CallerMode::SolarReturn, 2}, 2, 2, true},
      {"лунар", ReturnViewItem::Together, {}, PlaceReapplied{CallerMode::LunarReturn, 2}, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The starting view differs from the expected one in every row: Together goes from 1 to 2, the
    // other items from 2 to 1. A command that forgot to set the view would fail.
    showReturn(c.label, c.item == ReturnViewItem::Together ? 1 : 2);
    // Without this reset a row would see the request of the row before: the second row leaves 1,
    // and the third expects 1 too.
    state.chart.requestedReturnView = 0;
    const CommandEffects e = run([&](CommandContext& x) { ChooseReturnView(x, c.item); });
    EXPECT_EQ(e.chart, c.chart);
    // Both charts together close the time dynamics, which follows one chart only.
    EXPECT_EQ(e.windows, (WindowEffects{.timeDynamicsClosed = c.filtersCleared,
                                        .placeReapplied = c.place}));
    EXPECT_EQ(state.chart.twoChartView, c.view);
    EXPECT_EQ(state.chart.requestedReturnView, c.requestedView);
    EXPECT_EQ(state.chart.aspectFamily, c.filtersCleared ? 'L' : '7');
    EXPECT_EQ(state.chart.aspectFilters.septiles, !c.filtersCleared);
    EXPECT_EQ(state.chart.aspectFilters.applying, !c.filtersCleared);
    EXPECT_EQ(state.chart.secondChartKind,
              c.filtersCleared ? SecondChartKind::None : SecondChartKind::Transits);
  }
  // "радикс" opens the radix through the archive as a click on the archive does.
  showReturn("соляр", 2);
  run([](CommandContext& x) { ChooseReturnView(x, ReturnViewItem::Radix); });
  EXPECT_EQ(state.requests.callerMode, CallerMode::OpenChart);
}

TEST_F(ChartViewCommands, CombinationSwitchItems) {
  StateScope<CombinationPair> pair;
  // The ids differ so that the current chart's id tells which partner was opened.
  pair->first.archiveId = "0012";
  pair->second.archiveId = "0034";
  pair->chosen = true;
  state.chart.twoChartFlag = true;
  state.chart.twoChartView = 2;
  // The whole effects are compared, so opening one partner must leave the windows untouched,
  // unlike Together below.
  EXPECT_EQ(run([](CommandContext& x) { ChooseCombinationView(x, CombinationViewItem::Second); }),
            CommandEffects{kRadixReopened});
  EXPECT_EQ(SharedCurrentChart().archiveId, "0034");
  EXPECT_EQ(state.chart.twoChartView, 1);
  EXPECT_EQ(state.requests.callerMode, CallerMode::OpenChart);
  // Runs straight after Second, so the pair must survive that command: the current chart goes from
  // 0034 back to 0012.
  run([](CommandContext& x) { ChooseCombinationView(x, CombinationViewItem::First); });
  EXPECT_EQ(SharedCurrentChart().archiveId, "0012");

  state.chart.aspectFilters.tense = true;
  state.chart.aspectFamily = 'H';
  // Set to Idle so that the Requested checked below can only come from this command.
  state.requests.redrawRequest = RedrawRequest::Idle;
  const CommandEffects together =
      run([](CommandContext& x) { ChooseCombinationView(x, CombinationViewItem::Together); });
  EXPECT_EQ(together.chart, (ChartEffects{.computed = EngineChart::AsBefore, .combined = true}));
  EXPECT_EQ(together.windows, (WindowEffects{.timeDynamicsClosed = true}));
  EXPECT_EQ(state.chart.twoChartView, 2);
  EXPECT_EQ(state.chart.aspectFamily, 'L');
  EXPECT_FALSE(state.chart.aspectFilters.tense);
  EXPECT_TRUE(state.requests.scrollToTopRequest);
  // Both charts reach the screen with the next tick.
  EXPECT_EQ(state.requests.redrawRequest, RedrawRequest::Requested);
}

// The view alone does not decide the item. View 2 gives Together for XU, but XE with view 2 is
// still Radix and XV with view 2 has no item.
TEST_F(ChartViewCommands, SelectionMirrorsTheChartShown) {
  struct Case {
    const char* mode;
    int view;
    std::optional<ReturnViewItem> item;
  } cases[] = {
      {"XR", 1, ReturnViewItem::Radix},
      {"XE", 2, ReturnViewItem::Radix},
      {"XS", 1, ReturnViewItem::Return},
      {"XU", 2, ReturnViewItem::Together},
      {"XA", 1, std::nullopt},
      {"XV", 2, std::nullopt},
      {"XO", 1, std::nullopt},
  };
  for (const Case& c : cases) {
    state.chart.kind = KindOfModeText(c.mode);
    state.chart.twoChartView = c.view;
    EXPECT_EQ(ReturnViewItemOf(state), c.item) << c.mode;
  }
}

// A click runs the switch's command; the selection set by the mirror runs nothing, and the
// switches stand where the last drawing put them, counted from the picture's left edge.
TEST_F(ChartViewCommands, SwitchWidgetsRunTheirCommandsOnClicksOnly) {
  // Qt needs an application object before the first widget is constructed.
  testsupport::SharedTestApplication();
  QWidget picture;
  picture.resize(1000, 800);
  // The picture stands 10 units into the strip; every command run is kept with its effects.
  using Self = std::remove_pointer_t<decltype(this)>;
  // A local struct cannot use the test's `this`, so it keeps a reference to the test. The command
  // runs inside the call, so its effects are in `runs` as soon as click() returns.
  struct Shell : ChartViewSwitchesShell {
    Self& test;
    std::vector<CommandEffects> runs;
    explicit Shell(Self& t) : test(t) {}
    int pictureLeft() const override { return 10; }
    void runSwitchCommand(const std::function<void(CommandContext&)>& command) override {
      runs.push_back(test.run(command));
    }
  } shell(*this);
  std::vector<CommandEffects>& runs = shell.runs;
  ChartViewSwitches switches(picture, shell);
  picture.show();
  showReturn("лунар", 1);
  switches.showReturnSwitch(Ru("лунар"));
  EXPECT_EQ(switches.returnItem(ReturnViewItem::Return)->text(), QString::fromUtf8("лунар"));
  EXPECT_TRUE(switches.returnSwitchShown());
  EXPECT_FALSE(switches.combinationSwitchShown());

  state.chart.twoChartView = 2;
  // Checking a button from code makes Qt emit toggled but not clicked, hence the empty `runs`
  // after the selection moved.
  switches.mirror(state, true);
  EXPECT_TRUE(switches.returnItem(ReturnViewItem::Together)->isChecked());
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(switches.returnSwitch()->isEnabled());
  switches.mirror(state, false);
  EXPECT_FALSE(switches.returnSwitch()->isEnabled());
  // Qt ignores click() on a disabled button, so the switch must be enabled again before the click
  // below.
  switches.mirror(state, true);

  // Starts from view 2 with the label "лунар", so the place is applied again for LunarReturn with
  // view 1.
  switches.returnItem(ReturnViewItem::Return)->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].windows,
            (WindowEffects{.placeReapplied = PlaceReapplied{CallerMode::LunarReturn, 1}}));
  EXPECT_EQ(runs[0].chart, ChartEffects{});

  switches.place(588, 615);
  // The shell's left edge is added to each offset: 10 + 588 = 598 and 10 + 615 = 625.
  EXPECT_EQ(switches.returnSwitch()->pos(), QPoint(598, 0));
  EXPECT_EQ(switches.combinationSwitch()->pos(), QPoint(625, 0));

  // A hidden switch does nothing, even when its item is clicked.
  switches.hideReturnSwitch();
  // Qt's click() asks whether a button is enabled, not whether it is visible, so hiding alone
  // would not stop the command. The count stays at 1.
  switches.returnItem(ReturnViewItem::Radix)->click();
  EXPECT_EQ(runs.size(), 1u);

  switches.showCombinationSwitch();
  // Together is selected on showing, with no mirror() call, although the last return command left
  // the view at 1.
  EXPECT_TRUE(switches.combinationItem(CombinationViewItem::Together)->isChecked());
  switches.combinationItem(CombinationViewItem::First)->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1], CommandEffects{kRadixReopened});
}

}  // namespace
}  // namespace vm
