#include "app/housecommands.h"

#include "app/menuitems.h"
#include "app/menurules.h"
#include "app/programstate.h"
#include "chart/chartopening.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/houses.h"
#include "core/words.h"

#include <cmath>
#include <string>

namespace vm {

const char* HouseSettingsFile(const ModeState& state) {
  return HouseSystemFileFor(state.chart.kind);
}

namespace {

// Degrees and minutes of a latitude's size, as 66°34'.
Utf8Text latitudeText(double latitude) {
  const int minutes = static_cast<int>(std::lround(std::fabs(latitude) * 60));
  return Utf8Digits(minutes / 60) + "°" + Utf8Text(TwoDigitText(minutes % 60)) + "'";
}

// What the user is told when a house system chosen within the polar circle is kept for later:
// the chart's latitude and the circle of its date, the polar system used and why; that its
// first cusp is not the Ascendant, and in a horary chart how the question is judged.
Utf8Text polarHouseSystemMessage(double latitude, double chartT, HouseSystem system, HouseSystem polarSystem,
                                 bool horary) {
  const Utf8Text place = latitudeText(latitude) + (latitude >= 0 ? Utf8Text(" с. ш.") : Utf8Text(" ю. ш."));
  const Utf8Text circle = latitudeText(PolarCircleLatitude(ChartObliquity(chartT)));
  const MenuItemId polarItem = PolarSystemItem(polarSystem);
  const Utf8Text polarName =
      polarItem == MenuItemId::None ? Utf8Text("?") : Utf8Text(std::string(MenuEntryOf(polarItem).caption));
  Utf8Text text = Utf8Text("Карта построена для широты ") + place +
                     ", за полярным кругом (на дату карты " + circle + "). Там дома строятся по заполярной системе «" + polarName +
                     "», выбранной в меню «Дома – Заполярные»: на такой широте часть знаков не восходит и "
                     "не заходит, Асцендент за сутки перескакивает через них, и системы, построенные на "
                     "суточном движении и делении горизонта, дают дома, которые не отвечают месту. Выбор «" +
                     Utf8Text(std::string(MenuEntryOf(HouseSystemItem(system)).caption)) +
                     "» сохранён и действует для карт, которые лежат ближе к экватору, чем полярный круг их даты.";
  if (polarSystem == HouseSystem::NoHouses) return text;
  text +=
      " Первый куспид заполярной системы — не Асцендент: на круге и в таблице домов он подписан «I», "
      "а Асцендент отмечен на своём месте и дан в таблице отдельной строкой.";
  if (horary)
    text +=
        " Вопрос судится по Асценденту и равным домам по 30° от него: сигнификатор кверента по "
        "умолчанию — управитель Асцендента; окно «Квесит» называет и управителя знака на куспиде I "
        "дома этой системы.";
  return text;
}

// The choice written to the file of the chart shown and kept as the value the chart is
// opened with; false when the file could not be written (the user was told).
bool keepHouseSystems(CommandContext& ctx, const HouseSystemChoice& choice) {
  const char* file = HouseSettingsFile(ctx.state);
  if (ctx.services.settings.changeHouseSystems(file, choice)) return true;
  ReportSettingNotWritten(ctx, file);
  return false;
}

}  // namespace

void SelectHouseSystem(CommandContext& ctx, HouseSystem system) {
  if (!keepHouseSystems(ctx, {system, ctx.state.chart.polarHouseSystem})) return;
  SharedChartStore().houseSystemInUse = system;
  ctx.state.chart.houseSystem = system;
  ApplyHouseChange(ctx);
  // Above the polar line the choice is kept but the chart takes the polar system: say so.
  const double latitude = SharedCurrentChart().coordinates.latitude();
  const double chartT = ctx.services.chart->chartT();
  if (CuspSystemAtLatitude(system, latitude, chartT, ctx.state.chart.polarHouseSystem) != system)
    ctx.host.showMessage(polarHouseSystemMessage(latitude, chartT, system, ctx.state.chart.polarHouseSystem,
                                                 ctx.state.chart.kind == ChartKind::Horary));
}

void SelectPolarHouseSystem(CommandContext& ctx, HouseSystem polarSystem) {
  // Line 1 keeps the house system the file holds: above the polar line the chart is
  // computed with the polar system, and the user's own choice must survive.
  const HouseSystem system = ctx.services.settings.houseSystems(HouseSettingsFile(ctx.state)).system;
  if (!keepHouseSystems(ctx, {system, polarSystem})) return;
  ctx.state.chart.houseSystem = system;
  ctx.state.chart.polarHouseSystem = polarSystem;
  ApplyHouseChange(ctx);
}

void ApplyHouseChange(CommandContext& ctx) {
  ModeState& s = ctx.state;
  AppServices& sv = ctx.services;
  s.panel.panelRefreshOnly = false;
  if (sv.windows->thematicChartVisible()) {
    const double object = sv.windows->retakeThematicObject();
    const ChartData& c = SharedCurrentChart();
    // Above the polar line the chart is turned from the Ascendant of the polar system.
    HouseSystem& inUse = SharedChartStore().houseSystemInUse;
    inUse = CuspSystemAtLatitude(inUse, c.coordinates.latitude(), sv.chart->chartT(), s.chart.polarHouseSystem);
    s.chart.thematicHouseRotation =
        object - HouseCusp(ChartObliquity(sv.chart->chartT()), c.coordinates, 1, sv.chart->chartArmc(), inUse);
    SharedChartStore().positions.cuspShift = s.chart.thematicHouseRotation;
  }
  using K = ChartKind;
  const ChartKind kind = s.chart.displayedChartKind();
  switch (kind) {
    case K::Live: sv.chart->retimeLiveChart(); break;
    case K::SearchHorary:
    case K::Event:
    case K::Horary:
    case K::Election:
    case K::Natal:
      // The chart held, not its line found again in the archive by its number.
      sv.chart->showRadixChart();
      break;
    case K::Relocation: sv.chart->prepareRadixChart(); break;
    case K::SolarReturn:
    case K::LunarReturn: sv.chart->prepareReturnChart(); break;
    case K::None:
    case K::CombinedWithEvent:
    case K::CombinedPersons: break;
  }
  if (s.chart.twoChartFlag) {
    sv.chart->computeCombinedChart();
    sv.wheel->drawDoubleWheel();
  } else {
    sv.chart->computeChart();
    if (kind == ChartKind::Live) sv.wheel->drawSingleWheel();
  }
}

}  // namespace vm
