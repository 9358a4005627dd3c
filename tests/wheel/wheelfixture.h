#pragma once
// A hand-made natal chart for the wheel: every input filled as the chart computation would
// fill it, with round numbers so that positions on the picture can be worked out by hand.
#include "wheel/glyphlayout.h"
#include "chart/longitudetext.h"
#include "wheel/wheelgeometry.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "wheel/wheelinputs.h"

#include <array>
#include <cmath>
#include <string>

namespace vm::test {

// Ascendant at 10° Libra, the wheel turned so that it stands at the left.
inline constexpr double kFixtureAscendant = 190.0;

inline std::string FixtureField(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A planet-table row text in its fixed columns.
inline std::string FixtureBodyRow(double longitude, char motion, const std::string& house) {
  std::string dms;
  LongitudeInSignDmsText(dms, longitude);
  std::string row = FixtureField(dms, 11);
  row += motion;
  row += static_cast<char>(SignGlyph(longitude));
  row += ' ';                        // 14
  row += FixtureField("0.9856", 6);  // 15-20
  row += "  ";                       // 21-22
  row += FixtureField("", 7);        // 23-29
  row += FixtureField(
      "+0\xB0"
      "00'",
      7);  // 30-36 latitude
  row += FixtureField(
      "123\xB0"
      "45'",
      7);  // 37-43 right ascension
  row += FixtureField(
      "+12\xB0"
      "34'",
      7);                         // 44-50 declination
  row += FixtureField(house, 4);  // 51-54
  row += ' ';                     // 55
  row += FixtureField("+5", 13);  // 56-68 strength
  return row;
}

inline WheelInputs FixtureWheelInputs() {
  WheelInputs in;
  ChartData& chart = in.chart.chart;
  chart.name = Ru("Проба Пера");
  chart.moment.day = 14;
  chart.moment.month = 3;
  chart.moment.year = 1987;
  chart.moment.hour = 9;
  chart.moment.minute = 30;
  chart.moment.second = 0;
  chart.coordinates.latDeg = 55;
  chart.coordinates.latMin = 45;
  chart.coordinates.lonDeg = 37;
  chart.coordinates.lonMin = 37;
  chart.place = Ru("Москва");
  chart.archiveId = "0042";
  chart.recordKind = RecordKind::Man;
  chart.offsetSeconds = 10800;
  chart.timeKindLetter = 'L';
  in.chart.localMoment = {14, 3, 1987, 12, 30, 0};
  in.chart.universalWeekday = 6;
  in.chart.steRowFlag = 1;
  in.modes.displayedChartKind = ChartKind::Natal;

  // Bodies, by body index -7..13.
  const double lon[21] = {1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7,               // -7 .. -1, not shown
                          170.0,                                           // Chiron
                          15.25, 100.25, 200.1, 20.1, 30.7, 350.2, 250.0,  // Sun .. Mars
                          120.3, 300.9, 33.0, 330.0, 275.4,                // Jupiter .. Pluto
                          65.0};                                           // Part of Fortune
  for (BodyIndex b : body::All()) in.positions.longitude[b] = lon[b - body::First];
  const double cusps[12] = {190, 218, 248, 280, 312, 344, 10, 38, 68, 100, 132, 162};
  for (int n = 0; n < 12; ++n) in.positions.drawnCusp[n] = cusps[n];
  in.positions.drawnVertex = 8.0;  // two degrees from the Descendant
  in.positions.houseSystemInUse = HouseSystem::Placidus;
  in.flags.showVertex = true;

  // Glyphs placed as the computation places them, with three rows allowed: Uranus (33.0)
  // goes into row 1 beside Mercury (30.7); the asteroids, Black Moon, Selena and Proserpina
  // are hidden.
  std::array<double, kGlyphEntries> entries;
  entries.fill(kGlyphUnused);
  for (BodyIndex b : body::All()) {
    const bool shown = b >= body::Chiron;
    in.flags.bodyShown[b] = shown;
    entries[b - body::First] = shown ? lon[b - body::First] : -lon[b - body::First];
  }
  in.glyphLayout = PlaceGlyphs(entries, 4.0, 2);
  in.positions.bodyHouse[body::Sun] = 7;
  in.positions.bodyHouse[body::Moon] = 10;
  in.positions.bodyHouse[body::Mercury] = 8;
  in.positions.bodyHouse[body::Venus] = 6;
  in.positions.bodyHouse[body::Mars] = 2;
  in.positions.bodyHouse[body::Jupiter] = 10;
  in.positions.bodyHouse[body::Saturn] = 4;
  in.positions.bodyHouse[body::Uranus] = 8;
  in.positions.bodyHouse[body::Neptune] = 5;
  in.positions.bodyHouse[body::Pluto] = 3;

  in.rows.bodyMotionLetters[body::Saturn] = 'R';
  in.rows.bodyMotionLetters[body::Pluto] = 'R';
  in.rows.bodyCriticalMarks[body::Moon] = '!';
  in.rows.planetStarMarks[body::Sun] = '*';
  in.rows.bodyStarLabels[body::Sun] = Ru("Алголь (2 ") + "\x6D\x66" + ")";
  for (BodyIndex b : Range(body::Chiron, body::Last))
    in.rows.bodyRowTexts[b] = FixtureBodyRow(lon[b - body::First], in.rows.bodyMotionLetters[b], " VII");
  for (int n = 0; n < 12; ++n) {
    std::string t;
    LongitudeInSignDmsText(t, cusps[n]);
    in.rows.cuspRowTexts[n] = FixtureField(t, 11) + (n == 3 ? "!" : " ");
    in.rows.cuspSignGlyphs[n] = static_cast<unsigned char>(SignGlyph(cusps[n]));
  }
  LongitudeInSignDmsText(in.rows.cuspRowTexts[12], 8.0);
  in.rows.cuspSignGlyphs[12] = static_cast<unsigned char>(SignGlyph(8.0));
  in.rows.planetRowCount = 33;
  in.rows.planetRowTexts[1] =
      "\xCD_  (5\xB0"
      "15a),\xCF"
      "j  (0\xB0"
      "30s),";
  std::string many;
  for (int i = 0; i < 23; ++i) many +=
                               "\xCB"
                               "b  (1\xB0"
                               "00a),";
  in.rows.planetRowTexts[2] = many;
  in.rows.planetRowTexts[5] = Ru("ВР-У  ") + "f,";

  WheelHeaderTexts& h = in.header;
  h.siderealTimeText = "21:15:04";
  h.chartArmc = 318.76;
  h.chartHouseSystemName = Ru("Плацидус");
  h.chartDeltaT = 55.37;
  h.culminatingStarsText = Ru("Кульминирует: Вега (1 ") + "\x6D" + ")";
  h.dayRulerText = Ru("Суббота - день Сатурна");
  h.hourRulerText = Ru("Венеры");
  h.hourNumber = 5;

  // Aspects as the aspect search leaves them: pen, line, point mark, glyph.
  WheelGeometry g;
  g.rotation = kFixtureAscendant;
  g.aspectRadius = 214;
  auto at = [&](double l) { return WheelPointAt(g, l, 214); };
  auto aspect = [&](double a, double b, int style, long colour, unsigned char glyph) {
    in.displayList.addPen(style, 1, colour);
    WheelPoint p = at(a), q = at(b);
    in.displayList.addLine(p.x, p.y, q.x, q.y);
    int mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    in.displayList.addPoint(mx, my, 7);
    in.displayList.addGlyph(mx - 4, my - 7, glyph);
  };
  aspect(15.25, 100.25, 0, 255, kGlyphSquare);                    // red square, Sun - Moon
  aspect(350.2, 120.3, 0, 255 * 256 + 255 * 65536, kGlyphTrine);  // aqua trine, Venus - Jupiter
  aspect(250.0, 330.0, 2, 16711680, kGlyphSextile);               // dotted blue, Mars - Neptune

  // The Earth: a blue disc with a green band, the rest background.
  in.earthPicture.resize(58 * 58);
  for (int j = 0; j < 58; ++j)
    for (int i = 0; i < 58; ++i) {
      const double d = std::hypot(j - 28.5, i - 28.5);
      in.earthPicture[j * 58 + i] = d > 20 ? 15983806 : (std::abs(i - 29) < 5 ? 0x22AA22 : 0xCC6622);
    }
  return in;
}

}  // namespace vm::test
