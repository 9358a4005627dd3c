#pragma once
// Perfection and refranation of the aspect of two points of the horary chart given: a
// day-by-day search from the chart moment, forward for an applying aspect (step +1) and
// backward for a separating one (step -1), until the aspect becomes exact or the pair stops
// closing in (refranation; a body that turns and still moves toward the aspect does not end
// the search). By ecliptic longitude, by antiscia and by declination.
// Points are TableRow numbers; the texts are Windows-1251 and begin with CR LF. Each search
// steps from the moment of the chart it is given.
#include "horary/horaryoptions.h"
#include "chart/chartcontext.h"

#include <string>

namespace vm::horary {

// How many one-day steps a search takes at most (two years). A pair that reaches none of
// its ends within them is reported as nothing found.
inline constexpr int kMaxSearchDays = 731;

// Whether the searches of one analysis ended in refranation: each search writes its own
// field, and the frustration and prohibition texts of the same pair are given it.
struct PerfectionOutcomes {
  bool longitude = false;  // the last PerfectionText
  bool parallel = false;   // the last ParallelPerfectionText
};

// Whether two points can change their relative position at all: false for a point paired
// with itself and for two cusps. Such a pair is never searched.
bool PairMoves(int a, int b);

// One step of the longitude (mode > 0) or antiscia search: the deviation from the aspect
// at both ends and, when its sign changes, the interpolated time of exactness.
struct CrossingStep {
  bool crossed = false;
  double time = 0;  // T of exactness when crossed
  double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
};
// The deviation of p from the aspect angle to q (by antiscia: of p's antiscion); 0 when the
// aspect is more than 29 degrees from exact on both sides.
double AspectDeviation(double p, double q, int angle, int mode);
CrossingStep AspectCrossing(const ChartContext& chart, int p, int q, int angle, int mode, double T, int step);
// One step of the declination search: the difference of the absolute declinations changes
// sign, or (with equatorCounts) either body crosses the equator.
CrossingStep DeclinationCrossing(const ChartContext& chart, int p, int q, double T, int step,
                                 bool equatorCounts);

// Motion a moment after T: in longitude Norm180 of the difference, in declination plain.
double LongitudeMotionAt(const ChartContext& chart, int row, double T);
double DeclinationMotionAt(const ChartContext& chart, int row, double T);

// Hours from the chart moment to E on the searched side.
double HoursFromChart(const ChartContext& chart, double E, int step);

std::string PerfectionText(const ChartContext& chart, int a, int b, int angle, int step, int mode,
                           const HoraryOptions& options, PerfectionOutcomes& outcomes);
std::string ParallelPerfectionText(const ChartContext& chart, int a, int b, int step,
                                   PerfectionOutcomes& outcomes);

}  // namespace vm::horary
