#pragma once
// The dignity and rulership tables of the rule texts are shared with the interpretation
// rule language, which keeps them; the judgement reads them under its own namespace.
#include "horary/ruleobjects.h"
#include "interp/ruledignities.h"

namespace vm::horary {
using rules::CuspSecondRuler;
using rules::IsInDomicile;
using rules::IsInExaltation;
using rules::ModernRulerOfBodySign;
using rules::SecondRulerOfBodySign;
using rules::SecondRulerOfSignForBody;
using rules::SecondRulerOfSignForCusp;
using rules::TraditionalRulerOfBodySign;
using rules::TriplicityRulerOfCusp;
using rules::TriplicityRulerOfSignByDay;
}  // namespace vm::horary
