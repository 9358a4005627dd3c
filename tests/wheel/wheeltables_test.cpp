#include "core/cp1251.h"
#include "drawing/fonttable.h"
#include "chart/longitudetext.h"
#include "core/glyphs.h"
#include "tests/drawing/recordingsink.h"
#include "tests/wheel/wheelfixture.h"
#include "wheel/aspectgrid.h"
#include "wheel/housetables.h"
#include "wheel/liveclockheader.h"
#include "wheel/planettable.h"
#include "wheel/wheelheader.h"
#include "wheel/wheelhelpers.h"
#include "wheel/wheellegend.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace vm {
namespace {

struct Tables {
  DrawingState state;
  test::RecordingSink sink;
  DrawingPrimitives draw{state};
  WheelInputs in = test::FixtureWheelInputs();
  explicit Tables(int target = kTargetScreen) {
    state.requestedTarget = state.target = target;
    draw.setSink(target, &sink);
  }
  WheelCanvas canvas() { return WheelCanvas(draw, state, in); }
  bool has(const QString& call) const { return sink.calls.contains(call); }
  bool hasText(const std::string& cp1251) const {
    return !sink.calls.filter(QRegularExpression("^text -?\\d+ -?\\d+ " + QRegularExpression::escape(ToQString(cp1251)) + "$")).isEmpty();
  }
};

// Text written in the astrological font, as the font table hands it to the device.
QString glyphText(const std::string& cp1251) { return TextForFace(QStringLiteral("ZIDEREVA"), cp1251); }
QString glyphOfCode(unsigned char code) { return glyphText(std::string(1, static_cast<char>(code))); }

TEST(DisplayList, TheLastRecordIsOverwrittenWhenFull) {
  DisplayList list;
  for (int i = 0; i < DisplayList::kSlots + 3; ++i) list.addPoint(i, 0, 5);
  EXPECT_EQ(list.count(), DisplayList::kSlots);
  EXPECT_EQ(list.records()[DisplayList::kSlots - 2].x1, DisplayList::kSlots - 2);
  EXPECT_EQ(list.records()[DisplayList::kSlots - 1].x1, DisplayList::kSlots + 2);
  list.clear();
  EXPECT_TRUE(list.records().empty());
}

TEST(AspectGrid, EntryColoursByFamily) {
  const AspectFamilyColours zr{1, 2, 3, 4, 5, 6};
  struct Case {
    std::string entry;
    int mode;
    bool horary;
    long expected;
  };
  const Case cases[] = {
      {"\xCF"
       "j  (0\xB0"
       "30a)",
       1, false, 1},  // trine: harmonious
      {"\xD0"
       "j  (0\xB0"
       "30a)",
       1, false, 0},  // no aspect glyph: black
      {"\xCD"
       "b  (1\xB0"
       "00a)",
       1, false, 2},  // square: tense
      {"36\xB0 b  (0\xB0"
       "10a)",
       1, false, 3},  // decile: creative
      {"144\xB0 b  (0\xB0"
       "10a)",
       1, false, 3},
      {"100\xB0 b  (0\xB0"
       "10a)",
       1, false, 4},  // karmic
      {"20\xB0 b  (0\xB0"
       "10a)",
       1, false, 4},
      {"51\xB0 b  (0\xB0"
       "10a)",
       1, false, 5},  // septile
      {"\xE6"
       "b  (0\xB0"
       "10a)",
       1, false, 6},  // parallel
      {"\xCA"
       "b  (0\xB0"
       "10a)",
       1, false, 180 * 256},  // conjunction green
      {Ru("ВР-У  ") + "f", 1, false, 191 * 256 + 191 * 65536},
      {"\xCD"
       "b  (1\xB0"
       "00a)",
       2, false, 0},  // black and white
      {"\xCD"
       "b  (1\xB0"
       "00s)",
       1, true, 180 + 180 * 256 + 180 * 65536},  // separating, horary
  };
  for (const Case& c : cases)
    EXPECT_EQ(AspectEntryColour(c.entry, zr, c.mode, c.horary), c.expected) << ToQString(c.entry).toStdString();
  AspectFamilyColours off = zr;
  off[1] = 16777215;
  EXPECT_EQ(AspectEntryColour("\xCD"
                              "b  (1\xB0"
                              "00a)",
                              off, 1, false),
            180 + 180 * 256 + 180 * 65536);
  EXPECT_EQ(AspectRowEntries("a,b,,c"), (std::vector<std::string>{
                                            "a",
                                            "b",
                                            "",
                                        }));
  EXPECT_EQ(AspectRowEntries("a,b,,c,").size(), 4u);
}

TEST(AspectGrid, MixedTextPicksAFontPerCharacter) {
  Tables t;
  WheelCanvas c = t.canvas();
  DrawMixedText(c, 255, 66, 1036,
                "\xCD"
                "b  (1l");
  // The aspect glyph in the astrological font, digits and brackets one unit lower, 'l' as 'm'.
  EXPECT_TRUE(t.has("text 66 1036 " + glyphOfCode(0xCD)));
  EXPECT_TRUE(t.sink.calls.filter(QRegularExpression("^text \\d+ 1037 \\($")).size() == 1);
  EXPECT_TRUE(t.sink.calls.filter(QRegularExpression("^text \\d+ 1036 " + glyphOfCode('m') + "$")).size() == 1);
  EXPECT_TRUE(t.sink.calls.filter("font DejaVu Sans 14 0 #ff0000").size() >= 1);
}

TEST(HouseTables, OppositeSignsAndSagittariusCusp) {
  EXPECT_EQ(OppositeSignGlyph(165, 0), 183);
  EXPECT_EQ(OppositeSignGlyph(188, 0), 170);
  EXPECT_EQ(OppositeSignGlyph(182, 7), 7);
  Tables t;
  t.in.rows.cuspSignGlyphs[3] = 188;
  WheelCanvas c = t.canvas();
  DrawHouseTableRow(c, 4);  // row baseline 358; the larger glyph 190 one unit higher
  EXPECT_TRUE(t.has("text 862 357 " + glyphOfCode(190)));
  EXPECT_TRUE(t.has("text 928 358 !"));  // the fixture marks IC critical
  t.sink.calls.clear();
  t.in.modes.displayedChartKind = ChartKind::Horary;
  DrawHouseTableRow(c, 4);
  EXPECT_FALSE(t.has("text 928 358 !"));  // no critical marks in horary charts
  t.sink.calls.clear();
  DrawHouseTableRow(c, 2);
  EXPECT_TRUE(t.has("text 863 319 " + glyphOfCode(t.in.rows.cuspSignGlyphs[1])));
}

// Beyond the polar circles rows 1 and 7 are the polar system's first and seventh cusps, "I"
// and "VII", and the Ascendant has its own row after the Part of Fortune, the rows below
// closer together so that the Antivertex still ends above the line at 610.
TEST(HouseTables, PolarFirstCuspKeepsItsNumberAndTheAscendantHasARow) {
  Tables t;
  t.in.positions.polarFirstCusp = true;
  LongitudeInSignDmsText(t.in.rows.ascendantRowText, 132.36);  // 12°21' Leo
  t.in.rows.ascendantSignGlyph = static_cast<unsigned char>(SignGlyph(132.36));
  WheelCanvas c = t.canvas();
  DrawHouseTableRow(c, 1);
  DrawHouseTableRow(c, 7);
  DrawHouseTableHeadAndFoot(c);
  EXPECT_TRUE(t.has("text 818 298 I"));
  EXPECT_TRUE(t.has("text 807 418 VII"));
  EXPECT_TRUE(t.sink.calls.filter(QRegularExpression(" (Asc|Dsc)$")).size() == 1);
  EXPECT_TRUE(t.has("text 801 560 Asc"));
  const std::string& row = t.in.rows.ascendantRowText;
  EXPECT_TRUE(t.has("text 843 560 " + ToQString(row.substr(0, 2))));
  EXPECT_TRUE(t.has("text 879 560 " + ToQString(row.substr(5, 6))));
  EXPECT_TRUE(t.has("text 863 561 " + glyphOfCode(t.in.rows.ascendantSignGlyph)));  // one unit lower
  EXPECT_TRUE(t.has("text 808 577 Vx"));
  EXPECT_TRUE(t.has("text 808 594 Ax"));
  // Below the polar circles: "Asc" and "Dsc" on rows 1 and 7 and no row of its own.
  t.sink.calls.clear();
  t.in.positions.polarFirstCusp = false;
  DrawHouseTableRow(c, 1);
  DrawHouseTableRow(c, 7);
  DrawHouseTableHeadAndFoot(c);
  EXPECT_TRUE(t.has("text 801 298 Asc"));
  EXPECT_TRUE(t.has("text 800 418 Dsc"));
  EXPECT_FALSE(t.has("text 801 560 Asc"));
  EXPECT_TRUE(t.has("text 808 568 Vx"));
}

TEST(HouseTables, HeadFootAndTimeCorrection) {
  Tables t;
  WheelCanvas c = t.canvas();
  DrawHouseTableHeadAndFoot(c);
  DrawTimeCorrectionAndStars(c);
  EXPECT_TRUE(t.hasText(
      "RAMC 318\xB0"
      "45'36\""));
  EXPECT_TRUE(t.hasText(Ru("\tЗв.время 21:15:04")));
  EXPECT_TRUE(t.has("text 808 568 Vx"));
  // The Antivertex takes the sign opposite the Vertex's (Aries -> Libra).
  EXPECT_TRUE(t.has("text 863 589 " + glyphOfCode(183)));
  EXPECT_TRUE(t.hasText(Ru("СТЭ")));
  const std::string correction = Ru("ПT  55,3 сек.");
  const int x = 690 + 180 - 4 * static_cast<int>(correction.size());
  EXPECT_TRUE(t.has(QStringLiteral("text %1 212 ").arg(x) + glyphText(correction.substr(0, 4))));
  EXPECT_TRUE(t.has(QStringLiteral("text %1 211 ").arg(x + 30) + ToQString(correction.substr(4))));
  t.sink.calls.clear();
  t.in.modes.displayedChartKind = ChartKind::LunarReturn;
  t.in.modes.twoChartView = 2;
  DrawHouseTableRow(c, 1);
  DrawHouseTableHeadAndFoot(c);
  EXPECT_TRUE(t.sink.calls.filter(QRegularExpression("^text ")).isEmpty());
}

TEST(PlanetTable, RowsColumnsAndMarks) {
  Tables t;
  t.in.rows.bodyRowTexts[body::Mars] = test::FixtureBodyRow(250.0, ' ', "  II");  // Mars in Sagittarius
  WheelCanvas c = t.canvas();
  DrawPlanetTableRow(c, body::Mars);
  const int y = 616 + 56 + 21 * 7;
  EXPECT_TRUE(t.has(QStringLiteral("text 171 %1 ").arg(y - 1) + glyphOfCode(190)));
  EXPECT_TRUE(t.has(QStringLiteral("text 658 %1   II").arg(y)));
  EXPECT_TRUE(t.has(QStringLiteral("text 708 %1 +5           ").arg(y)));  // natal strength
  EXPECT_TRUE(t.has(QStringLiteral("text 45 %1 ").arg(y - 1) + ToQString(Ru("Марс"))));
  EXPECT_TRUE(t.has(QStringLiteral("line 17 %1 943 %1").arg(y + 18)));
  t.sink.calls.clear();
  t.in.flags.bodyShown[body::Vesta] = true;
  DrawPlanetTableRow(c, body::Vesta);  // Vesta, last row with the heavy separator
  EXPECT_TRUE(t.has("pen 0 2 #6f6f6f"));
  EXPECT_TRUE(t.has(QStringLiteral("line 16 %1 943 %1").arg(616 + 56 + 21 * 20 + 19)));
  t.sink.calls.clear();
  DrawPlanetTableRow(c, body::PartOfFortune);  // the Part of Fortune has no row
  EXPECT_TRUE(t.sink.calls.isEmpty());
}

TEST(PlanetTable, HoraryStrengthInColourOnlyForTheSevenPlanets) {
  Tables t;
  t.in.modes.displayedChartKind = ChartKind::Horary;
  t.in.rows.horaryStrengthRed[body::Sun] = true;
  t.in.rows.horaryStrengthBlue[body::Sun] = true;
  for (BodyIndex b : {body::Sun, body::NorthNode}) {
    std::string& row = t.in.rows.bodyRowTexts[b];
    row = row.substr(0, 54) + "+3 [+2]";
  }
  WheelCanvas c = t.canvas();
  DrawPlanetTableRow(c, body::Sun);
  EXPECT_TRUE(t.has("font DejaVu Sans 15 0 #ff0000"));
  EXPECT_TRUE(t.has(QStringLiteral("text 690 %1 +3 ").arg(616 + 56 + 21)));
  EXPECT_TRUE(t.has("font DejaVu Sans 15 0 #0000ff"));
  // The bracket ends short of the rule at x 753 (four characters of 10 units end at 750)
  // but keeps clear of the points before it (two characters from x 690, and a gap of 2).
  EXPECT_TRUE(t.has(QStringLiteral("text 712 %1 [+2]").arg(616 + 56 + 21)));
  t.sink.calls.clear();
  DrawPlanetTableRow(c, body::NorthNode);  // the North Node: no strength
  EXPECT_TRUE(t.sink.calls.filter(QRegularExpression("^text 690 ")).isEmpty());
}

TEST(WheelHeader, TitleDatesAndPanels) {
  Tables t;
  WheelCanvas c = t.canvas();
  DrawHeaderBox(c);
  DrawTopLeftPanel(c);
  EXPECT_TRUE(t.hasText(Ru("натальный гороскоп")));
  EXPECT_TRUE(t.has("text 786 58 14.03.1987"));
  EXPECT_TRUE(t.has("text 786 76 12:30:00"));
  EXPECT_TRUE(t.has("text 786 118 09:30:00 GMT"));
  EXPECT_TRUE(t.hasText(Ru("14.03.1987 Сб")));
  EXPECT_TRUE(t.hasText(
      "55\xB0"
      "45'" +
      Ru("с") +
      "  037\xB0"
      "37'" +
      Ru("в")));
  EXPECT_TRUE(t.hasText(Ru("Час Венеры [5-й]")));
  EXPECT_EQ(TimeKindSuffix('S'), " LMST");

  // Beyond the polar circle the rulers stand as anywhere while the Sun rises and sets; in a
  // polar day the day has its ruler and the hour line says why there is no hour.
  t.sink.calls.clear();
  t.in.chart.chart.coordinates.latDeg = 68;
  DrawTopLeftPanel(c);
  EXPECT_TRUE(t.hasText(Ru("Час Венеры [5-й]")));
  t.sink.calls.clear();
  t.in.header.hourNumber = 0;
  t.in.header.hourRulerText = Ru("Часа нет: полярный день");
  DrawTopLeftPanel(c);
  EXPECT_TRUE(t.hasText(Ru("Суббота - день Сатурна")));
  EXPECT_TRUE(t.hasText(Ru("Часа нет: полярный день")));
  EXPECT_FALSE(t.hasText(Ru("Час Венеры [5-й]")));

  t.sink.calls.clear();
  t.in.modes.displayedChartKind = ChartKind::Live;
  DrawHeaderBox(c);
  EXPECT_TRUE(t.has("text 760 22 " + ToQString(Ru("Актуальный гороскоп"))));
  EXPECT_TRUE(t.has("text 762 63 " + glyphText(Ru("ж"))));  // the clock, on the screen only
  EXPECT_FALSE(t.hasText(t.in.chart.chart.name));
  Tables printed(kTargetPrinter);
  printed.in.modes.displayedChartKind = ChartKind::Live;
  WheelCanvas p = printed.canvas();
  DrawHeaderBox(p);
  EXPECT_FALSE(printed.has("text 762 63 " + glyphText(Ru("ж"))));
}

// A return's header box names whose return it is, above its kind: the name centred on the
// box (X0 + 145 less four points a character), the kind at X0 + 77.
TEST(WheelHeader, AReturnNamesItsChartAboveItsKind) {
  struct Case {
    ChartKind kind;
    const char* label;
  };
  for (const Case& c : {Case{ChartKind::SolarReturn, "соляр"}, Case{ChartKind::LunarReturn, "лунар"}}) {
    Tables t;
    t.in.modes.displayedChartKind = c.kind;
    t.in.chart.returnKindLabel = Ru(c.label);
    WheelCanvas canvas = t.canvas();
    DrawHeaderBox(canvas);
    const int x = 690 + 145 - 4 * 10;  // "Проба Пера", ten characters
    EXPECT_TRUE(t.has(QStringLiteral("text %1 14 ").arg(x) + ToQString(Ru("Проба Пера")))) << c.label;
    EXPECT_TRUE(t.has(QStringLiteral("text 767 32 ") + QString::fromUtf8(c.label))) << c.label;
  }
}

// The live chart's dates and times read the same whether the whole chart is drawn or only
// the clock refreshes them: the weekday after the local date and " LT" after the local
// time; when the time region gave no offset the local lines say the local time is unknown,
// and universal time is never labelled local.
TEST(WheelHeader, TheLiveChartsTimesAreWrittenAlikeByTheChartAndTheClock) {
  for (bool regionUnread : {false, true}) {
    Tables drawn;
    drawn.in.modes.displayedChartKind = ChartKind::Live;
    drawn.in.chart.chart.moment = {15, 12, 2026, 3, 17, 56};
    drawn.in.chart.localMoment = regionUnread ? CivilDateTime{15, 12, 2026, 3, 17, 56} : CivilDateTime{15, 12, 2026, 6, 17, 56};
    drawn.in.chart.localTimeUnknown = regionUnread;
    WheelCanvas c = drawn.canvas();
    DrawHeaderBox(c);
    LiveChartValues live;
    live.localChartTime = drawn.in.chart.localMoment;
    live.localTimeKnown = !regionUnread;
    Tables refreshed;
    refreshed.in = drawn.in;
    WheelCanvas r = refreshed.canvas();
    DrawLiveClockHeader(r, live);
    auto timeLines = [](const Tables& t) {
      return t.sink.calls.filter(QRegularExpression("^text 786 (58|76|100|118) "));
    };
    EXPECT_EQ(timeLines(drawn), timeLines(refreshed));
    const QString lines = timeLines(drawn).join('\n');
    // 15 December 2026 is a Tuesday.
    EXPECT_TRUE(drawn.hasText(Ru("15.12.2026 Вт   "))) << lines.toStdString();
    EXPECT_TRUE(drawn.hasText("03:17:56 GMT  "));
    if (regionUnread) {
      EXPECT_TRUE(drawn.has("text 786 58 " + ToQString(Ru("Местное время   ")))) << lines.toStdString();
      EXPECT_TRUE(drawn.has("text 786 76 " + ToQString(Ru("неизвестно      ")))) << lines.toStdString();
      EXPECT_FALSE(lines.contains("LT")) << lines.toStdString();
      EXPECT_EQ(lines.count("03:17:56"), 1) << lines.toStdString();
    } else {
      EXPECT_TRUE(drawn.has("text 786 76 06:17:56 LT   ")) << lines.toStdString();
    }
  }
}

TEST(WheelHeader, MovingPointPanel) {
  Tables t;
  t.in.modes.secondChartKind = SecondChartKind::Progressions;
  t.in.chart.movingPointCode = -5;  // converse progression of Mercury
  t.in.chart.movingMoment = {1, 2, 2020, 0, 0, 0};
  t.in.positions.movingPointLongitude = 40.0;
  t.in.positions.movingPointLaterLongitude = 39.9;
  WheelCanvas c = t.canvas();
  DrawTopLeftPanel(c);
  EXPECT_TRUE(t.has("text 7 4 01.02.2020"));
  EXPECT_TRUE(t.hasText(Ru("обратная")));
  EXPECT_TRUE(t.hasText(Ru("Сформирована")));
  EXPECT_FALSE(t.has("text 114 20 R"));  // a converse point moving backwards is direct
  t.sink.calls.clear();
  t.in.chart.movingPointCode = 5;
  DrawTopLeftPanel(c);
  EXPECT_TRUE(t.has("text 114 20 R"));
}

TEST(WheelLegend, CountsFootnotesAndHints) {
  PlanetCounts counts;
  counts.add(11, 15.0);  // Aries: fire, cardinal
  counts.add(5, 135.0);  // Leo: fire, fixed
  counts.add(0, 355.0);  // Pisces: water, mutable; no house
  EXPECT_EQ(counts.quadrant, (std::array<int, 4>{0, 1, 0, 1}));
  EXPECT_EQ(counts.signKind[0][0], 1);
  EXPECT_EQ(counts.signKind[1][0], 1);
  EXPECT_EQ(counts.signKind[2][3], 1);

  Tables screen;
  WheelCanvas c = screen.canvas();
  EXPECT_EQ(DrawFootnotesAndHints(c), 0);
  EXPECT_TRUE(screen.hasText(Ru("* В программе использованы средние координаты Лунных Узлов и средняя координата Лилит.")));
  EXPECT_TRUE(screen.hasText(Ru("* Выберите в меню Радикс опцию Интерпретация для получения общей трактовки гороскопа.")));
  EXPECT_TRUE(screen.has("text 128 1354 !"));

  Tables printer(kTargetPrinter);
  printer.in.flags.printAspectTable = false;
  WheelCanvas p = printer.canvas();
  EXPECT_EQ(DrawFootnotesAndHints(p), 0);
  EXPECT_FALSE(printer.hasText(Ru("* Выберите в меню Радикс опцию Интерпретация для получения общей трактовки гороскопа.")));
  printer.in.flags.printAspectTable = true;
  EXPECT_GT(DrawFootnotesAndHints(p), 1064);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The release after the coordinates panel: the panel's place painted over in the page
// colour, the time correction written again and, for a chart with houses, the house table.
TEST(CoordinatesPanel, ReleasePaintsItOverAndRedrawsTheHouseTable) {
  int textsWithHouses = 0;
  for (HouseSystem houses : {HouseSystem::Placidus, HouseSystem::NoHouses}) {
    Tables t;
    t.in.positions.houseSystemInUse = houses;
    t.in.header.chartDeltaT = 69.18;
    WheelCanvas c = t.canvas();
    EraseCoordinatesPanel(c);
    const int X0 = c.wheelRight();
    EXPECT_TRUE(t.has(QStringLiteral("rectangle %1 207 %2 640").arg(X0 + 96).arg(X0 + 255)))
        << t.sink.calls.join('\n').toStdString();
    EXPECT_TRUE(t.hasText(Ru("69,1 сек."))) << houses;
    const int texts = static_cast<int>(t.sink.calls.filter(QRegularExpression("^text ")).size());
    if (HasHouses(houses)) {
      textsWithHouses = texts;
    } else {
      EXPECT_EQ(texts, 2);  // "ПT" and the seconds, no house table
    }
  }
  EXPECT_GT(textsWithHouses, 12);  // a row for each cusp at least
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A press inside the aspect circle: the panel on the header colour, and every body of the
// glyph layout but the Part of Fortune in its planet-table row with the degree and sign.
TEST(CoordinatesPanel, PressShowsEveryBodyInItsTableRow) {
  Tables t;
  WheelCanvas c = t.canvas();
  DrawCoordinatesPanel(c);
  const int X0 = c.wheelRight();
  EXPECT_TRUE(t.has(QStringLiteral("rectangle %1 207 %2 640").arg(X0 + 96).arg(X0 + 255)));
  const int dashes = static_cast<int>(t.sink.calls.filter(QRegularExpression("^text -?\\d+ -?\\d+ " + ToQString("\x96") + "$")).size());
  int expected = 0;
  for (double entry : t.in.glyphLayout.sortedLongitude) {
    BodyLongitudes longitudes;
    longitudes = t.in.positions.longitude.values;
    const BodyIndex b = BodyAtLongitude(longitudes, std::fabs(entry));
    if (b != body::PartOfFortune && TableRowOfBody(b) != TableRow(0)) ++expected;
  }
  EXPECT_GE(expected, 12);
  EXPECT_EQ(dashes, expected);
  // The Sun in row 1: its degree (columns 1-2 of its row text) at y 216.
  const std::string sunDegree = TextColumns(t.in.rows.bodyRowTexts[body::Sun], 1, 2);
  EXPECT_TRUE(t.has(QStringLiteral("text %1 216 %2").arg(X0 + 145).arg(ToQString(sunDegree))))
      << t.sink.calls.join('\n').toStdString();
}

}  // namespace
}  // namespace vm
