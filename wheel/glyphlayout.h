#pragma once
// Where the body glyphs stand on the wheel. The bodies of a chart are sorted by longitude
// and each glyph gets a drawing angle pushed forward far enough to clear its neighbour,
// and a row (up to three, as the design allows) into which it is drawn.
#include <array>

namespace vm {

inline constexpr int kGlyphEntries = 22;         // 21 bodies and one spare place
inline constexpr double kGlyphUnused = 10000.0;  // the spare place, and hidden bodies' places

struct GlyphLayout {
  // Ascending: a shown body's longitude, a hidden body's longitude negated, 10000 spare.
  std::array<double, kGlyphEntries> sortedLongitude{};
  // For each sorted entry 1000 * row + drawing angle (row 0..2; the angle may pass 360 by
  // up to the spacing); 10000 for hidden bodies and the spare place.
  std::array<double, kGlyphEntries> placedGlyph{};
};

// A sorted entry that stands for a shown body (also a shown body at exactly 0 degrees,
// while a hidden body at 0 is stored as -0.0 and is not shown).
bool IsShownGlyphEntry(double sortedLongitude);
// A placed value that is drawn, and its row and drawing angle.
inline bool IsPlacedGlyph(double placed) { return placed >= 0 && placed < 9990; }
int PlacedGlyphRow(double placed);
double PlacedGlyphAngle(double placed);

// Sorts count values ascending by exchanging neighbours; equal values keep their order.
void SortDoubles(double* values, int count);

// Places the glyphs of one chart: entries by BodyIndex -7..13 (shown longitude, or the
// negated longitude of a hidden body; entry 21 unused), the spacing in degrees and the
// highest row index allowed (0..2; other values are held to that range).
GlyphLayout PlaceGlyphs(const std::array<double, kGlyphEntries>& entries, double spacing,
                        int highestRow);

}  // namespace vm
