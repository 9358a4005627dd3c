#pragma once
// The nominative names of chart bodies that rulership texts need. Stands in for the
// glyph-keyed names and the body-name table of the shared vocabulary until that is built;
// the words are the vocabulary's own.
#include <string>

namespace vm {

// 1..12 as the glyph-keyed nominative names (the nodes as "Северный Лунный Узел" and
// "Южный Лунный Узел"); -7..0, 13, 21 and 91..98 as the body-name table; any other number
// leaves the text unchanged.
void BodyNominativeName(int index, std::string& text);

}  // namespace vm
