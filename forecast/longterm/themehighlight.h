#pragma once
// The life-theme highlighting of the long-term table: from the text of one cell and the
// selected theme, whether the cell is favourable, tense, mixed or unrelated. The rules of
// every theme are a table of data (themehighlightrules.cpp); this file reads the facts of
// a cell and applies them.
#include "core/chartsex.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// What a cell's colour says.
enum class CellTone : int {
  Plain = 0,       // no theme selected: black
  Unrelated = 1,   // the theme has nothing to say: light grey
  Harmonious = 2,  // favourable for the theme: the harmonious aspect colour
  Tense = 3,       // tense for the theme: the tense aspect colour
  Mixed = 4,       // both at once: green
};

// Which lines a rule looks at.
enum class RuleScope : int {
  All = 0,           // every line
  Progressions = 1,  // progressions, directions and profections ("=", "F", "G", "P", "S")
  Transits = 2,      // transit lines ("T")
};

// The kinds of rule the themes are made of.
enum class RuleKind : int {
  HouseObject,
  HouseObjectTense,
  HouseObjectSoft,
  HouseObjectFavour,
  House,
  MovingPoint,
  MovingPointFavour,
  Aspect,
  AspectConjunctionTense,
  AspectTense,
  AspectSoft,
  Moon,
  TransitRuler,
  TransitRulerTense,
  TransitPlanet,
  TransitPlanetTense,
  TransitPair,
  TransitToNatal,
  TransitToNatalSoft,
  TransitToNatalFavour,
  TransitToNatalTense,
  NatalPoint,
  // A glyph test: moving glyph in `moving`, natal glyph in `natal`, aspect in `aspects`
  // (an empty list accepts any) gives `tone`.
  GlyphTest,
  // The nodes on the Ascendant–Descendant axis when a node is an element of house VII.
  NodesOfMarriage,
};

struct ThemeRule {
  RuleScope scope = RuleScope::All;
  RuleKind kind = RuleKind::House;
  int a = 0, b = 0;                     // houses, object codes or glyph bytes, by kind
  bool femaleChartOnly = false;         // only for a woman's chart
  std::string moving, natal;            // GlyphTest: the glyph bytes accepted
  std::vector<int> aspects;             // GlyphTest: the aspect glyphs accepted
  CellTone tone = CellTone::Unrelated;  // GlyphTest: the tone it gives
};

// The rules of a theme 1..23, in the order they run; empty for any other number.
const std::vector<ThemeRule>& ThemeRules(int theme);

// What the decision reads besides the cell: the twelve element lines of the planets Sun
// to Pluto (with "," appended) and the client's sex.
struct HighlightContext {
  std::array<std::string, 12> elementLines;
  ChartSex sex = ChartSex::Male;
};

// 13 for an Ascendant label at the seventh character of the text, 14..24 for "II".."XII"
// whose first occurrence starts there (the longest numeral wins) and for the angles' "IC",
// "Dе", "MC" (16, 19, 22), else 0.
int CuspLabelCode(std::string_view text);
// Whether planet 1..12 is an element of house h by its element line.
bool IsHouseElement(const HighlightContext& context, int house, int planet);

// The tone of one event line under a theme (0 none, 1..23).
CellTone DecideCellTone(std::string_view line, int theme, const HighlightContext& context);

}  // namespace vm
