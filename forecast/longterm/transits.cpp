// The long-term page's transits of the slow bodies and their parallels, in its line form, and
// the stations of Mercury, Venus and Mars.
#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/longterm/turningseparation.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// Round half to even, as the whole degrees of the within-orb lines are written.
int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

int orbEntry(const OrbTable& table, int row, int slot) {
  if (slot < 1 || slot > OrbTable::kSlots) return 0;
  return table.at(row, slot);
}

class MonthTransits {
 public:
  MonthTransits(const LongTermForecastState& s, int month, int year, const EphemerisSource& eph)
      : s_(s), month_(month), year_(year), eph_(eph), bounds_(MonthBoundsOf(month, year)), days_(DaysInMonth(month, year)),
        natal_{s.longitudes, s.latitudes,
               s.cuspsC, s.birthT, s.transitOrbs, s.chironMissing} {}

  Lines run() {
    const auto& o = s_.options;
    stations(o[LongTermOption::TransitsOverChiron] && !s_.chironMissing ? body::Chiron : body::Sun);
    const SlowTransitOptions options{o[LongTermOption::ChironTransits], o[LongTermOption::TransitsOverChiron],
                                     o[LongTermOption::TransitsOverCusps], o[LongTermOption::ThirdCategoryTransits],
                                     o[LongTermOption::ExactTransitsOnly], o[LongTermOption::DeclinationTransits]};
    moments_ = SlowTransitMomentsOver(eph_, bounds_.start, bounds_.end);
    const std::vector<SlowTransitHit> hits = ScanSlowTransits(natal_, options, SlowTransitPage::LongTerm, moments_);
    for (const SlowTransitHit& h : hits) lines(h);
    return std::move(out_);
  }

 private:
  // The lines of one contact: an exact one has a line for each day it is exact in the month
  // (twice around a station), the others one line with the distance from exact.
  void lines(const SlowTransitHit& h) {
    const std::string glyph(1, SlowPointGlyph(h.transiting)), target = TransitTargetLabel(h.target);
    if (h.kind != SlowTransitKind::Longitude) {
      const char mark = h.kind == SlowTransitKind::Parallel ? '\xE6' : '\xE7';
      const std::string degrees = h.crossing ? "0" : std::to_string(static_cast<int>(std::trunc(h.distance)) + 1);
      out_.push_back("T" + glyph + " " + mark + " " + target + "  " + degrees + "\xB0");
      return;
    }
    const std::string head = "T" + glyph + " " + AspectGlyphOfAngle(std::abs(h.side)) + " " + target;
    if (!h.crossing) {
      out_.push_back(head + "  " + std::to_string(roundHalfEven(h.distance)).substr(0, 4) + "\xB0");
      return;
    }
    for (int day : exactDays(h.transiting, h.side, TargetLongitude(natal_, h.target)))
      out_.push_back(head + " =" + std::to_string(day));
  }

  // Positions of t at the midnights of the month (day 1 0:00 .. last day 24:00), from the
  // library; computed once per body and month.
  const std::vector<double>& dailyPositions(BodyIndex t) {
    std::vector<double>& v = daily_[t];
    if (v.empty()) {
      const double first = JulianCenturiesET(1, month_, year_, 0, 0, 0);
      for (int d = 0; d <= days_; ++d) v.push_back(SlowPointLongitude(eph_, t, first + d / 36525.0));
    }
    return v;
  }

  // The days on which the aspect side becomes exact: each day whose two midnights lie on
  // either side of it; when none does (the change falls on a midnight) the day that starts
  // nearest to it.
  std::vector<int> exactDays(BodyIndex t, double side, double natal) {
    const std::vector<double>& v = dailyPositions(t);
    std::vector<int> days;
    int nearest = 1;
    double best = 1e9;
    for (int d = 1; d <= days_; ++d) {
      const double f0 = Norm180(v[d - 1] + side - natal), f1 = Norm180(v[d] + side - natal);
      // A change of side between the midnights, or two passes around a turn within the day.
      const double turn = moments_.size() == v.size() ? moments_[d - 1].turnLongitudes[t] : std::nan("");
      const bool twice = !std::isnan(turn) && PassesTwiceAtTurn(f0, f1, Norm180(turn + side - natal));
      if ((f0 * f1 < 0 && std::fabs(f0) < 90) || twice) days.push_back(d);
      if (std::fabs(f0) < best) {
        best = std::fabs(f0);
        nearest = d;
      }
    }
    if (days.empty()) days.push_back(nearest);
    return days;
  }

  // A planet that moves less than the limit between days 1 and 30 stands nearly still.
  void stations(BodyIndex first) {
    struct Station {
      BodyIndex planet;
      double limit;
    };
    for (const Station& st : {Station{body::Mercury, 30}, Station{body::Venus, 20}, Station{body::Mars, 15}}) {
      const LibraryBody b = LibraryBodyOf(st.planet);
      const double atFirst = eph_.longitude(b, JulianCenturiesET(1, month_, year_, 0, 0, 0));
      const double atThirtieth = eph_.longitude(b, JulianCenturiesET(30, month_, year_, 0, 0, 0));
      const double d = Norm360(atFirst - atThirtieth);
      if (!(d < st.limit || d > 360 - st.limit)) continue;
      for (BodyIndex j : Range(first, body::Pluto)) station(st.planet, 0, {j, 0});
      static constexpr auto kOwnPlaceAspects = DegreesOfAspects({Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Opposition});
      for (int a : kOwnPlaceAspects) station(st.planet, a, {st.planet, 0});
    }
  }

  void station(BodyIndex planet, int a, TransitTarget j) {
    const int slot = AspectSlotOfAngle(a);
    const int entry = orbEntry(s_.transitOrbs, TransitOrbRow(planet), slot);
    const double orb = entry == 0 || orbEntry(s_.transitOrbs, TransitOrbRow(j), slot) == 0
                           ? 0
                           : std::abs(entry) / 60.0;
    const double start = bounds_.start;
    double samples[9];
    for (int i = 0; i < 9; ++i) {
      const double T = start + (5.0 * i - 5) / 36525;
      samples[i] = EphemerisLongitude(planet, T);
    }
    const double natal = TargetLongitude(natal_, j);
    for (int sign : {1, -1}) {
      if (sign < 0 && (a == 0 || a == 180)) break;
      int first8 = 0, last8 = 0;
      for (int i = 0; i < 9; ++i) {
        const bool in = std::fabs(Norm180(samples[i] + sign * a - natal)) < orb;
        if (in && i < 8) ++first8;
        if (in && i > 0) ++last8;
      }
      if (first8 >= 4 || last8 >= 4)
        out_.push_back(std::string("T") + SlowPointGlyph(planet) + " " + AspectGlyphOfAngle(a) + " " +
                       TransitTargetLabel(j));
    }
  }

  const LongTermForecastState& s_;
  int month_, year_;
  const EphemerisSource& eph_;
  MonthBounds bounds_;
  int days_;
  SlowTransitNatal natal_;
  BodyValues<std::vector<double>> daily_;
  std::vector<SlowTransitMoment> moments_;  // the scan's midnights of the month
  Lines out_;
};

}  // namespace

Lines TransitLines(const LongTermForecastState& s, int month, int year, const EphemerisSource& eph) {
  return MonthTransits(s, month, year, eph).run();
}

}  // namespace vm
