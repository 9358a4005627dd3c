#pragma once
// The menu "Дома": the house system and the polar house system of the current chart,
// kept in Z (ZH while a horary chart is shown), line 1 the house system, line 2 the polar
// system; each command writes its choice to the file, keeps it as the settings value the
// chart is opened with, and computes and draws the chart again.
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
// for it). A chart of the archive is the chart held, shown again: the archive is not read.
void ApplyHouseChange(CommandContext& ctx);

}  // namespace vm
