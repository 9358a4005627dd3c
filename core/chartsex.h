#pragma once
// The client's sex as the archive records it: the kind letter of a chart (column 91 of an
// archive line) read once into a type. Every rule and text that differs by sex asks this
// type, never the letter.

namespace vm {

enum class ChartSex {
  Female,  // 'Ж', or the Latin 'F' of lines taken over from older archive lists
  Male,    // 'М', or the Latin 'M' of those lines
  None,    // an event, a horary question, an election, a search: no client's sex
};

// The sex of a chart of that kind letter (Windows-1251).
ChartSex ChartSexOfLetter(char kindLetter);

}  // namespace vm
