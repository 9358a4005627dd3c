// Progressions, directions of one degree a year, solar-arc directions and profections.
#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "forecast/longterm/slowtransitscan.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// Progressed planets in their computing order (the Moon apart).
struct ProgressedSet {
  // Positions of the planets at the progressed and converse moments of the month's start,
  // and of its end: a day of progressed time for each year of the month's days.
  BodyValues<double> direct, converse, directLater, converseLater;
};

// The progressed planets are the Sun .. Saturn without the nodes.
constexpr BodyIndex kProgressed[] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                     body::Mars, body::Jupiter, body::Saturn};

// The natal points of the progressions: the planets, and the Ascendant and the Midheaven of
// cusp set B.
constexpr TransitTarget kAscendant{NoBody, 1}, kMidheaven{NoBody, 10};

// The orb row: a natal planet's by the class of the progressed planet, the angle's its own.
int progressionOrbRow(BodyIndex planet, TransitTarget natal) {
  if (natal.isCusp()) return OrbRowOf(OrbClassOfCusp(natal.cusp));
  return OrbRowOf(MovingClassOfPlanet(planet.value).value());
}

double orbDegrees(const OrbTable& table, int row, int slot) {
  if (row < 1 || row > OrbTable::kClasses || slot < 1 || slot > OrbTable::kSlots) return 0;
  return std::abs(table.at(row, slot)) / 60.0;
}

double natalPointLongitude(const LongTermForecastState& s, TransitTarget point) {
  return point.isCusp() ? s.cuspsB[point.cusp] : s.longitudes[point.body];
}

std::string natalPointLabel(TransitTarget point) {
  if (point.cusp == kAscendant.cusp) return "A\xE5";
  if (point.cusp == kMidheaven.cusp) return "MC";
  return std::string(1, PlanetGlyph(point.body));
}

// The conjunction targets: the planets, then the Ascendant and the Midheaven.
std::vector<TransitTarget> conjunctionTargets() {
  std::vector<TransitTarget> v = TransitTargets(body::Sun, false);
  v.push_back(kAscendant);
  v.push_back(kMidheaven);
  return v;
}

void progression(const LongTermForecastState& s, const ProgressedSet& p, BodyIndex planet, int angle,
                 TransitTarget natalPoint, Lines& out) {
  const double orb = orbDegrees(s.progressionOrbs, progressionOrbRow(planet, natalPoint),
                                AspectSlotOfAngle(std::abs(angle)));
  const double n = natalPointLongitude(s, natalPoint);
  const double d[9] = {0,
                       Norm180(p.direct[planet] - angle - n),
                       Norm180(p.direct[planet] + angle - n),
                       Norm180(p.converse[planet] - angle - n),
                       Norm180(p.converse[planet] + angle - n),
                       Norm180(p.directLater[planet] - angle - n),
                       Norm180(p.directLater[planet] + angle - n),
                       Norm180(p.converseLater[planet] - angle - n),
                       Norm180(p.converseLater[planet] + angle - n)};
  const bool oneSided = angle == 0 || angle == 180;
  auto write = [&](int i, bool converse) {
    std::string line(1, d[i] * d[i + 4] < 0 ? '=' : 'P');
    line += std::string(1, PlanetGlyph(planet)) + " " + AspectGlyphOfAngle(angle) + " " +
            natalPointLabel(natalPoint);
    if (converse) line += " -";
    out.push_back(line);
  };
  if (std::fabs(d[1]) < orb) write(1, false);
  if (std::fabs(d[2]) < orb && !oneSided) write(2, false);
  if (s.options[LongTermOption::ConverseProgressions]) {
    if (std::fabs(d[3]) < orb) write(3, true);
    if (std::fabs(d[4]) < orb && !oneSided) write(4, true);
  }
}

// The arc of a month and what it gains during the month, for the directions and profections.
struct MonthArc {
  double arc = 0, span = 0;
};


// The crossing of one aspect during the month: which side crossed, with its start and end
// distances; none when neither did.
struct Crossing {
  bool found = false;
  double start = 0, end = 0;
};

Crossing crossingOf(double directed, double natal, int angle, const MonthArc& m) {
  const double d = directed + m.arc;
  const double de = d + m.span;
  const double e1 = Norm180(d - angle - natal), e2 = Norm180(d + angle - natal);
  const double e3 = Norm180(de - angle - natal), e4 = Norm180(de + angle - natal);
  if (std::fabs(e1) < 44 && e1 * e3 < 0) return {true, e1, e3};
  if (std::fabs(e2) < 44 && e2 * e4 < 0) return {true, e2, e4};
  return {};
}

// The aspects a progressed planet or Moon makes to the natal planets (the conjunction apart).
constexpr auto kProgressedAspects =
    DegreesOfAspects({Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition});
// The aspects of the profections between planets.
constexpr auto kProfectionAspects = DegreesOfAspects(
    {Aspect::Conjunction, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition});
// The aspects of the directions.
constexpr auto kDirectionAngles = DegreesOfAspects({Aspect::Conjunction, Aspect::Semisextile, Aspect::Decile, Aspect::Novile, Aspect::Semisquare, Aspect::Sextile, Aspect::Quintile, Aspect::Binovile, Aspect::Square, Aspect::Centile, Aspect::Tridecile, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Biquintile, Aspect::Quincunx, Aspect::Opposition});

// The points of the directions, the planets and then the cusps of set B, directed onto
// each other, a cusp never onto a cusp.
Lines directionLines(const LongTermForecastState& s, const MonthArc& m, char letter) {
  Lines out;
  const std::vector<TransitTarget> points = TransitTargets(body::Sun, true);
  for (TransitTarget i : points)
    for (TransitTarget j : points) {
      if (i.isCusp() && j.isCusp()) continue;
      for (int angle : kDirectionAngles)
        if (crossingOf(natalPointLongitude(s, i), natalPointLongitude(s, j), angle, m).found)
          out.push_back(std::string(1, letter) + DirectionPointLabel(i) + " " +
                        AspectGlyphOfAngle(angle) + " " + DirectionPointLabel(j));
    }
  return out;
}

}  // namespace

MonthBounds MonthBoundsOf(int month, int year) {
  return {JulianCenturiesET(1, month, year, 0, 0, 0),
          JulianCenturiesET(DaysInMonth(month, year), month, year, 24, 0, 0)};
}

std::string DirectionPointLabel(TransitTarget point) {
  if (point.isCusp()) return ArcCuspLabel(point.cusp);
  return body::IsPlanet(point.body) ? std::string(1, PlanetGlyph(point.body)) : "";
}

Lines ProgressionLines(const LongTermForecastState& s, int month, int year,
                       const EphemerisSource& eph) {
  const MonthBounds b = MonthBoundsOf(month, year);
  // "=" marks an aspect exact within this calendar month: between the progressed moments of
  // its first midnight and of its last.
  const double e = (b.start - s.birthT) / 365.25, eEnd = (b.end - s.birthT) / 365.25;
  const double tp = s.birthT + e, tc = s.birthT - e;
  ProgressedSet p;
  for (BodyIndex planet : kProgressed) {
    const LibraryBody b = LibraryBodyOf(planet);
    p.direct[planet] = eph.longitude(b, tp);
    p.converse[planet] = eph.longitude(b, tc);
    p.directLater[planet] = eph.longitude(b, s.birthT + eEnd);
    p.converseLater[planet] = eph.longitude(b, s.birthT - eEnd);
  }
  std::vector<BodyIndex> planets = {body::Sun, body::Mercury, body::Venus, body::Mars};
  if (s.options[LongTermOption::JupiterProgressions]) planets.push_back(body::Jupiter);
  if (s.options[LongTermOption::SaturnProgressions]) planets.push_back(body::Saturn);

  Lines out;
  const std::vector<TransitTarget> conjunctions = conjunctionTargets();
  for (BodyIndex planet : planets) {
    for (TransitTarget t : conjunctions) progression(s, p, planet, 0, t, out);
    progression(s, p, planet, 45, {planet, 0}, out);
    // The aspects meet the natal planets but not the nodes.
    for (BodyIndex natal : body::Planets())
      if (!body::IsNode(natal))
        for (int angle : kProgressedAspects) progression(s, p, planet, angle, {natal, 0}, out);
  }
  for (TransitTarget t : conjunctions) progression(s, p, body::Moon, 0, t, out);
  for (int angle : kProgressedAspects) progression(s, p, body::Moon, angle, {body::Moon, 0}, out);
  return out;
}

Lines DegreeDirectionLines(const LongTermForecastState& s, int month, int year) {
  const MonthBounds b = MonthBoundsOf(month, year);
  MonthArc m;
  m.arc = (b.start - s.birthT) * 100;
  m.span = (b.end - s.birthT) * 100 - m.arc;
  return directionLines(s, m, 'G');
}

Lines SolarArcDirectionLines(const LongTermForecastState& s, int month, int year) {
  const MonthBounds b = MonthBoundsOf(month, year);
  const double sun = s.longitudes[body::Sun];
  MonthArc m;
  m.arc = Norm180(EphemerisLongitude(body::Sun, s.birthT + (b.start - s.birthT) / 365.25) - sun);
  m.span = Norm180(EphemerisLongitude(body::Sun, s.birthT + (b.end - s.birthT) / 365.25) - sun) - m.arc;
  return directionLines(s, m, 'S');
}

Lines ProfectionLines(const LongTermForecastState& s, int month, int year) {
  const MonthBounds b = MonthBoundsOf(month, year);
  MonthArc m;
  m.arc = (b.start - s.birthT) * 3000;
  m.span = (b.end - s.birthT) * 3000 - m.arc;
  const int days = DaysInMonth(month, year);
  struct Entry {
    std::string line;
    int day;
  };
  std::vector<Entry> entries;
  for (BodyIndex i : body::Planets())
    for (BodyIndex j : body::Planets())
      for (int angle : kProfectionAspects) {
        const Crossing c = crossingOf(s.longitudes[i], s.longitudes[j], angle, m);
        if (!c.found) continue;
        const int day = static_cast<int>(std::trunc(days * std::fabs(c.start) /
                                                    (std::fabs(c.start) + std::fabs(c.end)))) +
                        1;
        Entry e{std::string("F") + PlanetGlyph(i) + " " + AspectGlyphOfAngle(angle) + " " +
                    PlanetGlyph(j) + " =" + std::to_string(day),
                day};
        if (static_cast<int>(entries.size()) < kProfectionSlots) entries.push_back(e);
        else entries.back() = e;
      }
  Lines out;
  for (int d = 1; d <= days; ++d)
    for (const Entry& e : entries)
      if (e.day == d) out.push_back(e.line);
  return out;
}

}  // namespace vm
