#pragma once
// The dignity and rulership tables of the rule texts are shared with the interpretation
// rule language, which keeps them; the judgement reads them under its own namespace. The
// rulers of a body's sign are called as rules::…: the chart computation's table has the
// same names and, taking the same store, would be found beside them.
#include "horary/ruleobjects.h"
#include "interp/ruledignities.h"

namespace vm::horary {
using rules::CuspSecondRuler;
using rules::IsInDomicile;
using rules::IsInExaltation;
using rules::SecondRulerOfSignForBody;
using rules::SecondRulerOfSignForCusp;
using rules::TriplicityRulerOfCusp;
using rules::TriplicityRulerOfSignByDay;
}  // namespace vm::horary
