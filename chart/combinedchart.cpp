#include "chart/combinedchart.h"

#include "chart/bodypositions.h"
#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/chartopening.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/derivedpoints.h"
#include "chart/longitudetext.h"
#include "chart/missingbodies.h"
#include "chart/planetrowresults.h"
#include "chart/planetstrength.h"
#include "chart/wheelorientation.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/fixedstars.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/timebase.h"

namespace vm {
namespace {

// One chart's bodies at T: the Sun and the Moon seen from the place when the parallax
// option is on and the chart has houses; the Part of Fortune topocentric by the option
// alone for the first chart, with houses as well for the second.
void bodiesAt(const KindSettings& kind, BodyValues<double>& out, double T, const EarthPlace& place,
              double armc, HouseSystem houseSystem, bool fortuneNeedsHouses) {
  const bool parallax = kind.horizontalParallax == 1;
  const bool topocentricLights = parallax && HasHouses(houseSystem);
  for (BodyIndex b = body::First; b < body::PartOfFortune; ++b) {
    if (b == body::Sun)
      out[b] = topocentricLights ? TopocentricSunLongitude(place, T, armc) : EphemerisLongitude(body::Sun, T);
    else if (b == body::Moon)
      out[b] = topocentricLights ? TopocentricMoonLongitude(place, T, armc) : EphemerisLongitude(body::Moon, T);
    else
      out[b] = BodyLongitudeAt(kind, b, T);
  }
  const bool topocentricFortune = parallax && (!fortuneNeedsHouses || HasHouses(houseSystem));
  out[body::PartOfFortune] =
      topocentricFortune ? PartOfFortuneTopocentric(kind, place, T, houseSystem)
                         : PartOfFortune(kind, place, T, houseSystem);
}

// The mark shown beside a body: the nodes take the North Node's, the lights and the Part
// of Fortune none.
char shownMark(const BodyValues<char>& marks, BodyIndex b) {
  if (b == body::Sun || b == body::Moon || b == body::PartOfFortune) return ' ';
  if (body::IsNode(b)) return marks[body::NorthNode];
  return marks[b];
}

// Cusp texts I..XII and the Vertex of one chart.
void cuspTexts(CuspValues<std::string>& texts, CuspValues<unsigned char>& glyphs, double T,
               const EarthPlace& place, double armc, HouseSystem system, double vertex) {
  const ChartObliquity ob(T);
  for (int n = 1; n <= 12; ++n) {
    const double cusp = n <= 6 ? HouseCusp(ob, place, n, armc, system)
                               : Norm360(HouseCusp(ob, place, n - 6, armc, system) + 180);
    LongitudeInSignDmsText(texts[n], cusp);
    glyphs[n] = static_cast<unsigned char>(SignGlyph(cusp));
  }
  LongitudeInSignDmsText(texts[13], vertex);
  glyphs[13] = static_cast<unsigned char>(SignGlyph(vertex));
}

}  // namespace

ChartKind CombinationKind(RecordKind firstKind, RecordKind secondKind) {
  return IsMomentKind(OpenedKindOf(firstKind)) || IsMomentKind(OpenedKindOf(secondKind))
             ? ChartKind::CombinedWithEvent
             : ChartKind::CombinedPersons;
}

CombinedChartOutcome ComputeCombinedChart(const ChartContext& ctx, const CombinationPair& pair,
                                          const CombinedChartInput& in, const CombinedChartFiles& files) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  ChartResults& r = ctx.results;
  CombinedChartOutcome out;
  const CombinationChart& a = pair.first;
  const CombinationChart& b = pair.second;

  s.settings.design = files.settings.design;

  // The first chart.
  ChartData& c = ctx.chart;
  c.moment.day = a.moment.day, c.moment.month = a.moment.month, c.moment.year = a.moment.year;
  c.moment.hour = a.moment.hour, c.moment.minute = a.moment.minute, c.moment.second = a.moment.second;
  c.coordinates = a.coordinates;
  s.currentChartT = JulianCenturiesET(a.moment.day, a.moment.month, a.moment.year, a.moment.hour, a.moment.minute, a.moment.second);
  out.mode = in.mode;
  out.mode.kind = CombinationKind(a.recordKind, b.recordKind);
  out.mode.twoChartFlag = true;
  out.mode.secondChartKind = SecondChartKind::None;

  const HouseSystemChoice& houses = files.houses;
  out.mode.houseSystem = houses.system;
  out.mode.polarHouseSystem = houses.polarSystem;
  s.houseSystemInUse = HouseSystemAtLatitude(houses, a.coordinates, s.currentChartT);
  s.chartArmc = ArmcOfDateTime(a.moment.day, a.moment.month, a.moment.year, a.moment.hour, a.moment.minute, a.moment.second, a.coordinates);
  p.cuspShift = 0;
  ComputeCurrentCusps(s, c);
  CopyCuspsForDrawing(s);
  out.wheelRotation = WheelRotationFor(in.chartPosition, HasHouses(s.houseSystemInUse), p.drawnCusp[1]);

  // The second chart.
  RadixChart& radix = s.radix;
  radix.moment = b.moment;
  radix.coordinates = b.coordinates;
  radix.T = JulianCenturiesET(b.moment);
  radix.houseSystem = HouseSystemAtLatitude(houses, b.coordinates, radix.T);
  out.radixHouseSystem = radix.houseSystem;
  radix.laterT = radix.T + kLaterT;
  radix.armc = ArmcOfDateTime(b.moment.day, b.moment.month, b.moment.year, b.moment.hour, b.moment.minute, b.moment.second, b.coordinates);
  radix.tableRowCount = HasHouses(radix.houseSystem) ? 33 : 20;
  ComputeRadixCusps(s);

  out.caption = PairFileStem(a.name, b.name);  // the caption, and so the picture's name, as the synastry names the pair

  // Preparation as for any chart.
  s.mode = out.mode;
  s.settings = files.settings;
  r.aspectDrawing.clear();
  r.drawingDirection = out.wheelRotation >= 0 ? 1 : -1;

  // Bodies of both charts.
  const KindSettings& kind = s.settings.kind;
  MarkMissingBodies(p.missing, s.currentChartT);
  for (BodyIndex j : body::All()) p.speed[j] = BodySpeedAt(kind, j, s.currentChartT);
  MarkMissingBodies(p.radixMissing, radix.T);
  bodiesAt(kind, p.longitude, s.currentChartT, a.coordinates, s.chartArmc, s.houseSystemInUse, false);
  bodiesAt(kind, p.radixLongitude, radix.T, b.coordinates, radix.armc, radix.houseSystem, true);

  // The second chart's planet-table rows, motion, caption, body list, Vertex and cusps.
  FillRadixPlanetRowTexts(ctx, radix.houseSystem);
  BodyValues<double> radixLater;
  bodiesAt(kind, radixLater, radix.laterT, b.coordinates, radix.armc, radix.houseSystem, true);
  for (BodyIndex j : body::All())
    p.radixRetrogradeMark[j] = RetrogradeMarkOf(p.radixLongitude[j], radixLater[j]);
  r.radixHouseSystemCaption = HouseSystemCaption(radix.houseSystem);
  for (BodyIndex j : body::All()) {
    r.radixBodyMotionLetters[j] = shownMark(p.radixRetrogradeMark, j);
    r.radixBodyRowTexts[j].clear();
    AppendBodyRowHead(r.radixBodyRowTexts[j], p.radixLongitude[j], r.radixBodyMotionLetters[j]);
  }
  p.radixVertex = VertexOfArmc(ChartObliquity(radix.T), b.coordinates, radix.armc);
  cuspTexts(r.radixCuspRowTexts, r.radixCuspSignGlyphs, radix.T, b.coordinates, radix.armc,
            radix.houseSystem, p.radixVertex);

  // Motion of the first chart.
  s.currentChartLaterT = s.currentChartT + kLaterT;
  bodiesAt(kind, p.laterLongitude, s.currentChartLaterT, a.coordinates, s.chartArmc, s.houseSystemInUse, false);
  for (BodyIndex j : body::All())
    p.retrogradeMark[j] = RetrogradeMarkOf(p.longitude[j], p.laterLongitude[j]);

  // Vertex, cusp texts and the delta T of the first chart.
  p.vertex = VertexOfArmc(ChartObliquity(s.currentChartT), a.coordinates, s.chartArmc);
  ComputeAscendant(p, s.currentChartT, a.coordinates, s.chartArmc, s.houseSystemInUse);
  CopyCuspsForDrawing(s);
  r.houseSystemCaption = HouseSystemCaption(s.houseSystemInUse);
  cuspTexts(r.cuspRowTexts, r.cuspSignGlyphs, s.currentChartT, a.coordinates, s.chartArmc,
            s.houseSystemInUse, p.vertex);
  r.chartDeltaT = DeltaT(s.currentChartT);

  // Body list of the first chart with its stars.
  const double T = s.currentChartT;
  const StarOrbs orbs = s.settings.kind.orbTable.starOrbs();
  std::string strength;
  for (BodyIndex j : body::All()) {
    const double L = p.longitude[j];
    r.bodyStarLabels[j].clear();
    if (j < body::PartOfFortune) {
      r.bodyStarLabels[j] = FixedStarNear(orbs, j, L, T);
      if (r.bodyStarLabels[j].empty()) r.bodyStarLabels[j] = MinorFixedStarNear(orbs, j, L, T);
    }
    r.bodyStarMarks[j] = ' ';
    if (j == body::Sun || j == body::Moon || (j >= body::Mercury && j <= body::Saturn))
      r.bodyStarMarks[j] = PlanetStarMark(j, L, T);
    r.bodyMotionLetters[j] = shownMark(p.retrogradeMark, j);
    std::string& text = r.bodyRowTexts[j];
    text.clear();
    AppendBodyRowHead(text, L, r.bodyMotionLetters[j]);
    if (in.strengthShown && j >= body::Sun && j <= body::Pluto) {
      PlanetStrengthText(s, j, strength);
      text += strength;
    } else {
      text += "    ";
    }
  }
  return out;
}

}  // namespace vm
