/*
 * Does the work that other parts of the program ask for by setting flags in the shared mode state,
 * in one fixed order per tick. One-time start-up steps come first, then the first block of menu
 * rules, the point tables and documents, the second block of rules, the redraw and the live clock.
 * The menu rules are worked out twice because the work between them can change what they read.
 * Opening the live chart, pausing and time steps can also be called directly, outside a tick, and
 * they act on the same state.
 */
#include "app/dispatcher.h"

#include "app/programstate.h"
#include "chart/liveclock.h"
#include "app/redraw.h"
#include "app/startup.h"
#include "core/programfolder.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"

#include <cstdint>
#include <string_view>

namespace vm {

namespace {

// Clears a request byte before its work runs, so a tick nested in that work (a modal box
// lets the timer run) does not serve it again.
template <typename Work>
void serve(bool& request, Work work) {
  if (!request) return;
  // Clearing first also means that a request the work itself leaves stays set for a later tick. If
  // the work throws, its request is already gone and is not tried again.
  request = false;
  work();
}

}  // namespace

Utf8Text ResolutionWarningText(int legacyWindowsFlag) {
  if (legacyWindowsFlag == 1)
    return "  В системе установлен нестандартный размер  \r\n"
           "  шрифта, из-за чего некоторые окна программы  \r\n"
           "  могут отображаться неверно.  \r\n"
           "  Чтобы изменить масштабный коэффициент,  \r\n"
           "  откройте в Панели управления:  \r\n"
           "  Экран - Настройка - Дополнительно - Общие  \r\n"
           "  и установите Размер шрифта:  \r\n"
           "  Мелкий шрифт. Обычный размер (96 dpi).  ";
  // Every flag value other than 1 gets this text.
  return "  В системе установлен нестандартный размер  \r\n"
         "  шрифта, из-за чего некоторые окна программы  \r\n"
         "  могут отображаться неверно.  \r\n"
         "  Чтобы изменить масштабный коэффициент,  \r\n"
         "  откройте Панель управления -- Экран  \r\n"
         "  и выберите пункт: Мелкий - 100% (по умолчанию) ";
}

// Only references are kept, so the host, the services and the state must outlive the dispatcher.
Dispatcher::Dispatcher(DispatcherHost& host, AppServices& services, ModeState& state)
    : host_(host), services_(services), state_(state) {}

// Reads the state afresh at each call, so the second block of a tick sees what the first block and
// the served requests changed. The check marks are passed in instead, so both blocks of one tick
// work from the same ones.
MenuRuleInput Dispatcher::ruleInput(const MenuTicks& ticks) const {
  MenuRuleInput in;
  // Fills the whole ChartKindMode base of the input in one assignment; the lines below set the
  // fields that MenuRuleInput adds.
  static_cast<ChartKindMode&>(in) = state_.chart.mode();
  in.horaryDerivedHousesTicked = ticks.horaryDerivedHouses;
  in.searchDerivedHousesTicked = ticks.searchDerivedHouses;
  in.combinationSwitchShown = ticks.combinationSwitchShown;
  in.rectificationWindowVisible = services_.windows->rectificationWindowVisible();
  in.timeDynamicsVisible = services_.windows->timeDynamicsVisible();
  in.archiveWriteFlag = state_.flags.archiveWriteFlag;
  in.mainMenusEnabledFlag = state_.flags.mainMenusEnabledFlag;
  in.clockPaused = state_.panel.clockPaused;
  in.houseSystemInUse = SharedChartStore().houseSystemInUse;
  in.chartPosition = state_.chart.chartPosition;
  in.latitude = SharedCurrentChart().coordinates.latitude();
  in.chartT = SharedChartStore().currentChartT;
  in.aspectFilters = state_.chart.aspectFilters;
  return in;
}

void Dispatcher::tick() {
  if (!state_.flags.startupOnce.firstTickDone) {
    // Set before the work, so a tick nested inside it does not open the live chart a second time.
    state_.flags.startupOnce.firstTickDone = true;
    openLiveChart();
    // A new instance started for one chart opens it; only the first tick looks, so a
    // running instance never takes the id meant for the one it starts.
    if (auto id = TakeChartIdToOpen(ProgramFolder::root())) services_.chart->openArchiveChart(*id);
  }
  host_.makeProgramFolderCurrent();
  serve(state_.flags.startupOnce.speechSettingsPending,
        [&] { services_.windows->loadSpeechSettings(); });
  if (!state_.flags.startupOnce.windowStateApplied) {
    host_.applySavedWindowState();
    // Marked after the call: if applying the state throws, the next tick tries again.
    state_.flags.startupOnce.windowStateApplied = true;
  }

  const ChartKind kind = state_.chart.displayedChartKind();
  const MenuTicks ticks = host_.menuTicks();
  const MenuRuleOutput first = FirstBlockMenuRules(ruleInput(ticks));
  host_.applyMenuRules(first);
  if (first.closeThematicChartWindow && services_.windows->thematicChartVisible())
    services_.windows->closeThematicChart();
  // Written back at once, because the second block below and the next tick read this flag again
  // through ruleInput. The same goes for archiveWriteFlag.
  state_.flags.mainMenusEnabledFlag = first.mainMenusEnabledFlag;
  // A horary chart is left out here, so its strength column permission stays as it was.
  if (IsMomentKind(kind) && kind != ChartKind::Horary) services_.chart->clearStrengthColumnAllowed();
  if (IsMomentKind(kind)) services_.chart->clearSunShiftApplies();
  state_.flags.archiveWriteFlag = first.archiveWriteFlag;

  serveTables();
  if (state_.requests.scrollToTopRequest) {
    host_.scrollToTop();
    state_.requests.scrollToTopRequest = false;
  }
  host_.showAspectFilterLabel(AspectFilterLabel(state_.chart.aspectFilters));
  host_.mirrorViewSwitches();
  serveDocuments();

  // The kind is read again, since the work served above may have changed the chart shown. A pause
  // belongs to the live chart only, and it is dropped before the second block reads clockPaused.
  if (state_.chart.displayedChartKind() != ChartKind::Live) state_.panel.clockPaused = false;
  host_.applyMenuRules(SecondBlockMenuRules(ruleInput(ticks)));

  serveRedraw();
  refreshLiveClock();
  host_.keepPageWindowsOutOfTheWay();

  if (!state_.flags.startupOnce.dpiWarningShown) {
    // Set before the box is shown, so ticks that run while it is open do not show another. It is
    // set at 96 dpi too, so the check is made once per run.
    state_.flags.startupOnce.dpiWarningShown = true;
    if (host_.logicalDpiX() != 96)
      host_.showResolutionWarning(ResolutionWarningText(state_.flags.legacyWindowsFlag));
  }
}

// The flags are independent, and several can be served in one tick. They are read through a
// reference to the live state, so a flag set by an earlier build is still served in this pass if
// its line comes later.
void Dispatcher::serveTables() {
  TableRequestFlags& t = state_.requests.tableRequests;
  PointTableBuilder& b = *services_.tables;
  serve(t.asteroids, [&] { b.buildAsteroids(); });
  serve(t.midpointsByLongitude, [&] { b.buildMidpointsByLongitude(); });
  serve(t.midpointsByDeclination, [&] { b.buildMidpointsByDeclination(); });
  serve(t.arabicParts, [&] { b.buildArabicParts(); });
  serve(t.fixedStars, [&] { b.buildFixedStars(); });
}

void Dispatcher::serveDocuments() {
  InterpretationRequests& r = state_.requests.interpretationRequests;
  DocumentComposer& c = *services_.documents;
  serve(r.radixDocument, [&] { c.composeRadixDocument(); });
  serve(r.relocationDocument, [&] { c.composeRelocationDocument(); });
  serve(r.lostObjectDocument, [&] { c.composeLostObjectDocument(); });
}

void Dispatcher::serveTimeStep() {
  if (state_.requests.redrawRequest != RedrawRequest::WithTimeStep) return;
  // Marked served before the work, so a redraw asked for during it is not lost. The picture is
  // taken only after ComputeAndDraw, since it has to show the new step.
  state_.requests.redrawRequest = RedrawRequest::Served;
  ComputeAndDraw(state_, services_);
  services_.windows->timeDynamicsTakePicture();
  services_.windows->copyRowsToAspectTable(false);
}

void Dispatcher::serveRedraw() {
  // The time step goes first; a plain redraw request left while it runs is then served in the same
  // pass.
  serveTimeStep();
  if (state_.requests.redrawRequest == RedrawRequest::Requested) {
    // A live chart is retimed before it is computed, so that the redraw does not use the old
    // moment.
    if (state_.chart.displayedChartKind() == ChartKind::Live) services_.chart->retimeLiveChart();
    state_.requests.redrawRequest = RedrawRequest::Served;
    ComputeAndDraw(state_, services_);
    if (services_.windows->aspectTableVisible()) services_.windows->copyRowsToAspectTable(true);
  }
}

void Dispatcher::refreshLiveClock() {
  if (state_.chart.displayedChartKind() == ChartKind::Live && host_.drawingOnScreen() && state_.flags.screenLook &&
      !state_.panel.liveRefreshHold && !state_.panel.clockPaused)
    services_.chart->refreshLiveClock(services_.clock->universalNow());
}

void Dispatcher::openLiveChart() {
  state_.chart.secondChartKind = SecondChartKind::None;
  services_.windows->closeTimeDynamics();
  host_.hideReturnSwitch();
  state_.chart.kind = ChartKind::Live;
  state_.panel.panelRefreshOnly = false;
  // Drops a redraw still waiting for the previous chart. This has to stay ahead of the service
  // call at the end, or a request made there would be wiped.
  state_.requests.redrawRequest = RedrawRequest::Idle;
  if (services_.windows->aspectTableVisible()) services_.windows->refillAspectTable();
  services_.chart->openLiveChart();
}

void Dispatcher::togglePause() {
  state_.chart.secondChartKind = SecondChartKind::None;
  services_.windows->closeTimeDynamics();
  if (!state_.panel.clockPaused) {
    state_.panel.clockPaused = true;
    ChartData& chart = SharedCurrentChart();
    // The local time and the chart's offset give the universal moment of the pause, which is
    // copied into the shared chart along with the panel lines. Restarting copies nothing back:
    // clearing the flag lets refreshLiveClock go on at a later tick.
    const PausedClock p = PausedClockAt(services_.localNow(), chart.offsetSeconds);
    state_.panel.infoPanelLines = p.infoPanelLines;
    chart.moment.day = p.universal.day;
    chart.moment.month = p.universal.month;
    chart.moment.year = p.universal.year;
    chart.moment.hour = p.universal.hour;
    chart.moment.minute = p.universal.minute;
    chart.moment.second = p.universal.second;
  } else {
    state_.panel.clockPaused = false;
  }
  if (host_.drawingOnScreen()) services_.wheel->drawPauseMark(state_.panel.clockPaused);
}

}  // namespace vm
