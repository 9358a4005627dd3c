#include "horary/rowpositions.h"

#include "chart/chartaccessors.h"
#include "chart/derivedpoints.h"
#include "core/timebase.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace vm::horary {
namespace {

struct MemoKey {
  int row;
  bool declination;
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

double cuspOfRow(int row) { return CuspLongitude(chartStore(), row - 21); }

}  // namespace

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

double RowLongitudeAt(int row, double T) {
  if (IsCuspRow(row)) return cuspOfRow(row);
  return remembered(row, false, T, [&] { return BodyPositionAt(chartStore(), currentChart(), row, T); });
}

double RowDeclinationAt(int row, double T) {
  if (IsCuspRow(row)) return DeclinationOfPoint(cuspOfRow(row), 0);
  return remembered(row, true, T, [&] { return BodyDeclinationAt(chartStore(), row, T); });
}

double RowLongitudeNow(int row) { return IsCuspRow(row) ? cuspOfRow(row) : ChartRowLongitude(chartStore(), row); }
double RowLongitudeLater(int row) {
  return IsCuspRow(row) ? cuspOfRow(row) : ChartRowLongitudeLater(chartStore(), row);
}
double RowDeclinationNow(int row) {
  return IsCuspRow(row) ? DeclinationOfPoint(cuspOfRow(row), 0) : ChartRowDeclination(chartStore(), row);
}
double RowDeclinationLater(int row) {
  return IsCuspRow(row) ? DeclinationOfPoint(cuspOfRow(row), 0) : ChartRowDeclinationLater(chartStore(), row);
}

double RowLongitudeMotionNow(int row) {
  return IsCuspRow(row) ? 0 : Norm180(RowLongitudeLater(row) - RowLongitudeNow(row));
}
double RowDeclinationMotionNow(int row) {
  return IsCuspRow(row) ? 0 : RowDeclinationLater(row) - RowDeclinationNow(row);
}

}  // namespace vm::horary
