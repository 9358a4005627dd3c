/*
 * Turns one moment of universal time and an already resolved place into the live chart: it fills
 * the context's chart data and store, then derives the header's texts and numbers. The local time
 * comes first, ComputeTimeBaseAndCusps then supplies the T and ARMC that the later steps read, and
 * the wheel's rotation comes last. The store and the caller's LiveChartValues outlive the call, so
 * a clock refresh can leave the place, and a header refresh the drawn cusps, as they were.
 */
#include "chart/livechart.h"

#include "chart/chartaccessors.h"
#include "chart/chartcusps.h"
#include "chart/chartopening.h"
#include "chart/chartstore.h"
#include "chart/derivedpoints.h"
#include "chart/longitudetext.h"
#include "chart/wheelorientation.h"
#include "chartdata/atlas.h"
#include "core/calendar.h"
#include "chartdata/timeregionoffset.h"
#include "core/bodies.h"
#include "core/fields.h"
#include "core/fixedstars.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "core/cp1251.h"
#include "core/words.h"

#include <array>
#include <string>
#include <utility>

namespace vm {
namespace {

// The longitude's text within its sign and the sign's glyph after it.
std::string textWithGlyph(double longitude, std::string_view between = "") {
  std::string text;
  LongitudeInSignDmsText(text, longitude);
  // The longitude text has eleven characters, so the result has twelve, or thirteen with a blank
  // between.
  return text + std::string(between) + static_cast<char>(SignGlyph(longitude));
}

// The region's offset at a moment of universal time (local minus universal time); not
// determined (offset 0) when the region has no file, or its file is damaged or does not
// cover the moment.
RegionOffset offsetAt(const std::optional<TimeRegionTable>& table, const CivilDateTime& t) {
  if (!table) return {};
  return table->atUniversal(t.day, t.month, t.year, t.hour, t.minute, t.second);
}

void countQuadrants(const ChartStore& s, LiveChartValues& v, HouseSystem houseSystem) {
  const ChartPositions& p = s.positions;
  v.quadrantCounts = {0, 0, 0, 0};
  for (BodyIndex i = body::First; i <= body::Pluto; ++i) {
    BodyHouseLabel(i, v.bodyHouseLabels[i - body::First], houseSystem,
                   [&](BodyIndex b) { return ChartHouseOfBody(s, b); });
    // Labels are written for the whole range, but the counts skip the nodes and the bodies before
    // the Sun.
    if (i < body::Sun || body::IsNode(i)) continue;
    const double longitude = i == body::Sun ? v.liveSun : i == body::Moon ? v.liveMoon
                                                                          : p.longitude[i];
    const int house = ChartHouseOfLongitude(s, longitude);
    // Integer division groups the houses by three: house 7 gives (7 - 1) / 3 = 2, the third
    // quadrant. House 0, meaning none, is not counted.
    if (house >= 1) ++v.quadrantCounts[(house - 1) / 3];
  }
}

}  // namespace

std::string LiveAspectTableTitle(const CivilDateTime& u) {
  return Ru("Аспекты актуального гороскопа на ") + std::to_string(u.day) + "." + ZeroPadded(u.month, 2) + "." +
         std::to_string(u.year) + " " + std::to_string(u.hour) + ":" + ZeroPadded(u.minute, 2) + ":" +
         ZeroPadded(u.second, 2) + " GMT";
}

LiveChartOutcome SetUpLiveChart(const ChartContext& ctx, LiveChartValues& v, const LiveChartInput& in,
                                const LiveChartFiles& place) {
  ChartData& c = ctx.chart;
  ChartStore& s = ctx.store;
  LiveChartOutcome out;

  if (!in.clockRefresh) {
    c.place = place.actual.name.substr(0, std::min<size_t>(place.actual.name.size(), 24));
    c.coordinates = place.actual.coordinates;
  }
  out.mode = in.mode;
  out.mode.kind = ChartKind::Live;
  out.mode.secondChartKind = SecondChartKind::None;
  out.mode.twoChartFlag = false;
  out.mode.houseSystem = place.houses.system;
  out.mode.polarHouseSystem = place.houses.polarSystem;
  s.houseSystemInUse = HouseSystemAtLatitude(place.houses, c.coordinates, JulianCenturiesET(in.universal));
  const HouseSystem houses = s.houseSystemInUse;

  // The present moment is universal time; the place's region gives its local time.
  const CivilDateTime& u = in.universal;
  v.region = place.region;
  const RegionOffset offset = offsetAt(place.table, u);
  v.regionOffsetSeconds = offset.total();
  v.localTimeKnown = offset.determined;
  CivilDateTime t = u;
  // The whole offset goes into the seconds and is carried from there: 22:30:00 with 10800 seconds
  // becomes 01:30:00 of the next day, so the weekday has to be taken after normalizing.
  t.second += v.regionOffsetSeconds;
  NormalizeDateTime(t.day, t.month, t.year, t.hour, t.minute, t.second);
  v.localChartTime = t;
  v.clockWeekday = WeekdayOfDate(t.day, t.month, t.year);
  // The chart's moment stays in universal time, with the offset stored beside it.
  c.moment.day = u.day, c.moment.month = u.month, c.moment.year = u.year;
  c.moment.hour = u.hour, c.moment.minute = u.minute, c.moment.second = u.second;
  NormalizeDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
  c.offsetSeconds = v.regionOffsetSeconds;
  c.timeKindLetter = 'L';

  WeekdayFullName(v.clockWeekday, v.liveWeekdayName);
  c.sunShift = 0.0;
  c.name = v.liveWeekdayName;

  ComputeTimeBaseAndCusps(s, c);

  countQuadrants(s, v, houses);
  // While only the header follows the clock the wheel keeps the cusps it was drawn with.
  if (!in.panelRefreshOnly) CopyCuspsForDrawing(s);

  const double T = s.currentChartT;
  const double armc = s.chartArmc;
  const StarOrbs orbs = s.settings.kind.orbTable.starOrbs();
  std::array<std::string, 2> onAngles = StarsOnTheAngles(orbs, c.coordinates, T, armc);
  v.headerStarText1 = std::move(onAngles[0]);
  v.headerStarText2 = std::move(onAngles[1]);

  // Topocentric values need both the parallax setting and a house system that has houses.
  const bool topocentric = s.settings.kind.horizontalParallax != 0 && HasHouses(houses);
  const KindSettings& kind = s.settings.kind;
  v.fortuneLongitude =
      topocentric ? PartOfFortuneTopocentric(kind, c.coordinates, T, houses)
                  : PartOfFortune(kind, c.coordinates, T, houses);
  v.fortuneText = textWithGlyph(v.fortuneLongitude, " ");

  const ChartObliquity ob(T);
  // The shift turns the cusps together so that cusp 1 lands on the chosen longitude: 10 chosen
  // with cusp 1 at 350 gives -340, and 350 - 340 = 10. Without a choice the shift already in the
  // store is used.
  if (in.thematicLongitude)
    s.positions.cuspShift =
        *in.thematicLongitude - HouseCusp(ob, c.coordinates, 1, armc, houses);
  const double shift = s.positions.cuspShift;
  for (int n = 1; n <= 12; ++n) {
    // The texts of cusps 7 to 12 come from the points opposite 1 to 6: with no shift, cusp 3 at
    // 200 puts cusp 9 at 380, which Norm360 brings to 20.
    const double cusp = n <= 6 ? HouseCusp(ob, c.coordinates, n, armc, houses)
                               : HouseCusp(ob, c.coordinates, n - 6, armc, houses) + 180;
    LongitudeInSignDmsText(v.cuspTexts[n - 1], Norm360(cusp + shift));
    v.cuspSignGlyphs[n - 1] = static_cast<unsigned char>(
        SignGlyph(Norm360(HouseCusp(ob, c.coordinates, n, armc, houses) + shift)));
  }

  // The Vertex does not take the cusps' shift, and its glyph goes into the slot after the twelve.
  s.positions.vertex = VertexOfArmc(ob, c.coordinates, armc);
  LongitudeInSignDmsText(v.vertexText, s.positions.vertex);
  v.cuspSignGlyphs[12] = static_cast<unsigned char>(SignGlyph(s.positions.vertex));
  ComputeAscendant(s.positions, T, c.coordinates, armc, houses);
  LongitudeInSignDmsText(v.ascendantText, s.positions.ascendant);
  v.ascendantSignGlyph = static_cast<unsigned char>(SignGlyph(s.positions.ascendant));

  v.liveSun = EphemerisLongitude(body::Sun, T);
  v.liveMoon = topocentric ? TopocentricMoonLongitude(c.coordinates, T, armc) : EphemerisLongitude(body::Moon, T);
  v.liveSunText = textWithGlyph(v.liveSun);
  v.liveMoonText = textWithGlyph(v.liveMoon);

  // Uses the drawn copy of cusp 1, so a header-only refresh does not turn the wheel away from the
  // cusps it shows.
  out.wheelRotation = WheelRotationFor(in.chartPosition, HasHouses(houses),
                                       s.positions.drawnCusp[1]);
  return out;
}

}  // namespace vm
