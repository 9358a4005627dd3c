#pragma once
// Text set into the program's HTML pages (documents, calendars, the planetary ladder): a
// chart's name, a place or a region is the user's text, so its markup characters are shown,
// not obeyed.

#include <string>
#include <string_view>

namespace vm {

// `text` (Windows-1251 bytes) with &, <, >, " and ' written as character references.
std::string HtmlEscaped(std::string_view text);

}  // namespace vm
