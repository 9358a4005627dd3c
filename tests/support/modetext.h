#pragma once
// The tests' tables name a chart kind as its settings file does ("XR" a natal chart): the
// kind such a name stands for.
#include "chartdata/modecodes.h"

#include <string_view>

namespace vm {

constexpr ChartKind KindOfModeText(std::string_view text) {
  return text.size() == 2 && text[0] == 'X' ? ChartKindOfLetter(text[1]).value_or(ChartKind::None) : ChartKind::None;
}

}  // namespace vm
