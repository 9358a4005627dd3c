#include "interp/documentchart.h"

#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/planetrowresults.h"
#include "chart/radixchart.h"
#include "chart/chartcontext.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/timebase.h"

#include <cmath>
#include <optional>

namespace vm {

int DocumentChart::signOf(double longitude) {
  int s = static_cast<int>(std::floor(longitude / 30.0)) % 12;
  if (s < 0) s += 12;
  return s + 1;
}

int DocumentChart::houseOf(double x) const {
  if (!HasHouses(houseSystemInUse)) return 0;
  return HouseOfLongitudeAmong(cusp, x);
}

int DocumentChart::radixHouseOfRow(int r) const {
  double x = 0;
  if (r >= 1 && r <= row::LastBodyRow.value) x = longitude[BodyOfTableRow(TableRow(r))];
  else if (r == radixHouseRow::Vertex) x = vertex;
  else if (r >= radixHouseRow::FirstCusp && r <= radixHouseRow::LastCusp) x = cusp[r - 22];
  return HouseOfLongitudeAmong(radixCusp, x);
}

double DocumentChart::cuspPoint(int n) const {
  if (!polarFirstCusp || (n != 1 && n != 7)) return cusp[n];
  return n == 1 ? ascendant : Norm360(ascendant + 180);
}

bool DocumentChart::isFemale() const { return sex == ChartSex::Female; }
bool DocumentChart::isMale() const { return sex == ChartSex::Male; }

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

// The Ascendant of the radix behind a return where its cusps are the polar system's.
std::optional<double> polarRadixAscendant(const ChartStore& s) {
  ChartPositions p;
  p.cusp = s.positions.radixCusp;
  ComputeAscendant(p, s.radix.T, s.radix.coordinates, s.radix.armc, s.radix.houseSystem);
  return p.polarFirstCusp ? std::optional(p.ascendant) : std::nullopt;
}

// Cusps 1 and 7 set to the Ascendant and its opposite point.
void putAngles(Cusps& cusps, double ascendant) {
  cusps[1] = ascendant;
  cusps[7] = Norm360(ascendant + 180);
}

// A copy of the context's store and chart whose rows are made again.
struct RowRemake {
  explicit RowRemake(const ChartContext& ctx) : store(ctx.store), chart(ctx.chart) {}
  ChartStore store;
  ChartResults results;
  ChartData chart;
  ChartContext context{store, results, chart};
};

// Where the chart's cusps (or, for a return, the radix cusps) are the polar system's, the
// rows are made again with the Ascendant and the Descendant of the place in place of cusps
// 1 and 7, so that the aspect sections read the angles' aspects under the angles' names.
void remakePolarRows(const ChartContext& ctx, DocumentChart& d, std::optional<double> radixAscendant) {
  if (!d.polarFirstCusp && !radixAscendant) return;
  RowRemake remake(ctx);
  ChartPositions& p = remake.store.positions;
  if (d.polarFirstCusp) {
    PutAnglesOnPolarCusps(p, TrueObliquityOfDate(ctx.store.currentChartT));
    FillPlanetRowTexts(remake.context);
    d.rowTexts = remake.results.planetRowTexts.texts();
  }
  if (IsReturnKind(d.chartKind)) {
    if (radixAscendant) putAngles(p.radixCusp, *radixAscendant);
    FillRadixPlanetRowTexts(remake.context, ctx.store.houseSystemInUse);
    d.radixRowTexts = remake.results.radixPlanetRowTexts;
  }
}

}  // namespace

DocumentChart DocumentChartOf(const ChartContext& ctx, const DocumentChartMode& mode) {
  DocumentChart d;
  d.chart = dataOfChart(ctx.chart);
  d.sex = SexOf(ctx.chart.recordKind);
  d.chartKind = mode.chartKind;
  d.returnKindLabel = mode.returnKindLabel;

  const ChartStore& s = ctx.store;
  const ChartResults& r = ctx.results;
  d.houseSystemInUse = s.houseSystemInUse;
  d.longitude = s.positions.longitude;
  d.motionLetter = r.bodyMotionLetters;
  d.declination = s.positions.declination;
  d.obliquity = TrueObliquityOfDate(s.currentChartT);
  for (BodyIndex b = body::First; b <= body::Last; ++b) d.shown[b] = IsBodyShown(s, b, d.houseSystemInUse);
  d.missing = s.positions.missing;
  d.cusp = s.positions.cusp;
  d.polarFirstCusp = HasHouses(d.houseSystemInUse) && s.positions.polarFirstCusp;
  d.ascendant = d.polarFirstCusp ? s.positions.ascendant : d.cusp[1];
  d.vertex = s.positions.vertex;
  d.rowTexts = r.planetRowTexts.texts();
  d.rowCount = r.planetRowCount;
  d.lunarDayText = r.lunarDayText;
  d.risingStarText = r.risingStarText;
  d.culminatingStarText = r.culminatingStarText;
  d.starLabels = r.bodyStarLabels;
  d.orbs = s.settings.kind.orbTable;
  d.rulershipSystem = s.settings.kind.rulershipSystem;

  if (IsReturnKind(d.chartKind)) {
    RadixPartKeeper keep(ctx);
    LoadNatalChart(ctx);
    d.radix = dataOfRadix(s.radix, ctx.chart.name);
    d.radixCusp = s.positions.radixCusp;
    d.radixRowTexts = r.radixPlanetRowTexts;
    remakePolarRows(ctx, d, HasHouses(s.radix.houseSystem) ? polarRadixAscendant(s) : std::nullopt);
  } else {
    remakePolarRows(ctx, d, std::nullopt);
  }
  return d;
}

}  // namespace vm
