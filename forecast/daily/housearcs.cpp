/*
 * Finds the cusp and planet pairs that the day's arc brings together and turns them into text
 * lines. A pair is tested in both directions, and its significance mark decides in which of two
 * passes it appears. The passes are joined into one file, and four such files cover both charts
 * and both kinds of event.
 */
#include "forecast/daily/housearcs.h"

#include "core/rounding.h"
#include "core/timebase.h"
#include "forecast/daily/daysignificance.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kExactOrb = 2.5;
constexpr double kApproachOrb = 5.5;

// Expects a value from 0 to 360 and looks at both ends, since 358 is only 2 degrees short of the
// full circle and so counts as exact.
bool isExact(double m) { return m < kExactOrb || m > 360.0 - kExactOrb; }

// Judges the day arc by itself, by its distance from zero or a full circle: an arc of 357 gives
// 360 - 357 = 3, hence "d.[3]" for the approaching kind. An empty result means the writer adds no
// header.
std::string headerOf(double dayArc, ArcKind kind) {
  const double a = std::fabs(dayArc);
  if (kind == ArcKind::Exact) return isExact(a) ? "d" : "";
  if (a >= kExactOrb && a < kApproachOrb) return "d.[" + std::to_string(RoundHalfEven(a)) + "]";
  if (a >= 360.0 - kApproachOrb && a <= 360.0 - kExactOrb)
    return "d.[" + std::to_string(RoundHalfEven(360.0 - a)) + "]";
  return "";
}

}  // namespace

std::string HouseArcCuspLabel(int cusp) {
  static const char* const kLabels[13] = {"", "A\xE5", "II", "III", "IV", "V", "VI",
                                          "VII", "VIII", "IX", "X", "XI", "XII"};
  return cusp >= 1 && cusp <= 12 ? kLabels[cusp] : "";
}

Lines HouseArcPairLines(const DailyForecastState& s, ArcChart chart, ArcKind kind, ArcPass pass,
                        int cusp, BodyIndex planet) {
  Lines lines;
  const bool natal = chart == ArcChart::Natal;
  const double C = natal ? s.natalCusps[cusp] : s.returnCusps[cusp];
  const double P = natal ? s.natalPlanets[planet] : s.returnBodies[planet];
  const double A = s.dayArc;
  const char mark = ArcSignificanceMark(s, cusp, planet, s.planetScores[planet]);
  // Lets a pair through in one pass only, so joining the two passes neither repeats nor loses it.
  if ((mark == '*') != (pass == ArcPass::Significant)) return lines;
  const std::string event = HouseArcCuspLabel(cusp) + " " + mark + PlanetGlyph(planet);
  if (kind == ArcKind::Exact) {
    if (isExact(Norm360(P - C - A)) || isExact(Norm360(P - C + A))) lines.push_back(event);
    return lines;
  }
  // With the cusp at 100, the planet at 134 and an arc of 30, the differences are 4 and 64, so a
  // single line ending in {4} comes out.
  for (double d : {Norm180(P - C - A), Norm180(P - C + A)}) {
    const double distance = std::fabs(d);
    if (distance > kExactOrb && distance < kApproachOrb)
      lines.push_back(event + "  {" + std::to_string(RoundHalfEven(distance)) + "}");
  }
  return lines;
}

Lines HouseArcWriterLines(const DailyForecastState& s, ArcChart chart, ArcKind kind,
                          ArcPass pass) {
  Lines lines;
  if (pass == ArcPass::Significant) {
    const std::string header = headerOf(s.dayArc, kind);
    if (!header.empty()) lines.push_back(header);
  }
  for (int cusp = 1; cusp <= 12; ++cusp)
    for (BodyIndex planet : body::Planets()) {
      Lines pair = HouseArcPairLines(s, chart, kind, pass, cusp, planet);
      lines.insert(lines.end(), pair.begin(), pair.end());
    }
  return lines;
}

Lines HouseArcFileLines(const DailyForecastState& s, ArcChart chart, ArcKind kind) {
  Lines lines = HouseArcWriterLines(s, chart, kind, ArcPass::Significant);
  Lines other = HouseArcWriterLines(s, chart, kind, ArcPass::Other);
  lines.insert(lines.end(), other.begin(), other.end());
  return lines;
}

bool WriteHouseArcFiles(const DailyForecastState& s, const std::filesystem::path& folder,
                        const std::string& suffix) {
  struct File {
    const char* name;
    ArcChart chart;
    ArcKind kind;
  };
  static const File kFiles[] = {{"NDUG", ArcChart::Natal, ArcKind::Exact},
                                {"NDUGPR", ArcChart::Natal, ArcKind::Approaching},
                                {"SDUG", ArcChart::Solar, ArcKind::Exact},
                                {"SDUGPR", ArcChart::Solar, ArcKind::Approaching}};
  bool ok = true;
  // The write stands before "&& ok" so that one failure does not keep the remaining files from
  // being tried.
  for (const File& f : kFiles)
    ok = WriteLines(folder / (f.name + suffix), HouseArcFileLines(s, f.chart, f.kind)) && ok;
  return ok;
}

}  // namespace vm
