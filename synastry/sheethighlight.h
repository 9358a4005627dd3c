#pragma once
// The colours of the synastry sheet's lines under the topic of "Выделить": with no topic
// every line is black; with a topic the lines it selects take the harmonious, tense or
// green colour and all others are grey.
#include "chartdata/recordkind.h"

#include <string>

namespace vm {

// The topic of the menu "Выделить".
enum class SynastryTopic : int {
  None = 0,        // no topic
  Love = 1,        // "любовные"
  Family = 2,      // "семейные"
  Friendship = 3,  // "дружеские"
  Business = 4,    // "деловые"
};

// Whole colour values (red + 256 green + 65536 blue).
struct SynastryColours {
  int harmonious = 0;  // line 1 of ZR
  int tense = 0;       // line 2 of ZR
};
inline constexpr int kSheetBlack = 0;
inline constexpr int kSheetGrey = 200 + 256 * 200 + 65536 * 200;
inline constexpr int kSheetGreen = 256 * 180;

// An arc line as it is drawn: its colour and its text (a '*' may become '.').
struct ColouredLine {
  int colour = kSheetBlack;
  std::string text;
};

// An arc line of one chart's arc files (not a 'd' line); man: that chart is a man's.
ColouredLine ArcLineColour(SynastryTopic topic, const std::string& line, bool man,
                           const SynastryColours& c);
// An element line of EL1/EL2 (the glyph, then the text ending in the partner's house).
int ElementLineColour(SynastryTopic topic, const std::string& line, const SynastryColours& c);
// The first line of an SV pair; the kind letters of the first and the second chart.
int AspectLineColour(SynastryTopic topic, const std::string& line, RecordKind firstKind,
                     RecordKind secondKind, const SynastryColours& c);

}  // namespace vm
