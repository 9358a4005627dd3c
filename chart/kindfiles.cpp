/*
 * Maps chart kinds to short settings file names, with plain "X" for a kind without a letter or no
 * second chart.
 */
#include "chart/kindfiles.h"

namespace vm {

std::string KindFileName(ChartKind kind) {
  const char letter = LetterOf(kind);
  // Appending '\0' would put a NUL character inside the name.
  return letter == '\0' ? std::string("X") : std::string("X") + letter;
}

std::string MovingChartFileName(SecondChartKind kind) {
  using SK = SecondChartKind;
  switch (kind) {
    case SK::Transits: return "XT";
    case SK::Progressions: return "XP";
    case SK::DegreeDirections:
    case SK::SolarArcDirections: return "XB";
    case SK::Profections: return "XF";
    case SK::None: break;
  }
  return "X";
}

std::string ReturnWithRadixFileName(ChartKind kind) { return KindFileName(kind) + "R"; }

}  // namespace vm
