// The slow-transit scan both forecasts share, over hand-placed positions: the own-place rule
// for every transiting point, the exact-only option against the orb table, and the side of
// the equator that tells a parallel from a contraparallel.
#include "core/aspects.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/slowtransitscan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vm {
namespace {

constexpr SlowTransitPage kPages[] = {SlowTransitPage::LongTerm, SlowTransitPage::Month};

OrbTable openOrbs() {
  OrbTable t;
  for (int row = 1; row <= OrbTable::kClasses; ++row)
    for (int slot = 1; slot <= OrbTable::kSlots; ++slot) t.at(row, slot) = 120;
  return t;
}

// Every natal point far from the slow points' path (250 degrees), the transit cusps too.
SlowTransitNatal farNatal() {
  SlowTransitNatal n;
  n.longitudes.fill(250);
  n.cusps.fill(250);
  n.orbs = openOrbs();
  return n;
}

// Every slow point moving from `from` to `to` during the month, on the ecliptic.
std::pair<SlowTransitMoment, SlowTransitMoment> moving(double from, double to) {
  SlowTransitMoment a, b;
  a.longitudes.fill(from);
  b.longitudes.fill(to);
  a.obliquity = b.obliquity = TrueObliquityOfDate(0);
  return {a, b};
}

bool hasHit(const std::vector<SlowTransitHit>& hits, SlowTransitKind kind, BodyIndex t, int side, BodyIndex target) {
  return std::any_of(hits.begin(), hits.end(), [&](const SlowTransitHit& h) {
    return h.kind == kind && h.transiting == t && h.side == side && !h.target.isCusp() && h.target.body == target &&
           h.crossing;
  });
}

// Without the third category a slow point's aspects other than the conjunction count only to
// its own natal place: for Chiron that is natal Chiron.
TEST(SlowTransitScan, OwnPlaceAspectsOfEveryTransitingPointOnBothPages) {
  SlowTransitOptions o;
  o.chironTransits = o.overChiron = true;
  const auto [start, end] = moving(100.5, 99.5);
  for (SlowTransitPage page : kPages)
    for (BodyIndex t : {body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto, body::Chiron}) {
      SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << ", body " << t.value);
      SlowTransitNatal n = farNatal();
      // The point's own natal place and the natal Sun both 90 degrees behind its path.
      n.longitudes[t] = 10;
      n.longitudes[body::Sun] = 10;
      const auto hits = ScanSlowTransits(n, o, page, {start, end});
      EXPECT_TRUE(hasHit(hits, SlowTransitKind::Longitude, t, -90, t));
      EXPECT_FALSE(hasHit(hits, SlowTransitKind::Longitude, t, -90, body::Sun));
      o.thirdCategory = true;
      EXPECT_TRUE(hasHit(ScanSlowTransits(n, o, page, {start, end}), SlowTransitKind::Longitude, t, -90, body::Sun));
      o.thirdCategory = false;
    }
}

// "Only exact transits" narrows the list: an aspect the orb table leaves out (0) stays out.
TEST(SlowTransitScan, ExactOnlyKeepsTheOrbTablesZeros) {
  const auto [start, end] = moving(100.5, 99.5);
  SlowTransitNatal n = farNatal();
  n.longitudes[body::Saturn] = 10;
  SlowTransitOptions o;
  for (SlowTransitPage page : kPages)
    for (bool exactOnly : {false, true}) {
      o.exactOnly = exactOnly;
      EXPECT_TRUE(hasHit(ScanSlowTransits(n, o, page, {start, end}), SlowTransitKind::Longitude, body::Saturn, -90,
                         body::Saturn));
      SlowTransitNatal closed = n;
      closed.orbs.at(4, AspectSlotOfAngle(90)) = 0;  // Saturn's row, the square
      EXPECT_FALSE(hasHit(ScanSlowTransits(closed, o, page, {start, end}), SlowTransitKind::Longitude, body::Saturn,
                          -90, body::Saturn))
          << "exact only " << exactOnly;
    }
}

// A slow point whose declination passes the natal Sun's is parallel to it on the same side of
// the equator and contraparallel on the other; the same contact is never both.
TEST(SlowTransitScan, TheSideOfTheEquatorTellsParallelFromContraparallel) {
  SlowTransitNatal n = farNatal();
  n.longitudes[body::Sun] = 60;  // declination +20.2
  SlowTransitOptions o;
  o.declination = true;
  struct Case {
    double from, to;
    SlowTransitKind kind;
  };
  const Case cases[] = {{58, 62, SlowTransitKind::Parallel},     // north, passing +20.2
                        {62, 58, SlowTransitKind::Parallel},     // the other way
                        {238, 242, SlowTransitKind::Contraparallel},  // south, passing -20.2
                        {242, 238, SlowTransitKind::Contraparallel}};
  for (SlowTransitPage page : kPages)
    for (const Case& c : cases) {
      const auto [start, end] = moving(c.from, c.to);
      const auto hits = ScanSlowTransits(n, o, page, {start, end});
      const SlowTransitKind other =
          c.kind == SlowTransitKind::Parallel ? SlowTransitKind::Contraparallel : SlowTransitKind::Parallel;
      EXPECT_TRUE(hasHit(hits, c.kind, body::Jupiter, 0, body::Sun)) << c.from;
      EXPECT_FALSE(hasHit(hits, other, body::Jupiter, 0, body::Sun)) << c.from;
    }
}

}  // namespace
}  // namespace vm
