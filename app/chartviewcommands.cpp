/*
 * Switches the main window between one chart and two, for a return with its radix and for a
 * combined pair. Each choice first writes the caller mode or the view numbers into ModeState and
 * then asks a service to recompute, so the state must be complete before the call.
 * ReturnViewItemOf goes the other way and reads from the state which item is on display.
 */
#include "app/chartviewcommands.h"

#include "app/aspectfiltercommands.h"
#include "app/programstate.h"
#include "chart/combinedchart.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"

#include <string_view>

namespace vm {

namespace {

// CallerMode of the place chooser's return.
CallerMode returnCallerMode(const ModeState& state) {
  // Any label other than "соляр" counts as a lunar return.
  return state.chart.returnKindLabel == Ru("соляр") ? CallerMode::SolarReturn : CallerMode::LunarReturn;
}

// What both "совмещение" items do first: no moving chart, no aspect filter, the time
// dynamics closed.
void leaveFiltersAndMovingChart(CommandContext& ctx) {
  ctx.state.chart.secondChartKind = SecondChartKind::None;
  ClearAllAspectFilters(ctx.state);
  ctx.services.windows->closeTimeDynamics();
}

}  // namespace

void ChooseReturnView(CommandContext& ctx, ReturnViewItem item) {
  ModeState& s = ctx.state;
  switch (item) {
    case ReturnViewItem::Radix:
      s.requests.callerMode = CallerMode::OpenChart;
      s.chart.twoChartView = 1;
      ctx.services.chart->returnToRadix();
      return;
    case ReturnViewItem::Return:
      s.requests.callerMode = returnCallerMode(s);
      s.chart.twoChartView = 1;
      // The requested view is 1 for the return alone and 2 for both charts, and must be set before
      // the place chooser is applied again.
      s.chart.requestedReturnView = 1;
      ctx.services.chartData->reapplyPlaceChooser();
      return;
    case ReturnViewItem::Together:
      leaveFiltersAndMovingChart(ctx);
      s.requests.callerMode = returnCallerMode(s);
      s.chart.twoChartView = 2;
      s.chart.requestedReturnView = 2;
      ctx.services.chartData->reapplyPlaceChooser();
      return;
  }
}

void ChooseCombinationView(CommandContext& ctx, CombinationViewItem item) {
  ModeState& s = ctx.state;
  const CombinationPair& pair = SharedCombinationPair();
  switch (item) {
    case CombinationViewItem::First:
    case CombinationViewItem::Second:
      // The chosen partner's archive id goes into the shared current chart before returnToRadix is
      // called.
      SharedCurrentChart().archiveId =
          item == CombinationViewItem::First ? pair.first.archiveId : pair.second.archiveId;
      s.requests.callerMode = CallerMode::OpenChart;
      s.chart.twoChartView = 1;
      ctx.services.chart->returnToRadix();
      return;
    case CombinationViewItem::Together:
      leaveFiltersAndMovingChart(ctx);
      s.requests.scrollToTopRequest = true;
      s.chart.twoChartView = 2;
      ctx.services.chart->computeCombinedChart();
      // The picture still shows one chart of the pair: the next tick draws both.
      s.requests.redrawRequest = RedrawRequest::Requested;
      return;
  }
}

std::optional<ReturnViewItem> ReturnViewItemOf(const ModeState& state) {
  const ChartKind kind = state.chart.displayedChartKind();
  if (IsArchiveKind(kind)) return ReturnViewItem::Radix;
  // A return shown with twoChartView 2 gives Together, with another value Return. A kind that is
  // neither archive nor return matches no item.
  if (IsReturnKind(kind))
    return state.chart.twoChartView == 2 ? ReturnViewItem::Together : ReturnViewItem::Return;
  return std::nullopt;
}

}  // namespace vm
