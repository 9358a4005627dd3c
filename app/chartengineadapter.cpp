/*
 * Chart openings and computations run here in the same shape: mode, drawing and settings state is
 * gathered into an input, a routine of chart/ does the work, and its outcome is written back to
 * the shared state. An archive, radix or return opening goes through openInput() and apply(), a
 * live one through setUpLiveChart(). An opening only prepares the mode, rotation, caption and
 * permissions that computeChart() reads next, so it has to come before the computation, and the
 * drawing after it. Both computations run inside computeTellingSettings(), which turns an unusable
 * settings file into a message.
 */
#include "app/chartengineadapter.h"

#include "app/programstate.h"
#include "forecast/longterm/movingchart.h"
#include "app/startup.h"
#include "chart/chartcompute.h"
#include "chart/chartcomputefiles.h"
#include "chart/chartresults.h"
#include "chart/combinedchart.h"
#include "chart/livechart.h"
#include "chart/chartstore.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/points.h"
#include "wheel/drawingstate.h"
#include "wheel/earthpicture.h"

#include <QStringList>

namespace vm {
namespace {

// The local moment of the live chart as the chart computation keeps it for every kind.
void keepLiveLocalTime() {
  // computeChart() calls this just before a live computation. The time is copied field by field
  // from the clock's local time, while the weekday comes from its own field and is not derived
  // from the date here.
  const LiveChartValues& live = SharedLiveChart();
  const CivilDateTime& t = live.localChartTime;
  ChartResults& r = SharedChartResults();
  r.localChartTime = {t.day, t.month, t.year, t.hour, t.minute, t.second};
  r.localWeekday = live.clockWeekday;
}

}  // namespace

ChartEngineAdapter::ChartEngineAdapter(ModeState& state, AppServices& services,
                                       ChartEngineHost& host)
    : state_(state), services_(services), host_(host) {}

// Collects a fresh snapshot for one opening. The archive id is not part of it, so a caller that
// wants another record must put the id into the shared current chart first.
ChartOpenInput ChartEngineAdapter::openInput() const {
  ChartOpenInput in;
  in.mode = state_.chart.mode();
  in.callerMode = state_.requests.callerMode;
  in.chartPosition = state_.chart.chartPosition;
  in.movingMoment = SharedMovingChartState().moment;
  // The flag is inverted here: with archiveWriteFlag set, the opening is told that the chart has
  // not been moved in time.
  in.movedInTime = !state_.flags.archiveWriteFlag;
  ChartSettingsValues& values = services_.settings;
  in.houses = values.houseSystemFiles();
  try {
    in.design = values.design();
  } catch (const SettingsFileError&) {
    // The chart keeps the design read before; the computation names the file.
  }
  return in;
}

// Writes one opening result into the mode, request and drawing state. Nothing is computed or drawn
// here; the new rotation and colour mode take effect when computeChart() passes them on.
void ChartEngineAdapter::apply(const ChartOpening& o) {
  state_.chart.setMode(o.mode);
  state_.requests.redrawRequest = o.redrawRequest;
  DrawingState& d = SharedDrawingState();
  d.geometry.rotation = o.wheelRotation;
  d.colourMode = o.colourMode;
  // An opening that carries no value for these two leaves the earlier permission standing, unlike
  // the table title, which is replaced each time.
  if (o.strengthColumnAllowed) strengthColumnAllowed_ = *o.strengthColumnAllowed;
  if (o.sunShiftApplies) sunShiftApplies_ = *o.sunShiftApplies;
  aspectTableTitle_ = o.aspectTableTitle;
  host_.setCaption(ToQString(o.caption));
  if (o.isReturn) {
    returnPlace_ = o.returnPlace;
    services_.windows->closeTimeDynamics();
    host_.showReturnSwitch();
  }
}

// A full set-up (clockRefresh false) reads the settings files, hides the chart switches and sets
// the caption. A clock refresh skips these steps and updates just the mode, permissions, rotation
// and title, which keeps the frequent ticks free of file reading.
void ChartEngineAdapter::setUpLiveChart(bool clockRefresh, const UtcMoment& now) {
  LiveChartInput in;
  in.universal = now;
  in.clockRefresh = clockRefresh;
  in.panelRefreshOnly = state_.panel.panelRefreshOnly;
  in.chartPosition = state_.chart.chartPosition;
  in.mode = state_.chart.mode();
  if (services_.windows->thematicChartVisible())
    in.thematicLongitude = services_.windows->retakeThematicObject();
  // A refresh works with what the last full set-up left in liveFiles_, so a full set-up has to
  // come before the first tick.
  if (!clockRefresh) liveFiles_ = services_.settings.liveChartFiles();
  const LiveChartOutcome out = SetUpLiveChart(ProgramChartContext(), SharedLiveChart(), in, liveFiles_);

  state_.chart.setMode(out.mode);
  strengthColumnAllowed_ = false;
  sunShiftApplies_ = false;
  SharedDrawingState().geometry.rotation = out.wheelRotation;
  aspectTableTitle_ = LiveAspectTableTitle(SharedCurrentChart().moment);
  if (clockRefresh) return;
  host_.hideChartSwitches();
  host_.setCaption(ApplicationTitle() + QStringLiteral(" - Актуальный гороскоп"));
}

// Two charts call for the double wheel, and so does a return in display mode 2; a return in
// another display mode without twoChartFlag gets the single wheel.
void ChartEngineAdapter::drawCurrentWheel() {
  const ChartKindMode& mode = state_.chart.mode();
  if (mode.twoChartFlag || (IsReturnKind(mode.kind) && mode.returnDisplayMode() == 2))
    services_.wheel->drawDoubleWheel();
  else
    services_.wheel->drawSingleWheel();
}

// Computes only when no redraw is pending and the live kind is displayed, and marks the request
// LiveComputed. A state of Requested ends the call without drawing; in the remaining states the
// wheel is drawn from the results already held.
void ChartEngineAdapter::openLiveChart() {
  SharedDrawingState().requestedTarget = kTargetScreen;
  if (state_.requests.redrawRequest == RedrawRequest::Idle && state_.chart.displayedChartKind() == ChartKind::Live) {
    state_.requests.redrawRequest = RedrawRequest::LiveComputed;
    setUpLiveChart(false, services_.clock->universalNow());
    computeChart();
  }
  if (state_.requests.redrawRequest == RedrawRequest::Requested) return;
  drawCurrentWheel();
}

void ChartEngineAdapter::clearLiveQuickRefresh() { state_.panel.panelRefreshOnly = false; }

void ChartEngineAdapter::retimeLiveChart() {
  setUpLiveChart(false, services_.clock->universalNow());
}

// The new id is stored before returnToRadix() because the opening takes no id as an argument. If
// the opening fails, the previous id is put back, so the current chart does not name a record that
// was not opened.
void ChartEngineAdapter::openArchiveChart(const std::string& archiveId) {
  services_.windows->closeTimeDynamics();
  state_.chart.secondChartKind = SecondChartKind::None;
  ChartData& chart = SharedCurrentChart();
  const std::string previousId = chart.archiveId;
  chart.archiveId = archiveId;
  state_.requests.callerMode = CallerMode::OpenChart;
  returnToRadix();
  if (!lastOpeningSucceeded_) chart.archiveId = previousId;
}

// On failure the message is shown and apply() is skipped, so the caption, permissions and rotation
// stay those of the chart before. Callers must not go on to compute after false.
bool ChartEngineAdapter::returnToRadix() {
  const ArchiveChartOpening result = ReturnToRadix(ProgramChartContext(), openInput());
  lastOpeningSucceeded_ = result.status == ArchiveOpenStatus::Opened;
  if (!lastOpeningSucceeded_) {
    host_.showMessage(result.message.toQString());
    return false;
  }
  apply(result.opening);
  return true;
}

void ChartEngineAdapter::prepareRadixChart() {
  apply(PrepareRadixChart(ProgramChartContext(), openInput()));
}

void ChartEngineAdapter::showRadixChart() { apply(ShowRadixChart(ProgramChartContext(), openInput())); }

void ChartEngineAdapter::prepareReturnChart() {
  apply(PrepareReturnChart(ProgramChartContext(), openInput()));
}

// The ascendant is element 1 of the drawn cusps, not element 0.
double ChartEngineAdapter::drawingAscendant() const {
  return SharedChartStore().positions.drawnCusp[1];
}
double ChartEngineAdapter::chartT() const { return SharedChartStore().currentChartT; }
double ChartEngineAdapter::chartArmc() const { return SharedChartStore().chartArmc; }

// Gathers the whole input first, then reads files, computes and lays out the wheel as one guarded
// step. The tables that follow the chart are refreshed only if that step succeeded, so they keep
// matching the wheel on screen.
void ChartEngineAdapter::computeChart() {
  ChartComputeInput in;
  in.mode = state_.chart.mode();
  in.callerMode = state_.requests.callerMode;
  in.archiveWriteFlag = state_.flags.archiveWriteFlag;
  in.wheelRotation = SharedDrawingState().geometry.rotation;
  in.strengthColumnAllowed = strengthColumnAllowed_;
  in.aspects.familyFilter = state_.chart.aspectFamily;
  in.aspects.exactTicked = state_.chart.aspectFilters.exact;
  in.aspects.partileTicked = state_.chart.aspectFilters.partile;
  in.aspects.applyingTicked = state_.chart.aspectFilters.applying;
  in.aspects.separatingTicked = state_.chart.aspectFilters.separating;
  in.aspects.colourMode = SharedDrawingState().colourMode;
  in.aspects.movingPointCode = state_.chart.movingPointCode;
  in.timeDynamicsVisible = services_.windows->timeDynamicsVisible();
  in.thirdPersonHouse = state_.chart.lostObjectOwnerHouse;
  in.lostObjectSignificator = BodyOfObjectCode(ObjectCode(state_.chart.lostObjectSignificator));
  in.swapAtMutualReception = swapAtMutualReception_;
  if (state_.chart.displayedChartKind() == ChartKind::Live) keepLiveLocalTime();
  if (IsMovingChartKind(state_.chart.secondChartKind)) {
    // The moving point is computed for the moment the time-dynamics window moves; it is
    // kept apart, since opening a return reads the radix record over these fields.
    SharedChartStore().radix.moment = SharedMovingChartState().moment;
  }
  // A full computation ends the header-only refresh; a later clock tick that does not recompute
  // sets the flag again.
  state_.panel.panelRefreshOnly = false;
  // The files are read inside the guarded call so that a SettingsFileError from reading is caught
  // as well. The layout and caller mode are assigned after ComputeChart() returns, so a failure
  // there leaves the previous ones in place.
  computeTellingSettings([&] {
    const ChartComputeFiles files = ReadChartComputeFiles(ProgramChartContext(), in.mode, services_.settings);
    SharedDrawingState().earthPicture = ReadEarthPicture();
    const ChartComputeOutcome out = ComputeChart(ProgramChartContext(), in, files);
    DrawingState& drawing = SharedDrawingState();
    drawing.layout = LayOutChartWheel(ProgramChartContext(), in.wheelRotation, drawing.geometry);
    state_.requests.callerMode = out.callerMode;
  });
  // The aspect table follows the chart shown, with the chart's title.
  if (chartComputed_ && services_.windows->aspectTableVisible()) services_.windows->copyRowsToAspectTable(true);
  // So does a point table that is shown.
  if (chartComputed_ && services_.tables) services_.tables->followChart();
}

// Catches SettingsFileError alone; other exceptions pass through to the caller. Callers learn the
// result from chartComputed_, not from a return value.
template <typename Compute>
void ChartEngineAdapter::computeTellingSettings(Compute compute) {
  try {
    compute();
  } catch (const SettingsFileError& failure) {
    chartComputed_ = false;
    showSettingsNotices();
    // Compared by message text: if the same file fails on three computations in a row, the box
    // appears once. A success empties the stored text, so the same failure is told again if it
    // returns later.
    if (failure.message() != lastSettingsFailure_) {
      lastSettingsFailure_ = failure.message();
      host_.showMessage(lastSettingsFailure_.toQString() +
                        QStringLiteral("\nГороскоп не пересчитан: на экране остается прежний рисунок."));
    }
    return;
  }
  chartComputed_ = true;
  lastSettingsFailure_ = Utf8Text();
  showSettingsNotices();
}

void ChartEngineAdapter::showSettingsNotices() {
  const std::vector<Utf8Text> notices = TakeSettingsNotices();
  if (notices.empty()) return;
  QStringList lines;
  for (const Utf8Text& n : notices) lines << n.toQString();
  host_.showMessage(lines.join(QStringLiteral("\n")));
}

// computeChart() takes no argument for the exchange and reads the member instead, so it is set for
// this one call and cleared afterwards; otherwise later computations would exchange receptions
// too.
void ChartEngineAdapter::computeChartExchangingReceptions(bool swap) {
  swapAtMutualReception_ = swap;
  computeChart();
  swapAtMutualReception_ = false;
}

// Does nothing until a pair has been chosen. The outcome is declared outside the guarded call
// because its mode, rotation and caption are applied after it, and only on success.
void ChartEngineAdapter::computeCombinedChart() {
  const CombinationPair& pair = SharedCombinationPair();
  if (!pair.chosen) return;
  CombinedChartInput in;
  in.chartPosition = state_.chart.chartPosition;
  in.strengthShown = strengthColumnAllowed_;
  in.mode = state_.chart.mode();
  state_.panel.panelRefreshOnly = false;
  CombinedChartOutcome out;
  computeTellingSettings([&] {
    const CombinedChartFiles files = ReadCombinedChartFiles(SharedChartStore(), pair, services_.settings);
    out = ComputeCombinedChart(ProgramChartContext(), pair, in, files);
    DrawingState& drawing = SharedDrawingState();
    drawing.layout = LayOutCombinedWheel(ProgramChartContext(), out.wheelRotation, drawing.geometry);
  });
  // After a failure the outcome may still hold its initial values, and applying them would replace
  // the mode and caption of the picture still shown.
  if (!chartComputed_) return;
  state_.chart.setMode(out.mode);
  SharedDrawingState().geometry.rotation = out.wheelRotation;
  host_.setCaption(ToQString(out.caption));
}

// Each tick retimes the live chart, but the wheel is recomputed once a minute. The first tick at
// second 0 clears minuteRearmFlag and computes; another tick in that same second finds it cleared
// and redraws only the header. From second 6 on the flag is set again, ready for the next minute.
void ChartEngineAdapter::refreshLiveClock(const UtcMoment& now) {
  setUpLiveChart(true, now);
  const int second = SharedCurrentChart().moment.second;
  if (second == 0 && state_.panel.minuteRearmFlag) {
    state_.panel.minuteRearmFlag = false;
    SharedDrawingState().requestedTarget = kTargetScreen;
    computeChart();
    services_.wheel->drawSingleWheel();
    return;
  }
  if (second > 5) state_.panel.minuteRearmFlag = true;
  state_.panel.panelRefreshOnly = true;
  services_.wheel->drawLiveClockHeader();
}

}  // namespace vm
