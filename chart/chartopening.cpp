#include "chart/chartopening.h"

#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chart/wheelorientation.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/placetime.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/houses.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// D.MM.YYYY and h:mm:ss of the current chart, day and hour unpadded.
std::string titleDate(const ChartData& c) {
  return std::to_string(c.moment.day) + "." + TwoDigitText(c.moment.month) + "." + std::to_string(c.moment.year);
}
std::string titleTime(const ChartData& c) {
  return std::to_string(c.moment.hour) + ":" + TwoDigitText(c.moment.minute) + ":" + TwoDigitText(c.moment.second);
}

// T, ARMC and the cusps of the chart with the house system of its mode.
void computeTimeAndCusps(const ChartContext& ctx, ChartOpening& out, const HouseSystemChoice& houses) {
  const ChartData& c = ctx.chart;
  ChartStore& s = ctx.store;
  s.houseSystemInUse = HouseSystemAtLatitude(houses, c.coordinates, JulianCenturiesET(c.moment));
  out.mode.houseSystem = houses.system;
  out.mode.polarHouseSystem = houses.polarSystem;
  ComputeTimeBaseAndCusps(s, c);
  CopyCuspsForDrawing(s);
}

void finish(const ChartStore& s, ChartOpening& out, const ChartOpenInput& in) {
  out.wheelRotation = WheelRotationFor(in.chartPosition, HasHouses(s.houseSystemInUse),
                                       s.positions.drawnCusp[1]);
  out.colourMode = 1;
  out.redrawRequest = RedrawRequest::Requested;
}

// The caption of a radix-kind chart; each later rule that applies replaces the earlier. A
// moving chart is headed by the moment it is opened for, not by one an earlier computation
// left in the store.
std::string radixCaption(const ChartContext& ctx, const ChartOpenInput& in) {
  const ChartData& c = ctx.chart;
  const CivilDateTime& m = in.movingMoment;
  const bool horary = OpenedKindOf(c.recordKind) == ChartKind::Horary;
  std::string caption = c.name + (horary ? Ru(" - хорарный гороскоп") : Ru(" - радикс"));
  if (const std::string_view end = ChartKindRowOf(in.mode.kind).openCaption; !end.empty()) caption = c.name + Ru(end);
  if (in.movedInTime)
    caption += Ru(" на ") + TwoDigitText(c.moment.day) + "." + TwoDigitText(c.moment.month) + "." +
               std::to_string(c.moment.year) + "  " + TwoDigitText(c.moment.hour) + ":" +
               TwoDigitText(c.moment.minute) + " GMT";

  const int point = std::abs(in.mode.movingPointCode);
  std::string pointName;
  BodyNameGenitive(point, pointName);
  const std::string date = TwoDigitText(m.day) + "." + TwoDigitText(m.month) + "." + std::to_string(m.year);
  const std::string time = TwoDigitText(m.hour) + ":" + TwoDigitText(m.minute);
  const char* kindText = nullptr;
  switch (in.mode.secondChartKind) {
    case SecondChartKind::Transits: kindText = " - транзит "; break;
    case SecondChartKind::DegreeDirections: kindText = " - дирекция 1° = 1 год - "; break;
    case SecondChartKind::SolarArcDirections: kindText = " - дирекция солнечной дуги "; break;
    case SecondChartKind::Profections: kindText = " - префекция "; break;
    case SecondChartKind::None:
    case SecondChartKind::Progressions: break;
  }
  if (kindText) caption = c.name + Ru(kindText) + pointName + Ru(" на ") + date + "  " + time + " GMT";
  if (in.mode.secondChartKind == SecondChartKind::Progressions) {
    const std::string prefix = in.mode.movingPointCode < 0 ? Ru("обратная ") : "";
    caption = point == 99 ? c.name + " - " + prefix + Ru("Точка жизни на ") + date
                          : c.name + " - " + prefix + Ru("прогрессия ") + pointName + Ru(" на ") + date;
  }
  return caption;
}

// The title of the aspect table of a radix-kind chart. A relocation of a person also sets
// the coordinate letters of the chart.
std::string radixAspectTitle(ChartData& c, const ChartOpenInput& in) {
  const std::string moment = titleDate(c) + " " + titleTime(c) + " GMT";
  std::string title;
  if (in.mode.kind == ChartKind::Natal) title = Ru("Аспекты натального гороскопа -- ") + c.name;
  switch (OpenedKindOf(c.recordKind)) {
    case ChartKind::SearchHorary:
    case ChartKind::Horary: return Ru("Аспекты хорарного гороскопа -- ") + c.name + " -- " + moment;
    case ChartKind::Event: return Ru("Аспекты гороскопа события -- ") + c.name + " -- " + moment;
    case ChartKind::Election: return Ru("Аспекты элективного гороскопа -- ") + c.name + " -- " + moment;
    case ChartKind::None:
    case ChartKind::Live:
    case ChartKind::Natal:
    case ChartKind::Relocation:
    case ChartKind::SolarReturn:
    case ChartKind::LunarReturn:
    case ChartKind::CombinedWithEvent:
    case ChartKind::CombinedPersons: break;
  }
  if (!IsPersonRecord(c.recordKind) || in.mode.kind != ChartKind::Relocation) return title;
  title = Ru("Аспекты гороскопа релокации -- ") + c.name + " -- ";
  if (!Trim(c.place).empty()) return title + c.place;
  return title + PlaceText(c.coordinates, " - ");
}


}  // namespace

ArchiveChartOpening ReturnToRadix(const ChartContext& ctx, const ChartOpenInput& in) {
  ArchiveChartOpening result;
  ChartData& chart = ctx.chart;
  if (in.callerMode == CallerMode::OpenChart) {
    const std::string id = chart.archiveId;
    const LinesRead read = ReadArchiveTellingWhy();
    if (!read) {
      // A missing or unreadable archive is said as such, not as a chart it lacks.
      result.status = ArchiveOpenStatus::NotInArchive;
      result.message = Utf8FromCp1251(ArchiveReadFailureText(read.failure));
      return result;
    }
    const Lines& archive = read.lines;
    const auto found = FindArchiveLine(archive, id);
    if (!found) {
      result.status = ArchiveOpenStatus::NotInArchive;
      result.message = "Гороскоп с номером " + Utf8FromCp1251(id) + " в архиве не найден.";
      return result;
    }
    const std::string& line = archive[*found];
    if (line.size() <= kArchiveShortestLoadable) {
      result.status = ArchiveOpenStatus::DamagedLine;
      result.message = "Запись гороскопа с номером " + Utf8FromCp1251(id) +
                       " в архиве повреждена.";
      return result;
    }
    chart = ParseArchiveLine(line);
    chart.archiveId = id;
  }
  result.opening = ShowRadixChart(ctx, in);
  return result;
}

ChartOpening ShowRadixChart(const ChartContext& ctx, const ChartOpenInput& in) {
  ChartData& c = ctx.chart;
  c.name = Trim(std::string_view(c.name).substr(0, 24));
  c.place = Trim(std::string_view(c.place).substr(0, 24));
  ChartOpenInput radix = in;
  radix.mode.kind = OpenedKindOf(c.recordKind);
  // A missing or damaged Design keeps the design read before.
  if (in.design) ctx.store.settings.design = *in.design;
  ChartOpening out = PrepareRadixChart(ctx, radix);
  out.strengthColumnAllowed = true;
  out.sunShiftApplies = true;
  return out;
}

ChartOpening PrepareRadixChart(const ChartContext& ctx, const ChartOpenInput& in) {
  ChartOpening out;
  out.mode = in.mode;
  out.mode.twoChartFlag = false;
  computeTimeAndCusps(ctx, out, in.houses.forKind(in.mode.kind));
  // The moving point is computed for this moment; it is kept in the radix record's fields,
  // apart from the chart's own, as the chart computation reads it there.
  if (in.mode.hasMovingChart()) ctx.store.radix.moment = in.movingMoment;
  finish(ctx.store, out, in);
  out.caption = radixCaption(ctx, in);
  out.aspectTableTitle = radixAspectTitle(ctx.chart, in);
  return out;
}

ChartOpening PrepareReturnChart(const ChartContext& ctx, const ChartOpenInput& in) {
  ChartOpening out;
  out.isReturn = true;
  out.mode = in.mode;
  out.mode.secondChartKind = SecondChartKind::None;
  out.mode.twoChartFlag = false;
  const bool solar = in.mode.returnKindLabel == Ru("соляр");
  const bool lunar = in.mode.returnKindLabel == Ru("лунар");
  out.mode.kind = lunar ? ChartKind::LunarReturn : ChartKind::SolarReturn;
  out.strengthColumnAllowed = false;
  out.sunShiftApplies = solar;
  // The return's local time is its place's at its moment, not the birth chart's offset.
  SetReturnLocalTime(ctx.chart);

  const HouseSystemChoice& houses = in.houses.chart;
  computeTimeAndCusps(ctx, out, houses);

  // The radix record; its bodies come with the chart computation when it is drawn beside
  // the return.
  try {
    ReadChartRecord(ctx);
    RadixChart& r = ctx.store.radix;
    r.houseSystem = HouseSystemAtLatitude(houses, r.coordinates, r.T);
  } catch (const SettingsFileError&) {
    // No archive or no line: the radix stays as it was.
  }
  finish(ctx.store, out, in);

  const ChartData& c = ctx.chart;
  const std::string year = std::to_string(c.moment.year);
  const bool withRadix = in.mode.returnDisplayMode() != 1;
  if (!solar) {
    out.caption = c.name + Ru(" - лунар ") + titleDate(c);
    out.aspectTableTitle =
        withRadix ? Ru("Взаимные аспекты лунара ") + titleDate(c) + Ru(" и радикса -- ") + c.name
                  : Ru("Аспекты лунарного гороскопа - ") + titleDate(c) + " " + titleTime(c) +
                        " GMT -- " + c.name;
  } else if (in.mode.steConjunctionFlag) {
    out.caption = c.name + Ru(" - СТЭ-конъюнкция ") + year;
    out.aspectTableTitle =
        withRadix ? Ru("Взаимные аспекты гороскопа СТЭ-конъюнкции ") + year + Ru(" и радикса -- ") + c.name
                  : Ru("Аспекты гороскопа СТЭ-конъюнкции - ") + year + " -- " + c.name;
  } else {
    out.caption = c.name + Ru(" - соляр ") + year;
    out.aspectTableTitle =
        withRadix ? Ru("Взаимные аспекты соляра ") + year + Ru(" и радикса -- ") + c.name
                  : Ru("Аспекты солярного гороскопа - ") + year + " -- " + c.name;
  }

  ReturnPlaceFields& p = out.returnPlace;
  p.place = c.place;
  p.latDeg = TwoDigitText(std::abs(c.coordinates.latDeg));
  p.latMin = TwoDigitText(std::abs(c.coordinates.latMin));
  p.lonDeg = ThreePlaceText(std::abs(c.coordinates.lonDeg));
  p.lonMin = TwoDigitText(std::abs(c.coordinates.lonMin));
  p.latitudeItem = c.coordinates.latitude() >= 0 ? 0 : 1;
  p.longitudeItem = c.coordinates.longitude() >= 0 ? 1 : 0;
  return out;
}

}  // namespace vm
