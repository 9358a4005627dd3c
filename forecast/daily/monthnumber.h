#pragma once
// The month a month box names: a number or a Russian month name in any of its forms.
#include <string>

namespace vm {

// Month 1..12 of a Windows-1251 text: "" is 1, a whole number is clamped to 1..12, a name
// is told by its first letter and, where two months share it, by its third letter.
int MonthNumberOfText(const std::string& text);

}  // namespace vm
