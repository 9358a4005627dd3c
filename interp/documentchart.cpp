#include "interp/documentchart.h"

#include "chart/chartaccessors.h"
#include "chart/radixchart.h"
#include "chart/chartcontext.h"
#include "core/cp1251.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {

int DocumentChart::signOf(double longitude) {
  int s = static_cast<int>(std::floor(longitude / 30.0)) % 12;
  if (s < 0) s += 12;
  return s + 1;
}

int DocumentChart::houseOf(double x) const {
  if (houseSystemInUse == 0) return 0;
  return HouseOfLongitudeAmong(cusp, x);
}

int DocumentChart::radixHouseOfRow(int r) const {
  double x = 0;
  if (r >= 1 && r <= row::LastBodyRow.value) x = longitude[BodyOfTableRow(TableRow(r))];
  else if (r == radixHouseRow::Vertex) x = vertex;
  else if (r >= radixHouseRow::FirstCusp && r <= radixHouseRow::LastCusp) x = cusp[r - 22];
  return HouseOfLongitudeAmong(radixCusp, x);
}

bool DocumentChart::isFemale() const { return sexLetter == '\xC6'; }  // 'Ж'
bool DocumentChart::isMale() const { return sexLetter == '\xCC'; }    // 'М'

namespace {

DocumentChartData dataOfChart(const ChartData& c) {
  DocumentChartData d;
  d.name = c.name;
  d.moment = c.moment;
  d.coordinates = c.coordinates;
  d.latLetter = c.coordinates.latitudeLetter();
  d.lonLetter = c.coordinates.longitudeLetter();
  d.place = c.place;
  return d;
}

DocumentChartData dataOfRadix(const RadixChart& r, const std::string& name) {
  DocumentChartData d;
  d.name = name;
  d.moment = r.moment;
  d.coordinates = r.coordinates;
  d.latLetter = r.coordinates.latitudeLetter();   // 'с' / 'ю'
  d.lonLetter = r.coordinates.longitudeLetter();  // 'в' / 'з'
  d.place = r.place;
  return d;
}

// The radix part of the chart store and results, put back after the natal chart was read
// for a document.
struct RadixPartKeeper {
  explicit RadixPartKeeper(const ChartContext& ctx) : s(ctx.store), r(ctx.results) {}
  ChartStore& s;
  ChartResults& r;
  RadixChart radix = s.radix;
  Cusps radixCusp = s.positions.radixCusp;
  BodyValues<double> radixLongitude = s.positions.radixLongitude;
  BodyValues<char> radixMarks = s.positions.radixRetrogradeMark;
  double radixVertex = s.positions.radixVertex;
  PlanetRowTexts radixRows = r.radixPlanetRowTexts;
  ~RadixPartKeeper() {
    s.radix = radix;
    s.positions.radixCusp = radixCusp;
    s.positions.radixLongitude = radixLongitude;
    s.positions.radixRetrogradeMark = radixMarks;
    s.positions.radixVertex = radixVertex;
    r.radixPlanetRowTexts = radixRows;
  }
  RadixPartKeeper(const RadixPartKeeper&) = delete;
  RadixPartKeeper& operator=(const RadixPartKeeper&) = delete;
};

}  // namespace

DocumentChart DocumentChartOf(const ChartContext& ctx, const DocumentChartMode& mode) {
  DocumentChart d;
  d.chart = dataOfChart(ctx.chart);
  d.sexLetter = ctx.chart.kindLetter;
  d.modeString = mode.modeString;
  d.returnKindLabel = mode.returnKindLabel;

  const ChartStore& s = ctx.store;
  const ChartResults& r = ctx.results;
  d.houseSystemInUse = s.houseSystemInUse;
  d.longitude = s.positions.longitude;
  d.motionLetter = r.bodyMotionLetters;
  d.declination = s.positions.declination;
  d.obliquity = TrueObliquityOfDate(s.currentChartT);
  for (BodyIndex b = body::First; b <= body::Last; ++b) d.shown[b] = IsBodyShown(s, b, d.houseSystemInUse);
  d.cusp = s.positions.cusp;
  d.vertex = s.positions.vertex;
  d.rowTexts = r.planetRowTexts.texts();
  d.rowCount = r.planetRowCount;
  d.lunarDayText = r.lunarDayText;
  d.risingStarText = r.risingStarText;
  d.culminatingStarText = r.culminatingStarText;
  d.starLabels = r.bodyStarLabels;
  d.orbs = s.settings.kind.orbTable;
  d.rulershipSystem = s.settings.kind.rulershipSystem;

  if (IsReturnKind(d.displayedKind())) {
    RadixPartKeeper keep(ctx);
    LoadNatalChart(ctx);
    d.radix = dataOfRadix(s.radix, ctx.chart.name);
    d.radixCusp = s.positions.radixCusp;
    d.radixRowTexts = r.radixPlanetRowTexts;
  }
  return d;
}

}  // namespace vm
