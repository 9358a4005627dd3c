#pragma once
// The chart tool commands that open a window for the current chart: the thematic chart,
// planet strength, the chart design, planetary hours, the rectification tables and events,
// and the lunar return's date. The windows belong to later subsystems; while one is
// missing the command says so in Russian instead of doing nothing.
#include "app/commandcontext.h"
#include "chart/chartresults.h"

#include <string>
#include <vector>

namespace vm {

void OpenThematicChart(CommandContext& ctx);        // "Дома" > "Тематическая карта..."
void OpenPlanetStrength(CommandContext& ctx);       // "Хорар" > "Сила планет..."
void OpenChartDesign(CommandContext& ctx);          // "Изображение" > "Дизайн гороскопа"
void OpenPlanetaryHours(CommandContext& ctx);       // "Актуал" > "Планетарные часы..."
void OpenRectificationTables(CommandContext& ctx);  // "Ректификация" > "Таблицы"
void OpenRectificationEvents(CommandContext& ctx);  // "Ректификация" > "События..."
void OpenNewLunarReturn(CommandContext& ctx);       // "Прогноз" > "Новый лунар..."

// The values of the openings, from the files as read.
PlanetStrengthOpening PlanetStrengthOpeningFor(const Lines& strength, ScreenSize screen);
PlanetaryHoursOpening PlanetaryHoursOpeningFor(const CivilDateTime& today, std::vector<std::string> regions,
                                               const std::string& actualRegion);
// The list completed with "$" and "!" when its last line does not begin with '!'.
RectificationTablesOpening RectificationTablesOpeningFor(const Lines& list);
// Each event line without its last `cut` characters; lines blank after that are dropped.
std::vector<std::string> RectificationEventsOf(const Lines& lines, size_t cut);

// The message of a window that a later version brings.
Utf8Text WindowNotAvailableText(const Utf8Text& windowName);

}  // namespace vm
