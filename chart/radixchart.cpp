/*
 * Computes the natal chart that stands beside a return and the texts shown for it. Both entry
 * points share one core: the record is put in place, then come the cusps, then the bodies at
 * radix.T. That order matters, because the later steps read the moment, place and house system
 * held in the radix. Loading the natal chart ends soon after the core, while the step beside a
 * return goes on to motion marks, row texts, cusp texts and the Vertex.
 */
#include "chart/radixchart.h"

#include "chart/bodypositions.h"
#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/chartresults.h"
#include "chart/derivedpoints.h"
#include "chart/longitudetext.h"
#include "chart/missingbodies.h"
#include "chart/planetrowresults.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/timebase.h"

namespace vm {
namespace {

// radix.T must be set before the call. The Part of Fortune is left out since it also needs the
// place and house system; ComputeRadixBesideReturn adds it itself.
void radixBodies(ChartStore& s) {
  MarkMissingBodies(s.positions.radixMissing, s.radix.T);
  for (BodyIndex b = body::First; b < body::PartOfFortune; ++b)
    s.positions.radixLongitude[b] = BodyLongitudeAt(s.settings.kind, b, s.radix.T);
}

constexpr BodyIndex kRetrogradeBodies[] = {
    body::NorthNode, body::Mercury, body::Venus, body::Mars, body::Jupiter,
    body::Saturn, body::Uranus, body::Neptune, body::Pluto, body::Pallas,
    body::Ceres, body::Juno, body::Vesta, body::Chiron, body::BlackMoon,
    body::Proserpina, body::Selena};

std::string cuspText(double longitude) {
  std::string t;
  LongitudeInSignDmsText(t, longitude);
  return t;
}

}  // namespace

void LoadNatalChart(const ChartContext& ctx) {
  ChartStore& s = ctx.store;
  ReadChartRecord(ctx);
  ComputeRadixCusps(s);
  radixBodies(s);
  // With houses there are 20 body rows, the Part of Fortune and 12 angle rows; without houses the
  // last 13 fall away.
  s.radix.tableRowCount = HasHouses(s.radix.houseSystem) ? 33 : 20;
  if (IsReturnKind(s.mode.displayedChartKind())) FillRadixPlanetRowTexts(ctx, s.houseSystemInUse);
}

void ComputeRadixBesideReturn(const ChartContext& ctx, const ReturnInput& in) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  ChartResults& r = ctx.results;
  RadixChart& radix = s.radix;

  in.record.applyTo(radix, true);
  ComputeRadixCusps(s);
  radixBodies(s);
  p.radixLongitude[body::PartOfFortune] = PartOfFortune(s.settings.kind, radix.coordinates, radix.T, radix.houseSystem);

  if (in.returnKindText == Ru("соляр")) {
    // This changes the return chart's own Sun, so that both charts show it at the same longitude.
    // In mode 1 it keeps its computed place. Any text other than "соляр" is handled as a lunar
    // return.
    if (in.steConjunctionMode != 1) p.longitude[body::Sun] = p.radixLongitude[body::Sun];
  } else {
    p.longitude[body::Moon] = p.radixLongitude[body::Moon];
  }

  radix.tableRowCount = HasHouses(radix.houseSystem) ? 33 : 20;
  FillRadixPlanetRowTexts(ctx, radix.houseSystem);

  radix.laterT = radix.T + kLaterT;
  // Bodies not in kRetrogradeBodies keep this blank, so no mark of an earlier chart survives.
  p.radixRetrogradeMark.fill(' ');
  for (BodyIndex b : kRetrogradeBodies)
    p.radixRetrogradeMark[b] =
        RetrogradeMarkOf(p.radixLongitude[b], BodyPlaceAfterStep(s.settings.kind, b, radix.T, kLaterT).longitude);

  r.radixHouseSystemCaption = HouseSystemCaption(radix.houseSystem);

  for (BodyIndex j : body::All()) {
    char mark = p.radixRetrogradeMark[j];
    if (j == body::Sun || j == body::Moon || j == body::PartOfFortune) mark = ' ';
    // Only the North Node's motion is computed; the South Node takes over its mark.
    if (body::IsNode(j)) mark = p.radixRetrogradeMark[body::NorthNode];
    r.radixBodyMotionLetters[j] = mark;
    r.radixBodyRowTexts[j].clear();
    AppendBodyRowHead(r.radixBodyRowTexts[j], p.radixLongitude[j], mark);
  }

  const ChartObliquity ob(radix.T);
  p.radixVertex = VertexOfArmc(ob, radix.coordinates, radix.armc);
  for (int n = 1; n <= 12; ++n) {
    // Cusps 7 to 12 are the opposites of 1 to 6: with cusp 4 at 200, cusp 10 is 380, normalized to
    // 20.
    double cusp = n <= 6 ? HouseCusp(ob, radix.coordinates, n, radix.armc, radix.houseSystem)
                         : Norm360(HouseCusp(ob, radix.coordinates, n - 6, radix.armc,
                                             radix.houseSystem) +
                                   180);
    r.radixCuspRowTexts[n] = cuspText(cusp);
    r.radixCuspSignGlyphs[n] = static_cast<unsigned char>(SignGlyph(cusp));
  }
  // Slot 13, after the twelve cusps, holds the Vertex.
  r.radixCuspRowTexts[13] = cuspText(p.radixVertex);
  r.radixCuspSignGlyphs[13] = static_cast<unsigned char>(SignGlyph(p.radixVertex));
}

}  // namespace vm
