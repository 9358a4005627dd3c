#pragma once
// Reading a field of a judgement rule condition: a letter and two characters in fixed
// columns that designate chart objects by RuleObjectNumber: a body, a cusp, the rulers of
// a house or of a body's sign, the strongest planet, the Moon's aspect partners, or a list
// of the planets in a house or sign.
#include "horary/judgementstate.h"
#include "chart/chartcontext.h"

#include <array>
#include <string_view>

namespace vm::horary {

struct FieldObjects {
  RuleObjectNumber first = kNone, second = kNone;
  bool isList = false;
  std::array<RuleObjectNumber, 10> list{};  // planets 1..10 that qualify, kNone otherwise

  FieldObjects() { list.fill(kNone); }
};

// Which letters a field reader accepts.
enum class FieldUse {
  Any,         // every letter
  SingleOnly,  // forms 18 and 21: the list letters and "ПЗ" designate none
};

// The number of a field: leading blanks skipped, the digits up to the first other
// character; 0 without digits.
int FieldNumber(std::string_view twoCharacters);

// Reads the field whose letter stands in column (1-based) of the line, over the chart given.
FieldObjects ReadObjectField(const ChartContext& chart, std::string_view line, int column,
                             const SignificatorState& state, FieldUse use = FieldUse::Any);

// Longitude of a rule object in the chart (cusps by their longitude); -100 for none and for a
// body missing from the chart (ChartPositions::missing), which no field designates either.
double RuleObjectLongitude(const ChartContext& chart, RuleObjectNumber n);
// The object of a glyph of the Moon's aspect texts ('A', 'D', 'I', 'M' the angles).
RuleObjectNumber RuleObjectOfGlyph(unsigned char glyph);
// The glyph of the point of the Moon's latest conjunction in a search chart; 0 when none.
unsigned char MoonLastConjunctionGlyph(const ChartContext& chart);

// The Moon's aspect text read as groups: glyph and aspect glyph of the last separating, the
// next applying and the final aspect; 0 when there is none.
struct MoonAspectGlyphs {
  unsigned char lastSeparating = 0, lastSeparatingAspect = 0;
  unsigned char nextApplying = 0, nextApplyingAspect = 0;
  unsigned char final = 0, finalAspect = 0;
};
MoonAspectGlyphs ReadMoonAspectText(std::string_view text);

}  // namespace vm::horary
