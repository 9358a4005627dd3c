#pragma once
// The catalogue of the control words of RTF that the reader's model does not show: where a
// word is carried as written (a paragraph's, a character's, a table row's or cell's words),
// or which part of a document it brings in that the model can neither hold nor carry.
#include "core/rtfunkept.h"

#include <string_view>

namespace vm {

enum class RtfWordPlace {
  Ignored,          // nothing of the document's content (revision ids, languages …) or held by the model
  Paragraph,        // a paragraph's property (spacing, indents, tab stops, keep with next …)
  Character,        // a character property (strike-through, super- and subscript, caps …)
  Row,              // a table row's property (\trgaph, \trleft, row height …)
  Cell,             // a table cell's property (vertical alignment, merging, width …)
  ParagraphBorder,  // starts a paragraph's border: the border words after it are the paragraph's
  RowBorder,        // starts a row's border
  CellBorder,       // starts a cell's border
  BorderStyle,      // the style, width or spacing of the border last started
  Unkept,           // brings in what the model can neither hold nor carry
};

// When an Unkept word brings its part in.
enum class RtfWordWhen {
  Always,    // whenever it stands (a destination, a list's number)
  On,        // when it turns something on: no number, or one other than 0
  AboveOne,  // when its number is above 1 (a table's nesting depth, a section's columns)
};

struct RtfWordRule {
  RtfWordPlace place = RtfWordPlace::Ignored;
  RtfUnkeptPart part = RtfUnkeptPart::Formatting;  // for Unkept
  RtfWordWhen when = RtfWordWhen::Always;
  // An Unkept destination counts inside groups the reader otherwise passes over ({\*\pn …}).
  bool destination = false;
};

// The rule of a control word (without its backslash and number).
RtfWordRule RtfWordRuleOf(std::string_view word);

}  // namespace vm
