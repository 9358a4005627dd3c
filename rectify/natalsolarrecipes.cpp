/*
 * Holds the event kinds and the recipes as data and runs a recipe through the arc writers. An
 * event number leads to its words and a recipe number, and the recipe number leads to two houses
 * and a list of steps. RunNatalSolarRecipe prepares the state once, then walks the steps and
 * gathers the records of both writers in one result. Numbers outside the tables end in empty
 * entries, so an unknown event passes through as recipe 0 and yields no records.
 */
#include "rectify/natalsolarrecipes.h"

#include "core/chartsex.h"
#include "core/cp1251.h"

#include <array>

namespace vm {

namespace {

// Several events may share a recipe: the death of the mother (16) and of the grandmother (18) both
// use 12. The recipe number indexes the table of buildRecipes, so renumbering there must be
// followed here.
struct WordsRow {
  const char* listText;
  const char* word1;
  const char* word2;
  int recipe;
};

// Events 1..43 (index 0 unused); the rows of 13, 14, 28 and 29 hold the woman's form.
constexpr std::array<WordsRow, 44> kWords = {{
    {"", "", "", 0},
    {"Рождение матери", "^Рождение", "^матери", 1},
    {"Рождение отца", "^Рождение отца", "", 2},
    {"Рождение бабушки", "^Рождение", "^бабушки", 3},
    {"Рождение деда", "^Рождение деда", "", 4},
    {"Рождение брата", "^Рождение", "^брата", 5},
    {"Рождение сестры", "^Рождение", "^сестры", 5},
    {"Рождение двоюродного брата или сестры", "^Рождение двоюр.", "^брата (сестры)", 5},
    {"Рождение дяди", "^Рождение дяди", "", 6},
    {"Рождение тетки", "^Рождение тети", "", 6},
    {"Рождение ребенка", "^Рождение", "^ребенка", 7},
    {"Рождение внука", "^Рождение", "^внука", 8},
    {"Рождение племянника", "^Рождение", "^племянника", 9},
    {"Рождение супруга", "^Рождение мужа", "", 10},
    {"Рождение любимого человека", "^Рождение", "^любовника", 10},
    {"Рождение друга", "^Рождение", "^друга", 11},
    {"Смерть матери ", "^Смерть матери", "", 12},
    {"Смерть отца", "^Смерть отца", "", 13},
    {"Смерть бабушки", "^Смерть бабушки", "", 12},
    {"Смерть деда", "^Смерть деда", "", 13},
    {"Смерть брата", "^Смерть брата", "", 14},
    {"Смерть сестры", "^Смерть сестры", "", 14},
    {"Смерть двоюродного брата или сестры", "^Смерть двоюр.", "^брата (сестры)", 14},
    {"Смерть дяди", "^Смерть дяди", "", 14},
    {"Смерть тетки", "^Смерть тети", "", 14},
    {"Смерть ребенка", "^Смерть", "^ребенка", 15},
    {"Смерть внука", "^Смерть внука", "", 15},
    {"Смерть племянника", "^Смерть", "^племянника", 16},
    {"Смерть супруга", "^Смерть мужа", "", 17},
    {"Смерть любимого человека", "^Смерть", "^любовника", 17},
    {"Смерть друга", "^Смерть друга", "", 18},
    {"Смерть соседа", "^Смерть соседа", "", 14},
    {"Болезнь", "^Болезнь", "", 19},
    {"Травма, хирургическая операция, аборт", "^Травма,", "^операция", 20},
    {"Конфликт, экстремальная ситуация ... Смерть", "^Экстремальная", "^ситуация", 21},
    {"Любовное знакомство  -  Помолвка  -  Свадьба", "^Знакомство...", "^...свадьба", 22},
    {"Прибыль, подарок, удачная покупка", "^Прибыль,", "^покупка", 23},
    {"Убыток, потеря, кража, неудачная покупка", "^Убыток,", "^потеря", 24},
    {"События, связанные с работой (устройство, увольнение, пр.)", "^Работа,", "^карьера", 25},
    {"Заключение договора", "^Заключение", "^договора", 26},
    {"Ограничение свободы (арест, больничная изоляция и т.п.)", "^Ограничение", "^свободы", 27},
    {"Поездка за границу, общение с иностранцами", "^Заграница,", "^иностранцы", 28},
    {"Поездка по стране", "^Поездка", "^по стране", 29},
    {"Перемена места жительства, переезд", "^Переезд", "", 30},
}};


// Body sets of the recipe table.
using namespace body;
// The order inside each set is the order in which the bodies are run, and so the order of the
// writer calls; keep it ascending when editing.
const std::vector<BodyIndex> kAll = {Sun, Moon, NorthNode, SouthNode, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto};
const std::vector<BodyIndex> kAllButSouthNode = {Sun, Moon, NorthNode, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto};
const std::vector<BodyIndex> kAllButSaturn = {Sun, Moon, NorthNode, SouthNode, Mercury, Venus, Mars, Jupiter, Uranus, Neptune, Pluto};
// The same as kSix but without Neptune; it serves the secondary cusps of recipes 12 to 21, while
// kSix serves recipe 24 alone.
const std::vector<BodyIndex> kFive = {SouthNode, Mars, Saturn, Uranus, Pluto};
const std::vector<BodyIndex> kSix = {SouthNode, Mars, Saturn, Uranus, Neptune, Pluto};
const std::vector<BodyIndex> kSouthNodeSaturnPluto = {SouthNode, Saturn, Pluto};

// Each entry reads house A, house B, then the steps, each with its cusps before its bodies. The
// houses are passed to the writers and do not choose the cusps.
std::vector<NatalSolarRecipe> buildRecipes() {
  using S = NatalSolarRecipeStep;
  // One slot more than there are recipes, so that a recipe number is its own index; slot 0 stays
  // empty.
  std::vector<NatalSolarRecipe> r(kNatalSolarRecipes + 1);
  r[1] = {4, 10, {S{{4}, kAllButSouthNode}}};
  // Two cusps in one step: the eleven bodies make 22 calls of each writer, against 11 for recipe
  // 1.
  r[2] = {4, 10, {S{{4, 10}, kAllButSouthNode}}};
  // The directed cusp need not be one of the event's houses: cusp 4 is directed here, while houses
  // 1 and 7 count.
  r[3] = {1, 7, {S{{4}, kAllButSouthNode}}};
  r[4] = {1, 7, {S{{4, 10}, kAllButSouthNode}}};
  r[5] = {3, 3, {S{{3}, kAllButSouthNode}, S{{4}, {Moon}}, S{{4}, {Venus}}}};
  r[6] = {6, 12, {S{{3}, kAllButSouthNode}}};
  r[7] = {5, 5, {S{{5}, kAllButSouthNode}, S{{1}, {Moon}}, S{{1}, {Venus}}}};
  r[8] = {9, 9, {S{{5}, kAllButSouthNode}}};
  // Two steps run every body to cusp 5 before the first goes to cusp 3. A single step with {5, 3}
  // would make the same calls but alternate the cusps body by body.
  r[9] = {7, 7, {S{{5}, kAllButSouthNode}, S{{3}, kAllButSouthNode}}};
  r[10] = {5, 7, {S{{5}, kAllButSouthNode}, S{{7}, kAllButSouthNode}}};
  r[11] = {7, 11, {S{{11}, kAllButSouthNode}, S{{7}, kAllButSouthNode}}};
  // Recipes 12 to 18 share a pattern: cusp 8 to the twelve bodies, then one or two further cusps
  // to kFive. Recipe 12 thus has 12 + 5 = 17 pairs of body and cusp, recipe 13 has 22.
  r[12] = {8, 8, {S{{8}, kAll}, S{{4}, kFive}}};
  r[13] = {8, 8, {S{{8}, kAll}, S{{4}, kFive}, S{{10}, kFive}}};
  r[14] = {8, 8, {S{{8}, kAll}, S{{3}, kFive}}};
  r[15] = {8, 8, {S{{8}, kAll}, S{{5}, kFive}}};
  r[16] = {8, 8, {S{{8}, kAll}, S{{5}, kFive}, S{{3}, kFive}}};
  r[17] = {8, 8, {S{{8}, kAll}, S{{5}, kFive}, S{{7}, kFive}}};
  r[18] = {8, 8, {S{{8}, kAll}, S{{7}, kFive}, S{{11}, kFive}}};
  r[19] = {6, 12, {S{{6}, kAll}, S{{1}, kFive}}};
  r[20] = {6, 8, {S{{6}, kAll}, S{{8}, kAll}, S{{1}, kFive}}};
  r[21] = {8, 8, {S{{8}, kAll}, S{{1}, kFive}}};
  r[22] = {5, 7, {S{{1}, {Moon, Venus}}, S{{5}, kAllButSouthNode}, S{{7}, kAllButSouthNode}}};
  // The ten bodies leave out the South Node and Saturn, which recipe 24 does direct to the same
  // cusp.
  r[23] = {2, 2, {S{{2}, {Sun, Moon, NorthNode, Mercury, Venus, Mars, Jupiter, Uranus, Neptune, Pluto}}, S{{10}, {Mercury, Jupiter}}}};
  r[24] = {2, 2, {S{{2}, kSix}}};
  r[25] = {6, 10, {S{{6}, kAll}, S{{10}, kAll}}};
  r[26] = {7, 7, {S{{7}, kAll}, S{{10}, {Mercury, Jupiter}}}};
  r[27] = {12, 12, {S{{12}, kAll}, S{{1}, kSouthNodeSaturnPluto}, S{{10}, kSouthNodeSaturnPluto}}};
  r[28] = {3, 9, {S{{3}, kAll}, S{{9}, kAll}, S{{1}, {Mercury, Jupiter}}, S{{10}, {Mercury, Jupiter}}}};
  r[29] = {3, 3, {S{{3}, kAll}, S{{1}, {Mercury}}, S{{10}, {Mercury}}}};
  r[30] = {3, 4, {S{{3}, kAllButSaturn}, S{{4}, kAllButSaturn}, S{{1}, {Mercury}}, S{{10}, {Mercury}}}};
  return r;
}

}  // namespace

NatalSolarEventWordsEntry NatalSolarEventWords(int event, ChartSex sex) {
  // The check must precede the table access, since the number is used directly as an index.
  if (event < 1 || event > kNatalSolarEventKinds) return {};
  const WordsRow& row = kWords[event];
  NatalSolarEventWordsEntry e{Ru(row.listText), Ru(row.word1), Ru(row.word2), row.recipe};
  // The table already holds the woman's form, so only other charts need a change. Events 13 and 28
  // keep the whole phrase in word 1, events 14 and 29 name the person in word 2; list text and
  // recipe do not depend on the sex.
  if (sex != ChartSex::Female) {
    if (event == 13) e.word1 = Ru("^Рождение жены");
    if (event == 28) e.word1 = Ru("^Смерть жены");
    if (event == 14 || event == 29) e.word2 = Ru("^любовницы");
  }
  return e;
}

const NatalSolarRecipe& NatalSolarRecipeOf(int recipe) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The build copies the body sets above, so the first call must not come from another
  // unit's global initialiser, which may run before those sets exist.
  static const std::vector<NatalSolarRecipe> recipes = buildRecipes();
  static const NatalSolarRecipe none;
  return recipe >= 1 && recipe <= kNatalSolarRecipes ? recipes[recipe] : none;
}

EventArcRecords RunNatalSolarRecipe(int recipe, const RectificationBirth& birth,
                                    const NatalSolarEvent& event, int uncertainty,
                                    const std::string& natalSystemName,
                                    const std::string& solarSystemName, HouseSystem polarSystem) {
  EventArcRecords out;
  const NatalSolarRecipe& r = NatalSolarRecipeOf(recipe);
  // Leaves before the state is prepared, so recipe 0 costs no chart calculation.
  if (r.steps.empty()) return out;
  const RectificationNatalState state = PrepareRectificationEvent(
      birth, event.solarReturnPlace, EventT(event), uncertainty, natalSystemName, solarSystemName, polarSystem);
  // The writers return nothing used here; their results reach the caller through out, which is
  // handed over inside ctx.
  const ArcWriterContext ctx{state, birth, event, uncertainty, recipe, r.houseA, r.houseB, out};
  for (const NatalSolarRecipeStep& step : r.steps) {
    for (BodyIndex body : step.bodies) {
      // Two loops rather than one keep the natal calls together: recipe 2 runs the Sun as natal 4,
      // natal 10, solar 4, solar 10, and only then the Moon.
      for (int cusp : step.cusps) WriteNatalArcs(ctx, cusp, body);
      for (int cusp : step.cusps) WriteSolarArcs(ctx, cusp, body);
    }
  }
  return out;
}

}  // namespace vm
