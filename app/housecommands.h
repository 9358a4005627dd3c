#pragma once
// The menu "Дома": the house system and the polar house system of the current chart,
// kept in Z (ZH while a horary chart is shown), line 1 the house system, line 2 the polar
// system; each command stores its choice and computes and draws the chart again.
#include "app/commandcontext.h"

namespace vm {

// "Z", or "ZH" while a horary chart is shown.
const char* HouseSettingsFile(const ModeState& state);

// "Плацидус" ... "Зариэль" (1..9), "космограмма" (0). Above the polar line the choice is
// stored but the chart keeps the polar system; a message names that system and says why.
void SelectHouseSystem(CommandContext& ctx, HouseSystem system);
// "Заполярные": "М-Дома" 7, "Моринус" 8, "Зариэль" 9, "космограмма" 0.
void SelectPolarHouseSystem(CommandContext& ctx, HouseSystem polarSystem);

// The chart computed again after a house or position change: the thematic chart's house
// rotation follows, the chart is prepared by its kind and computed; the live chart and two
// combined charts are drawn at once, the others by the next tick (their preparation asks
// for it). False when the chart could not be opened again (its archive line is gone): the
// wheel then keeps the chart it shows, and nothing is computed.
bool ApplyHouseChange(CommandContext& ctx);

}  // namespace vm
