#pragma once
// Positions of the points of the judgement by TableRow: rows 1..21 the bodies (1..12 the
// Sun, Moon, nodes and planets), rows 22..33 the cusps I..XII of the current chart, which
// stand still. At any T from the ephemeris, or at the chart moment and a moment later from
// the chart store. Every value is computed afresh unless a PositionMemo is alive.
namespace vm::horary {

inline constexpr int kFirstCuspRow = 22, kLastCuspRow = 33;
inline bool IsCuspRow(int row) { return row >= kFirstCuspRow && row <= kLastCuspRow; }

double RowLongitudeAt(int row, double T);
double RowDeclinationAt(int row, double T);

double RowLongitudeNow(int row);
double RowLongitudeLater(int row);
double RowDeclinationNow(int row);
double RowDeclinationLater(int row);

// Motion over the "later" moment: Norm180 of the longitude difference, and the plain
// declination difference; 0 for the cusps.
double RowLongitudeMotionNow(int row);
double RowDeclinationMotionNow(int row);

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
