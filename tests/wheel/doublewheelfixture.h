/*
 * Builds the inputs of a double wheel for drawing tests: the single wheel's fixture stays as the
 * outer chart, and the two tables here fill the inner one. Longitudes feed the glyph placement and
 * the body rows, cusps feed the house rows, so numbers and texts agree. Callers get a fresh value
 * to alter before drawing.
 */
#pragma once
// A fixture pair for the double wheel: the single wheel's hand-made chart outside and a
// second chart inside, both with houses, combined as two person charts.
#include "tests/wheel/wheelfixture.h"

namespace vm::test {

// Indexed by body minus body::First, so the order must follow the body numbering.
inline constexpr double kInnerLongitudes[21] = {
    1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7,            // -7 .. -1, not shown
    200.0,                                        // Chiron
    45.5, 47.0, 130.0, 310.0, 60.2, 88.8, 181.0,  // Sun .. Mars
    240.6, 241.5, 359.9, 15.0, 210.3,             // Jupiter .. Pluto
    140.0};                                       // Part of Fortune
inline constexpr double kInnerCusps[12] = {100, 125, 150, 180, 215, 250, 280, 305, 330, 0, 35, 70};

inline WheelInputs FixtureDoubleWheelInputs(const std::string& name1 = Ru("Проба Пера"),
                                            const std::string& name2 = Ru("Вторая карта")) {
  WheelInputs in = FixtureWheelInputs();
  in.modes.displayedChartKind = ChartKind::CombinedPersons;
  in.displayList.clear();
  in.combination.shown = true;
  in.combination.name1 = name1;
  in.combination.name2 = name2;

  WheelInnerChart& inner = in.inner;
  std::array<double, kGlyphEntries> entries;
  // There are more entries than bodies; the spare last one must read as unused.
  entries.fill(kGlyphUnused);
  for (BodyIndex b : body::All()) {
    const double l = kInnerLongitudes[b - body::First];
    inner.longitude[b] = l;
    inner.bodyShown[b] = b >= body::Chiron;
    // A hidden body goes in negated, so it sorts ahead of the shown ones and takes no place: 7.7
    // becomes -7.7.
    entries[b - body::First] = b >= body::Chiron ? l : -l;
  }
  // Glyphs closer than 5 degrees spread over up to three rows: 47.0, just after 45.5, is placed as
  // 1047.0, the second row.
  inner.glyphLayout = PlaceGlyphs(entries, 5.0, 2);
  // Must precede the loop below, which copies the letter into the row text.
  inner.bodyMotionLetters[body::Uranus] = 'R';
  for (BodyIndex b : Range(body::Chiron, body::Last)) {
    std::string t;
    LongitudeInSignDmsText(t, kInnerLongitudes[b - body::First]);
    inner.bodyRowTexts[b] = FixtureField(t, 11) + inner.bodyMotionLetters[b] +
                            static_cast<char>(SignGlyph(kInnerLongitudes[b - body::First]));
  }
  for (int n = 0; n < 12; ++n) {
    inner.cusp[n] = kInnerCusps[n];
    LongitudeInSignDmsText(inner.cuspRowTexts[n], kInnerCusps[n]);
    inner.cuspSignGlyphs[n] = static_cast<unsigned char>(SignGlyph(kInnerCusps[n]));
  }
  inner.vertex = 250.5;
  // Slot 12, after the twelve cusps in 0 to 11, holds the vertex.
  LongitudeInSignDmsText(inner.cuspRowTexts[12], 250.5);
  inner.cuspSignGlyphs[12] = static_cast<unsigned char>(SignGlyph(250.5));
  inner.houseSystem = HouseSystem::Koch;
  inner.houseSystemName = Ru("    Кох");
  in.header.chartHouseSystemName = Ru("  Плацидус");
  return in;
}

}  // namespace vm::test
