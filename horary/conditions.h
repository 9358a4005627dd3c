#pragma once
// The conditions of the judgement rule texts: the column of a condition's closing bracket
// selects one of eleven forms, whose fixed columns name the objects and the test; '}'
// negates. Also the section filter that decides whether a rule line belongs to the
// running kind.
#include "horary/judgementrun.h"
#include "horary/judgementstate.h"
#include "chart/chartcontext.h"

#include <string_view>

namespace vm::horary {

// Whether the rule line (or a chained condition, on its own columns) applies to the run.
bool RuleSectionFilter(std::string_view condition, JudgementKind kind,
                       ChartKind chartKind, const JudgementState& state);

// Whether the condition at the start of the text holds for the chart; may post a relation
// request ("ОТН") or a distance request ("РАСС") in the run's state.
bool HoraryConditionEval(const ChartContext& chart, std::string_view condition, JudgementKind kind,
                         const JudgementContext& context, JudgementState& state);

}  // namespace vm::horary
