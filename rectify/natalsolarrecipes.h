#pragma once
// The event kinds of the natal- and solar-arc list and their recipes: which cusps are
// directed to which bodies and which two houses count as the event's. The recipes are data;
// one routine runs any of them through the arc writers.
#include "core/housesystems.h"
#include "rectify/arcwriters.h"

#include <string>
#include <vector>

namespace vm {

inline constexpr int kNatalSolarEventKinds = 43;
inline constexpr int kNatalSolarRecipes = 30;

// The words of an event (with their "^"; word 2 may be empty), its list text and its recipe.
struct NatalSolarEventWordsEntry {
  std::string listText;
  std::string word1, word2;
  int recipe = 0;
};
// Event number 1..43; events 13, 14, 28 and 29 differ for a woman's chart ('Ж'). An empty
// entry (recipe 0) outside 1..43.
NatalSolarEventWordsEntry NatalSolarEventWords(int event, ChartSex sex);

// One step of a recipe: every listed body, in ascending order, directed to every listed cusp
// (the natal writer for each cusp, then the solar writer for each cusp).
struct NatalSolarRecipeStep {
  std::vector<int> cusps;
  std::vector<BodyIndex> bodies;
};
struct NatalSolarRecipe {
  int houseA = 0, houseB = 0;
  std::vector<NatalSolarRecipeStep> steps;
};
// Recipe 1..30; an empty recipe outside.
const NatalSolarRecipe& NatalSolarRecipeOf(int recipe);

// Prepares the state for the event and runs the recipe through both writers.
EventArcRecords RunNatalSolarRecipe(int recipe, const RectificationBirth& birth,
                                    const NatalSolarEvent& event, int uncertainty,
                                    const std::string& natalSystemName,
                                    const std::string& solarSystemName, HouseSystem polarSystem);

}  // namespace vm
