#pragma once
// The numbering of chart objects in the judgement rule texts and in the interpretation rule
// language (RuleObjectNumber), its conversions to the chart store's BodyIndex and to the
// planet table's TableRow, and the glyph texts of rule objects and of the hour and day
// rulers. The conversions are not inverse for the minor bodies: callers convert once.
#include "core/points.h"

#include <string>

namespace vm::rules {

using vm::RuleObjectNumber;

// The object a field, slot or list entry names when it names nothing.
inline constexpr RuleObjectNumber kNone{-10};
namespace ruleobj {
inline constexpr RuleObjectNumber Sun{1}, Moon{2}, Mercury{3}, Venus{4}, Mars{5}, Jupiter{6},
    Saturn{7}, Uranus{8}, Neptune{9}, Pluto{10}, NorthNode{11}, SouthNode{12},
    PartOfFortune{21}, FirstCusp{22}, LastCusp{33};
inline constexpr RuleObjectNumber None = kNone;
inline constexpr RuleObjectNumber OfCusp(int house) { return RuleObjectNumber{21 + house}; }
}  // namespace ruleobj

int RuleObjectToTableRow(RuleObjectNumber n);
RuleObjectNumber BodyIndexToRuleObject(BodyIndex body);
// The body of a rule object 1..21; the cusp numbers 22..40 pass through as they are.
BodyIndex RuleObjectToBodyIndex(RuleObjectNumber n);

// Glyph text of a rule object in the astrological font; cusps by their labels (the
// numerals with a trailing blank); "*" for any other number.
void ObjectGlyph(RuleObjectNumber n, std::string& text);
// Label of a rule object as the planet-table rows write it after an aspect mark, for the
// interpretation rules: one glyph character for 1..21, "A", "II ", "III ", "IC", "V ",
// "VI ", "D", "VIII ", "IX ", "MC", "XI ", "XII " for the cusps 22..33 (the Roman numerals
// find their blank in the two blanks that follow every label); "*" for any other number.
std::string RuleObjectGlyph(RuleObjectNumber n);
// The house before a house: 1 gives 12.
int PreviousHouse(int house);

// The planet whose glyph rules the hour or the day; NoBody for other glyphs.
BodyIndex GlyphToObject(unsigned char glyph);

}  // namespace vm::rules
