#pragma once
// The client's sex: what the archive record says of the person (chartdata/recordkind.h reads
// it from the record's kind), and what the 'Ж'/'М' lines of the texts are written for. Every
// rule and text that differs by sex asks this type.

namespace vm {

enum class ChartSex {
  Female,  // a woman's chart
  Male,    // a man's chart
  None,    // an event, a horary question, an election, a search: no client's sex
};

}  // namespace vm
