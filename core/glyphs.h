#pragma once
// Glyphs of the astrological font "ZIDEREVA": the byte that draws each chart point, sign
// and aspect, the lookups that find the point, aspect or house written in a forecast or
// aspect line, and the Russian names of points and aspects keyed by their glyph.
// Name operations assign the text passed by reference; a glyph outside their table
// leaves it as it was.
#include "core/points.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Aspect glyphs.
inline constexpr unsigned char kGlyphConjunction = 202;
inline constexpr unsigned char kGlyphSemisextile = 211;
inline constexpr unsigned char kGlyphSextile = 203;
inline constexpr unsigned char kGlyphTrine = 207;
inline constexpr unsigned char kGlyphQuincunx = 213;
inline constexpr unsigned char kGlyphSquare = 205;
inline constexpr unsigned char kGlyphOpposition = 209;
inline constexpr unsigned char kGlyphSemisquare = 215;
inline constexpr unsigned char kGlyphSesquiquadrate = 216;
inline constexpr unsigned char kGlyphQuintile = 233;
inline constexpr unsigned char kGlyphDecile = 236;
inline constexpr unsigned char kGlyphBiquintile = 235;
inline constexpr unsigned char kGlyphTredecile = 234;
inline constexpr unsigned char kGlyphNonagon = 237;
inline constexpr unsigned char kGlyphBinonagon = 239;
inline constexpr unsigned char kGlyphSentagon = 238;
inline constexpr unsigned char kGlyphParallel = 230;
inline constexpr unsigned char kGlyphContraparallel = 231;

// Event glyphs: a phase of the Moon or an eclipse, named only in the nominative.
inline constexpr unsigned char kGlyphNewMoon = 248;       // new Moon
inline constexpr unsigned char kGlyphFirstQuarter = 249;  // first quarter of the Moon
inline constexpr unsigned char kGlyphFullMoon = 250;      // full Moon
inline constexpr unsigned char kGlyphLastQuarter = 251;   // last quarter of the Moon
inline constexpr unsigned char kGlyphLunarEclipse = 252;  // lunar eclipse
inline constexpr unsigned char kGlyphSolarEclipse = 253;  // solar eclipse

// Glyph of an ObjectCode (1..26 the bodies, angles and cusps, 90..99 the other points);
// a blank (32) for any other code. The second form draws Saturn with its other glyph.
unsigned char GlyphOfObjectCode(ObjectCode code);
unsigned char GlyphOfObjectCodeAltSaturn(ObjectCode code);

// Glyph of the sign of a longitude (0 <= longitude < 360); a blank (32) outside that range.
// The second form draws Libra with its other glyph.
int SignGlyph(double longitude);
int SignGlyphAltLibra(double longitude);

// Every byte the glyph tables draw with "ZIDEREVA", ascending, each once; the font must
// hold a glyph for each of them.
std::vector<unsigned char> ZiderevaGlyphCodes();

// Reverse lookups: plain, case-sensitive substring tests in a fixed order, in which a
// later match replaces an earlier one.
// Aspect glyph written in a text, or for a minor aspect written as its angle a letter
// code ('N' 40°, 'D' 36°, 'Q' 72°, 'B' 80°, 'S' 100°, 'C' 144°, '2' 20°, '7' 51°,
// '8' 108°); 'N' when the text holds none.
int AspectGlyphOfText(std::string_view text);
// ObjectCode of the point written in a text, or 0. Mode 'P' also reads cusp labels
// followed by a blank, 'W' labels framed in blanks, 'K' labels at the start of the text.
ObjectCode ObjectCodeOfText(std::string_view text, char mode);
// House 1..12 named by a label in the text ("Aе", "II" .. "XII", "IC", "MC", "Dе"), or 0.
int HouseOfText(std::string_view text);
// 12 + the house whose label (a numeral or the angles' IC, Dе, MC) stands at the third
// character of the text, or 0.
int CuspCodeFromNumeral(std::string_view text);
// Whether a forecast line names a cusp: a Roman numeral or an angle's label (Aе, IC, Dе, MC).
bool HoldsCuspLabel(std::string_view line);

// Point names by glyph.
void GlyphPointNameNominative(unsigned char glyph, std::string& result);  // with events
void GlyphPointNameInstrumental(unsigned char glyph, std::string& result);
void GlyphPointNameDative(unsigned char glyph, std::string& result);
void GlyphPointNameGenitive(unsigned char glyph, std::string& result);
// The same with the intermediate cusps named "куспид" instead of "вершина".
void GlyphPointCuspNameNominative(unsigned char glyph, std::string& result);
void GlyphPointCuspNameInstrumental(unsigned char glyph, std::string& result);
void GlyphPointCuspNameDative(unsigned char glyph, std::string& result);
// The point names with the cusps, the Vertex ('V') and the Antivertex ('X') named.
void CuspPointNameNominative(unsigned char glyph, std::string& result);
void CuspPointNameInstrumental(unsigned char glyph, std::string& result);
void CuspPointNameGenitive(unsigned char glyph, std::string& result);
void CuspPointNameDative(unsigned char glyph, std::string& result);

// Aspect names by glyph. Genitive and accusative names end in a blank.
void AspectNameGenitive(unsigned char glyph, std::string& result);
void AspectNamePrepositional(unsigned char glyph, std::string& result);
void AspectNameAccusative(unsigned char glyph, std::string& result);
// Aspect names of the aspect written in a text (glyph or angle); a text holding "ВР"
// leaves the result as it was.
void AspectNamePrepositionalOfText(std::string_view text, std::string& result);
void AspectNameDativeOfText(std::string_view text, std::string& result);

}  // namespace vm
