/*
 * Gives longitude, declination and motion by table row, hiding whether the row is a body or a
 * cusp. Bodies are read from the chart store for the chart moment and the moment later, or
 * computed for any T; cusps come from the store and ignore T. Computed values pass through
 * remembered(), which keeps them in one file-wide table while a PositionMemo lives.
 */
#include "horary/rowpositions.h"

#include "chart/chartaccessors.h"
#include "chart/rowpositions.h"
#include "core/timebase.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace vm::horary {
namespace {

// The chart is not part of the key, so one memo must not span work on two charts or a change of
// the chart's data.
struct MemoKey {
  int row;
  bool declination;
  // The bit pattern of T: only an identical double finds the stored value.
  std::uint64_t t;
  bool operator==(const MemoKey&) const = default;
};

struct MemoKeyHash {
  size_t operator()(const MemoKey& k) const {
    return std::hash<std::uint64_t>()(k.t * 131 + static_cast<std::uint64_t>(k.row) * 2 +
                                      (k.declination ? 1 : 0));
  }
};

using Memo = std::unordered_map<MemoKey, double, MemoKeyHash>;
Memo memoStorage;
// Null while no memo lives, and remembered() then computes each time.
Memo* activeMemo = nullptr;

template <typename Compute>
double remembered(int row, bool declination, double T, Compute compute) {
  if (!activeMemo) return compute();
  MemoKey key{row, declination, std::bit_cast<std::uint64_t>(T)};
  auto it = activeMemo->find(key);
  if (it != activeMemo->end()) return it->second;
  double v = compute();
  activeMemo->emplace(key, v);
  return v;
}

// Row 22 is cusp 1 and row 33 cusp 12.
double cuspOfRow(const ChartContext& chart, int row) { return CuspLongitude(chart.store, row - 21); }
// A cusp on the ecliptic turned to the equator by the obliquity of the chart's date.
double cuspDeclination(const ChartContext& chart, int row) {
  return DeclinationOfPoint(cuspOfRow(chart, row), 0, TrueObliquityOfDate(chart.store.currentChartT));
}

}  // namespace

// A nested memo finds the table active and joins it; its destructor leaves the table to the
// outermost one.
PositionMemo::PositionMemo() : outermost_(activeMemo == nullptr) {
  if (outermost_) {
    memoStorage.clear();
    activeMemo = &memoStorage;
  }
}

PositionMemo::~PositionMemo() {
  if (!outermost_) return;
  memoStorage.clear();
  activeMemo = nullptr;
}

double RowLongitudeAt(const ChartContext& chart, int row, double T) {
  if (IsCuspRow(row)) return cuspOfRow(chart, row);
  return remembered(row, false, T, [&] { return BodyPositionAt(chart.store, chart.chart, row, T); });
}

double RowDeclinationAt(const ChartContext& chart, int row, double T) {
  if (IsCuspRow(row)) return cuspDeclination(chart, row);
  return remembered(row, true, T, [&] { return BodyDeclinationAt(chart.store, row, T); });
}

double RowLongitudeNow(const ChartContext& chart, int row) {
  return IsCuspRow(row) ? cuspOfRow(chart, row) : ChartRowLongitude(chart.store, row);
}
double RowLongitudeLater(const ChartContext& chart, int row) {
  return IsCuspRow(row) ? cuspOfRow(chart, row) : ChartRowLongitudeLater(chart.store, row);
}
double RowDeclinationNow(const ChartContext& chart, int row) {
  return IsCuspRow(row) ? cuspDeclination(chart, row) : ChartRowDeclination(chart.store, row);
}
double RowDeclinationLater(const ChartContext& chart, int row) {
  return IsCuspRow(row) ? cuspDeclination(chart, row) : ChartRowDeclinationLater(chart.store, row);
}

double RowLongitudeMotionNow(const ChartContext& chart, int row) {
  // Norm180 keeps a step across 0° small: from 359.9 to 0.1 is 0.2, not -359.8.
  return IsCuspRow(row) ? 0 : Norm180(RowLongitudeLater(chart, row) - RowLongitudeNow(chart, row));
}
double RowDeclinationMotionNow(const ChartContext& chart, int row) {
  return IsCuspRow(row) ? 0 : RowDeclinationLater(chart, row) - RowDeclinationNow(chart, row);
}

}  // namespace vm::horary
