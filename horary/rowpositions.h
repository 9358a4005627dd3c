#pragma once
// Positions of the points of the judgement by TableRow: rows 1..21 the bodies (1..12 the
// Sun, Moon, nodes and planets), rows 22..33 the cusps I..XII of the chart given, which
// stand still. At any T from the ephemeris, or at the chart moment and a moment later from
// the chart store. Every value is computed afresh unless a PositionMemo is alive. Each
// reads the chart it is given: the store's positions, settings and cusps, and the chart's
// place for the Part of Fortune.
#include "chart/chartcontext.h"

namespace vm::horary {

inline constexpr int kFirstCuspRow = 22, kLastCuspRow = 33;
inline bool IsCuspRow(int row) { return row >= kFirstCuspRow && row <= kLastCuspRow; }

double RowLongitudeAt(const ChartContext& chart, int row, double T);
double RowDeclinationAt(const ChartContext& chart, int row, double T);

double RowLongitudeNow(const ChartContext& chart, int row);
double RowLongitudeLater(const ChartContext& chart, int row);
double RowDeclinationNow(const ChartContext& chart, int row);
double RowDeclinationLater(const ChartContext& chart, int row);

// Motion over the "later" moment: Norm180 of the longitude difference, and the plain
// declination difference; 0 for the cusps.
double RowLongitudeMotionNow(const ChartContext& chart, int row);
double RowDeclinationMotionNow(const ChartContext& chart, int row);

// While one lives, a position of one row at one T is computed once: a search that asks
// for the same day's positions under several aspects or candidates reads them again from
// memory. Only the outermost memo counts; the memory goes with it.
class PositionMemo {
 public:
  PositionMemo();
  ~PositionMemo();
  PositionMemo(const PositionMemo&) = delete;
  PositionMemo& operator=(const PositionMemo&) = delete;

 private:
  bool outermost_;
};

}  // namespace vm::horary
