#pragma once
// Tests of the rule language that relate two objects (same sign, degree or house, the
// aspect lists, aspects and parallels within an explicit orb) and the relation analysis
// that answers a horary question from the aspect of the two significators: the statement
// of the aspect and the paragraphs on perfection, refranation, frustration, prohibition,
// collection and translation of light, written to the ДА and НЕТ panes.
#include "horary/judgementrun.h"
#include "horary/judgementstate.h"
#include "chart/chartcontext.h"

#include <string>
#include <string_view>

namespace vm::horary {

// The token in columns 9-11 (9-12 for the four-letter tokens) of a condition for the pair
// a, b (RuleObjectNumbers; 0 as b: any partner for the aspect-list tokens). "РАСС" posts a
// distance request in `distance`. Every test reads the chart it is given.
bool HoraryRuleTest(const ChartContext& chart, std::string_view condition, RuleObjectNumber a,
                    RuleObjectNumber b, DistanceRequest& distance);
// The token of a condition with an explicit orb in arc minutes.
bool HoraryOrbTokenTest(const ChartContext& chart, std::string_view condition, RuleObjectNumber a,
                        RuleObjectNumber b, int orbMinutes);

// An entry "aspect text + partner label" in a's row of the aspect lists whose direction
// fits the motion letter ('О', 'С', 'Р' by longitude, 'о', 'с', 'р' by antiscia).
// Rows are TableRow numbers.
bool FindAspectListEntry(const ChartContext& chart, int aRow, int partnerRow,
                         const std::string& aspectText, char motion, bool reception);

// 0 < deviation < orb now, with the motion letter's demand on the deviation a moment later.
bool AspectWithinOrb(const ChartContext& chart, int aRow, int bRow, int orbMinutes, double angle,
                     char motion);
// kind +1 parallel, -1 contraparallel.
bool DeclinationWithinOrb(const ChartContext& chart, int aRow, int bRow, int kind, int orbMinutes,
                          char motion);

// The statement of the last entry of a's row that concerns b and fits the mode ('М'
// longitude, 'С' declination, 'А' antiscia): the aspect sentence, its inexactness, then
// "$" and the approach sentence. angle becomes the entry's angle, -1 when none fits.
std::string AspectStatementText(const ChartContext& chart, int aRow, int bRow, char mode, int& angle);

// Puts a pane heading in place of every paragraph header of a text ("\r\nФрустрация:\r\n"
// and the like), however many paragraphs it holds; true when any was found.
bool HeadParagraphs(std::string& text, const std::string& paragraphHeader, const std::string& heading);

// The relation analysis of the two significators (RuleObjectNumbers) under a rule with
// the given key letter.
void HoraryRelationAnalysis(const ChartContext& chart, RuleObjectNumber a, RuleObjectNumber b,
                            char mode, char keyLetter, const JudgementContext& context);

}  // namespace vm::horary
