#pragma once
// Small text builders of the perfection, frustration and light paragraphs: aspect names by
// angle, the aspected body in the case its preposition needs (also for an antiscion), the
// parallel phrases, the words of a time span, and two lookups on glyph characters.
// Bodies are TableRow numbers (1..12 the Sun, Moon, nodes and planets in BodyIndex order).
// Texts are Windows-1251.
#include "chart/chartcontext.h"
#include "core/points.h"

#include <string>

namespace vm::horary {

// Whether the perfection analysis works on ecliptic longitude or on antiscia; mode values
// above 0 mean longitude.
inline bool IsLongitudeMode(int mode) { return mode > 0; }

// Names of the eighteen named angles (0, 20, 30, 36, 40, 45, 51 the septile, 60, 72, 80,
// 90, 100, 108, 120, 135, 144, 150, 180); any other angle leaves the text as it was.
void AspectNameByAngle(int angle, std::string& text);
void AspectNamePrepositionalByAngle(int angle, std::string& text);

// 0 conjunction, 1 sextile or trine, 2 square or opposition, -10 any other glyph.
int AspectClassOfGlyph(unsigned char glyph);

// A span of hours in words: "1 минуту", "3 часа 15 минут", "2 дня 6 часов 0 минут".
std::string TimeSpanText(double hours);

// The aspected body after " с " (conjunction) or " к " (other aspects): instrumental or
// dative name by longitude, "антисом " / "антису " + genitive name by antiscia.
void PartnerNameText(int body, int angle, int mode, std::string& text);

// "в параллели с " + instrumental name of q when the declinations of p and q at T in the
// chart have a product of 0 or more, else "в контрпараллели к " + dative name of q.
void ParallelPartnerText(const ChartContext& chart, int p, int q, double T, std::string& text);
// "параллель" or "контрпараллель" by the same test.
void ParallelKindText(const ChartContext& chart, int p, int q, double T, std::string& text);

// The ObjectCode of the point whose glyph this character is; 0 when none.
int ObjectCodeOfGlyph(unsigned char glyph);

// The key angle (KeyOf) of a glyph of an aspect a horary judgement reads: the conjunction,
// sextile, square, trine, opposition (0, 60, 90, 120, 180) and the parallels (999, 666); -1
// for any other character.
int AspectGlyphAngle(unsigned char glyph);

// The ObjectCode of a table row's point: 1..12 themselves, 13..21 the other bodies, 22..33
// the cusps I..XII; 0 outside.
ObjectCode ObjectCodeOfRow(int row);
// The glyph of a row's point as the aspect lists write it (Saturn as 'l').
unsigned char RowListGlyph(int row);
// Nominative names: BodyName of the row's body, the cusps by their point names.
std::string RowName(int row);
std::string RowNameShort(int row);
// A past tense that follows RowName, in the gender of the name (UTF-8 forms in, Windows-1251
// out): «Венера изменила», «Марс изменил», «Солнце изменило»; a cusp's name is masculine.
std::string RowPastTense(int row, const char* masculine, const char* feminine, const char* neuter);

// Russian names of a body (TableRow 1..12) through its glyph, in the cases the sentences
// need; an unknown body gives the empty text.
std::string RowNameInstrumental(int body);
std::string RowNameDative(int body);
std::string RowNameGenitive(int body);

}  // namespace vm::horary
