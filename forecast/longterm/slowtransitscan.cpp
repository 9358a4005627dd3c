#include "forecast/longterm/slowtransitscan.h"

#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/turningseparation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

constexpr BodyIndex kSlowPlanets[] = {body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
                                      body::Pluto};

// |entry| / 60 of one row and column; 0 outside the table.
double orbOf(const OrbTable& table, int row, int column) {
  if (row < 1 || row > OrbTable::kClasses || column < 1 || column > OrbTable::kSlots) return 0;
  return std::abs(table.at(row, column)) / 60.0;
}

bool cross(double a, double b) { return a * b < 0; }

// More than a slow point travels in a month, in longitude or in declination, in degrees.
constexpr double kMonthTravel = 12;

class Scan {
 public:
  Scan(const SlowTransitNatal& natal, const SlowTransitOptions& o, SlowTransitPage page,
       const std::vector<SlowTransitMoment>& moments)
      : n_(natal), o_(o), page_(page), moments_(moments), start_(moments.front()), end_(moments.back()) {}

  std::vector<SlowTransitHit> run() {
    // Chiron is met and moves only where the ephemeris library gives it.
    const bool overChiron = o_.overChiron && !n_.chironMissing;
    const bool chironMoves = o_.chironTransits && !start_.chironMissing && !end_.chironMissing;
    const BodyIndex first = overChiron ? body::Chiron : body::Sun;
    std::vector<BodyIndex> movers(std::begin(kSlowPlanets), std::end(kSlowPlanets));
    if (chironMoves) movers.push_back(body::Chiron);
    auto targets = [&](bool cusps) { return TransitTargets(first, cusps); };
    for (BodyIndex t : movers)
      for (TransitTarget j : targets(o_.overCusps)) longitude(t, 0, j);
    static constexpr auto kAspects = DegreesOfAspects({Aspect::Semisextile, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition, Aspect::Sesquiquadrate, Aspect::Quincunx});
    for (int a : kAspects)
      for (BodyIndex t : movers)
        for (TransitTarget j : targets(false))
          if (!body::IsNode(j.body) && !(a == 30 && page_ == SlowTransitPage::Month && j.body == body::Moon))
            longitude(t, a, j);
    const bool nodesOverCusps = page_ == SlowTransitPage::Month || o_.overCusps;
    for (TransitTarget j : targets(nodesOverCusps))
      if (j.body != body::SouthNode) longitude(body::NorthNode, 0, j);
    for (TransitTarget j : targets(nodesOverCusps))
      if (!body::IsNode(j.body)) longitude(body::SouthNode, 0, j);
    longitude(body::NorthNode, 90, {body::NorthNode, 0});
    longitude(body::NorthNode, 180, {body::NorthNode, 0});
    if (o_.declination) {
      std::vector<BodyIndex> decl;
      if (chironMoves) decl.push_back(body::Chiron);
      decl.insert(decl.end(), std::begin(kSlowPlanets), std::end(kSlowPlanets));
      for (BodyIndex t : decl)
        for (TransitTarget j : targets(false))
          if (!body::IsNode(j.body)) declination(t, j);
    }
    return std::move(hits_);
  }

 private:
  // The orb: the transiting point's row for a body, the cusp's row for a cusp; 0 when either
  // row holds 0 in the aspect's column, or when the aspect is of the third category and those
  // are not asked for (an aspect other than the conjunction to another point than the
  // transiting point's own natal place).
  double orbOfAspect(BodyIndex t, int a, TransitTarget j) const {
    const int column = AspectSlotOfAngle(a);
    const double rowT = orbOf(n_.orbs, TransitOrbRow(t), column);
    const double rowJ = orbOf(n_.orbs, TransitOrbRow(j), column);
    if (rowT == 0 || rowJ == 0) return 0;
    if (a != 0 && !o_.thirdCategory && j.body != t) return 0;
    return j.isCusp() ? rowJ : rowT;
  }

  void longitude(BodyIndex t, int a, TransitTarget j) {
    const double orb = orbOfAspect(t, a, j);
    const double test = o_.exactOnly ? 0 : orb;
    const double L = TargetLongitude(n_, j);
    for (int sign : {1, -1}) {
      if (sign < 0 && (a == 0 || a == 180)) break;
      auto x = [&](const SlowTransitMoment& m) { return Norm180(m.longitudes[t] + sign * a - L); };
      const double x0 = x(start_), x1 = x(end_);
      bool crossed = cross(x0, x1) && std::fabs(x0) < 44 && std::fabs(x1) < 44;
      // Two passes in a month lie on the short path of a turning body: a point farther
      // than a month's travel from both ends is never met between them. Two passes between
      // midnights leave the body on one side at both: its turn lies beyond the point.
      const bool mayReturn = std::min(std::fabs(x0), std::fabs(x1)) < kMonthTravel;
      for (size_t i = 1; i < moments_.size() && !crossed && mayReturn; ++i) {
        const double p = x(moments_[i - 1]), q = x(moments_[i]);
        crossed = cross(p, q) && std::fabs(p) < 44 && std::fabs(q) < 44;
        const double turn = moments_[i - 1].turnLongitudes[t];
        if (!crossed && !std::isnan(turn)) crossed = PassesTwiceAtTurn(p, q, Norm180(turn + sign * a - L));
      }
      const bool found = std::fabs(x0) < test || std::fabs(x1) < test || (crossed && orb > 0);
      if (!found) continue;
      hits_.push_back({SlowTransitKind::Longitude, t, sign * a, j, crossed, std::min(std::fabs(x0), std::fabs(x1))});
    }
  }

  // A parallel is on the same side of the equator (or within its orb of the same
  // declination), a contraparallel on opposite sides; it is exact when the transiting point's
  // distance from the equator passes the natal point's during the month, at any midnight
  // between its ends as the longitudes' crossings are found, and such a contact is listed
  // whether or not an end of the month lies within the orb. Its side is the one where the
  // distances meet, else the month's start. Of a contact that is both, the contraparallel is
  // kept.
  void declination(BodyIndex t, TransitTarget j) {
    const double natalLatitude = n_.latitudes[j.body];
    const double dN = DeclinationOfPoint(TargetLongitude(n_, j), natalLatitude, TrueObliquityOfDate(n_.birthT));
    auto d = [&](const SlowTransitMoment& m) {
      return DeclinationOfPoint(m.longitudes[t], m.latitudes[t], m.obliquity);
    };
    const double d0 = d(start_), d1 = d(end_);
    const double e0 = std::fabs(std::fabs(d0) - std::fabs(dN)), e1 = std::fabs(std::fabs(d1) - std::fabs(dN));
    bool passes = false;
    double side = d0;  // the transiting declination where the distances meet
    const bool mayReturn = std::min(e0, e1) < kMonthTravel;
    for (size_t i = 1; i < moments_.size() && !passes && mayReturn; ++i) {
      const double n = std::fabs(dN), q = d(moments_[i]);
      passes = cross(std::fabs(d(moments_[i - 1])) - n, std::fabs(q) - n);
      if (passes) side = q;
    }
    auto orbIn = [&](int column) {
      return orbOf(n_.orbs, TransitOrbRow(j), column) == 0 ? 0 : orbOf(n_.orbs, TransitOrbRow(t), column);
    };
    const auto within = [&](double orb) { return orb > 0 && (e0 < orb || e1 < orb || passes); };
    const double parallel = orbIn(19), contra = orbIn(20);
    SlowTransitHit hit{SlowTransitKind::Parallel, t, 0, j, passes, std::min(e0, e1)};
    bool any = false;
    if (within(parallel) && (dN * side > 0 || std::fabs(side - dN) < parallel)) any = true;
    if (within(contra) && dN * side < 0) {
      hit.kind = SlowTransitKind::Contraparallel;
      any = true;
    }
    if (!any || (o_.exactOnly && !passes)) return;
    hits_.push_back(hit);
  }

  const SlowTransitNatal& n_;
  const SlowTransitOptions& o_;
  SlowTransitPage page_;
  const std::vector<SlowTransitMoment>& moments_;
  const SlowTransitMoment &start_, &end_;
  std::vector<SlowTransitHit> hits_;
};

}  // namespace

SlowTransitMoment SlowTransitMomentAt(const EphemerisSource& eph, double T) {
  SlowTransitMoment m;
  m.obliquity = TrueObliquityOfDate(T);
  m.chironMissing = EphemerisAbsence(body::Chiron, T).has_value();
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::Chiron, body::Jupiter, body::Saturn,
                      body::Uranus, body::Neptune, body::Pluto}) {
    m.longitudes[b] = eph.longitude(LibraryBodyOf(b), T);
    if (!body::IsNode(b)) m.latitudes[b] = eph.latitude(LibraryBodyOf(b), T);
  }
  return m;
}

std::vector<SlowTransitMoment> SlowTransitMomentsOver(const EphemerisSource& eph, double start, double end) {
  constexpr double kDay = 1 / 36525.0;
  const int days = std::max(1, static_cast<int>(std::lround((end - start) / kDay)));
  const SlowTransitMoment first = SlowTransitMomentAt(eph, start), last = SlowTransitMomentAt(eph, end);
  std::vector<SlowTransitMoment> v(days + 1, first);
  v.back() = last;
  for (int d = 1; d < days; ++d)
    v[d].obliquity = first.obliquity + (last.obliquity - first.obliquity) * d / days;
  // A body that keeps its direction all month passes a point at most once, and the line
  // between its ends finds that; a body that turns (its motion over the first day and over
  // the last differ in sign) or a node, which may wobble more than once, is taken from the
  // library at every midnight.
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::Chiron, body::Jupiter, body::Saturn, body::Uranus,
                      body::Neptune, body::Pluto}) {
    const LibraryBody lb = LibraryBodyOf(b);
    const BodyIndex i = b;
    const bool turns =
        body::IsNode(b) || Norm180(eph.longitude(lb, start + kDay) - first.longitudes[i]) *
                                   Norm180(last.longitudes[i] - eph.longitude(lb, end - kDay)) <= 0;
    const double path = Norm180(last.longitudes[i] - first.longitudes[i]);
    for (int d = 1; d < days; ++d) {
      const double T = start + d * kDay, f = static_cast<double>(d) / days;
      v[d].longitudes[i] = turns ? eph.longitude(lb, T) : Norm360(first.longitudes[i] + path * f);
      if (body::IsNode(b)) continue;
      v[d].latitudes[i] = turns ? eph.latitude(lb, T) : first.latitudes[i] + (last.latitudes[i] - first.latitudes[i]) * f;
    }
    if (!turns) continue;
    // A turn at a midnight d lies within a day of it: the extreme of the longitude there, by a
    // golden-section search on the library's longitudes, filed under the day it falls in.
    for (int d = 1; d < days; ++d) {
      const double before = Norm180(v[d].longitudes[i] - v[d - 1].longitudes[i]);
      const double after = Norm180(v[d + 1].longitudes[i] - v[d].longitudes[i]);
      if (!(before * after < 0)) continue;
      const double side = before > 0 ? 1 : -1;  // a greatest longitude, or a least
      const double ref = v[d].longitudes[i];
      const auto height = [&](double T) { return side * Norm180(eph.longitude(lb, T) - ref); };
      constexpr double kGolden = 0.6180339887498949;
      double lo = start + (d - 1) * kDay, hi = std::min(end, start + (d + 1) * kDay);
      double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
      double ha = height(a), hb = height(b);
      for (int step = 0; step < 40; ++step) {
        if (ha > hb) {
          hi = b;
          b = a;
          hb = ha;
          a = hi - kGolden * (hi - lo);
          ha = height(a);
        } else {
          lo = a;
          a = b;
          ha = hb;
          b = lo + kGolden * (hi - lo);
          hb = height(b);
        }
      }
      const double T = (lo + hi) / 2;
      const int day = std::clamp(static_cast<int>(std::floor((T - start) / kDay)), 0, days - 1);
      v[static_cast<std::size_t>(day)].turnLongitudes[i] = Norm360(ref + side * height(T));
    }
  }
  return v;
}

double SlowPointLongitude(const EphemerisSource& eph, BodyIndex point, double T) {
  return eph.longitude(LibraryBodyOf(point), T);
}

std::vector<SlowTransitHit> ScanSlowTransits(const SlowTransitNatal& natal, const SlowTransitOptions& options,
                                             SlowTransitPage page, const std::vector<SlowTransitMoment>& moments) {
  return Scan(natal, options, page, moments).run();
}

std::vector<TransitTarget> TransitTargets(BodyIndex first, bool cusps) {
  std::vector<TransitTarget> v;
  for (BodyIndex b : Range(first, body::Pluto)) v.push_back({b, 0});
  if (cusps)
    for (int c = 1; c <= 12; ++c) v.push_back({NoBody, c});
  return v;
}

double TargetLongitude(const SlowTransitNatal& natal, TransitTarget target) {
  if (target.isCusp()) return natal.cusps[target.cusp];
  return natal.longitudes[target.body];
}

int TransitOrbRow(BodyIndex point) { return OrbRowOf(OrbClassOfBody(point)); }

int TransitOrbRow(TransitTarget target) {
  return target.isCusp() ? OrbRowOf(OrbClassOfCusp(target.cusp)) : TransitOrbRow(target.body);
}

char SlowPointGlyph(BodyIndex point) {
  return point == body::Chiron ? kChironGlyph : PlanetGlyph(point);
}

std::string TransitTargetLabel(TransitTarget target) {
  return target.isCusp() ? ArcCuspLabel(target.cusp) : std::string(1, SlowPointGlyph(target.body));
}

}  // namespace vm
