#pragma once
// The commands that open a chart: the archive window for every chart kind and task (the
// pick is routed by CallerMode), the birth-data window for a new chart or an edit of the
// current one, and the start of a rectification.
#include "app/commandcontext.h"
#include "chartdata/birthdataform.h"
#include "chartdata/currentchart.h"

namespace vm {

enum class ArchiveCommand {
  RadixFromArchive,     // "Радикс" > "Из архива..."
  HoraryFromArchive,    // "Хорар" > "Из архива..."
  ElectionFromArchive,  // "Элекция" > "Из архива..."
  SearchFromArchive,    // "Поиск" > "Из архива..."
  SolarReturn,          // "Соляр..."
  LunarReturn,          // "Лунар..."
  DailyForecast,        // "На день..."
  LongTermForecast,     // "Долгосрочный..."
  MonthForecast,        // "На месяц..."
  ConceptionCalendar,   // "Календарь зачатия..."
  Combination,          // "Совмещение..."
};

// Hides the windows of other charts and tasks, lists the charts of the command's kind in
// the archive window and sets CallerMode for the pick.
void OpenArchiveFor(CommandContext& ctx, ArchiveCommand command);

// "Радикс" > "Новый...": the birth-data window on a new chart.
void NewRadixChart(CommandContext& ctx);

enum class NewChartCommand {
  Horary,          // "Хорар" > "Новый..."
  Search,          // "Поиск" > "Новый..."
  Election,        // "Элекция" > "Новый..."
  SaveAsHorary,    // "Актуал" > "Сохранить как хорарную карту..."
  SaveAsSearch,    // "Актуал" > "Сохранить как поисковую карту..."
  SaveAsElection,  // "Актуал" > "Сохранить как элективную карту..."
  SaveAsEvent,     // "Актуал" > "Сохранить как гороскоп события..."
};
// The birth-data window on a new chart of a fixed kind (or an event), dated today.
void NewChartOfKind(CommandContext& ctx, NewChartCommand command);

enum class EditCommand { Radix,
                         Horary,
                         Search };  // the three "Изменить..."
// The birth-data window on the current chart.
void EditCurrentChart(CommandContext& ctx, EditCommand command);

// "Ректификация...": empty event lists of the chart are deleted; without lists a new
// rectification starts, otherwise its events are shown.
void StartRectification(CommandContext& ctx);

}  // namespace vm
