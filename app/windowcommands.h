#pragma once
// Commands that open a window for the current chart: the atlas and time-region windows,
// the search settings, the orbs, the aspect palette and the long-term HTML forecast.
#include "app/commandcontext.h"
#include "chart/housesystemfile.h"

namespace vm {

void OpenLiveChartPlace(CommandContext& ctx);        // "Актуал" > "Координаты..."
void OpenRelocationPlace(CommandContext& ctx);       // "Радикс" > "Релокация" > "Новые координаты..."
void OpenReturnRelocation(CommandContext& ctx);      // "Прогноз" > "Релокация..." (returns only)
void OpenTimeParameters(CommandContext& ctx);        // "Актуал" > "Параметры времени..."
void OpenExport(CommandContext& ctx);                // "Экспорт..."
void OpenImport(CommandContext& ctx);                // "Импорт..."
void OpenTimeParameterUpdates(CommandContext& ctx);  // "Обновление..."

// "Поиск" > "Установки...": FINDSET and the lunar nodes of XD.
void OpenSearchSettings(CommandContext& ctx);
SearchSettingsValues SearchSettingsFrom(const Lines& findset, const Lines& xd);

// "Аспекты" > "Орбисы...": the horary orbs window for a horary chart, else the orbs window
// on the orb set of the chart shown.
void OpenOrbs(CommandContext& ctx);
// XH as read, ZH as the shell's settings values hold it.
HoraryOrbsValues HoraryOrbsFrom(const Lines& xh, const HouseSystemChoice& zh);
// The orb set of the chart shown ("XR", "XT", "XB", "XSR" ...).
std::string OrbSetName(const ModeState& state);
OrbWindowOpening OrbWindowOpeningFor(const ModeState& state, ScreenSize screen);

void OpenAspectPalette(CommandContext& ctx);  // "Аспекты" > "Палитра..."
// "Прогноз" > "Долгосрочный HTML..." (natal charts only).
void OpenLongTermHtml(CommandContext& ctx);

}  // namespace vm
