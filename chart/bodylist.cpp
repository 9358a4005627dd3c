#include "chart/bodylist.h"

#include "chart/chartaccessors.h"
#include "chart/chartresults.h"
#include "chart/criticaldegree.h"
#include "chart/longitudetext.h"
#include "chart/planetstrength.h"
#include "chartdata/currentchart.h"
#include "core/angletext.h"
#include "core/cp1251.h"
#include "core/bodies.h"
#include "core/fixedstars.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "core/words.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace vm {
namespace {

// Room for the longest row: the head, speeds, latitude, right ascension, declination, house
// and a horary chart's strength, so that a row is written without growing its text.
constexpr std::size_t kRowRoom = 80;

// Appends the first six characters of |v| in the general format of 15 digits ("%.15g").
void appendSpeedDigits(std::string& out, double v) { AppendGeneral15(out, std::fabs(v), 6); }

bool hasStarMark(BodyIndex b) { return b == body::Sun || b == body::Moon || (b >= body::Mercury && b <= body::Saturn); }

char motionLetter(const ChartPositions& p, BodyIndex b, char nodeMark) {
  if (b == body::Sun || b == body::Moon || b == body::PartOfFortune) return ' ';
  if (body::IsNode(b)) return nodeMark;
  return p.retrogradeMark[b];
}

}  // namespace

std::string_view MeanSpeedText(BodyIndex b, int selenaKind) {
  switch (b.value) {
    case body::Proserpina.value: return "[+0.0014]";
    case body::BlackMoon.value: return "[+0.1113]";
    case body::Selena.value: return selenaKind == 1 ? "[+0.1113]" : "[+0.1408]";
    case body::Vesta.value: return "[+0.2715]";
    case body::Juno.value: return "[+0.2260]";
    case body::Pallas.value: return "[+0.2136]";
    case body::Ceres.value: return "[+0.2142]";
    case body::Chiron.value: return "[+0.0194]";
    case body::Sun.value:
    case body::Mercury.value:
    case body::Venus.value: return "[+0.9856]";
    case body::Moon.value: return "[+13.177]";
    case body::NorthNode.value:
    case body::SouthNode.value: return "[-0.0530]";
    case body::Mars.value: return "[+0.5243]";
    case body::Jupiter.value: return "[+0.0833]";
    case body::Saturn.value: return "[+0.0337]";
    case body::Uranus.value: return "[+0.0117]";
    case body::Neptune.value: return "[+0.0060]";
    case body::Pluto.value: return "[+0.0040]";
    default: return {};
  }
}

double BodyListSpeed(const ChartStore& s, BodyIndex b) { return s.positions.speed[b]; }

void FillBodyList(const ChartContext& ctx, const BodyListOptions& options) {
  const ChartStore& s = ctx.store;
  ChartResults& r = ctx.results;
  const ChartPositions& p = s.positions;
  const KindSettings& k = s.settings.kind;
  const StarOrbs orbs = k.orbTable.starOrbs();
  const ChartData& c = ctx.chart;
  const double T = s.currentChartT;
  const ChartObliquity ob(T);
  const AscensionFrame equator(ob, EarthPlace{});  // right ascensions and declinations

  // The nodes' mark follows their motion, the library's speed of the chart's node (the true
  // node's turns back and forth), before the fixed speed of the mean node in the text.
  r.nodeRetrogradeMark = p.speed[body::NorthNode] < 0 ? 'R' : ' ';
  std::string strength;

  for (BodyIndex j : body::All()) {
    if (p.missing[j]) {
      // No place to show: the row says so, and nothing is worked out from a place there is not.
      r.bodyStarLabels[j].clear();
      r.bodyStarMarks[j] = ' ';
      r.bodyCriticalMarks[j] = ' ';
      r.bodyMotionLetters[j] = ' ';
      r.bodyRowTexts[j] = Ru("нет в эфемеридах");
      continue;
    }
    const double L = p.longitude[j];
    const double B = j == body::Sun || body::IsNode(j) ? 0 : p.latitude[j];

    r.bodyStarLabels[j].clear();
    if (j <= body::Pluto) {
      r.bodyStarLabels[j] = FixedStarNear(orbs, j, L, T);
      if (r.bodyStarLabels[j].empty()) r.bodyStarLabels[j] = MinorFixedStarNear(orbs, j, L, T);
    }
    if (hasStarMark(j)) r.bodyStarMarks[j] = PlanetStarMark(j, L, T);
    r.bodyCriticalMarks[j] = CriticalDegreeMark(ChartBodyLongitude(s, j));
    r.bodyMotionLetters[j] = motionLetter(p, j, r.nodeRetrogradeMark);

    // The row is written straight into its text, whose room stays from the chart before.
    std::string& text = r.bodyRowTexts[j];
    text.clear();
    text.reserve(kRowRoom);
    AppendBodyRowHead(text, L, r.bodyMotionLetters[j]);
    if (j == body::PartOfFortune) {
      // The Part has no motion, latitude or declination of its own in the store: its speed
      // columns stay blank, and it is placed on the ecliptic.
      text.append(16, ' ');
    } else {
      double v = BodyListSpeed(s, j);
      text += v >= 0 ? '+' : '-';
      if (std::fabs(v) < 0.0001) v = 0.0001111;  // no speed reads zero
      appendSpeedDigits(text, v);
      text += MeanSpeedText(j, k.selenaKind);
    }
    AppendAngleTextDegMinNS(text, B);
    const EquatorialPlace equatorial = EquatorialPlaceOf(equator, L, SinDeg(B), CosDeg(B));
    AppendAngleTextDddMin(text, equatorial.rightAscension);
    AppendAngleTextDegMinNS(text, equatorial.declination);

    // The body's house serves the label and the strength, its star mark the row and the
    // strength: each is worked out once.
    const bool strengthShown = body::IsPlanet(j) && options.strengthColumnAllowed &&
                               (options.archiveWriteFlag || s.mode.isHorary());
    const int house = HasHouses(s.houseSystemInUse) || strengthShown ? ChartHouseOfBody(s, j) : 0;
    AppendHouseLabel(text, s.houseSystemInUse, house);

    if (strengthShown) {
      const char starMark = hasStarMark(j) ? r.bodyStarMarks[j] : PlanetStarMark(j, L, T);
      PlanetStrengthText(ctx.store, j, strength, PlanetRowFacts{house, starMark});
      text += strength;
    } else {
      text += "    ";
    }
  }

  std::array<std::string, 2> onAngles = StarsOnTheAngles(orbs, c.coordinates, T, s.chartArmc);
  r.culminatingStarText = std::move(onAngles[0]);
  r.risingStarText = std::move(onAngles[1]);
}

}  // namespace vm
