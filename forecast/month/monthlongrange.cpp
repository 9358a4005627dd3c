/*
 * Builds the month page's text lines for the long-range techniques. Equatorial arcs are computed
 * here, cusp by cusp and planet by planet, and kept when the time they fall due lies close to the
 * 15th of the month. Progressions, directions and profections come from the long-term routines,
 * which receive a converted copy of the month's state, and their lines are then trimmed. Slow
 * transits are scanned over the month and formatted here. Column positions matter, since the
 * month's colouring reads characters by index.
 */
#include "forecast/month/monthlongrange.h"

#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/ephemeris.h"
#include "core/bodies.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/month/monthchart.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// One day in Julian centuries, the unit of birthT.
constexpr double kDay = 1.0 / 36525.0;

// The month's chart as the long-term techniques read it: planets, cusp set B (here the
// element cusps), the orbs and the progression options.
LongTermForecastState longTermView(const MonthForecastState& s) {
  LongTermForecastState l;
  l.birthT = s.birthT;
  l.birthArmc = s.birthArmc;
  l.coordinates.latDeg = s.birthPlace.latDeg;
  l.coordinates.latMin = s.birthPlace.latMin;
  l.longitudes = s.natal;
  l.latitudes = s.natalLatitudes;
  l.chironMissing = s.natalChironMissing;
  // The three cusp sets receive the same cusps, so a technique finds them whichever set it reads.
  l.cuspsA = l.cuspsB = l.cuspsC = s.longTermCopyCusps;
  l.transitOrbs = s.transitOrbs;
  l.progressionOrbs = s.progressionOrbs;
  l.options[LongTermOption::JupiterProgressions] = s.options.jupiterProgressions;
  l.options[LongTermOption::SaturnProgressions] = s.options.saturnProgressions;
  l.options[LongTermOption::ConverseProgressions] = s.options.converseProgressions;
  return l;
}

// The long-term lines carry a one-letter technique prefix the month files do without.
Lines withoutPrefix(const Lines& lines, size_t width) {
  Lines out;
  // A line must hold at least its prefix, as substr(1) throws on an empty string.
  for (const std::string& line : lines) out.push_back(line.substr(1, width));
  return out;
}

// ---- Equatorial arcs ----

struct MonthArcPair {
  double direct = kNoArc, converse = kNoArc;
};

MonthArcPair monthEquatorialArc(const MonthForecastState& s, int cusp, int angle, BodyIndex planet) {
  const ChartObliquity ob(s.birthT);
  // The offset counts from the tenth cusp: 0 for cusp 10, 60 for cusp 12, -270 for cusp 1. An arc
  // is the ascension less the birth ARMC and this offset.
  const double offset = 30.0 * (cusp - 10);
  auto ascension = [&](double longitude, double latitude) {
    return PlacidusCuspAscension(ob, cusp, s.birthPlace, Norm360(angle + longitude), latitude);
  };
  auto half = [](double x) { return x > 180 ? x - 360 : x; };
  MonthArcPair arcs;
  double last = 0;
  if (planet != body::Moon) {
    last = ascension(s.natal[planet], s.natalLatitudes[planet]);
    arcs.direct = Norm360(last - s.birthArmc - offset);
    arcs.converse = 360 - arcs.direct;
  } else {
    // The Moon's direct arc is found in two passes: A1 from the natal position, then again from
    // the Moon's position A1/360 of a day from birth. With A1 = 90 that is six hours later; a
    // negative A1 goes back before birth.
    const double A1 = half(Norm360(ascension(s.natal[body::Moon], s.natalLatitudes[body::Moon]) -
                                   s.birthArmc - offset));
    const double T1 = s.birthT + A1 / 360 * kDay;
    arcs.direct = Norm360(ascension(EphemerisLongitude(body::Moon, T1), EphemerisLatitude(body::Moon, T1)) -
                          s.birthArmc - offset);
    const double D1 = half(360 - A1);
    const double T2 = s.birthT - D1 / 360 * kDay;
    last = ascension(EphemerisLongitude(body::Moon, T2), EphemerisLatitude(body::Moon, T2));
    arcs.converse = Norm360(offset + s.birthArmc - last);
  }
  // A negative ascension means there is no arc. `last` itself has to be tested, because Norm360
  // has already turned the result into an ordinary-looking angle.
  if (last < 0) arcs.direct = arcs.converse = kNoArc;
  return arcs;
}

class MonthEquatorialArcs {
 public:
  MonthEquatorialArcs(const MonthForecastState& s, ChartSex longTermSex)
      : s_(s), longTermSex_(longTermSex) {
    chart_.birthT = s.birthT;
    chart_.longitudes = s.natal;
    t15_ = JulianCenturiesET(15, s.month, s.year, 0, 0, 0);
  }

  void pair(int cusp, BodyIndex planet) {
    // This order sets the order of the lines and which of them are neighbours for the duplicate
    // check in write().
    for (int a : {-150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180, -135, -45, 45, 135})
      arc(cusp, a, planet);
  }

  void arc(int cusp, int angle, BodyIndex planet) {
    const MonthArcPair arcs = monthEquatorialArc(s_, cusp, angle, planet);
    const char mark = MonthCuspContactMark(s_, longTermSex_, cusp, angle, planet);
    const std::string label = ArcCuspLabel(cusp), asp(1, AspectGlyphOfAngle(angle)),
                      glyph(1, PlanetGlyph(planet));
    const std::string direct = std::string(1, mark) + " " + label + " " + asp + " " + glyph;
    const std::string converse = std::string(1, mark) + " " + glyph + " " + asp + " " + label;
    if (arcs.direct < kArcLimit && due(forward(arcs.direct), angle)) write(direct);
    // A converse arc is tried with both keys. For a conjunction `found` blocks the second attempt;
    // for other angles write() drops the repeat.
    bool found = false;
    if (arcs.converse < kArcLimit && due(forward(arcs.converse), angle)) {
      write(converse);
      found = true;
    }
    if (arcs.converse < kArcLimit && !(angle == 0 && found) && due(backward(arcs.converse), angle))
      write(converse);
  }

  Lines lines;

 private:
  // Arc plus key is read as years of life: a sum of 30 gives 0.30 of a century after birth.
  double forward(double A) const { return s_.birthT + (A + ForwardArcKey(chart_, A)) / 100; }
  double backward(double A) const { return s_.birthT + (A + BackwardArcKey(chart_, A)) / 100; }
  bool due(double Y, int angle) const {
    // In centuries, 0.01 is a year either side of the 15th for a conjunction and 0.005 half a year
    // for other angles.
    return std::fabs(Y - t15_) < (angle == 0 ? 0.01 : 0.005);
  }
  void write(const std::string& line) {
    const std::string cut = line.substr(0, 23);
    // Compares with the last written line alone, after cutting, so the same text can return once
    // another has come between.
    if (cut == previous_) return;
    previous_ = cut;
    lines.push_back(cut);
  }

  const MonthForecastState& s_;
  ChartSex longTermSex_;
  EquatorialArcChart chart_;
  double t15_ = 0;
  std::string previous_;
};

// ---- Slow transits ----

// The month's slow transits in the month's line form.
Lines monthSlowTransitLines(const MonthForecastState& s) {
  // The interval ends on the last day at 0:00, February on the 28th also in a leap year.
  static const int kLastDay[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const SlowTransitNatal natal{s.natal, s.natalLatitudes, s.transitCusps, s.birthT, s.transitOrbs,
                               s.natalChironMissing};
  const MonthOptions& o = s.options;
  const SlowTransitOptions options{o.chironTransits, o.transitsOverChiron, o.transitsOverCusps,
                                   o.thirdCategoryTransits, o.exactTransitsOnly, o.declinationTransits};
  const EphemerisSource& eph = LibraryEphemeris();
  const std::vector<SlowTransitMoment> moments =
      SlowTransitMomentsOver(eph, JulianCenturiesET(1, s.month, s.year, 0, 0, 0),
                             JulianCenturiesET(kLastDay[s.month], s.month, s.year, 0, 0, 0));
  Lines lines;
  for (const SlowTransitHit& h : ScanSlowTransits(natal, options, SlowTransitPage::Month, moments)) {
    std::string line(1, SlowPointGlyph(h.transiting));
    if (h.kind == SlowTransitKind::Longitude) {
      line += AspectGlyphOfAngle(std::abs(h.side));
      line += TransitTargetLabel(h.target);
      // A crossing is shown as 0; otherwise the distance is rounded and its first digit kept, so
      // 2.6 gives 3.
      line += h.crossing ? "(0\xB0)" : "(" + std::to_string(std::lround(h.distance)).substr(0, 1) + "\xB0)";
    } else {
      line += h.kind == SlowTransitKind::Parallel ? '\xE6' : '\xE7';
      line += TransitTargetLabel(h.target);
      line += "(" + (h.crossing ? std::string("0") : std::to_string(std::lround(h.distance))) + "\xB0)";
    }
    lines.push_back(line.substr(0, 66));
  }
  return lines;
}

}  // namespace

int AspectNumber(int angle, int fallback) {
  const int slot = AspectSlotOfAngle(angle);
  return slot != 0 ? slot : fallback;
}

Lines MonthEquatorialArcLines(const MonthForecastState& s, ChartSex longTermSex,
                              const std::function<void(int cusp)>& progress) {
  MonthEquatorialArcs arcs(s, longTermSex);
  for (int cusp = 1; cusp <= 12; ++cusp) {
    if (progress) progress(cusp);
    for (BodyIndex planet : body::Planets()) {
      // The nodes get the conjunction alone, the other bodies all 16 angles of pair().
      if (body::IsNode(planet)) arcs.arc(cusp, 0, planet);
      else arcs.pair(cusp, planet);
    }
  }
  // A plain return would copy a member of a local object, so the move is spelled out.
  return std::move(arcs.lines);
}

Lines MonthProgressionLines(const MonthForecastState& s) {
  Lines out;
  for (const std::string& line : ProgressionLines(longTermView(s), s.month, s.year))
    out.push_back((line[0] == '=' ? "= " : "  ") + line.substr(1, 11));
  return out;
}

Lines MonthDegreeDirectionLines(const MonthForecastState& s) {
  return withoutPrefix(DegreeDirectionLines(longTermView(s), s.month, s.year), 32);
}

Lines MonthSolarArcDirectionLines(const MonthForecastState& s) {
  return withoutPrefix(SolarArcDirectionLines(longTermView(s), s.month, s.year), 32);
}

Lines MonthProfectionLines(const MonthForecastState& s) {
  // npos keeps the whole rest of the line, where directions are cut to 32 characters.
  return withoutPrefix(ProfectionLines(longTermView(s), s.month, s.year), std::string::npos);
}

Lines MonthSlowTransitLines(const MonthForecastState& s) { return monthSlowTransitLines(s); }

}  // namespace vm
