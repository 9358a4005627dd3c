#pragma once
// The entries of a row of a chart's aspect lists (the planet-table rows), as
// the judgement reads them: aspect glyph, partner, antiscia mark, direction letter.
#include "chart/chartcontext.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm::horary {

// The row text of a TableRow 1..33 of the chart's results; empty outside.
const std::string& AspectListRow(const ChartContext& chart, int row);

// The entries of a row text, each up to and including its ','.
std::vector<std::string_view> AspectListEntries(std::string_view row);

// Parts of one entry.
unsigned char EntryGlyph(std::string_view entry);         // its first byte
unsigned char EntryPartnerGlyph(std::string_view entry);  // second byte, third after a blank
bool EntryIsAntiscia(std::string_view entry);             // holds " A  ("
// The letter before the closing parenthesis: 'a', 'p', 's', 'i'; 0 for receptions.
char EntryDirection(std::string_view entry);
inline bool IsApplyingLetter(char c) { return c == 'a' || c == 'p'; }
inline bool IsSeparatingLetter(char c) { return c == 's' || c == 'i'; }
// The orb written between "(" and the direction letter.
std::string_view EntryOrbText(std::string_view entry);
// Whether a row's point stands in the entry: its list glyph occurs anywhere in it.
bool EntryNames(std::string_view entry, int row);

}  // namespace vm::horary
