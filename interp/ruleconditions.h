#pragma once
// The conditions of the interpretation rule files: a bracketed condition at the start of a
// rule line, read by fixed columns, that holds or not for a chart. The column of the first
// ']' or '}' of the line selects the form (relation of two objects, midpoint, one object,
// longitude range, degree in a house, stellium, Moon, house count); '}' negates. Several
// conditions joined by "+[" must all hold. A condition that cannot be read never holds,
// negated or not; RuleConditionFault says why, for the runners to report.
#include "interp/documentchart.h"

#include <string>
#include <string_view>

namespace vm {

// Whether the condition at the start of the line holds for the chart. The line is the
// whole rule line: a line shorter than 13 characters holds nothing.
bool EvalTextRule(std::string_view line, const DocumentChart& chart);
// Whether every condition of the line's chain holds, tested left to right up to the first
// that fails. The chain is the part of the line before its first two blanks: "+[" in the
// rule's own text starts no condition.
bool EvalTextRuleChain(std::string_view line, const DocumentChart& chart);

// Why the conditions of a rule line cannot be read: the first fault, in Russian, saying what
// was expected (Windows-1251, for the author of the rules); an empty text when every
// condition of its chain is readable.
std::string RuleConditionFault(std::string_view line);

}  // namespace vm
