#pragma once
// The rule-object numbering is shared with the interpretation rule language, which keeps
// it; the judgement reads it under its own namespace.
#include "interp/ruleobjects.h"

namespace vm::horary {
using rules::BodyIndexToRuleObject;
using rules::GlyphToObject;
using rules::kNone;
using rules::ObjectGlyph;
using rules::RuleObjectNumber;
using rules::RuleObjectToBodyIndex;
using rules::RuleObjectToTableRow;
namespace ruleobj = rules::ruleobj;
}  // namespace vm::horary
