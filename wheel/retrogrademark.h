#pragma once
// The place of the small "R" beside a retrograde body's glyph on a wheel ring, single or
// double: right of the glyph, or the first free side where another glyph stands there.
#include "wheel/wheelgeometry.h"

#include <vector>

namespace vm {

// The point the "R" is written at for a glyph drawn about `glyph`; `others` are the points
// of the other glyphs shown on the wheel (the glyph's own point among them is skipped).
WheelPoint RetrogradeMarkAt(WheelPoint glyph, const std::vector<WheelPoint>& others);

}  // namespace vm
