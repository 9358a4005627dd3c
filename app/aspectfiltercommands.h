#pragma once
// The aspect filters of the menu "Аспекты": one aspect family at a time, the exactness
// items ("Точные", "Партильные") and the applying and separating items, each group with
// its "Все". Every command changes the marks, derives AspectFamily and computes and draws
// the chart again.
#include "app/commandcontext.h"

namespace vm {

// In the order of kAspectFamilyMarks.
enum class AspectFamilyItem {
  Harmonious,       // "Гармоничные" 'E'
  Tense,            // "Напряженные" 'H'
  Creative,         // "Творческие" 'C'
  Karmic,           // "Кармические" 'K'
  Septiles,         // "Септили" '7'
  Parallels,        // "Параллели" 'P'
  MutualReception,  // "Взаимная рецепция" 'R'
};

// The family letter of the marks: 'L' when none is ticked, else the last ticked one in the
// order of the enum.
char AspectFamilyOf(const AspectFilterTicks& ticks);

// Ticks the family alone, or clears the families when it was ticked.
void ToggleAspectFamily(CommandContext& ctx, AspectFamilyItem family);
void ClearAspectFamilies(CommandContext& ctx);  // "Все" of the families
void ToggleExact(CommandContext& ctx);
void TogglePartile(CommandContext& ctx);
void ClearExactness(CommandContext& ctx);  // "Все" of "Точные", "Партильные"
// Ticking one of "Сходящиеся" and "Расходящиеся" clears the other.
void ToggleApplying(CommandContext& ctx);
void ToggleSeparating(CommandContext& ctx);
void ClearMotionFilters(CommandContext& ctx);  // "Все" of the two

// Every filter off and AspectFamily 'L', without redrawing: for the double click on the
// chart and the "совмещение" switches.
void ClearAllAspectFilters(ModeState& state);

}  // namespace vm
