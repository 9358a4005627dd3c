#pragma once
// The aspect grid under the planet table in printed and exported pictures: one band per
// table row with the row's point and its aspect entries, ten to a line.
#include "wheel/wheelcanvas.h"

#include <string>
#include <vector>

namespace vm {

// Entries of a planet-table aspect row: the text between commas, each without its comma.
std::vector<std::string> AspectRowEntries(const std::string& rowText);
// Colour value of an entry by its first characters (aspect glyph or minor-aspect degrees).
long AspectEntryColour(const std::string& entry, const AspectFamilyColours& colours, int colourMode,
                       bool horary);

// Writes a text character by character, each in the font its character needs; the colour
// is a whole colour value.
void DrawMixedText(WheelCanvas& c, long colour, int x, int y, const std::string& text);

// How far the grid stands below its place in the picture (units; negative for the grid
// of a return beside its radix, which has no planet table above it).
int AspectGridShift(const WheelCanvas& c);
// Draws the grid and gives the height of the picture that holds it.
int DrawAspectGrid(WheelCanvas& c);

}  // namespace vm
