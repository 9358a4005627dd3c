#pragma once
// The moving point of the two-chart kinds: transits 'T', secondary progressions 'P'
// (a negative code progresses backwards), directions of a degree a year 'G', solar-arc
// directions 'S' and profections of thirty degrees a year 'F'. The moment of the moving
// chart stands in the radix record; the natal positions are the store's as they are when
// the computation starts; the moment is the context's chart's.
#include "chart/chartcontext.h"
#include "chartdata/modecodes.h"

namespace vm {

// Moving-point codes besides the bodies 1..12.
inline constexpr int kFirstMovingCusp = 71, kLastMovingCusp = 82;
inline constexpr int kMovingLifePoint = 99;

// Writes MovingPointLongitude, its later value and, for 'T' and 'P', the declinations;
// the weekday of the moving moment and, for 'P', the progressed moment into the results.
void ComputeMovingPoint(const ChartContext& ctx, SecondChartKind secondChartKind,
                        int movingPointCode);

}  // namespace vm
