#pragma once
// Perfection and refranation of the aspect of two points of the horary chart given: a
// day-by-day search from the chart moment, forward for an applying aspect (step +1) and
// backward for a separating one (step -1), until the aspect becomes exact or the pair stops
// closing in (refranation; a body that turns and still moves toward the aspect does not end
// the search). By ecliptic longitude, by antiscia and by declination, each by its own
// deviation; every moment told is found inside its day from the positions themselves.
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

// The deviation of p from the aspect angle to q (by antiscia: of p's antiscion); 0 when the
// aspect is more than 29 degrees from exact on both sides.
double AspectDeviation(double p, double q, int angle, int mode);

// What a pair's approach is measured by, each moving at its own rate: the deviation from the
// aspect's angle in longitude (at the difference of the two speeds), by antiscia (at their
// sum) or, for the parallel and contraparallel, the difference of the two distances from
// the equator (at the difference of their rates, each turning as its body crosses the
// equator).
enum class Approach { Longitude,
                      Antiscia,
                      Declination };
Approach ApproachOfMode(int mode);  // mode > 0 longitude, else antiscia

// The deviation of a pair at T by its measure; `angle` is not read for the declination.
double PairDeviationAt(const ChartContext& chart, int p, int q, int angle, Approach approach, double T);

// The first thing that happens to a pair within one step from T (step days, +1 or -1): its
// deviation reaches zero (Exact), or its rate turns before that (Stops: a pair closing in
// stops closing in); without either, None. The step only finds the day: the moment is worked out from the
// positions inside it to about a second, so that a turn or two exact moments within the
// day are seen. With `stopsCount` false only an exact moment is looked for (a third
// planet's contact) and a turn is passed over.
struct StepEvent {
  enum class Kind { None,
                    Exact,
                    Stops };
  Kind kind = Kind::None;
  double time = 0;
};
StepEvent PairStepEvent(const ChartContext& chart, int p, int q, int angle, Approach approach, double T, int step,
                        bool stopsCount);

// Motion a moment after T: in longitude Norm180 of the difference, in declination plain. The
// searches tell by its sign on which side of a day's ends a pair or a body turns.
double LongitudeMotionAt(const ChartContext& chart, int row, double T);
double DeclinationMotionAt(const ChartContext& chart, int row, double T);
// The rate of a row at T: the change of its place from ten minutes before to ten minutes
// after (in longitude Norm180 of it), by which the moment of a turn inside a day is found:
// a moment's change is too near the ephemeris's last digits for a slow pair's turn.
double LongitudeRateAt(const ChartContext& chart, int row, double T);
double DeclinationRateAt(const ChartContext& chart, int row, double T);

// Hours from the chart moment to E on the searched side.
double HoursFromChart(const ChartContext& chart, double E, int step);

std::string PerfectionText(const ChartContext& chart, int a, int b, int angle, int step, int mode,
                           const HoraryOptions& options, PerfectionOutcomes& outcomes);
std::string ParallelPerfectionText(const ChartContext& chart, int a, int b, int step,
                                   PerfectionOutcomes& outcomes);

}  // namespace vm::horary
