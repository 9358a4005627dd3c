#pragma once
// The faces the drawing code asks for by name, and the free fonts that stand for them.
#include <QString>
#include <string_view>

namespace vm {

// Face name of font number 1..8 of the chart picture's font table; empty outside it.
QString ChartFontFace(int number);
// The installed family that draws a face name of the system ("ZIDEREVA", "ARIAL CYR",
// "courier NEW CYR", "SYMBOL", …); unknown names go to the sans face.
QString FamilyForFace(const QString& faceName);
// Text in a face: Windows-1251 bytes decoded for the letter faces; the glyph faces take
// each byte at its private-use copy U+F000 + byte; the few "SYMBOL" characters in use
// become their Unicode equivalents.
QString TextForFace(const QString& faceName, std::string_view cp1251);
bool IsGlyphFace(const QString& faceName);

}  // namespace vm
