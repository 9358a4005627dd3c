#pragma once
// Commands that open a window for the current chart: the atlas and time-region windows,
// the search settings, the orbs, the aspect palette and the long-term HTML forecast.
#include "app/commandcontext.h"

namespace vm {

void openLiveChartPlace(CommandContext& ctx);        // "Актуал" > "Координаты..."
void openRelocationPlace(CommandContext& ctx);       // "Радикс" > "Релокация" > "Новые координаты..."
void openReturnRelocation(CommandContext& ctx);      // "Прогноз" > "Релокация..." (returns only)
void openTimeParameters(CommandContext& ctx);        // "Актуал" > "Параметры времени..."
void openExport(CommandContext& ctx);                // "Экспорт..."
void openImport(CommandContext& ctx);                // "Импорт..."
void openTimeParameterUpdates(CommandContext& ctx);  // "Обновление..."

// "Поиск" > "Установки...": FINDSET and the lunar nodes of XD.
void openSearchSettings(CommandContext& ctx);
SearchSettingsValues searchSettingsFrom(const Lines& findset, const Lines& xd);

// "Аспекты" > "Орбисы...": the horary orbs window for a horary chart, else the orbs window
// on the orb set of the chart shown.
void openOrbs(CommandContext& ctx);
HoraryOrbsValues horaryOrbsFrom(const Lines& xh, const Lines& zh);
// The orb set of the chart shown ("XR", "XT", "XB", "XSR" ...).
std::string orbSetName(const ModeState& state);
OrbWindowOpening orbWindowOpening(const ModeState& state, ScreenSize screen);

void openAspectPalette(CommandContext& ctx);  // "Аспекты" > "Палитра..."
// "Прогноз" > "Долгосрочный HTML..." (natal charts only).
void openLongTermHtml(CommandContext& ctx);

}  // namespace vm
