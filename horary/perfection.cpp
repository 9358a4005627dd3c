#include "horary/perfection.h"

#include "horary/aspectwords.h"
#include "horary/rowpositions.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>
#include <optional>
#include <vector>

namespace vm::horary {
namespace {

constexpr double kDay = 1.0 / 36525;

int signIndex(double longitude) { return static_cast<int>(std::trunc(longitude / 30)); }

// Time inside a step at which a quantity going from v1 to v2 passes zero.
double interpolate(double T, int step, double v1, double v2) {
  return T + (std::fabs(v1) * step / (std::fabs(v1) + std::fabs(v2))) * kDay;
}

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

CrossingStep AspectCrossing(const ChartContext& chart, int p, int q, int angle, int mode, double T,
                            int step) {
  CrossingStep c;
  double T2 = T + step * kDay;
  c.p1 = RowLongitudeAt(chart, p, T), c.q1 = RowLongitudeAt(chart, q, T);
  c.p2 = RowLongitudeAt(chart, p, T2), c.q2 = RowLongitudeAt(chart, q, T2);
  double d1 = AspectDeviation(c.p1, c.q1, angle, mode);
  double d2 = AspectDeviation(c.p2, c.q2, angle, mode);
  c.crossed = d1 * d2 < 0;
  if (c.crossed) c.time = interpolate(T, step, d1, d2);
  return c;
}

CrossingStep DeclinationCrossing(const ChartContext& chart, int p, int q, double T, int step,
                                 bool equatorCounts) {
  CrossingStep c;
  double T2 = T + step * kDay;
  c.p1 = RowDeclinationAt(chart, p, T), c.q1 = RowDeclinationAt(chart, q, T);
  c.p2 = RowDeclinationAt(chart, p, T2), c.q2 = RowDeclinationAt(chart, q, T2);
  double d1 = std::fabs(c.p1) - std::fabs(c.q1);
  double d2 = std::fabs(c.p2) - std::fabs(c.q2);
  c.crossed = d1 * d2 < 0;
  if (equatorCounts && (c.p1 * c.p2 < 0 || c.q1 * c.q2 < 0)) c.crossed = true;
  if (c.crossed) c.time = interpolate(T, step, d1, d2);
  return c;
}

double LongitudeMotionAt(const ChartContext& chart, int row, double T) {
  return Norm180(RowLongitudeAt(chart, row, T + kLaterT) - RowLongitudeAt(chart, row, T));
}

double DeclinationMotionAt(const ChartContext& chart, int row, double T) {
  return RowDeclinationAt(chart, row, T + kLaterT) - RowDeclinationAt(chart, row, T);
}

double HoursFromChart(const ChartContext& chart, double E, int step) {
  return (E - chart.store.currentChartT) * step * 36525 * 24;
}

namespace {

// The separation test: the relative motion reverses within the step.
bool relativeMotionReverses(double mA1, double mB1, double mA2, double mB2) {
  return (mB2 - mA2) * (mB1 - mA1) < 0;
}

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

// The moment within the step from Ti at which the pair's relative motion (m*1 at the
// step's start, m*2 at its end) reverses, interpolated.
double reversalTime(double Ti, int step, double mA1, double mB1, double mA2, double mB2) {
  double x1 = std::fabs(mB1 - mA1), x2 = std::fabs(mB2 - mA2);
  return Ti + (x1 / (x1 + x2)) * step * kDay;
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

// The body that turns within a step and the interpolated time of its station; the name is
// a's when a turns, the time b's when b turns too.
struct Station {
  bool happened = false;
  int body = 0;
  double time = 0;
};
Station stationIn(int a, int b, double Ti, int step, double mA1, double mA2, double mB1,
                  double mB2) {
  Station s;
  bool aTurns = mA1 * mA2 < 0, bTurns = mB1 * mB2 < 0;
  if (!aTurns && !bTurns) return s;
  s.happened = true;
  s.body = aTurns ? a : b;
  if (aTurns) s.time = interpolate(Ti, step, mA1, mA2);
  if (bTurns) s.time = interpolate(Ti, step, mB1, mB2);
  return s;
}

// The refranation of a step in which the pair stops closing in (the approach of a and b,
// a1/b1 at the step's start and a2/b2 at its end, reverses) before the aspect is exact:
// nothing when it goes on closing in. A station alone never ends a search, since a body
// that turns may still move toward the aspect; a station in the same step is the cause
// named. Without a station the stationText words are chosen by stationWords.
template <class StationWords>
std::optional<std::string> refranationIn(const ChartContext& chart, double Ti, int step, double a1, double b1,
                                         double a2, double b2, const Station& st, bool& found,
                                         StationWords stationWords) {
  if (!relativeMotionReverses(a1, b1, a2, b2)) return std::nullopt;
  std::string text;
  double h = HoursFromChart(chart, reversalTime(Ti, step, a1, b1, a2, b2), step);
  if (h > 0) {
    found = true;
    text = separationText(h, step);
  }
  if (st.happened) {
    found = true;
    double hs = HoursFromChart(chart, st.time, step);
    if (hs > 0) text = stationWords(st.body, hs);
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
  return searchSteps(chart, a, b, step, outcome.longitude, [&](double Ti, double Tn) -> std::optional<std::string> {
    CrossingStep c = AspectCrossing(chart, a, b, angle, mode, Ti, step);
    if (!c.crossed) {
      double mA1 = LongitudeMotionAt(chart, a, Ti), mB1 = LongitudeMotionAt(chart, b, Ti);
      double mA2 = LongitudeMotionAt(chart, a, Tn), mB2 = LongitudeMotionAt(chart, b, Tn);
      Station st = stationIn(a, b, Ti, step, mA1, mA2, mB1, mB2);
      return refranationIn(chart, Ti, step, mA1, mB1, mA2, mB2, st, outcome.longitude,
                           [&](int body, double h) { return stationText(body, h, step); });
    }
    // A crossing inside the step is an exact aspect, whatever the motions do after it.
    outcome.longitude = false;
    double h = HoursFromChart(chart, c.time, step);
    std::string s = step > 0 ? Ru("Аспект станет точным через ") + TimeSpanText(h)
                             : Ru("Аспект был точным ") + TimeSpanText(h) + Ru(" назад");
    if (step > 0 && options.ticked(7)) {
      std::string leaving = signChangeClause(chart, a, b, c.time);
      if (!leaving.empty()) return Ru("\r\nРефранация: \r\n") + s + leaving + ".";
    }
    return "\r\n" + s + ".";
  });
}

std::string ParallelPerfectionText(const ChartContext& chart, int a, int b, int step,
                                   PerfectionOutcomes& outcome) {
  return searchSteps(chart, a, b, step, outcome.parallel, [&](double Ti, double Tn) -> std::optional<std::string> {
    CrossingStep c = DeclinationCrossing(chart, a, b, Ti, step, true);
    if (!c.crossed) {
      // Without an equator crossing in the step each body keeps its side, so the distance
      // of its declination from the equator moves as its declination times that side.
      double sideA = c.p1 < 0 ? -1 : 1, sideB = c.q1 < 0 ? -1 : 1;
      double dA1 = sideA * DeclinationMotionAt(chart, a, Ti), dB1 = sideB * DeclinationMotionAt(chart, b, Ti);
      double dA2 = sideA * DeclinationMotionAt(chart, a, Tn), dB2 = sideB * DeclinationMotionAt(chart, b, Tn);
      double mA1 = LongitudeMotionAt(chart, a, Ti), mB1 = LongitudeMotionAt(chart, b, Ti);
      double mA2 = LongitudeMotionAt(chart, a, Tn), mB2 = LongitudeMotionAt(chart, b, Tn);
      Station st = stationIn(a, b, Ti, step, mA1, mA2, mB1, mB2);
      return refranationIn(chart, Ti, step, dA1, dB1, dA2, dB2, st, outcome.parallel, [&](int body, double h) {
        return step > 0 ? separationText(h, step) : stationText(body, h, step);
      });
    }
    outcome.parallel = false;
    double h = HoursFromChart(chart, c.time, step);
    return step > 0 ? Ru("\r\nАспект станет точным через ") + TimeSpanText(h) + "."
                    : Ru("\r\nАспект был точным ") + TimeSpanText(h) + Ru(" назад.");
  });
}

}  // namespace vm::horary
