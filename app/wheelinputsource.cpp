#include "app/wheelinputsource.h"

#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "chart/derivedpoints.h"
#include "chart/livechart.h"
#include "chartdata/calendar.h"
#include "chartdata/currentchart.h"
#include "core/timebase.h"
#include "core/words.h"
#include "wheel/liveclockheader.h"

namespace vm {
namespace {

WheelDesign wheelDesign(const DesignSettings& d) {
  WheelDesign w;
  w.pageBackground = d.pageBackground;
  w.aspectCircleBackground = d.aspectCircleBackground;
  w.planetCircleBackground = d.planetCircleBackground;
  w.tableBackground = d.tableBackground;
  w.tableHeaderBackground = d.tableHeaderBackground;
  w.fireColour = d.fireColour;
  w.earthColour = d.earthColour;
  w.airColour = d.airColour;
  w.waterColour = d.waterColour;
  w.fireLightening = d.fireLightening;
  w.earthLightening = d.earthLightening;
  w.airLightening = d.airLightening;
  w.waterLightening = d.waterLightening;
  w.planetRows = d.planetRows;
  w.smallerChart = d.smallerChart;
  return w;
}

// The local moment of a chart: the live clock, or universal time moved by the chart's
// offset when it is given.
std::array<int, 6> localMoment(const ChartData& c, bool live) {
  if (live) {
    const ClockReading& t = liveChart().localChartTime;
    return {t.day, t.month, t.year, t.hour, t.minute, t.second};
  }
  int d = c.day, mo = c.month, y = c.year, h = c.hour, mi = c.minute;
  int s = c.second + (c.offsetSeconds == kOffsetNotGiven ? 0 : c.offsetSeconds);
  NormalizeDateTime(d, mo, y, h, mi, s);
  return {d, mo, y, h, mi, s};
}

}  // namespace

WheelInputs GatherWheelInputs(const ModeState& state, const ChartFlagsForWheel& chartFlags) {
  const ChartStore& store = chartStore();
  const ChartPositions& p = store.positions;
  const ChartSettings& settings = store.settings;
  const int houses = state.houseSystemInUse;
  const bool live = state.displayedChartKind() == 'A';
  WheelInputs in;

  WheelPositions& wp = in.positions;
  for (int b = body::First; b <= body::Last; ++b) {
    wp.longitude[b] = p.longitude[b];
    wp.bodyHouse[b] = houses > 0 && b <= 13 ? ChartHouseOfBody(b) : 0;
  }
  for (int n = 1; n <= 12; ++n) wp.drawnCusp[n - 1] = p.drawnCusp[n];
  wp.drawnVertex = p.drawnVertex;
  wp.movingPointLongitude = p.movingPointLongitude;
  wp.movingPointLaterLongitude = p.movingPointLaterLongitude;
  wp.houseSystemInUse = houses;

  WheelHeaderTexts& h = in.header;
  h.chartArmc = store.chartArmc;
  h.siderealTimeText = SiderealTimeTextOfArmc(store.chartArmc);
  HouseSystemName(houses, h.chartHouseSystemName);
  h.chartDeltaT = DeltaT(store.currentChartT);

  WheelChartData& wc = in.chart;
  wc.chart = currentChart();
  wc.localMoment = localMoment(wc.chart, live);
  wc.universalWeekday = WeekdayOfDate(wc.chart.day, wc.chart.month, wc.chart.year);
  const RadixChart& r = store.radix;
  wc.movingMoment = {r.day, r.month, r.year, r.hour, r.minute, r.second};
  wc.movingPointCode = state.movingPointCode;
  wc.returnKindLabel = state.returnKindLabel;
  wc.steConjunctionFlag = state.steConjunctionFlag;
  wc.steRowFlag = chartFlags.sunShiftApplies ? 1 : 0;

  in.design = wheelDesign(settings.design);
  const AspectColours& ac = settings.colours;
  in.aspectColours = {ac.harmonious, ac.tense, ac.creative, ac.karmic, ac.septile, ac.parallel};

  WheelFlags& f = in.flags;
  for (int b = body::First; b <= body::Last; ++b) f.bodyShown[b] = IsBodyShown(b, houses);
  f.showVertex = settings.kind.showVertex != 0;
  f.trueNodes = settings.kind.nodeKind != 0;
  f.trueLilith = settings.kind.blackMoonKind != 0;
  f.dayNightFortune = settings.kind.partOfFortuneFormula != 0;
  f.legacyWindows = state.legacyWindowsFlag != 0;
  f.screenLook = state.screenLook;
  f.aspectTableTicked = chartFlags.aspectTableTicked;

  WheelModes& m = in.modes;
  m.chartModeString = state.chartModeString;
  m.displayedChartKind = state.displayedChartKind();
  m.secondChartKind = state.secondChartKind;
  m.twoChartView = state.twoChartView == 2 ? 2 : 1;

  if (live) TakeLiveValues(in, liveChart());
  return in;
}

}  // namespace vm
