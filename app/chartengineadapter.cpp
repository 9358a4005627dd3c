#include "app/chartengineadapter.h"

#include "app/startup.h"
#include "chart/chartstore.h"
#include "chart/settingsloaders.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "wheel/drawingstate.h"

namespace vm {
namespace {

ClockReading clockReading(const LocalMoment& t) {
  return {t.day, t.month, t.year, t.hour, t.minute, t.second};
}

// The settings the chart is drawn with: the kind's settings, the aspect colours and the
// design. A file that cannot be read keeps what was read before.
void loadDrawingSettings(const ModeState& state) {
  ChartKindMode mode;
  mode.chartModeString = state.chartModeString;
  mode.secondChartKind = state.secondChartKind;
  mode.returnDisplayMode = state.twoChartView;
  try { LoadKindSettings(mode); } catch (const SettingsFileError&) {}
  try { LoadAspectColours(); } catch (const SettingsFileError&) {}
  try { LoadDesign(); } catch (const SettingsFileError&) {}
}

}  // namespace

ChartEngineAdapter::ChartEngineAdapter(ModeState& state, AppServices& services,
                                       ChartEngineHost host)
    : state_(state), services_(services), host_(std::move(host)) {}

ChartOpenInput ChartEngineAdapter::openInput() const {
  ChartOpenInput in;
  in.chartModeString = state_.chartModeString;
  in.secondChartKind = state_.secondChartKind;
  in.callerMode = state_.callerMode;
  in.movingPointCode = state_.movingPointCode;
  in.chartPosition = state_.chartPosition;
  in.returnKindText = state_.returnKindLabel;
  in.returnDisplayMode = state_.twoChartView == 2 ? 2 : 1;
  in.steConjunctionMode = state_.steConjunctionFlag != 0;
  return in;
}

void ChartEngineAdapter::apply(const ChartOpening& o) {
  state_.chartModeString = o.chartModeString;
  state_.secondChartKind = o.secondChartKind;
  state_.houseSystemInUse = o.houseSystemInUse;
  state_.polarHouseSystem = o.polarHouseSystem;
  state_.twoChartFlag = o.twoChartFlag;
  state_.redrawRequest = o.redrawRequest;
  DrawingState& d = drawingState();
  d.geometry.rotation = o.wheelRotation;
  d.colourMode = o.colourMode;
  if (o.strengthColumnAllowed) strengthColumnAllowed_ = *o.strengthColumnAllowed;
  if (o.sunShiftApplies) sunShiftApplies_ = *o.sunShiftApplies;
  aspectTableTitle_ = o.aspectTableTitle;
  if (host_.setCaption) host_.setCaption(toQString(o.caption));
  if (o.isReturn) {
    returnPlace_ = o.returnPlace;
    services_.windows->closeTimeDynamics();
    if (host_.showReturnSwitch) host_.showReturnSwitch();
  }
}

void ChartEngineAdapter::setUpLiveChart(bool clockRefresh, const LocalMoment& now) {
  LiveChartInput in;
  in.clock = clockReading(now);
  in.clockRefresh = clockRefresh;
  in.panelRefreshOnly = state_.panelRefreshOnly != 0;
  in.chartPosition = state_.chartPosition;
  if (services_.windows->thematicChartVisible())
    in.thematicLongitude = services_.windows->retakeThematicObject();
  const LiveChartOutcome out = SetUpLiveChart(in);

  state_.twoChartFlag = 0;
  state_.secondChartKind = 'N';
  state_.chartModeString = "XA";
  state_.houseSystemInUse = out.houseSystemInUse;
  state_.polarHouseSystem = out.polarHouseSystem;
  strengthColumnAllowed_ = false;
  sunShiftApplies_ = false;
  drawingState().geometry.rotation = out.wheelRotation;
  if (clockRefresh) return;
  if (host_.hideChartSwitches) host_.hideChartSwitches();
  if (host_.setCaption)
    host_.setCaption(applicationTitle() + QStringLiteral(" - Актуальный гороскоп"));
}

void ChartEngineAdapter::drawCurrentWheel() {
  const char kind = state_.displayedChartKind();
  if (state_.twoChartFlag == 1 || ((kind == 'S' || kind == 'U') && state_.twoChartView == 2))
    services_.wheel->drawDoubleWheel();
  else
    services_.wheel->drawSingleWheel();
}

void ChartEngineAdapter::openLiveChart() {
  drawingState().requestedTarget = kTargetScreen;
  if (state_.redrawRequest == kRedrawIdle && state_.displayedChartKind() == 'A') {
    state_.redrawRequest = kRedrawLiveComputed;
    setUpLiveChart(false, services_.clock->now());
    computeChart();
  }
  if (state_.redrawRequest == kRedrawRequested) return;
  drawCurrentWheel();
}

void ChartEngineAdapter::retimeLiveChart() { setUpLiveChart(false, services_.clock->now()); }

void ChartEngineAdapter::openArchiveChart(const std::string& archiveId) {
  services_.windows->closeTimeDynamics();
  state_.secondChartKind = 'N';
  ChartData& chart = currentChart();
  const std::string previousId = chart.archiveId;
  chart.archiveId = archiveId;
  state_.callerMode = 1;
  returnToRadix();
  if (!lastOpeningSucceeded_) chart.archiveId = previousId;
}

void ChartEngineAdapter::returnToRadix() {
  const ArchiveChartOpening result = ReturnToRadix(openInput());
  lastOpeningSucceeded_ = result.status == ArchiveOpenStatus::Opened;
  if (!lastOpeningSucceeded_) {
    if (host_.showMessage) host_.showMessage(QString::fromStdString(result.message));
    return;
  }
  apply(result.opening);
}

void ChartEngineAdapter::prepareRadixChart() { apply(PrepareRadixChart(openInput())); }

void ChartEngineAdapter::prepareReturnChart() { apply(PrepareReturnChart(openInput())); }

double ChartEngineAdapter::drawingAscendant() const {
  return chartStore().positions.drawnCusp[1];
}
double ChartEngineAdapter::chartT() const { return chartStore().currentChartT; }
double ChartEngineAdapter::chartArmc() const { return chartStore().chartArmc; }

void ChartEngineAdapter::computeChart() {
  // The whole computation (bodies, aspects, tables) belongs to the chart computation; here
  // the settings it is drawn with are read and the live clock's header mode ends.
  loadDrawingSettings(state_);
  state_.panelRefreshOnly = 0;
}

void ChartEngineAdapter::refreshLiveClock(const LocalMoment& now) {
  setUpLiveChart(true, now);
  const int second = currentChart().second;
  if (second == 0 && state_.minuteRearmFlag) {
    state_.minuteRearmFlag = 0;
    drawingState().requestedTarget = kTargetScreen;
    computeChart();
    services_.wheel->drawSingleWheel();
    return;
  }
  if (second > 5) state_.minuteRearmFlag = 1;
  state_.panelRefreshOnly = 1;
  services_.wheel->drawLiveClockHeader();
}

}  // namespace vm
