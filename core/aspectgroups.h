#pragma once
// The aspect groups that rule lines name by a three-letter code instead of one angle. Every
// rule language reads its groups here; each says which of them it knows.
#include "core/aspects.h"

#include <array>
#include <optional>
#include <string_view>

namespace vm {

// A group of aspects named in rule lines.
enum class AspectGroup {
  Tense,                    // "ННН": square and opposition
  TenseWithConjunction,     // "НН0": the tense ones and the conjunction
  Harmonious,               // "ГГГ": sextile and trine
  HarmoniousWithConjunction,// "ГГ0": the harmonious ones and the conjunction
  Major,                    // "МММ": the five of Ptolemy
  Classic,                  // "ААА": the five and the semisextile, semisquare, sesquiquadrate, quincunx
};

struct AspectGroupRow {
  AspectGroup group;
  const char* code;  // UTF-8, as rule lines write it (Windows-1251 in the files)
  std::array<Aspect, 9> aspects;
  int count;  // the aspects in use of the nine
};

inline constexpr std::array<AspectGroupRow, 6> kAspectGroupRows = {{
    {AspectGroup::Tense, "ННН", {Aspect::Square, Aspect::Opposition}, 2},
    {AspectGroup::TenseWithConjunction, "НН0", {Aspect::Square, Aspect::Opposition, Aspect::Conjunction}, 3},
    {AspectGroup::Harmonious, "ГГГ", {Aspect::Sextile, Aspect::Trine}, 2},
    {AspectGroup::HarmoniousWithConjunction, "ГГ0", {Aspect::Sextile, Aspect::Trine, Aspect::Conjunction}, 3},
    {AspectGroup::Major, "МММ",
     {Aspect::Conjunction, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition}, 5},
    {AspectGroup::Classic, "ААА",
     {Aspect::Conjunction, Aspect::Semisextile, Aspect::Sextile, Aspect::Trine, Aspect::Quincunx,
      Aspect::Square, Aspect::Opposition, Aspect::Semisquare, Aspect::Sesquiquadrate},
     9},
}};

constexpr const AspectGroupRow& AspectGroupRowOf(AspectGroup g) {
  return kAspectGroupRows[static_cast<std::size_t>(g)];
}

// Whether the aspect is one of the group's.
constexpr bool AspectInGroup(AspectGroup g, Aspect a) {
  const AspectGroupRow& row = AspectGroupRowOf(g);
  for (int i = 0; i < row.count; ++i)
    if (row.aspects[static_cast<std::size_t>(i)] == a) return true;
  return false;
}

// The group of a code as rule files write it (Windows-1251); none for any other text.
std::optional<AspectGroup> AspectGroupOfCode(std::string_view cp1251Code);

// The first letters of the planet-table marks of a group's aspects (Windows-1251): what a
// row's entry starts with when it holds one of them.
std::string_view AspectGroupMarkLetters(AspectGroup g);

}  // namespace vm
