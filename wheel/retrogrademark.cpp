#include "wheel/retrogrademark.h"

#include <algorithm>
#include <array>

namespace vm {

WheelPoint RetrogradeMarkAt(WheelPoint at, const std::vector<WheelPoint>& others) {
  // The ink of a glyph drawn about its point and of the small "R" written at a point (the
  // mark's point is one right of its text's left edge), with a pixel to spare.
  auto glyphBox = [](WheelPoint g) { return std::array<int, 4>{g.x - 8, g.y - 9, g.x + 10, g.y + 12}; };
  auto markBox = [](WheelPoint q) { return std::array<int, 4>{q.x - 2, q.y + 1, q.x + 7, q.y + 11}; };
  auto apart = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
  };
  auto clear = [&](WheelPoint q) {
    return std::all_of(others.begin(), others.end(), [&](WheelPoint g) {
      return (g.x == at.x && g.y == at.y) || apart(markBox(q), glyphBox(g));
    });
  };
  const WheelPoint sides[] = {{at.x + 7, at.y + 1}, {at.x - 14, at.y + 1}, {at.x + 7, at.y - 12}, {at.x - 14, at.y - 12}, {at.x - 3, at.y + 12}, {at.x - 3, at.y - 20}};
  for (const WheelPoint& q : sides)
    if (clear(q)) return q;
  return sides[0];
}

}  // namespace vm
