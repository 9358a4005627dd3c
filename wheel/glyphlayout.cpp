#include "wheel/glyphlayout.h"

#include "core/rounding.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vm {

bool IsShownGlyphEntry(double v) { return !std::signbit(v) && v < 9990; }

int PlacedGlyphRow(double placed) { return TruncToInt(placed / 1000); }

double PlacedGlyphAngle(double placed) { return placed - 1000.0 * PlacedGlyphRow(placed); }

void SortDoubles(double* values, int count) {
  // Without a NaN every stable way of sorting gives the same order: each value is moved down
  // past the larger ones before it. A NaN, which compares with nothing, keeps the exchanges'
  // own order.
  if (std::none_of(values, values + count, [](double v) { return std::isnan(v); })) {
    for (int i = 1; i < count; ++i) {
      const double v = values[i];
      int k = i;
      for (; k > 0 && values[k - 1] > v; --k) values[k] = values[k - 1];
      values[k] = v;
    }
    return;
  }
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < count - i - 1; ++k)
      if (values[k] > values[k + 1]) std::swap(values[k], values[k + 1]);
}

GlyphLayout PlaceGlyphs(const std::array<double, kGlyphEntries>& entries, double s,
                        int highestRow) {
  // A rows value outside the design's range would index rows that do not exist.
  const int R = std::clamp(highestRow, 0, 2);
  GlyphLayout layout;
  layout.sortedLongitude = entries;
  layout.placedGlyph.fill(kGlyphUnused);
  std::array<double, kGlyphEntries>& value = layout.sortedLongitude;
  SortDoubles(value.data(), kGlyphEntries);

  double lmax = 0;
  for (double v : value)
    if (IsShownGlyphEntry(v)) lmax = v;

  double prev = -9;
  std::array<double, 3> last{-9, -9, -9};
  int row = 0;
  for (int i = 0; i < kGlyphEntries; ++i) {
    if (!IsShownGlyphEntry(value[i])) continue;
    double p = value[i];
    // Just past 0 degrees: make room after the glyph of the largest longitude.
    if (lmax - p > 360 - s) p = Norm360(lmax + s);
    if (p - prev >= s) {
      row = 0;
    } else {
      ++row;
      if (row > R) row = 0;
      if (row == R && i >= 9 && value[i] - value[i - 2] > s) row = 0;
    }
    if (p - last[row] < s) p = last[row] + s;
    layout.placedGlyph[i] = 1000.0 * row + p;
    last[row] = p;
    prev = p;
  }
  return layout;
}

}  // namespace vm
