#pragma once
// The rule-text interpreter: judges the chart it is given against one of the user-editable
// rule texts ("Election.txt", "Horary.txt", "Finding.txt" in the folder TEXTS) and writes
// the texts of the rules whose conditions hold to the panes of its kind.
#include "horary/judgementrun.h"
#include "horary/judgementstate.h"
#include "chart/chartcontext.h"

#include <string>

namespace vm::horary {

// How a run ended.
struct JudgementOutcome {
  bool ok = true;
  std::string error;  // Russian message (Windows-1251) when the rule text cannot be read
};

// One judgement of the given kind over the chart, with the caller's state. The significators
// of kinds 2 and 4 are filled from the question first; the exchange at mutual reception is
// switched on for the run and off again however the run ends (the recomputation rewrites the
// chart's store and results, which the run then reads).
JudgementOutcome RunJudgement(const ChartContext& chart, JudgementKind kind, const JudgementContext& context,
                              JudgementState& state);

// The querent's words of a horary text line: "КВЕРЕНТ" / "кВЕРЕНТ" become "Кверент" /
// "кверент", or the third person ("Персонаж" + case ending + " вопроса") when the owner of
// the question is a third person; at most 20 of each in one line.
std::string SubstituteQuerent(const std::string& line, bool ownerIsThirdPerson);

// The sentence of the lost-object text that names the significators of the object and of
// its owner, each with its sign and house ("В этой карте сигнификатор вещи - Меркурий в
// Близнецах в III доме, ...").
std::string LostObjectSignificatorsText(const ChartContext& chart, const SignificatorState& significators);

// The lost-object distance line: the arc between two longitudes times the factor of the
// house and sign of the chart's Moon.
std::string LostObjectDistanceText(const ChartContext& chart, double a, double b);

// The rule text of a kind, relative to the program folder.
std::string RuleTextPath(JudgementKind kind);

}  // namespace vm::horary
