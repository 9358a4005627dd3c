#include "app/toolcommands.h"

#include "app/programstate.h"
#include "chart/settingsfiles.h"
#include "chartdata/atlas.h"
#include "core/calendar.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "chartdata/timeregionfolder.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "forecast/longterm/longtermfiles.h"

#include <algorithm>
#include <system_error>

namespace vm {
namespace {

void sayNotAvailable(CommandContext& ctx, const Utf8Text& windowName) {
  ctx.host.showMessage(WindowNotAvailableText(windowName));
}

// The rectification commands first end the time dynamics and put other charts' windows
// away.
void prepareRectificationCommand(CommandContext& ctx) {
  ctx.state.chart.secondChartKind = SecondChartKind::None;
  ctx.services.windows->closeTimeDynamics();
  ctx.services.commandWindows->hideChartWindows(kAllChartWindows);
  ctx.host.hideReturnSwitch();
}

}  // namespace

Utf8Text WindowNotAvailableText(const Utf8Text& windowName) {
  return "Окно «" + windowName + "» в этой версии программы пока недоступно.";
}

void OpenThematicChart(CommandContext& ctx) {
  if (!ctx.services.commandWindows->showThematicChart()) sayNotAvailable(ctx, "Тематическая карта");
}

PlanetStrengthOpening PlanetStrengthOpeningFor(const Lines& strength, ScreenSize screen) {
  PlanetStrengthOpening o;
  for (size_t i = 0; i < o.points.size() && i < strength.size(); ++i)
    o.points[i] = static_cast<int>(ToLong(Trim(strength[i]), 0));
  if (strength.size() > 63) o.essentialRuleIndex = static_cast<int>(ToLong(Trim(strength[63]), 0));
  o.height = screen.height - 100;
  return o;
}

void OpenPlanetStrength(CommandContext& ctx) {
  Lines strength;  // without STRENGTH or a usable reserve copy the window starts on zeros
  try {
    strength = ctx.services.settings.settingsLines("STRENGTH");
  } catch (const SettingsFileError&) {
  }
  const PlanetStrengthOpening o = PlanetStrengthOpeningFor(strength, ctx.host.screenSize());
  if (!ctx.services.commandWindows->showPlanetStrength(o)) sayNotAvailable(ctx, "Сила планет");
}

void OpenChartDesign(CommandContext& ctx) {
  if (!ctx.services.commandWindows->showChartDesign()) sayNotAvailable(ctx, "Дизайн гороскопа");
}

PlanetaryHoursOpening PlanetaryHoursOpeningFor(const CivilDateTime& today, std::vector<std::string> regions,
                                               const std::string& actualRegion) {
  PlanetaryHoursOpening o;
  const int w = WeekdayOfDate(today.day, today.month, today.year);  // 0 Sunday
  o.day = today.day - (w == 0 ? 7 : w) + 1;
  o.month = today.month;
  o.year = today.year;
  int hour = 12, minute = 0, second = 0;
  NormalizeDateTime(o.day, o.month, o.year, hour, minute, second);
  for (int y = today.year - 1; y <= today.year + 6; ++y) o.years.push_back(y);
  o.selectedYearIndex = 1;
  o.regions.push_back(std::string());
  for (std::string& r : regions) o.regions.push_back(Trim(r));
  const std::string wanted = Trim(actualRegion);
  const auto found = std::find(o.regions.begin() + 1, o.regions.end(), wanted);
  o.selectedRegionIndex =
      !wanted.empty() && found != o.regions.end() ? static_cast<int>(found - o.regions.begin()) : 0;
  return o;
}

void OpenPlanetaryHours(CommandContext& ctx) {
  const CivilDateTime now = ctx.services.localNow();
  const auto actual = ctx.services.settings.actualPlace();
  const PlanetaryHoursOpening o = PlanetaryHoursOpeningFor(
      {now.day, now.month, now.year, now.hour, now.minute, now.second}, ListRegions(),
      actual ? actual->region : std::string());
  if (!ctx.services.commandWindows->showPlanetaryHours(o)) sayNotAvailable(ctx, "Планетарные часы");
}

RectificationTablesOpening RectificationTablesOpeningFor(const Lines& list) {
  RectificationTablesOpening o;
  o.events.assign(list.begin(), list.end());
  if (o.events.empty() || o.events.back().empty() || o.events.back()[0] != '!') {
    o.events.push_back("$");
    o.events.push_back("!");
  }
  return o;
}

void OpenRectificationTables(CommandContext& ctx) {
  prepareRectificationCommand(ctx);
  const ChartData& c = SharedCurrentChart();
  const auto path = RectificationListPath(c.name, c.archiveId, RectificationList::Events);
  std::error_code ec;
  const auto list = std::filesystem::is_regular_file(path, ec) ? ReadLines(path) : std::nullopt;
  if (!list) {
    ctx.host.showMessage("Ректификация не проводилась.");
    return;
  }
  // The list is completed for the tables only; the user's file stays as it is.
  if (!ctx.services.commandWindows->showRectificationTables(RectificationTablesOpeningFor(*list)))
    sayNotAvailable(ctx, "Таблицы ректификации");
}

std::vector<std::string> RectificationEventsOf(const Lines& lines, size_t cut) {
  std::vector<std::string> events;
  for (const std::string& line : lines) {
    const std::string kept = line.size() > cut ? line.substr(0, line.size() - cut) : std::string();
    if (!Trim(kept).empty()) events.push_back(kept);
  }
  return events;
}

void OpenRectificationEvents(CommandContext& ctx) {
  prepareRectificationCommand(ctx);
  const ChartData& c = SharedCurrentChart();
  RectificationEventsOpening o;
  o.captionName = c.name;
  o.equatorialArcEvents = RectificationEventsOf(
      ReadLinesOrDefaults(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs)), 2);
  o.secondaryArcEvents = RectificationEventsOf(
      ReadLinesOrDefaults(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs)), 13);
  const Lines houses = ReadHousesFile(ctx.services.settings).lines;
  o.natalHouseSystem = Trim(houses[2]);
  o.solarHouseSystem = Trim(houses[3]);
  if (!ctx.services.commandWindows->showRectificationEventLists(o))
    sayNotAvailable(ctx, "События ректификации");
}

void OpenNewLunarReturn(CommandContext& ctx) {
  ctx.state.requests.callerMode = CallerMode::LunarReturn;
  if (!ctx.services.commandWindows->showLunarReturnDate()) {
    ctx.state.requests.callerMode = CallerMode::CommittedChart;
    sayNotAvailable(ctx, "Дата лунара");
  }
}

}  // namespace vm
