/*
 * Copies everything the wheel draws from into a single WheelInputs value, so that drawing reads
 * one place. GatherWheelInputs fills the positions first, then calls takeResults for texts,
 * layouts and moments, and then copies the design, flags and modes. The live chart's values are
 * laid over this afterwards, so they have to come after the computed ones. The inner chart and the
 * combination's names come last, because the choice to fill them reads the modes set earlier.
 */
#include "wheel/wheelinputsource.h"

#include "chart/chartaccessors.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/combinedchart.h"
#include "chart/horaryresults.h"
#include "chart/livechart.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "core/cp1251.h"
#include "core/words.h"
#include "wheel/drawingstate.h"
#include "wheel/liveclockheader.h"

namespace vm {
namespace {

// The weekday a planet rules (0 Sunday): the planetary day begins at sunrise, so before
// sunrise the day ruler is the previous weekday's.
int weekdayOfRuler(unsigned char rulerGlyph, int calendarWeekday) {
  // The position in the table is the weekday, so the order must stay that of the week and not that
  // of the codes. The Moon's glyph matches at index 1 and gives Monday.
  static constexpr ObjectCode kRulerCodes[7] = {ObjectCode{1}, ObjectCode{2}, ObjectCode{7}, ObjectCode{5},
                                                ObjectCode{8}, ObjectCode{6}, ObjectCode{9}};  // Sun, Moon, Mars, ...
  // The results keep the day's ruler as a glyph, so each code is turned into its glyph before
  // comparing. Before sunrise on a Monday the ruler is still the Sun, and the answer is 0, Sunday.
  for (int day = 0; day < 7; ++day)
    if (GlyphOfObjectCode(kRulerCodes[day]) == rulerGlyph) return day;
  // A glyph that belongs to none of the seven rulers leaves the calendar's weekday in force.
  return calendarWeekday;
}

// The texts of the computation as the wheel reads them.
void takeResults(WheelInputs& in, const ChartResults& r, const DrawingState& drawing) {
  const WheelLayout& layout = drawing.layout;
  in.displayList = layout.displayList;
  in.glyphLayout = layout.glyphLayout;
  WheelRowTexts& rows = in.rows;
  for (BodyIndex b : body::All()) {
    rows.bodyRowTexts[b] = r.bodyRowTexts[b];
    rows.bodyMotionLetters[b] = r.bodyMotionLetters[b];
    rows.bodyCriticalMarks[b] = r.bodyCriticalMarks[b];
    rows.planetStarMarks[b] = r.bodyStarMarks[b];
    rows.bodyStarLabels[b] = r.bodyStarLabels[b];
  }
  for (int n = 1; n <= 13; ++n) {
    rows.cuspRowTexts[n - 1] = r.cuspRowTexts[n];
    rows.cuspSignGlyphs[n - 1] = r.cuspSignGlyphs[n];
  }
  rows.ascendantRowText = r.ascendantRowText;
  rows.ascendantSignGlyph = r.ascendantSignGlyph;
  rows.planetRowTexts = r.planetRowTexts;  // shared: a row is made when something reads it
  // The radix rows shift down by one like the cusps, while planetRowTexts above keeps its own
  // numbering, with row r at [r].
  for (int row = 1; row <= kPlanetTableRows; ++row) rows.planetRowRadixTexts[row - 1] = r.radixPlanetRowTexts[row];
  rows.planetRowCount = r.planetRowCount;

  WheelHeaderTexts& h = in.header;
  h.siderealTimeText = r.siderealTimeText;
  h.chartHouseSystemName = r.houseSystemCaption;
  h.chartDeltaT = r.chartDeltaT;
  h.culminatingStarsText = r.culminatingStarText;
  h.risingStarsText = r.risingStarText;
  h.voidMoonMark = r.voidMoonText;
  std::string weekday, dayRuler, hourRuler;
  // The weekday named here is the ruler's, which before sunrise differs from localWeekday.
  WeekdayFullName(weekdayOfRuler(r.dayRulerGlyph, r.localWeekday), weekday);
  GlyphPointNameGenitive(r.dayRulerGlyph, dayRuler);
  GlyphPointNameGenitive(r.hourRulerGlyph, hourRuler);
  h.dayRulerText = weekday + Ru(" - день ") + dayRuler;
  // Set before the hour's text, which tests it: a number above 0 shows the ruler, and otherwise
  // the Sun's path decides which polar wording is given.
  h.hourNumber = r.planetaryHourNumber;
  // In a polar day or night the Sun neither rises nor sets, and the day has no hours.
  h.hourRulerText = h.hourNumber > 0                         ? hourRuler
                    : r.sunPath == SunPath::NeverRises ? Ru("Часа нет: полярная ночь")
                                                             : Ru("Часа нет: полярный день");

  // The void Moon's last aspect: the body's and the aspect's glyphs after "Last aspect: ".
  const std::string lastAspect = "Last aspect: ";
  // The search phrase is 13 characters long, so a match at position 20 takes the text from 33 to
  // its end. Without the phrase the glyphs stay empty.
  const size_t glyphs = r.voidMoonText.find(lastAspect);
  h.voidMoonGlyphs =
      glyphs == std::string::npos ? std::string() : r.voidMoonText.substr(glyphs + lastAspect.size());

  // The planets strongest by dignity (red) and by total strength (blue).
  for (BodyIndex b : Range(body::Sun, body::Saturn)) {
    // Red and blue are separate marks, so one planet may carry both, and a tie may mark several.
    rows.horaryStrengthRed[b] = r.bestDignityPlanet[b];
    rows.horaryStrengthBlue[b] = r.bestStrengthPlanet[b];
  }

  in.chart.localMoment = r.localChartTime;
  in.chart.universalWeekday = r.utWeekday;
  in.chart.progressedMoment = r.progressedDateTime;
  const EarthPicture& earth = drawing.earthPicture;
  // Copies the values out, so the picture in the inputs does not depend on the drawing state
  // afterwards.
  in.earthPicture.assign(earth.begin(), earth.end());
}

// The inner chart of the double wheel: the radix beside a return, or the second chart of a
// combination.
void takeInnerChart(WheelInputs& in, const ChartStore& store, const ChartResults& r, const WheelLayout& layout) {
  WheelInnerChart& inner = in.inner;
  const ChartPositions& p = store.positions;
  // The inner chart is judged by its own house system, which may differ from the outer one; it is
  // set before the loop because IsRadixBodyShown is given it.
  inner.houseSystem = store.radix.houseSystem;
  for (BodyIndex b : body::All()) {
    inner.longitude[b] = p.radixLongitude[b];
    inner.bodyMotionLetters[b] = r.radixBodyMotionLetters[b];
    inner.bodyRowTexts[b] = r.radixBodyRowTexts[b];
    inner.bodyShown[b] = IsRadixBodyShown(store, b, inner.houseSystem);
  }
  for (int n = 1; n <= 12; ++n) inner.cusp[n - 1] = p.radixCusp[n];
  for (int n = 1; n <= 13; ++n) {
    inner.cuspRowTexts[n - 1] = r.radixCuspRowTexts[n];
    inner.cuspSignGlyphs[n - 1] = r.radixCuspSignGlyphs[n];
  }
  inner.vertex = p.radixVertex;
  inner.glyphLayout = layout.radixGlyphLayout;
  inner.houseSystemName = r.radixHouseSystemCaption;
}

}  // namespace

// Starts from default values and overwrites them, so whatever a chart kind does not supply keeps
// its default, such as the combination's names or the Moon's lists outside horary charts.
WheelInputs GatherWheelInputs(const WheelSources& from, const WheelModeReading& mode,
                              const ChartFlagsForWheel& chartFlags) {
  const ChartContext& ctx = from.chart;
  const ChartStore& store = ctx.store;
  const ChartPositions& p = store.positions;
  const ChartSettings& settings = store.settings;
  const HouseSystem houses = store.houseSystemInUse;
  const bool live = mode.displayedChartKind() == ChartKind::Live;
  WheelInputs in;

  WheelPositions& wp = in.positions;
  for (BodyIndex b : body::All()) {
    wp.longitude[b] = p.longitude[b];
    // Without houses the body's house is 0, which PlanetCounts::add leaves out of the quadrants.
    wp.bodyHouse[b] = HasHouses(houses) ? ChartHouseOfBody(store, b) : 0;
  }
  for (int n = 1; n <= 12; ++n) wp.drawnCusp[n - 1] = p.drawnCusp[n];
  wp.drawnVertex = p.drawnVertex;
  wp.movingPointLongitude = p.movingPointLongitude;
  wp.movingPointLaterLongitude = p.movingPointLaterLongitude;
  wp.houseSystemInUse = houses;
  wp.ascendant = p.ascendant;
  wp.polarFirstCusp = p.polarFirstCusp;

  in.header.chartArmc = store.chartArmc;
  WheelChartData& wc = in.chart;
  wc.chart = ctx.chart;
  takeResults(in, ctx.results, from.drawing);
  const RadixChart& r = store.radix;
  // The moving chart's moment is kept in the store's radix record, not in a record of its own.
  wc.movingMoment = r.moment;
  wc.movingPointCode = mode.chart.movingPointCode;
  wc.returnKindLabel = mode.chart.returnKindLabel;
  wc.steConjunctionFlag = mode.chart.steConjunctionFlag;
  wc.steRowFlag = chartFlags.sunShiftApplies ? 1 : 0;

  in.design = settings.design;
  const AspectColours& ac = settings.colours;
  // The order is the family index that the legend uses: 0 harmonious, 1 tense, up to 5 for
  // parallels. Reordering it would recolour the legend's rows.
  in.aspectColours = {ac.harmonious, ac.tense, ac.creative, ac.karmic, ac.septile, ac.parallel};

  WheelFlags& f = in.flags;
  for (BodyIndex b : body::All()) f.bodyShown[b] = IsBodyShown(store, b, houses);
  f.showVertex = settings.kind.showVertex != 0;
  f.trueNodes = settings.kind.nodeKind != 0;
  f.trueLilith = settings.kind.blackMoonKind != 0;
  f.dayNightFortune = settings.kind.partOfFortuneFormula != 0;
  f.legacyWindows = mode.legacyWindowsFlag != 0;
  // The bool becomes 1 or 0, and DrawFootnotesAndHints compares it with 1.
  f.screenLook = mode.screenLook;
  f.aspectTableTicked = chartFlags.aspectTableTicked;
  f.printAspectTable = chartFlags.printAspectTable;
  f.derivedHousesShown = chartFlags.derivedHousesShown;
  f.derivedHousesValue = chartFlags.derivedHousesValue;

  WheelModes& m = in.modes;
  m.displayedChartKind = mode.displayedChartKind();
  m.secondChartKind = mode.chart.secondChartKind;
  // Any value other than 2 is taken as 1, so returnWithRadix holds for a return only at view 2.
  m.twoChartView = mode.chart.twoChartView == 2 ? 2 : 1;

  // Horary and search charts: the Moon's aspects within its sign and its last conjunction.
  const ChartKind kind = mode.displayedChartKind();
  if (kind == ChartKind::SearchHorary || kind == ChartKind::Horary) {
    const MoonAspectLists moon = SplitMoonAspectSequence(ctx.results.moonAspectText);
    in.header.moonSeparatingAspects = moon.separating;
    in.header.moonApplyingAspects = moon.applying;
    // When no conjunction is found, both the code and the house stay 0.
    if (const auto joined = LatestMoonConjunction(ctx)) {
      in.header.lastMoonConjunctionCode = joined->code.value;
      in.header.lastMoonConjunctionHouse = HasHouses(houses) ? ChartHouseOfLongitude(store, joined->longitude) : 0;
    }
  }
  in.header.ascendantBodyText = chartFlags.ascendantBodyText;

  // Must follow takeResults, otherwise the computed values would replace those of the running
  // clock.
  if (live) TakeLiveValues(in, from.live);
  in.chart.localTimeUnknown = live && !from.live.localTimeKnown;
  // The same condition as WheelInputs::doubleWheel, so the inner chart is filled exactly when a
  // double wheel will be drawn. It needs the modes already set.
  if (mode.chart.twoChartFlag || m.returnWithRadix()) takeInnerChart(in, store, ctx.results, from.drawing.layout);
  if (mode.chart.twoChartFlag) {
    const CombinationPair& pair = from.pair;
    in.combination.shown = true;
    in.combination.name1 = pair.first.name;
    in.combination.name2 = pair.second.name;
  }
  return in;
}

}  // namespace vm
