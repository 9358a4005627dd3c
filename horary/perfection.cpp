#include "horary/perfection.h"

#include "horary/aspectwords.h"
#include "horary/rowpositions.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"
#include "core/zeromoment.h"

#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vm::horary {
namespace {

constexpr double kDay = 1.0 / 36525;
// How closely a moment inside a day is worked out: a second, well inside the minute told.
constexpr double kMomentTolerance = kSecondInCenturies;
// Half the span a rate is measured over: ten minutes.
constexpr double kRateSpan = 600 * kSecondInCenturies;

int signIndex(double longitude) { return static_cast<int>(std::trunc(longitude / 30)); }

double sideOf(double declination, double fallback) {
  if (declination == 0) declination = fallback;
  return declination < 0 ? -1 : 1;
}

// One pair's deviation by its measure and the rate of it.
class PairMeasure {
 public:
  PairMeasure(const ChartContext& chart, int p, int q, int angle, Approach approach)
      : chart_(chart), p_(p), q_(q), angle_(angle), approach_(approach) {}

  double deviation(double T) const { return PairDeviationAt(chart_, p_, q_, angle_, approach_, T); }

  // The motion of the deviation a moment after T (forward in time), or with `fine` its rate
  // over twenty minutes round T; by declination on a stretch where p stands on side sideP of
  // the equator and q on sideQ.
  double rate(double T, double sideP, double sideQ, bool fine) const {
    const bool declination = approach_ == Approach::Declination;
    auto of = [&](int row) {
      if (declination) return fine ? DeclinationRateAt(chart_, row, T) : DeclinationMotionAt(chart_, row, T);
      return fine ? LongitudeRateAt(chart_, row, T) : LongitudeMotionAt(chart_, row, T);
    };
    switch (approach_) {
      case Approach::Longitude: return of(p_) - of(q_);
      case Approach::Antiscia: return of(p_) + of(q_);
      case Approach::Declination: return sideP * of(p_) - sideQ * of(q_);
    }
    return 0;
  }

  // The stretches of a step on which the rate is smooth: the whole step, or by declination
  // the step cut where either body crosses the equator (its distance from the equator turns
  // there), each with the bodies' sides.
  struct Stretch {
    double from = 0, to = 0, sideP = 1, sideQ = 1;
  };
  struct Stretches {
    std::array<Stretch, 3> at;
    int count = 0;
  };
  Stretches stretches(double T, double T2) const {
    Stretches s;
    if (approach_ != Approach::Declination) {
      s.at[s.count++] = {T, T2, 1, 1};
      return s;
    }
    struct Cut {
      double time;
      bool ofP;
    };
    std::array<Cut, 2> cuts{};
    int n = 0;
    const double p1 = RowDeclinationAt(chart_, p_, T), p2 = RowDeclinationAt(chart_, p_, T2);
    const double q1 = RowDeclinationAt(chart_, q_, T), q2 = RowDeclinationAt(chart_, q_, T2);
    for (const auto& [row, d1, d2, ofP] : {std::tuple{p_, p1, p2, true}, std::tuple{q_, q1, q2, false}}) {
      if (!(d1 * d2 < 0)) continue;
      const int r = row;
      const TimeFunction declination = [&, r](double t) { return RowDeclinationAt(chart_, r, t); };
      cuts[n++] = {MomentOfZero(declination, T, d1, T2, d2, kMomentTolerance), ofP};
    }
    if (n == 2 && std::fabs(cuts[1].time - T) < std::fabs(cuts[0].time - T)) std::swap(cuts[0], cuts[1]);
    double from = T, sideP = sideOf(p1, p2), sideQ = sideOf(q1, q2);
    for (int i = 0; i < n; ++i) {
      s.at[s.count++] = {from, cuts[i].time, sideP, sideQ};
      from = cuts[i].time;
      (cuts[i].ofP ? sideP : sideQ) *= -1;
    }
    s.at[s.count++] = {from, T2, sideP, sideQ};
    return s;
  }

 private:
  const ChartContext& chart_;
  int p_, q_, angle_;
  Approach approach_;
};

}  // namespace

bool PairMoves(int a, int b) { return a != b && !(IsCuspRow(a) && IsCuspRow(b)); }

double AspectDeviation(double p, double q, int angle, int mode) {
  auto deviation = [&](double target) {
    return IsLongitudeMode(mode) ? Norm180(p - Norm360(target)) : Norm180(Norm360(target) + p - 180);
  };
  double d = deviation(q - angle);
  if (std::fabs(d) > 29) d = deviation(q + angle);
  if (std::fabs(d) > 29) d = 0;
  return d;
}

Approach ApproachOfMode(int mode) { return IsLongitudeMode(mode) ? Approach::Longitude : Approach::Antiscia; }

double PairDeviationAt(const ChartContext& chart, int p, int q, int angle, Approach approach, double T) {
  if (approach == Approach::Declination)
    return std::fabs(RowDeclinationAt(chart, p, T)) - std::fabs(RowDeclinationAt(chart, q, T));
  return AspectDeviation(RowLongitudeAt(chart, p, T), RowLongitudeAt(chart, q, T), angle,
                         approach == Approach::Longitude ? 1 : -1);
}

StepEvent PairStepEvent(const ChartContext& chart, int p, int q, int angle, Approach approach, double T, int step,
                        bool stopsCount) {
  const PairMeasure m(chart, p, q, angle, approach);
  const TimeFunction D = [&](double t) { return m.deviation(t); };
  auto exact = [&](double t0, double d0, double t1, double d1) {
    return StepEvent{StepEvent::Kind::Exact, MomentOfZero(D, t0, d0, t1, d1, kMomentTolerance)};
  };
  const auto stretches = m.stretches(T, T + step * kDay);
  double rateBefore = 0;  // the rate at the end of the stretch before
  for (int i = 0; i < stretches.count; ++i) {
    const auto& s = stretches.at[i];
    const TimeFunction R = [&](double t) { return m.rate(t, s.sideP, s.sideQ, true); };
    const double Da = D(s.from), Db = D(s.to);
    const double Ra = m.rate(s.from, s.sideP, s.sideQ, false), Rb = m.rate(s.to, s.sideP, s.sideQ, false);
    // Where a body crosses the equator its rate turns at once.
    if (stopsCount && i > 0 && rateBefore * Ra < 0) return {StepEvent::Kind::Stops, s.from};
    rateBefore = Rb;
    const double Fa = Ra * Rb < 0 ? R(s.from) : 0, Fb = Ra * Rb < 0 ? R(s.to) : 0;
    if (Fa * Fb < 0) {
      // The deviation turns inside the stretch: exact before the turn, else the approach
      // stops there; a third planet's pair may still meet after it.
      const double turn = MomentOfZero(R, s.from, Fa, s.to, Fb, kMomentTolerance);
      const double Dt = D(turn);
      if (Da * Dt < 0) return exact(s.from, Da, turn, Dt);
      if (stopsCount) return {StepEvent::Kind::Stops, turn};
      if (Dt * Db < 0) return exact(turn, Dt, s.to, Db);
    } else if (Da * Db < 0) {
      return exact(s.from, Da, s.to, Db);
    }
  }
  return {};
}

double LongitudeMotionAt(const ChartContext& chart, int row, double T) {
  return Norm180(RowLongitudeAt(chart, row, T + kLaterT) - RowLongitudeAt(chart, row, T));
}

double DeclinationMotionAt(const ChartContext& chart, int row, double T) {
  return RowDeclinationAt(chart, row, T + kLaterT) - RowDeclinationAt(chart, row, T);
}

double LongitudeRateAt(const ChartContext& chart, int row, double T) {
  return Norm180(RowLongitudeAt(chart, row, T + kRateSpan) - RowLongitudeAt(chart, row, T - kRateSpan));
}

double DeclinationRateAt(const ChartContext& chart, int row, double T) {
  return RowDeclinationAt(chart, row, T + kRateSpan) - RowDeclinationAt(chart, row, T - kRateSpan);
}

double HoursFromChart(const ChartContext& chart, double E, int step) {
  return (E - chart.store.currentChartT) * step * 36525 * 24;
}

namespace {

std::string separationText(double h, int step) {
  if (step > 0)
    return Ru("\r\nРефранация: \r\nАспект станет расходящимся через ") + TimeSpanText(h) +
           Ru(", не успев стать точным.");
  return Ru("\r\nРефранация: \r\nАспект стал расходящимся ") + TimeSpanText(h) +
         Ru(" назад, не успев стать точным.");
}

std::string stationText(int body, double h, int step) {
  if (step > 0)
    return Ru("\r\nРефранация: \r\n") + RowName(body) + Ru(" изменит направление движения через ") +
           TimeSpanText(h) + Ru(", поэтому аспект не станет точным.");
  return Ru("\r\nРефранация: \r\n") + RowName(body) + " " + RowPastTense(body, "изменил", "изменила", "изменило") +
         Ru(" направление движения ") +
         TimeSpanText(h) + Ru(" назад, поэтому аспект не стал точным.");
}

// The day-by-day search of a perfection: nothing when the pair cannot meet (found cleared),
// else visit(Ti, Tn) for each step from the chart moment, forward or back by step, until it
// gives the text; the positions are memorised for the whole search.
template <class Visit>
std::string searchSteps(const ChartContext& chart, int a, int b, int step, bool& found, Visit visit) {
  if (!PairMoves(a, b)) {
    found = false;
    return {};
  }
  PositionMemo memo;
  const double T0 = chart.store.currentChartT;
  for (int k = 0; k < kMaxSearchDays; ++k) {
    const double Ti = T0 + k * step * kDay;
    if (std::optional<std::string> text = visit(Ti, Ti + step * kDay)) return *text;
  }
  return {};
}

// A body of the pair that turns within the step from Ti to Tn, with the moment of its
// station; a's when both turn.
struct Station {
  bool happened = false;
  int body = 0;
  double time = 0;
};
Station stationIn(const ChartContext& chart, int a, int b, double Ti, double Tn) {
  for (int row : {a, b}) {
    if (!(LongitudeMotionAt(chart, row, Ti) * LongitudeMotionAt(chart, row, Tn) < 0)) continue;
    const TimeFunction rate = [&chart, row](double t) { return LongitudeRateAt(chart, row, t); };
    const double r1 = rate(Ti), r2 = rate(Tn);
    if (!(r1 * r2 < 0)) return {true, row, std::fabs(r1) < std::fabs(r2) ? Ti : Tn};  // a turn at an end
    return {true, row, MomentOfZero(rate, Ti, r1, Tn, r2, kMomentTolerance)};
  }
  return {};
}

// The refranation of the step from Ti to Tn in which the pair stops closing in at `stops`
// before the aspect is exact. A station alone never ends a search, since a body that turns
// may still move toward the aspect; a station in the same step is the cause named, in the
// words stationWords gives (none: the separation's words stand).
template <class StationWords>
std::string refranationText(const ChartContext& chart, int a, int b, double Ti, double Tn, int step, double stops,
                            bool& found, StationWords stationWords) {
  std::string text;
  const double h = HoursFromChart(chart, stops, step);
  if (h > 0) {
    found = true;
    text = separationText(h, step);
  }
  const Station st = stationIn(chart, a, b, Ti, Tn);
  if (st.happened) {
    found = true;
    const double hs = HoursFromChart(chart, st.time, step);
    if (hs > 0)
      if (std::optional<std::string> words = stationWords(st.body, hs)) text = *words;
  }
  return text;
}

// The bodies of the pair that stand in another sign at the moment of exactness E than at
// the chart moment: ", однако Луна к этому времени покинет знак" or both names; empty when
// neither moves on.
std::string signChangeClause(const ChartContext& chart, int a, int b, double E) {
  const double T0 = chart.store.currentChartT;
  std::vector<int> leaving;
  for (int row : {a, b})
    if (!IsCuspRow(row) && signIndex(RowLongitudeAt(chart, row, E)) != signIndex(RowLongitudeAt(chart, row, T0)))
      leaving.push_back(row);
  if (leaving.empty()) return {};
  if (leaving.size() == 1)
    return Ru(", однако ") + RowName(leaving[0]) + Ru(" к этому времени покинет знак");
  return Ru(", однако ") + RowName(leaving[0]) + Ru(" и ") + RowName(leaving[1]) +
         Ru(" к этому времени покинут свои знаки");
}

}  // namespace

std::string PerfectionText(const ChartContext& chart, int a, int b, int angle, int step, int mode,
                           const HoraryOptions& options, PerfectionOutcomes& outcome) {
  const Approach approach = ApproachOfMode(mode);
  return searchSteps(chart, a, b, step, outcome.longitude, [&](double Ti, double Tn) -> std::optional<std::string> {
    const StepEvent e = PairStepEvent(chart, a, b, angle, approach, Ti, step, true);
    if (e.kind == StepEvent::Kind::None) return std::nullopt;
    if (e.kind == StepEvent::Kind::Stops)
      return refranationText(chart, a, b, Ti, Tn, step, e.time, outcome.longitude,
                             [&](int body, double h) { return std::optional(stationText(body, h, step)); });
    outcome.longitude = false;
    double h = HoursFromChart(chart, e.time, step);
    std::string s = step > 0 ? Ru("Аспект станет точным через ") + TimeSpanText(h)
                             : Ru("Аспект был точным ") + TimeSpanText(h) + Ru(" назад");
    if (step > 0 && options.ticked(7)) {
      std::string leaving = signChangeClause(chart, a, b, e.time);
      if (!leaving.empty()) return Ru("\r\nРефранация: \r\n") + s + leaving + ".";
    }
    return "\r\n" + s + ".";
  });
}

std::string ParallelPerfectionText(const ChartContext& chart, int a, int b, int step,
                                   PerfectionOutcomes& outcome) {
  return searchSteps(chart, a, b, step, outcome.parallel, [&](double Ti, double Tn) -> std::optional<std::string> {
    const StepEvent e = PairStepEvent(chart, a, b, 0, Approach::Declination, Ti, step, true);
    if (e.kind == StepEvent::Kind::None) return std::nullopt;
    if (e.kind == StepEvent::Kind::Stops)
      // Ahead the separation is told with its own moment; behind, a station in the step is named.
      return refranationText(chart, a, b, Ti, Tn, step, e.time, outcome.parallel,
                             [&](int body, double h) -> std::optional<std::string> {
                               if (step > 0) return std::nullopt;
                               return stationText(body, h, step);
                             });
    outcome.parallel = false;
    double h = HoursFromChart(chart, e.time, step);
    return step > 0 ? Ru("\r\nАспект станет точным через ") + TimeSpanText(h) + "."
                    : Ru("\r\nАспект был точным ") + TimeSpanText(h) + Ru(" назад.");
  });
}

}  // namespace vm::horary
