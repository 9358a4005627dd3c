#pragma once
// The highlighted copy of a run file for the manual offsets: every solar line marked ':'
// (significant at only one of the two extreme birth times) is judged again on the natal
// cusps shifted by the typed natal offset and loses its recipe number.
#include "core/textfile.h"
#include "rectify/significators.h"

#include <string>

namespace vm {

// Houses A and B of a recipe 1..30 (0, 0 outside).
std::pair<int, int> RecipeHouses(int recipe);
// Cusp 1..12 of a house label ("A\xE5 ", "IV ", " X "), 0 for another text.
int CuspOfRectificationLabel(const std::string& label);
// The body Sun .. Pluto of a glyph letter, NoBody for another character.
BodyIndex BodyOfRectificationGlyph(char glyph);

// '*' or '.' for a ':' line of the recipe, on the cusps of the natal offset.
char RejudgedSolarMark(const BodyValues<double>& bodies, const RectificationCusps& cusps,
                       double T, int cusp, BodyIndex planet, int recipe);

// The copy of the run file: state's bodies, T and natal system; cusps at armc.
Lines HighlightedRunFile(const Lines& run, const RectificationNatalState& state, double armc);

}  // namespace vm
