#include "forecast/month/monthlongrange.h"

#include "chart/orbclasses.h"
#include "core/ephemeris.h"
#include "core/bodies.h"
#include "core/houses.h"
#include "core/series1900.h"
#include "core/timebase.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "forecast/month/monthchart.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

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
  l.chironLongitude = s.natalChiron;
  l.chironLatitude = s.natalChironLatitude;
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
  for (const std::string& line : lines) out.push_back(line.substr(1, width));
  return out;
}

double orbOf(const OrbTable& table, int row, int column) {
  if (row < 1 || row > OrbTable::kClasses || column < 1 || column > OrbTable::kSlots) return 0;
  return std::abs(table.at(row, column)) / 60.0;
}

bool cross(double a, double b) { return a * b < 0; }

// ---- Equatorial arcs ----

struct MonthArcPair {
  double direct = kNoArc, converse = kNoArc;
};

MonthArcPair monthEquatorialArc(const MonthForecastState& s, int cusp, int angle, int planet) {
  const ChartObliquity ob(s.birthT);
  const double offset = 30.0 * (cusp - 10);
  auto ascension = [&](double longitude, double latitude) {
    return PlacidusCuspAscension(ob, cusp, s.birthPlace, Norm360(angle + longitude), latitude);
  };
  auto half = [](double x) { return x > 180 ? x - 360 : x; };
  MonthArcPair arcs;
  double last = 0;
  if (planet != 2) {
    last = ascension(s.natal[planet], s.natalLatitudes[planet]);
    arcs.direct = Norm360(last - s.birthArmc - offset);
    arcs.converse = 360 - arcs.direct;
  } else {
    const double A1 = half(Norm360(ascension(s.natal[2], s.natalLatitudes[2]) - s.birthArmc - offset));
    const double T1 = s.birthT + A1 / 360 * kDay;
    arcs.direct = Norm360(ascension(AnalyticMoonLongitude(T1), AnalyticMoonLatitude(T1)) -
                          s.birthArmc - offset);
    const double D1 = half(360 - A1);
    const double T2 = s.birthT - D1 / 360 * kDay;
    last = ascension(AnalyticMoonLongitude(T2), AnalyticMoonLatitude(T2));
    arcs.converse = Norm360(offset + s.birthArmc - last);
  }
  if (last < 0) arcs.direct = arcs.converse = kNoArc;
  return arcs;
}

class MonthEquatorialArcs {
 public:
  MonthEquatorialArcs(const MonthForecastState& s, char longTermKindLetter)
      : s_(s), longTermKindLetter_(longTermKindLetter) {
    chart_.birthT = s.birthT;
    chart_.longitudes = s.natal;
    t15_ = JulianCenturiesET(15, s.month, s.year, 0, 0, 0);
  }

  void pair(int cusp, int planet) {
    for (int a : {-150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180, -135, -45, 45, 135})
      arc(cusp, a, planet);
  }

  void arc(int cusp, int angle, int planet) {
    const MonthArcPair arcs = monthEquatorialArc(s_, cusp, angle, planet);
    const char mark = MonthCuspContactMark(s_, longTermKindLetter_, cusp, angle, planet);
    const std::string label = ArcCuspLabel(cusp), asp(1, AspectGlyphOfAngle(angle)),
                      glyph(1, PlanetGlyph(planet));
    const std::string direct = std::string(1, mark) + " " + label + " " + asp + " " + glyph;
    const std::string converse = std::string(1, mark) + " " + glyph + " " + asp + " " + label;
    if (arcs.direct < kArcLimit && due(forward(arcs.direct), angle)) write(direct);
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
  double forward(double A) const { return s_.birthT + (A + ForwardArcKey(chart_, A)) / 100; }
  double backward(double A) const { return s_.birthT + (A + BackwardArcKey(chart_, A)) / 100; }
  bool due(double Y, int angle) const {
    return std::fabs(Y - t15_) < (angle == 0 ? 0.01 : 0.005);
  }
  void write(const std::string& line) {
    const std::string cut = line.substr(0, 23);
    if (cut == previous_) return;
    previous_ = cut;
    lines.push_back(cut);
  }

  const MonthForecastState& s_;
  char longTermKindLetter_;
  EquatorialArcChart chart_;
  double t15_ = 0;
  std::string previous_;
};

// ---- Slow transits ----

// Transiting points: 3, 4 the nodes, 8..12 Jupiter .. Pluto, 13 Chiron. Targets: 0 natal
// Chiron, 1..12 the natal points, 13..24 the cusps of TransitCusps.
constexpr int kChiron = 13;

// The row of a transiting point: 1..12 the planets and nodes, kChiron Chiron.
int transitRow(int point) {
  return point == kChiron ? OrbRowOf(OrbPointClass::Chiron) : OrbRowOf(OrbClassOfBody(BodyIndex(point)));
}

std::string targetLabel(int j) {
  if (j == 0) return std::string(1, kChironGlyph);
  if (j <= 12) return std::string(1, PlanetGlyph(j));
  return ArcCuspLabel(j - 12);
}

char transitingGlyph(int t) { return t == kChiron ? kChironGlyph : PlanetGlyph(t); }

class MonthSlowTransits {
 public:
  explicit MonthSlowTransits(const MonthForecastState& s) : s_(s), o_(s.options) {
    static const int kLastDay[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double T[2] = {JulianCenturiesET(1, s.month, s.year, 0, 0, 0),
                         JulianCenturiesET(kLastDay[s.month], s.month, s.year, 0, 0, 0)};
    for (int i = 0; i < 2; ++i) {
      eps_[i] = TrueObliquityOfDate(T[i]);
      lon_[i][3] = EphemerisLongitude(body::NorthNode, T[i]);
      lon_[i][4] = EphemerisLongitude(body::SouthNode, T[i]);
      const BodyIndex slow[5] = {body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
                                 body::Pluto};
      for (int k = 0; k < 5; ++k) {
        lon_[i][8 + k] = EphemerisLongitude(slow[k], T[i]);
        lat_[i][8 + k] = EphemerisLatitude(slow[k], T[i]);
      }
      lon_[i][kChiron] = EphemerisLongitude(body::Chiron, T[i]);
      lat_[i][kChiron] = EphemerisLatitude(body::Chiron, T[i]);
    }
  }

  Lines run() {
    const int first = o_.transitsOverChiron ? 0 : 1;
    const int lastConjunction = o_.transitsOverCusps ? 24 : 12;
    std::vector<int> movers = {8, 9, 10, 11, 12};
    if (o_.chironTransits) movers.push_back(kChiron);
    for (int t : movers)
      for (int j = first; j <= lastConjunction; ++j) test(t, 0, j);
    for (int t : movers)
      for (int j = first; j <= 12; ++j)
        if (j != 2 && j != 3 && j != 4) test(t, 30, j);
    for (int a : {45, 60, 90, 120, 180, 135, 150})
      for (int t : movers)
        for (int j = first; j <= 12; ++j)
          if (j != 3 && j != 4) test(t, a, j);
    for (int j = first; j <= 24; ++j)
      if (j != 4) test(3, 0, j);
    for (int j = first; j <= 24; ++j)
      if (j != 3 && j != 4) test(4, 0, j);
    test(3, 90, 3);
    test(3, 180, 3);
    if (o_.declinationTransits) {
      std::vector<int> decl;
      if (o_.chironTransits) decl.push_back(kChiron);
      for (int t = 8; t <= 12; ++t) decl.push_back(t);
      for (int t : decl)
        for (int j = first; j <= 12; ++j)
          if (j != 3 && j != 4) declination(t, j);
    }
    return std::move(lines_);
  }

 private:
  double natalLongitude(int j) const {
    if (j == 0) return s_.natalChiron;
    if (j <= 12) return s_.natal[j];
    return s_.transitCusps[j - 12];
  }
  double natalLatitude(int j) const {
    if (j == 0) return s_.natalChironLatitude;
    return j <= 12 ? s_.natalLatitudes[j] : 0;
  }
  bool ownPlace(int t, int j) const { return t == j || (t == kChiron && j == 0); }

  void test(int t, int a, int j) {
    const int column = AspectNumber(a, 0);
    const double rowT = orbOf(s_.transitOrbs, transitRow(t), column);
    const double rowJ = orbOf(s_.transitOrbs, MonthTargetOrbRow(j), column);
    double orb = (rowT == 0 || rowJ == 0) ? 0 : (j >= 13 ? rowJ : rowT);
    if (o_.exactTransitsOnly) orb = 1e-8;
    const double L = natalLongitude(j);
    for (int side : {1, -1}) {
      if (side < 0 && !(a > 0 && a < 180)) break;
      const double x0 = Norm180(lon_[0][t] + side * a - L), x1 = Norm180(lon_[1][t] + side * a - L);
      const bool found = std::fabs(x0) < orb || std::fabs(x1) < orb ||
                         (cross(x0, x1) && std::fabs(x0) < 44 && std::fabs(x1) < 44 && orb > 0);
      if (!found) continue;
      if (a != 0 && !o_.thirdCategoryTransits && !ownPlace(t, j)) continue;
      std::string line(1, transitingGlyph(t));
      line += AspectGlyphOfAngle(a);
      line += targetLabel(j);
      if (cross(x0, x1)) {
        line += "(0\xB0)";
      } else {
        const long r = std::lround(std::min(std::fabs(x0), std::fabs(x1)));
        line += "(" + std::to_string(r).substr(0, 1) + "\xB0)";
      }
      lines_.push_back(line.substr(0, 66));
    }
  }

  void declination(int t, int j) {
    const double dN = DeclinationOfPoint(natalLongitude(j), natalLatitude(j), TrueObliquityOfDate(s_.birthT));
    const double d0 = DeclinationOfPoint(lon_[0][t], lat_[0][t], eps_[0]);
    const double d1 = DeclinationOfPoint(lon_[1][t], lat_[1][t], eps_[1]);
    const double e0 = std::fabs(std::fabs(d0) - std::fabs(dN));
    const double e1 = std::fabs(std::fabs(d1) - std::fabs(dN));
    const double e = e0 < e1 ? e0 : e1;
    auto orbIn = [&](int column) {
      const double rowT = orbOf(s_.transitOrbs, transitRow(t), column);
      return orbOf(s_.transitOrbs, MonthTargetOrbRow(j), column) == 0 ? 0 : rowT;
    };
    const bool passes = (std::fabs(d0) < std::fabs(dN) && std::fabs(dN) < std::fabs(d1)) ||
                        (std::fabs(d0) > std::fabs(dN) && std::fabs(dN) > std::fabs(d1));
    const std::string head(1, transitingGlyph(t));
    const std::string target = targetLabel(j);
    auto form = [&](char glyph, bool exact) {
      return head + glyph + target + "(" + (exact ? std::string("0") : std::to_string(std::lround(e))) +
             "\xB0)";
    };
    std::string text;
    const double parallel = orbIn(19), contra = orbIn(20);
    if ((e0 < parallel || e1 < parallel) && (dN * d0 > 0 || std::fabs(d0 - dN) < parallel)) {
      text = form('\xE6', false);
      if (passes) text = form('\xE6', true);
    }
    if ((e0 < contra || e1 < contra) && dN * d0 < 0) {
      text = form('\xE7', false);
      if (passes) text = form('\xE7', true);
    }
    if (o_.exactTransitsOnly && text.find("(0\xB0)") == std::string::npos) text.clear();
    if (!text.empty()) lines_.push_back(text.substr(0, 66));
  }

  const MonthForecastState& s_;
  const MonthOptions& o_;
  double lon_[2][14] = {};
  double eps_[2] = {};  // the obliquity at the start and the end of the month
  double lat_[2][14] = {};
  Lines lines_;
};

}  // namespace

int AspectNumber(int angle, int fallback) {
  const int slot = AspectSlotOfAngle(angle);
  return slot != 0 ? slot : fallback;
}

int MonthTargetOrbRow(int target) {
  if (target == 0) return OrbRowOf(OrbPointClass::Chiron);
  if (target <= 12) return OrbRowOf(OrbClassOfBody(BodyIndex(target)));
  return OrbRowOf(OrbClassOfCusp(target - 12));
}

Lines MonthEquatorialArcLines(const MonthForecastState& s, char longTermKindLetter,
                              const std::function<void(int cusp)>& progress) {
  MonthEquatorialArcs arcs(s, longTermKindLetter);
  for (int cusp = 1; cusp <= 12; ++cusp) {
    if (progress) progress(cusp);
    for (int planet = 1; planet <= 12; ++planet) {
      if (planet == 3 || planet == 4) arcs.arc(cusp, 0, planet);
      else arcs.pair(cusp, planet);
    }
  }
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
  return withoutPrefix(ProfectionLines(longTermView(s), s.month, s.year), std::string::npos);
}

Lines MonthSlowTransitLines(const MonthForecastState& s) { return MonthSlowTransits(s).run(); }

}  // namespace vm
