#pragma once
// Positions of the points of the judgement by TableRow: rows 1..21 the bodies (1..12 the
// Sun, Moon, nodes and planets), rows 22..33 the cusps I..XII of the current chart, which
// stand still. At any T from the ephemeris, or at the chart moment and a moment later from
// the chart store. Every value is computed afresh unless a PositionMemo is alive. Each
// reads the store it is given, as the chart helpers under it do.
#include "chart/chartstore.h"

namespace vm::horary {

inline constexpr int kFirstCuspRow = 22, kLastCuspRow = 33;
inline bool IsCuspRow(int row) { return row >= kFirstCuspRow && row <= kLastCuspRow; }

double RowLongitudeAt(const ChartStore& store, int row, double T);
double RowDeclinationAt(const ChartStore& store, int row, double T);

double RowLongitudeNow(const ChartStore& store, int row);
double RowLongitudeLater(const ChartStore& store, int row);
double RowDeclinationNow(const ChartStore& store, int row);
double RowDeclinationLater(const ChartStore& store, int row);

// Motion over the "later" moment: Norm180 of the longitude difference, and the plain
// declination difference; 0 for the cusps.
double RowLongitudeMotionNow(const ChartStore& store, int row);
double RowDeclinationMotionNow(const ChartStore& store, int row);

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
