#include "wheel/housetables.h"

#include "chart/longitudetext.h"
#include "core/angletext.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "wheel/planettable.h"
#include "wheel/wheelhelpers.h"

#include <cmath>
#include <cstdlib>

namespace vm {

int OppositeSignGlyph(int signGlyph, int defaultGlyph) {
  static constexpr int kPairs[6][2] = {{165, 183}, {166, 184}, {170, 188}, {173, 193}, {175, 195}, {179, 197}};
  for (const auto& p : kPairs) {
    if (signGlyph == p[0]) return p[1];
    if (signGlyph == p[1]) return p[0];
  }
  return defaultGlyph;
}

namespace {

// The house tables stand only beside a chart drawn alone.
bool houseTablesShown(const WheelCanvas& c) { return !c.in.modes.returnWithRadix(); }

bool criticalMarksShown(const WheelCanvas& c) {
  const ChartKind kind = c.in.modes.displayedChartKind;
  return kind != ChartKind::Horary && kind != ChartKind::Election;
}

// Dash, degrees, sign glyph, minutes and the critical mark of one table row.
void drawLongitudeColumns(WheelCanvas& c, int y, const std::string& rowText, unsigned char signGlyph,
                          bool critical) {
  const int X0 = c.wheelRight();
  c.draw.font(2, 15, 5, 0, 0, 0);
  c.glyph(X0 + 139, y, 150);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.text(X0 + 153, y, TextColumns(rowText, 1, 2));
  c.text(X0 + 189, y, TextColumns(rowText, 6, 11));
  DrawTableSignGlyph(c, X0 + 173, y, signGlyph);
  if (critical && criticalMarksShown(c)) {
    c.draw.font(3, 18, 8, 255, 0, 0);
    c.text(X0 + 238, y, "!");
  }
}

bool rowCritical(const std::string& rowText) { return rowText.size() >= 12 && rowText[11] == '!'; }

void textCentredOn(WheelCanvas& c, int centreX, int y, const std::string& text) {
  c.text(centreX - 4 * static_cast<int>(text.size()), y, text);
}

// The frame of the house table's column from its top down to `bottom`, with its grey shadow
// two pixels to the right and below.
void drawShadowedFrame(WheelCanvas& c, int bottom) {
  const int X0 = c.wheelRight();
  c.draw.pen(0, 3, 220, 220, 220);
  c.draw.line(X0 + 258, 211, X0 + 258, bottom + 2);
  c.draw.line(X0 + 99, bottom + 2, X0 + 258, bottom + 2);
  c.draw.pen(0, 2, 0, 0, 0);
  c.brushValue(c.colours.table);
  c.draw.rectangle(X0 + 96, 207, X0 + 255, bottom);
}

}  // namespace

void DrawHouseTableFrame(WheelCanvas& c) {
  const int X0 = c.wheelRight();
  drawShadowedFrame(c, 640);
  c.draw.pen(0, 1, 0, 0, 0);
  for (int y : {290, 610, 229, 540}) c.draw.line(X0 + 96, y, X0 + 255, y);
}

void DrawHouseTableRow(WheelCanvas& c, int n) {
  if (!houseTablesShown(c) || n < 1 || n > 12) return;
  static const struct {
    const char* name;
    int x;
  } kNames[12] = {
      {"Asc", 111}, {"II", 124}, {"III", 122}, {"IC", 120}, {"V", 123}, {"VI", 120}, {"Dsc", 110}, {"VIII", 113}, {"IX", 120}, {"MC", 112}, {"XI", 120}, {"XII", 117}};
  // The polar house system's first cusp and its opposite are not the Ascendant and the
  // Descendant: they keep their house numbers, and the Ascendant has a row of its own below.
  const bool polar = c.in.positions.polarFirstCusp && (n == 1 || n == 7);
  const int y = 278 + 20 * n;
  c.brushValue(c.colours.table);
  c.draw.font(2, 15, 5, 0, 0, 0);
  if (polar) c.text(c.wheelRight() + (n == 1 ? 128 : 117), y, n == 1 ? "I" : "VII");
  else c.text(c.wheelRight() + kNames[n - 1].x, y, kNames[n - 1].name);
  const std::string& row = c.in.rows.cuspRowTexts[n - 1];
  drawLongitudeColumns(c, y, row, c.in.rows.cuspSignGlyphs[n - 1], rowCritical(row));
}

void DrawHouseTableHeadAndFoot(WheelCanvas& c) {
  if (!houseTablesShown(c)) return;
  const int X0 = c.wheelRight();
  const WheelHeaderTexts& h = c.in.header;
  c.brushValue(c.colours.table);
  c.draw.font(3, 16, 8, 0, 0, 0);
  textCentredOn(c, X0 + 174, 234, Ru("\tЗв.время ") + h.siderealTimeText);
  textCentredOn(c, X0 + 174, 253, "RAMC " + AngleTextDddMinSec(h.chartArmc));
  textCentredOn(c, X0 + 174, 269, h.chartHouseSystemName);
  if (!h.ascendantBodyText.empty()) {
    std::string onAsc = h.ascendantBodyText + Ru(" на Asc");
    c.brushValue(c.colours.page);
    c.text(X0 - 120, 6, onAsc.substr(0, 20));
    c.brushValue(c.colours.table);
  }

  // The Part of Fortune; where the first cusp is not the Ascendant, the Ascendant's row after
  // it, the rows then a little closer.
  const bool ascendantRow = c.in.positions.polarFirstCusp;
  const int rowStep = ascendantRow ? 17 : 20;
  int y = ascendantRow ? 543 : 548;
  const std::string& fortune = c.in.rows.bodyRowTexts[body::PartOfFortune];
  c.draw.font(6, 20, 8, 0, 0, 0);
  c.glyph(X0 + 118, y - 2, 197);
  drawLongitudeColumns(c, y, fortune,
                       fortune.size() >= 13 ? static_cast<unsigned char>(fortune[12]) : ' ',
                       c.in.rows.bodyCriticalMarks[body::PartOfFortune] == '!');
  if (ascendantRow) {
    y += rowStep;
    const std::string& ascendant = c.in.rows.ascendantRowText;
    c.draw.font(2, 15, 5, 0, 0, 0);
    c.text(X0 + 111, y, "Asc");
    drawLongitudeColumns(c, y, ascendant, c.in.rows.ascendantSignGlyph, rowCritical(ascendant));
  }
  y = ascendantRow ? y + rowStep : 568;

  // The Vertex and the Antivertex, both from the Vertex's row.
  const std::string& vertex = c.in.rows.cuspRowTexts[12];
  const unsigned char vertexSign = c.in.rows.cuspSignGlyphs[12];
  c.draw.font(2, 15, 5, 0, 0, 0);
  c.text(X0 + 118, y, "Vx");
  drawLongitudeColumns(c, y, vertex, vertexSign, rowCritical(vertex));
  y += rowStep;
  c.draw.font(2, 15, 5, 0, 0, 0);
  c.text(X0 + 118, y, "Ax");
  drawLongitudeColumns(c, y, vertex,
                       static_cast<unsigned char>(OppositeSignGlyph(vertexSign, vertexSign)),
                       rowCritical(vertex));

  // The СТЭ point: the Sun moved by the chart's shift.
  if (c.in.chart.steRowFlag == 1) {
    const double sun = c.in.positions.longitude[body::Sun];
    const double ste = c.in.modes.isReturn() && c.in.chart.steConjunctionFlag != 0
                           ? sun
                           : Norm360(sun + c.in.chart.chart.sunShift);
    std::string text;
    LongitudeInSignDmsText(text, ste);
    c.draw.font(2, 15, 5, 0, 0, 0);
    c.words(X0 + 107, 617, "СТЭ");
    drawLongitudeColumns(c, 617, text, static_cast<unsigned char>(SignGlyph(ste)), false);
  }
}

namespace {

// A star text: its words in the table font, the nature glyphs between the brackets in the
// astrological font one unit lower, blanks inside the brackets skipped.
void drawStarsLine(WheelCanvas& c, int centreX, int y, const std::string& text) {
  int x = centreX - 4 * static_cast<int>(text.size());
  bool inside = false;
  for (char ch : text) {
    const std::string one(1, ch);
    if (inside && ch != ')') {
      if (ch != ' ') {
        c.draw.font(1, 15, 0, 0, 0, 0);
        c.text(x, y + 1, one);
      }
    } else {
      c.draw.font(3, 16, 8, 0, 0, 0);
      c.text(x, y, one);
    }
    if (ch == '(') inside = true;
    if (ch == ')') inside = false;
    x += 8;
  }
}

}  // namespace

namespace {

// A chart without houses keeps the time correction in a frame of its own where the house
// table's first line stands: the top of that table, as one line.
void drawTimeCorrectionFrame(WheelCanvas& c) { drawShadowedFrame(c, 230); }

// "ПT" and the time correction of the chart in seconds over the house table.
void drawTimeCorrectionLine(WheelCanvas& c) {
  const int X0 = c.wheelRight();
  const double dt = c.in.header.chartDeltaT;
  const long whole = static_cast<long>(std::trunc(dt));
  const int tenth = static_cast<int>(std::trunc(std::fabs(dt) * 10.0)) % 10;
  std::string sign = dt < 0 && whole == 0 ? "-" : "";
  const std::string text = Ru("ПT  ") + sign + std::to_string(whole) + "," + std::to_string(tenth) + Ru(" сек.");
  const int len = static_cast<int>(text.size());
  c.draw.font(1, 13, 0, 0, 0, 0);
  c.text(X0 + 180 - 4 * len, 212, text.substr(0, 4));
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.text(X0 + 210 - 4 * len, 211, text.substr(4));
}

}  // namespace

void DrawTimeCorrectionAndStars(WheelCanvas& c) {
  if (!houseTablesShown(c)) return;
  const int Y0 = c.wheelBottom();
  if (!HasHouses(c.in.positions.houseSystemInUse)) drawTimeCorrectionFrame(c);
  c.brushValue(c.colours.table);
  drawTimeCorrectionLine(c);

  std::string stars = c.in.header.culminatingStarsText;
  if (!c.in.header.risingStarsText.empty()) {
    if (!stars.empty()) stars += "  ";
    stars += c.in.header.risingStarsText;
  }
  if (!stars.empty()) {
    c.brushValue(c.colours.table);
    drawStarsLine(c, 460, Y0 + 498, stars);
  }
}

}  // namespace vm

namespace vm {

void DrawCoordinatesPanel(WheelCanvas& c) {
  c.useLargeSet();
  const int X0 = c.wheelRight();
  c.brushValue(c.colours.header);
  c.draw.pen(0, 2, 0, 0, 0);
  c.draw.rectangle(X0 + 96, 207, X0 + 255, 640);
  // Where each body's glyph stands in its row: x offset from the wheel's edge, y shift.
  auto glyphPlace = [](BodyIndex b) -> std::pair<int, int> {
    switch (b.value) {
      case body::Chiron.value: return {110, -1};
      case body::Sun.value: return {109, 1};
      case body::Moon.value: return {110, 0};
      case body::Jupiter.value: return {112, 0};
      case body::Proserpina.value: return {112, 0};
      case body::BlackMoon.value: return {113, 2};
      case body::Selena.value: return {112, -1};
      case body::Vesta.value: return {111, 0};
      case body::Juno.value: return {111, 1};
      case body::Pallas.value: return {111, 1};
      case body::Ceres.value: return {111, 0};
      default: return {110, 1};
    }
  };
  BodyLongitudes longitudes;
  longitudes = c.in.positions.longitude.values;
  for (double entry : c.in.glyphLayout.sortedLongitude) {
    const BodyIndex b = BodyAtLongitude(longitudes, std::fabs(entry));
    if (b == body::PartOfFortune) continue;  // the Part of Fortune has no row here
    const int n = TableRowOfBody(b).value;
    if (n == 0) continue;
    const int y = 21 * n + 195;
    const std::string& t = c.in.rows.bodyRowTexts[b];
    c.draw.font(2, 15, 5, 0, 0, 0);
    c.text(X0 + 131, y, "\x96");  // –
    c.draw.font(5, 16, 8, 0, 0, 0);
    c.text(X0 + 145, y, TextColumns(t, 1, 2));
    c.text(X0 + 181, y, TextColumns(t, 6, 11));
    c.text(X0 + 234, y, TextColumns(t, 12, 12));
    if (t.size() >= 13) DrawTableSignGlyph(c, X0 + 165, y, static_cast<unsigned char>(t[12]));
    c.bodyGlyphFont(b);
    const auto [dx, dy] = glyphPlace(b);
    c.glyph(X0 + dx, y + dy, BodyIndexGlyph(b));
  }
}

void EraseCoordinatesPanel(WheelCanvas& c) {
  c.useLargeSet();
  const int X0 = c.wheelRight();
  c.penValue(0, 2, c.colours.page);
  c.brushValue(c.colours.page);
  c.draw.rectangle(X0 + 96, 207, X0 + 255, 640);
  const bool houses = HasHouses(c.in.positions.houseSystemInUse);
  if (houses) {
    DrawHouseTableFrame(c);
    for (int n = 1; n <= 12; ++n) DrawHouseTableRow(c, n);
    DrawHouseTableHeadAndFoot(c);
  }
  // The time correction stands inside the table's frame: written after it, on the table's
  // colour, as the wheel writes it.
  if (!houseTablesShown(c)) return;
  if (!houses) drawTimeCorrectionFrame(c);
  c.brushValue(c.colours.table);
  drawTimeCorrectionLine(c);
}

}  // namespace vm
