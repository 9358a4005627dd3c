#include "wheel/liveclockheader.h"

#include "wheel/wheellegend.h"

#include "chart/chartcompute.h"
#include "core/calendar.h"
#include "core/words.h"
#include "wheel/housetables.h"
#include "wheel/planettable.h"
#include "wheel/wheelheader.h"

#include <cmath>

namespace vm {
namespace {

// One star label: its name and class in the text font, its nature glyphs in the glyph
// font, the closing bracket in the text font.
void drawStar(WheelCanvas& c, int x, int y, const std::string& t) {
  const size_t open = t.find('('), close = t.find(')');
  const int p = open == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(open) + 1;
  const int q = close == std::string::npos ? 0 : static_cast<int>(close) + 1;
  c.draw.font(3, 16, 8, 0, 0, 0);
  for (int i = 1; i <= p + 1 && i <= static_cast<int>(t.size()); ++i)
    c.text(x + 8 * i, y, t.substr(i - 1, 1));
  c.draw.font(1, 15, 0, 0, 0, 0);
  for (int i = p + 3; i <= q - 1; ++i)
    if (t[i - 1] != ' ') c.text(x - 8 + 8 * i, y + 1, t.substr(i - 1, 1));
  if (q > 0) {
    c.draw.font(3, 16, 8, 0, 0, 0);
    c.text(x - 2 + 8 * q, y, ")");
  }
}

void drawStars(WheelCanvas& c, const LiveChartValues& live) {
  const int X0 = c.wheelRight(), Y0 = c.wheelBottom();
  c.penValue(0, 1, c.colours.table);
  c.brushValue(c.colours.table);
  c.draw.rectangle(30, Y0 + 497, X0 + 240, Y0 + 518);
  const std::string& first = live.headerStarText1;
  const std::string& second = live.headerStarText2;
  auto centred = [](const std::string& t) { return 460 - 8 * (static_cast<int>(t.size()) / 2); };
  const bool both = !first.empty() && !second.empty();
  if (!first.empty())
    drawStar(c, both ? 437 - 8 * static_cast<int>(first.size()) : centred(first), Y0 + 498, first);
  if (!second.empty()) drawStar(c, both ? 497 : centred(second), Y0 + 498, second);
}

// A longitude text of the planet table: its first eleven characters, and its sign glyph
// (the twelfth) in the blanks after the degrees.
void drawLongitudeText(WheelCanvas& c, int y, const std::string& text) {
  if (text.size() < 12) return;
  c.draw.font(5, 16, 8, 0, 0, 0);
  c.text(150, y, text.substr(0, 11));
  DrawTableSignGlyph(c, 172, y, static_cast<unsigned char>(text[11]));
}

}  // namespace

void TakeLiveValues(WheelInputs& in, const LiveChartValues& live) {
  for (int n = 0; n < 12; ++n) {
    in.rows.cuspRowTexts[n] = live.cuspTexts[n];
    in.rows.cuspSignGlyphs[n] = live.cuspSignGlyphs[n];
  }
  in.rows.cuspRowTexts[12] = live.vertexText;
  in.rows.cuspSignGlyphs[12] = live.cuspSignGlyphs[12];
  in.rows.ascendantRowText = live.ascendantText;
  in.rows.ascendantSignGlyph = live.ascendantSignGlyph;
  in.rows.bodyRowTexts[body::PartOfFortune] = live.fortuneText;
  in.header.siderealTimeText = SiderealTimeText(in.header.chartArmc);
  in.header.culminatingStarsText = live.headerStarText1;
  in.header.risingStarsText = live.headerStarText2;
}

void DrawLiveClockHeader(WheelCanvas& c, const LiveChartValues& live) {
  c.useLargeSet();
  const int Y0 = c.wheelBottom();
  const ChartData& ut = c.in.chart.chart;
  const CivilDateTime& local = live.localChartTime;
  c.penValue(0, 1, c.colours.table);
  c.brushValue(c.colours.table);

  DrawLiveHeaderTimes(c, local, !live.localTimeKnown, ut.moment);

  if (HasHouses(c.in.positions.houseSystemInUse)) {
    DrawHouseTableHeadAndFoot(c);
    for (int n = 1; n <= 12; ++n) DrawHouseTableRow(c, n);
  }

  c.brushValue(c.colours.table);
  drawLongitudeText(c, Y0 + 77, live.liveSunText);
  drawLongitudeText(c, Y0 + 98, live.liveMoonText);

  if (HasHouses(c.in.positions.houseSystemInUse)) {
    // The planets by quadrant, where the wheel writes them.
    c.brushValue(c.colours.page);
    if (c.colourMode()) c.draw.font(3, 16, 8, 0, 0, 200);
    else c.draw.font(3, 16, 8, 0, 0, 0);
    const QuadrantSides sides = QuadrantSidesOf(c);
    for (int q = 0; q < 4; ++q) {
      const WheelPoint at = QuadrantCountPlace(sides, q);
      c.text(at.x, at.y, std::to_string(live.quadrantCounts[static_cast<size_t>(q)]));
    }
  }
  drawStars(c, live);
}

}  // namespace vm
