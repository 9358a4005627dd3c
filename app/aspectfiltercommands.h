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
char aspectFamilyOf(const AspectFilterTicks& ticks);

// Ticks the family alone, or clears the families when it was ticked.
void toggleAspectFamily(CommandContext& ctx, AspectFamilyItem family);
void clearAspectFamilies(CommandContext& ctx);  // "Все" of the families
void toggleExact(CommandContext& ctx);
void togglePartile(CommandContext& ctx);
void clearExactness(CommandContext& ctx);  // "Все" of "Точные", "Партильные"
// Ticking one of "Сходящиеся" and "Расходящиеся" clears the other.
void toggleApplying(CommandContext& ctx);
void toggleSeparating(CommandContext& ctx);
void clearMotionFilters(CommandContext& ctx);  // "Все" of the two

// Every filter off and AspectFamily 'L', without redrawing: for the double click on the
// chart and the "совмещение" switches.
void clearAllAspectFilters(ModeState& state);

}  // namespace vm
