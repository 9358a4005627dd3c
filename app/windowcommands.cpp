#include "app/windowcommands.h"

#include "app/mainsettings.h"
#include "app/programstate.h"
#include "chart/kindfiles.h"
#include "chart/settingsloaders.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"

namespace vm {

namespace {

int value(const Lines& lines, int lineNumber) {  // 1-based
  return static_cast<int>(SettingsValue(lines, static_cast<size_t>(lineNumber - 1)));
}

void closeTimeDynamics(CommandContext& ctx) {
  ctx.state.chart.secondChartKind = SecondChartKind::None;
  ctx.services.windows->closeTimeDynamics();
}

// The orbs window's item for the second character of an orb set name.
std::optional<Utf8Literal> orbSetItem(char letter) {
  switch (letter) {
    case 'A': return "Орбисы актуального гороскопа";
    case 'B': return "Орбисы карты дирекций";
    case 'C': return "Орбисы совмещения гороскопа события и радикса";
    case 'D': return "Орбисы поискового хорара";
    case 'E': return "Орбисы гороскопа события";
    case 'F': return "Орбисы карты префекций";
    case 'G': return "Орбисы прогрессивных аспектов";
    case 'I': return "Орбисы гороскопа элекции";
    case 'O': return "Орбисы гороскопа релокации";
    case 'P': return "Орбисы карты прогрессий";
    case 'R': return "Орбисы натального гороскопа";
    case 'S': return "Орбисы солярного гороскопа";
    case 'T': return "Орбисы карты транзитов";
    case 'U': return "Орбисы лунарного гороскопа";
    case 'V': return "Орбисы синастрии";
    case 'Z': return "Орбисы транзитных аспектов";
    default: return std::nullopt;
  }
}

}  // namespace

void OpenLiveChartPlace(CommandContext& ctx) {
  ctx.services.windows->closeHelpViewer();
  closeTimeDynamics(ctx);
  ctx.services.chartData->showAtlas({"Географические координаты актуального гороскопа", true, {}});
}

void OpenRelocationPlace(CommandContext& ctx) {
  ctx.host.hideReturnSwitch();
  ctx.services.chartData->showAtlas({"Релокация", true, {}});
}

void OpenReturnRelocation(CommandContext& ctx) {
  const ChartKind kind = ctx.state.chart.displayedChartKind();
  if (kind != ChartKind::SolarReturn && kind != ChartKind::LunarReturn) return;
  const ChartData& c = SharedCurrentChart();
  ctx.services.chartData->showAtlas(
      {"Релокация", false, CoordinateText(c.coordinates)});
}

void OpenTimeParameters(CommandContext& ctx) { ctx.services.chartData->showTimeRegions(); }
void OpenExport(CommandContext& ctx) { ctx.services.chartData->showExport(false); }
void OpenImport(CommandContext& ctx) { ctx.services.chartData->showImport(false); }
void OpenTimeParameterUpdates(CommandContext& ctx) { ctx.services.chartData->showTimeParameterUpdates(); }

SearchSettingsValues SearchSettingsFrom(const Lines& findset, const Lines& xd) {
  SearchSettingsValues v;
  for (int i = 0; i < 16; ++i) v.checks[i] = value(findset, i + 1) == 1;
  v.planetsIndex = value(findset, 18);  // lines 17 and 18 both set it; the second stays
  for (int i = 0; i < 5; ++i) v.spins[i] = value(findset, 19 + i);
  v.lunarNodesIndex = value(xd, 393);
  return v;
}

void OpenSearchSettings(CommandContext& ctx) {
  const Lines findset = ctx.services.settings.settingsLines("FINDSET");
  const Lines& xd = ctx.services.settings.settingsLines(KindFileName(ChartKind::SearchHorary));
  ctx.services.commandWindows->showSearchSettings(SearchSettingsFrom(findset, xd));
}

HoraryOrbsValues HoraryOrbsFrom(const Lines& xh, const HouseSystemChoice& zh) {
  // The window's pair of each of the fifteen orb lines.
  static constexpr int kPairOfLine[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 12, 15};
  HoraryOrbsValues v;
  for (int line = 1; line <= 15; ++line) {
    const int minutes = value(xh, line);
    v.orbPairs[kPairOfLine[line - 1] - 1] = {minutes / 60, minutes % 60};
  }
  v.nightPartOfFortune = value(xh, 16);
  v.northNode = value(xh, 17);
  for (int i = 0; i < 8; ++i) v.options[i] = value(xh, 18 + i) == 1;
  v.rulerSystem = value(xh, 26);
  v.signsForMajorAspects = value(xh, 27) == 1;
  v.houseSystem = zh.system;
  v.polarHouseSystem = zh.polarSystem;
  return v;
}

std::string OrbSetName(const ModeState& s) { return KindSettingsFileName(s.chart.mode()); }

OrbWindowOpening OrbWindowOpeningFor(const ModeState& s, ScreenSize screen) {
  OrbWindowOpening o;
  const std::string name = OrbSetName(s);
  const char letter = name.size() > 1 ? name[1] : '\0';
  if (const auto item = orbSetItem(letter)) o.menuItems.push_back(*item);
  if (name.size() > 2 && name[2] == 'R') {
    if (letter == 'S') o.menuItems.push_back("Орбисы совмещения соляра и радикса");
    if (letter == 'U') o.menuItems.push_back("Орбисы совмещения лунара и радикса");
  }
  o.setName = name.size() > 1 ? name.substr(1) : std::string();
  if (screen.width < 1100) o.width = screen.width - 40;
  if (screen.height < 830) o.height = screen.height - 40;
  o.placeAtTopLeft = screen.width > 1100 && screen.height > 1000;
  return o;
}

void OpenOrbs(CommandContext& ctx) {
  ctx.services.windows->closeHelpViewer();
  if (ctx.state.chart.kind == ChartKind::Horary) {
    // Both files as the horary chart reads them, mended from their reserve copies.
    const Lines xh = ctx.services.settings.settingsLines(KindFileName(ChartKind::Horary));
    const HoraryOrbsValues values = HoraryOrbsFrom(xh, ctx.services.settings.houseSystems("ZH"));
    Utf8Text notices;
    for (const Utf8Text& n : TakeSettingsNotices()) notices += (notices.empty() ? Utf8Text() : Utf8Text("\n")) + n;
    if (!notices.empty()) ctx.host.showMessage(notices);
    ctx.services.commandWindows->showHoraryOrbs(values);
    return;
  }
  ctx.services.commandWindows->showOrbs(OrbWindowOpeningFor(ctx.state, ctx.host.screenSize()));
}

void OpenAspectPalette(CommandContext& ctx) { ctx.services.commandWindows->showAspectPalette(); }

void OpenLongTermHtml(CommandContext& ctx) {
  if (ctx.state.chart.displayedChartKind() != ChartKind::Natal) {
    ctx.host.showMessage(" Вначале нужно открыть натальный гороскоп  ");
    return;
  }
  const int year = ctx.services.localNow().year;
  LongTermHtmlOpening o;
  for (int y = year - 1; y <= year + 6; ++y) o.years.push_back(y);
  o.selectedYear = year;
  ctx.services.commandWindows->showLongTermHtml(o);
}

}  // namespace vm
