#include "app/dispatcher.h"

#include "app/liveclock.h"
#include "app/redraw.h"
#include "app/startup.h"
#include "core/programfolder.h"
#include "chartdata/currentchart.h"

#include <cstdint>
#include <string_view>

namespace vm {

namespace {

bool oneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Clears a request byte before its work runs, so a tick nested in that work (a modal box
// lets the timer run) does not serve it again.
template <typename Work>
void serve(std::uint8_t& request, Work work) {
  if (request == 0) return;
  request = 0;
  work();
}

}  // namespace

const char* resolutionWarningText(int legacyWindowsFlag) {
  if (legacyWindowsFlag == 1)
    return "  В системе установлен нестандартный размер  \r\n"
           "  шрифта, из-за чего некоторые окна программы  \r\n"
           "  могут отображаться неверно.  \r\n"
           "  Чтобы изменить масштабный коэффициент,  \r\n"
           "  откройте в Панели управления:  \r\n"
           "  Экран - Настройка - Дополнительно - Общие  \r\n"
           "  и установите Размер шрифта:  \r\n"
           "  Мелкий шрифт. Обычный размер (96 dpi).  ";
  return "  В системе установлен нестандартный размер  \r\n"
         "  шрифта, из-за чего некоторые окна программы  \r\n"
         "  могут отображаться неверно.  \r\n"
         "  Чтобы изменить масштабный коэффициент,  \r\n"
         "  откройте Панель управления -- Экран  \r\n"
         "  и выберите пункт: Мелкий - 100% (по умолчанию) ";
}

Dispatcher::Dispatcher(DispatcherHost& host, AppServices& services, ModeState& state)
    : host_(host), services_(services), state_(state) {
  completeServices(services_);
}

MenuRuleInput Dispatcher::ruleInput(const MenuTicks& ticks) const {
  MenuRuleInput in;
  in.chartModeString = state_.chartModeString;
  in.secondChartKind = state_.secondChartKind;
  in.twoChartFlag = state_.twoChartFlag;
  in.twoChartView = state_.twoChartView;
  in.steConjunctionFlag = state_.steConjunctionFlag;
  in.horaryDerivedHousesTicked = ticks.horaryDerivedHouses;
  in.searchDerivedHousesTicked = ticks.searchDerivedHouses;
  in.combinationSwitchShown = ticks.combinationSwitchShown;
  in.rectificationWindowVisible = services_.windows->rectificationWindowVisible();
  in.timeDynamicsVisible = services_.windows->timeDynamicsVisible();
  in.archiveWriteFlag = state_.archiveWriteFlag;
  in.mainMenusEnabledFlag = state_.mainMenusEnabledFlag;
  in.clockPaused = state_.clockPaused;
  in.houseSystemInUse = state_.houseSystemInUse;
  in.polarHouseSystem = state_.polarHouseSystem;
  in.chartPosition = state_.chartPosition;
  in.latitude = currentChart().latitude();
  in.aspectFilters = state_.aspectFilters;
  return in;
}

void Dispatcher::tick() {
  if (state_.startupOnce.firstTickDone == 0) {
    state_.startupOnce.firstTickDone = 1;
    openLiveChart();
    // A new instance started for one chart opens it; only the first tick looks, so a
    // running instance never takes the id meant for the one it starts.
    if (auto id = takeChartIdToOpen(ProgramFolder::root())) services_.chart->openArchiveChart(*id);
  }
  host_.makeProgramFolderCurrent();
  serve(state_.startupOnce.speechSettingsPending,
        [&] { services_.windows->loadSpeechSettings(); });
  if (state_.startupOnce.windowStateApplied == 0) {
    host_.applySavedWindowState();
    state_.startupOnce.windowStateApplied = 1;
  }

  const char kind = state_.displayedChartKind();
  const MenuTicks ticks = host_.menuTicks();
  const MenuRuleOutput first = firstBlockMenuRules(ruleInput(ticks));
  host_.applyMenuRules(first);
  if (first.closeThematicChartWindow && services_.windows->thematicChartVisible())
    services_.windows->closeThematicChart();
  state_.mainMenusEnabledFlag = first.mainMenusEnabledFlag;
  if (oneOf(kind, "DEI")) services_.chart->clearStrengthColumnAllowed();
  if (oneOf(kind, "DEHI")) services_.chart->clearSunShiftApplies();
  state_.archiveWriteFlag = first.archiveWriteFlag;

  serveTables();
  if (state_.scrollToTopRequest != 0) {
    host_.scrollToTop();
    state_.scrollToTopRequest = 0;
  }
  host_.showAspectFilterLabel(aspectFilterLabel(state_.aspectFilters));
  serveDocuments();

  if (state_.displayedChartKind() != 'A') state_.clockPaused = false;
  host_.applyMenuRules(secondBlockMenuRules(ruleInput(ticks)));

  serveRedraw();
  refreshLiveClock();
  host_.keepPageWindowsOutOfTheWay();

  if (state_.startupOnce.dpiWarningShown == 0) {
    state_.startupOnce.dpiWarningShown = 1;
    if (host_.logicalDpiX() != 96)
      host_.showResolutionWarning(resolutionWarningText(state_.legacyWindowsFlag));
  }
}

void Dispatcher::serveTables() {
  TableRequestFlags& t = state_.tableRequests;
  PointTableBuilder& b = *services_.tables;
  serve(t.asteroids, [&] { b.buildAsteroids(); });
  serve(t.midpointsByLongitude, [&] { b.buildMidpointsByLongitude(); });
  serve(t.midpointsByDeclination, [&] { b.buildMidpointsByDeclination(); });
  serve(t.arabicParts, [&] { b.buildArabicParts(); });
  serve(t.fixedStars, [&] { b.buildFixedStars(); });
}

void Dispatcher::serveDocuments() {
  InterpretationRequests& r = state_.interpretationRequests;
  DocumentComposer& c = *services_.documents;
  serve(r.radixDocument, [&] { c.composeRadixDocument(); });
  serve(r.relocationDocument, [&] { c.composeRelocationDocument(); });
  serve(r.lostObjectDocument, [&] { c.composeLostObjectDocument(); });
}

void Dispatcher::serveRedraw() {
  if (state_.redrawRequest == kRedrawWithTimeStep) {
    state_.redrawRequest = kRedrawServed;
    computeAndDraw(state_, services_);
    services_.windows->timeDynamicsTakePicture();
    services_.windows->copyRowsToAspectTable(false);
  }
  if (state_.redrawRequest == kRedrawRequested) {
    if (state_.displayedChartKind() == 'A') services_.chart->retimeLiveChart();
    state_.redrawRequest = kRedrawServed;
    computeAndDraw(state_, services_);
    if (services_.windows->aspectTableVisible()) services_.windows->copyRowsToAspectTable(true);
  }
}

void Dispatcher::refreshLiveClock() {
  if (state_.displayedChartKind() == 'A' && host_.drawingOnScreen() && state_.screenLook == 1 &&
      state_.liveRefreshHold == 0 && !state_.clockPaused)
    services_.chart->refreshLiveClock(services_.clock->universalNow());
}

void Dispatcher::openLiveChart() {
  state_.secondChartKind = 'N';
  services_.windows->closeTimeDynamics();
  host_.hideReturnSwitch();
  state_.chartModeString = "XA";
  state_.panelRefreshOnly = 0;
  state_.redrawRequest = kRedrawIdle;
  if (services_.windows->aspectTableVisible()) services_.windows->refillAspectTable();
  services_.chart->openLiveChart();
}

void Dispatcher::togglePause() {
  state_.secondChartKind = 'N';
  services_.windows->closeTimeDynamics();
  if (!state_.clockPaused) {
    state_.clockPaused = true;
    ChartData& chart = currentChart();
    const PausedClock p = pausedClock(services_.clock->localNow(), chart.offsetSeconds);
    state_.infoPanelLines = p.infoPanelLines;
    chart.day = p.universal.day;
    chart.month = p.universal.month;
    chart.year = p.universal.year;
    chart.hour = p.universal.hour;
    chart.minute = p.universal.minute;
    chart.second = p.universal.second;
  } else {
    state_.clockPaused = false;
  }
  if (host_.drawingOnScreen()) services_.wheel->drawPauseMark(state_.clockPaused);
}

}  // namespace vm
