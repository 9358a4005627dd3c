/*
 * Carries out the commands that open a chart, a forecast or a rectification. What differs between
 * the archive commands and between the new-chart commands stands in two constant tables; the
 * openers look up their row, hide the chart windows, and leave the pending chart kind, the caller
 * mode and the request flags in the shared ModeState around the opening of the archive or
 * birth-data window. Editing and rectification work from the shared current chart instead. Because
 * the state outlives a command, each opener sets the pending kind anew before its window is shown;
 * rectification leaves it alone.
 */
#include "app/chartopencommands.h"

#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "chartdata/chartfiles.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"

#include <system_error>

namespace vm {

namespace {

// Both adds the combination switch to the return switch; no value hides the combination switch
// alone.
enum class Switches { None,
                      Returns,
                      Both };  // the main window's radio groups hidden

// One row for each archive command. The hidden field is a mask, so a bit taken out of kAll leaves
// that window for the command to deal with itself.
struct ArchiveRoute {
  ArchiveCommand command;
  unsigned hidden;  // ChartWindow bits
  Switches switches;
  ChartKind pendingKind;
  char listFilter;
  CallerMode callerMode;
};

constexpr unsigned kAll = kAllChartWindows;
using C = CallerMode;
using K = ChartKind;

// The radix row must stay first, because routeOf falls back to it. Solar return leaves the
// rectification tables out of its mask, since OpenArchiveFor closes them by a call of their own,
// and Combination leaves out the synastry sheet, which is reset once the archive has been shown.
constexpr ArchiveRoute kRoutes[] = {
    {ArchiveCommand::RadixFromArchive, kAll, Switches::Both, K::None, 'P', C::OpenChart},
    {ArchiveCommand::HoraryFromArchive, kAll, Switches::Returns, K::Horary, 'H', C::OpenChart},
    {ArchiveCommand::ElectionFromArchive, kAll, Switches::Returns, K::Election, 'E', C::OpenChart},
    {ArchiveCommand::SearchFromArchive, kAll, Switches::Returns, K::SearchHorary, 'F', C::OpenChart},
    {ArchiveCommand::SolarReturn, kAll & ~kRectificationTables, Switches::None, K::None, 'P',
     C::SolarReturn},
    {ArchiveCommand::LunarReturn, kAll, Switches::None, K::None, 'P', C::LunarReturn},
    {ArchiveCommand::DailyForecast, kAll, Switches::None, K::None, 'P', C::DailyForecast},
    {ArchiveCommand::LongTermForecast, kAll & ~kLongTermTable, Switches::None, K::None, 'P',
     C::LongTermForecast},
    {ArchiveCommand::MonthForecast, kAll, Switches::None, K::None, 'P', C::MonthForecast},
    {ArchiveCommand::ConceptionCalendar, kAll, Switches::None, K::None, 'P',
     C::ConceptionOrRectification},
    {ArchiveCommand::Combination, kAll & ~kSynastrySheet, Switches::Returns, K::None, 'P',
     C::FirstSynastryPartner},
};

// The date is today's in either case; clockTime decides only the time of day. The kind and the
// caption belong together, so a row that fixes a kind also names it in the caption.
struct NewChartRoute {
  NewChartCommand command;
  bool clockTime;  // the present clock time, else 12:00:00
  bool saveTicked;
  ChartKind pendingKind;
  Utf8Literal caption;
};

constexpr Utf8Literal kHoraryCaption = "Исходные данные - Хорарный гороскоп";
constexpr Utf8Literal kSearchCaption = "Исходные данные - Потерянный объект";
constexpr Utf8Literal kElectionCaption = "Исходные данные - Элекция";

// Horary is the fallback row of NewChartOfKind and must stay first. Election and SaveAsElection
// differ only in the tick of the save box.
constexpr NewChartRoute kNewCharts[] = {
    {NewChartCommand::Horary, true, true, K::Horary, kHoraryCaption},
    {NewChartCommand::Search, true, true, K::SearchHorary, kSearchCaption},
    {NewChartCommand::Election, false, false, K::Election, kElectionCaption},
    {NewChartCommand::SaveAsHorary, true, true, K::Horary, kHoraryCaption},
    {NewChartCommand::SaveAsSearch, true, true, K::SearchHorary, kSearchCaption},
    {NewChartCommand::SaveAsElection, false, true, K::Election, kElectionCaption},
    // The kind is chosen in the kind box (event); the save box keeps its tick. The window
    // gets its plain caption, not the one the previous opening left.
    {NewChartCommand::SaveAsEvent, true, true, K::None, "Исходные данные"},
};

// The birth-data window's caption for a chart of the kind its opener fixed.
Utf8Literal birthDataCaption(ChartKind kind) {
  // There is no default label, so a compiler that checks enum switches can report a kind added
  // later. The kinds that break share the plain caption below.
  switch (kind) {
    case K::Horary: return kHoraryCaption;
    case K::SearchHorary: return kSearchCaption;
    case K::Election: return kElectionCaption;
    case K::None:
    case K::Live:
    case K::Natal:
    case K::Event:
    case K::Relocation:
    case K::SolarReturn:
    case K::LunarReturn:
    case K::CombinedWithEvent:
    case K::CombinedPersons: break;
  }
  return "Исходные данные";
}

// The reference points into the constant table and stays valid for the whole run. A command
// without a row gets the radix row.
const ArchiveRoute& routeOf(ArchiveCommand command) {
  for (const ArchiveRoute& r : kRoutes)
    if (r.command == command) return r;
  return kRoutes[0];
}

void hideChartWindowsAndReturnSwitch(CommandContext& ctx) {
  ctx.services.commandWindows->hideChartWindows(kAllChartWindows);
  ctx.host.hideReturnSwitch();
}

// An event-list file of the chart that exists but holds no line is deleted.
void removeIfEmpty(const std::filesystem::path& path) {
  // The result is tested before its lines are counted, so a list that could not be read is left
  // alone. Removal reports through the error code instead of throwing; if it fails, the file
  // simply stays.
  auto lines = ReadLines(path);
  if (lines && lines->empty()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

}  // namespace

// Runs in three stages: clear away what is on display, write the request state and show the
// archive with the row's filter letter, then do what the single command needs on top. For
// LunarReturn, say, the row gives the filter 'P' and the caller mode LunarReturn, and the last
// stage sets the requested view to 1.
void OpenArchiveFor(CommandContext& ctx, ArchiveCommand command) {
  ModeState& s = ctx.state;
  CommandWindows& windows = *ctx.services.commandWindows;
  const ArchiveRoute& r = routeOf(command);

  // The second chart is dropped before the displayed kind is read, so the test sees the state
  // without it. A solar or lunar return on display gives way to the live chart before the windows
  // are hidden.
  if (command == ArchiveCommand::Combination) {
    s.chart.secondChartKind = SecondChartKind::None;
    ctx.services.windows->closeTimeDynamics();
    const ChartKind kind = s.chart.displayedChartKind();
    if (kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) ctx.host.openLiveChart();
  }
  windows.hideChartWindows(r.hidden);
  if (command == ArchiveCommand::SolarReturn) windows.closeRectificationTables();
  // Written for each command, None included, so that a kind left by an earlier opening cannot
  // stick to this pick.
  s.requests.pendingChartKind = r.pendingKind;
  if (r.switches != Switches::None) ctx.host.hideReturnSwitch();
  if (r.switches == Switches::Both) ctx.host.hideCombinationSwitch();
  // Must be set before the archive is shown, because the pick is routed by this mode.
  s.requests.callerMode = r.callerMode;
  ctx.services.chartData->showArchive(r.listFilter);

  // These steps come after the archive has been shown. The four plain "from archive" commands need
  // none of them and fall to the default.
  switch (command) {
    case ArchiveCommand::SolarReturn: s.chart.requestedReturnView = 1; break;
    case ArchiveCommand::LunarReturn:
      s.chart.steConjunctionFlag = false;
      s.chart.requestedReturnView = 1;
      break;
    case ArchiveCommand::DailyForecast:
    case ArchiveCommand::LongTermForecast: windows.raiseDailyForecastArchiveFlag(); break;
    case ArchiveCommand::MonthForecast:
    case ArchiveCommand::ConceptionCalendar: windows.raiseMonthForecastArchiveFlag(); break;
    case ArchiveCommand::Combination: windows.resetSynastrySheet(); break;
    default: break;
  }
}

// The pending kind is None because the user chooses it here: the kind box is enabled and starts at
// Male. Unlike NewChartOfKind, this sets no moment in the opening and leaves the caller mode as it
// was.
void NewRadixChart(CommandContext& ctx) {
  ctx.services.commandWindows->hideChartWindows(kAllChartWindows);
  ctx.services.chartData->hideArchive();
  ctx.host.hideReturnSwitch();
  ctx.state.requests.newChartFlag = true;
  ctx.state.requests.pendingChartKind = K::None;
  BirthDataOpening o;
  o.newChart = true;
  o.windowCaption = "Исходные данные";
  o.nameLabel = "Имя";
  o.saveBoxCaption = "сохранить данные";
  o.saveBoxTicked = o.saveBoxEnabled = true;
  o.kindItem = BirthKindItem::Male;
  o.kindBoxEnabled = true;
  ctx.services.chartData->showBirthData(o);
}

void NewChartOfKind(CommandContext& ctx, NewChartCommand command) {
  ModeState& s = ctx.state;
  // Starts at the horary row, so the pointer is never null even when no row matches.
  const NewChartRoute* r = &kNewCharts[0];
  for (const NewChartRoute& n : kNewCharts)
    if (n.command == command) r = &n;
  const bool event = command == NewChartCommand::SaveAsEvent;

  // An event is saved without dropping the second chart or closing the time dynamics; the other
  // commands start from a single chart.
  if (!event) {
    s.chart.secondChartKind = SecondChartKind::None;
    ctx.services.windows->closeTimeDynamics();
  }
  // The clock is read once, so the date and the time belong to the same moment. At 14:05:30 a
  // horary chart gets today's date with 14:05:30, an election today's date with 12:00:00.
  const LocalMoment now = ctx.services.localNow();
  s.requests.sunShiftResetFlag = true;
  s.requests.newChartFlag = true;
  hideChartWindowsAndReturnSwitch(ctx);

  BirthDataOpening o;
  o.newChart = true;
  o.moment = r->clockTime ? CivilDateTime{now.day, now.month, now.year, now.hour, now.minute, now.second}
                          : CivilDateTime{now.day, now.month, now.year, 12, 0, 0};
  o.saveBoxCaption = "сохранить данные";
  o.saveBoxEnabled = true;
  o.windowCaption = r->caption;
  if (event) {
    o.kindItem = BirthKindItem::Event;
    o.kindBoxEnabled = true;
    o.keepSaveBoxTick = true;
  } else {
    o.kindItem = BirthKindItem::None;
    o.kindBoxEnabled = false;
    o.saveBoxTicked = r->saveTicked;
    // For a fixed kind the mode is already OpenChart while the window is being shown; for an event
    // the earlier mode stays until showBirthData returns.
    s.requests.callerMode = CallerMode::OpenChart;
  }
  s.requests.pendingChartKind = r->pendingKind;
  ctx.services.chartData->showBirthData(o);
  if (event) s.requests.callerMode = CallerMode::OpenChart;  // after the window has closed
}

void EditCurrentChart(CommandContext& ctx, EditCommand command) {
  ModeState& s = ctx.state;
  const ChartData& chart = SharedCurrentChart();
  hideChartWindowsAndReturnSwitch(ctx);

  BirthDataOpening o;
  o.newChart = false;
  o.clearChosenAtlasLine = true;
  o.setKindBox = false;
  // Only an archive kind hands its data to the window. Its save box is ticked and disabled, so the
  // user cannot untick it. For other kinds the fields stay unset and the two request flags keep
  // their values.
  if (IsArchiveKind(s.chart.displayedChartKind())) {
    s.requests.sunShiftResetFlag = false;
    s.requests.newChartFlag = false;
    o.fields = BirthDataFieldsOf(chart);
    o.setKindBox = true;
    o.kindItem = o.fields->kind;
    o.kindBoxEnabled = true;
    o.saveBoxCaption = "сохранить изменения";
    o.saveBoxTicked = true;
    o.saveBoxEnabled = false;
  }
  if (chart.timeKindLetter == 'X') ctx.host.startRepeatedHourTimer();

  if (command == EditCommand::Radix) {
    ctx.services.windows->closeHelpViewer();
    // The kind of the chart edited, never the kind an earlier opening left (a new election
    // cancelled): the caption and the name's label follow it.
    s.requests.pendingChartKind = AskedKindOf(chart.recordKind);
  } else {
    // Overrides the kind box settings of the archive branch above, so it has to come after them: a
    // horary or search chart has its kind fixed by the command.
    o.setKindBox = true;
    o.kindItem = BirthKindItem::None;
    o.kindBoxEnabled = false;
    // The commit reads the kind of the edited chart while the window is open; with the
    // kind box cleared it must not fall back to the box.
    s.requests.pendingChartKind = command == EditCommand::Horary ? K::Horary : K::SearchHorary;
  }
  // Reads the pending kind just set, so both branches must run first; Horary, for example, gives
  // the horary caption.
  o.windowCaption = birthDataCaption(s.requests.pendingChartKind);
  ctx.services.chartData->showBirthData(o);
}

// Clears the old rectification and the display for any chart, but goes on to the events or to a
// new start only for a natal one.
void StartRectification(CommandContext& ctx) {
  ModeState& s = ctx.state;
  CommandWindows& windows = *ctx.services.commandWindows;
  windows.resetRectification();
  s.chart.secondChartKind = SecondChartKind::None;
  ctx.services.windows->closeTimeDynamics();
  hideChartWindowsAndReturnSwitch(ctx);

  const ChartData& c = SharedCurrentChart();
  const auto equatorial = RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs);
  const auto secondary = RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs);
  // Empty lists must go before the existence test below, otherwise a file without a line would
  // count as a rectification already begun.
  removeIfEmpty(equatorial);
  removeIfEmpty(secondary);

  // For another kind the command ends here, with the windows hidden and empty lists removed.
  if (s.chart.kind != ChartKind::Natal) return;
  windows.prepareRectificationEntry(c.moment.year, ctx.services.localNow().year);
  std::error_code ec;
  // One of the two lists is enough to show the events. With the error code, a check that fails
  // counts as no file and does not throw.
  if (std::filesystem::exists(equatorial, ec) || std::filesystem::exists(secondary, ec)) {
    windows.showRectificationEvents();
    return;
  }
  // Reached only when neither arc list was found; the event list and the DNF settings are written
  // with empty content before the new rectification starts.
  WriteProgramFile(RectificationListPath(c.name, c.archiveId, RectificationList::Events), {});
  WriteSettingsFile("DNF", {});
  windows.startNewRectification();
}

}  // namespace vm
