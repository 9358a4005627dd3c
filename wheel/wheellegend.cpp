/*
 * Draws what stands around the wheel: the legend of aspect colours, the planet counts by quadrant,
 * element and quality, and the notes and hints below. Most places are measured from wheelBottom,
 * while the quadrant cross has fixed coordinates at the top left. A chart with houses gets the
 * count box, and the legend then moves up by kLegendLift to make room. LowerLeftPanels reports the
 * areas these drawings take, so its numbers must change together with theirs. PlanetCounts has to
 * be filled through add before DrawPlanetCounts shows it.
 */
#include "wheel/wheellegend.h"

#include "core/cp1251.h"
#include "wheel/aspectgrid.h"

#include <algorithm>
#include <cmath>

namespace vm {

// A body without a house, or with one outside 1 to 12, still counts towards its sign.
void PlanetCounts::add(int house, double longitude) {
  // Integer division groups the houses by three: house 8 gives (8 - 1) / 3 = 2, the quadrant of
  // houses 7 to 9.
  if (house >= 1 && house <= 12) ++quadrant[(house - 1) / 3];
  // Longitude 95 gives sign 3, Cancer: 3 % 3 = 0 is cardinal and 3 % 4 = 3 is water. Since 3 and 4
  // share no factor, each of the twelve signs has its own cell. A longitude of exactly 360 gives
  // 12 and is not counted.
  const int sign = static_cast<int>(std::trunc(longitude / 30.0));
  if (sign >= 0 && sign < 12) ++signKind[sign % 3][sign % 4];
}

namespace {

constexpr long kGrey = 180 + 180 * 256 + 180 * 65536;
// How far the legend moves up when the box of elements and qualities is drawn.
constexpr int kLegendLift = 80;

// A family of 0 or more is an index into aspectColours, and fixedColour is then not read; family
// -1 takes fixedColour instead. The style goes to the pen of the sample line.
struct LegendRow {
  Utf8Literal name;
  int family;
  int style;
  long fixedColour;
};
constexpr LegendRow kLegend[] = {
    {"гармоничные", 0, 0, -1},
    {"напряженные", 1, 0, -1},
    {"параллели", 5, 2, -1},
    {"контрпараллели", 5, 2, -1},
    {"взаимная рецепция", -1, 0, 191 * 256 + 191 * 65536},
};

}  // namespace

// The legend stands above the box of elements and qualities, which would cover its lower
// lines at the legend's own height, and starts at the same height in both colour modes so
// that its five lines clear the two sample circles; it stands 8 units lower than the older
// layout put it, where its longest line ran into the zodiac ring.
int AspectLegendTop(const WheelCanvas& c) {
  // With the wheel's bottom at 600 the legend starts at 495 without houses and at 415 with them.
  const int lift = HasHouses(c.in.positions.houseSystemInUse) ? kLegendLift : 0;
  return c.wheelBottom() - 105 - lift;
}

std::vector<PanelBox> LowerLeftPanels(const WheelCanvas& c) {
  const int Y0 = c.wheelBottom();
  const int lift = HasHouses(c.in.positions.houseSystemInUse) ? kLegendLift : 0;
  // The widest lines: "взаимная рецепция", 17 characters of 8 units from x 42, and
  // "расходящиеся", 12 from x 60.
  std::vector<PanelBox> boxes{{14, AspectLegendTop(c), std::max(42 + 8 * 17, 60 + 8 * 12) + 2, Y0 + 13 - lift + 17}};
  // Encloses the rectangle that DrawPlanetCounts draws, x 16 to 125 and down to Y0 + 28, with one
  // unit to spare at the left, right and bottom.
  if (HasHouses(c.in.positions.houseSystemInUse)) boxes.push_back({15, Y0 - 46, 126, Y0 + 29});
  return boxes;
}

// In colour mode a row's name and sample line take the family's colour. Otherwise both are black,
// and only the pen style tells the lines apart.
void DrawAspectLegend(WheelCanvas& c) {
  const bool colour = c.colourMode();
  const int top = AspectLegendTop(c);
  const int Y0 = c.wheelBottom();
  const int lift = HasHouses(c.in.positions.houseSystemInUse) ? kLegendLift : 0;
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.words(16, top, "Аспекты");
  int y = top;
  for (const LegendRow& row : kLegend) {
    // Advancing first leaves the top line to the heading. The fifth row starts at top + 80 and
    // ends at top + 96, which is Y0 - 9 - lift, three units above the first sample circle.
    y += 16;
    long value = row.family >= 0 ? c.in.aspectColours[row.family] : row.fixedColour;
    if (value == kWhite) value = kGrey;  // a family switched off
    const int mid = y + 9;
    if (colour) {
      c.fontValue(3, 16, 8, value);
      c.penValue(row.style, 1, value);
    } else {
      c.draw.font(3, 16, 8, 0, 0, 0);
      c.draw.pen(row.style, 1, 0, 0, 0);
    }
    c.words(42, y, row.name);
    c.draw.line(16, mid, 37, mid);
  }
  // The lower line's formula appears again in LowerLeftPanels as the box's bottom, with 17 units
  // added for the text's height.
  const int applying = Y0 - 6 - lift, separating = Y0 + 13 - lift;
  c.draw.font(3, 16, 8, 0, 0, 0);
  // Beside the sample circles, clear of the angles' badges on the ring (x 90 reached them).
  c.words(60, applying, "сходящиеся");
  c.words(60, separating, "расходящиеся");
  c.draw.pen(0, 1, 0, 0, 0);
  c.brushValue(c.colours.page);
  // Both circles are 15 units wide, and the further one ends at x 53, so the words starting at 60
  // clear them.
  c.draw.ellipse(17, applying, 32, applying + 15);
  c.draw.ellipse(38, separating, 53, separating + 15);
}

// Takes a point of the wheel at each cusp and looks only at which side of the centre it falls. A
// first cusp exactly above or below the centre counts as left, and a tenth cusp level with it
// counts as top.
QuadrantSides QuadrantSidesOf(const WheelGeometry& g, double firstCusp, double tenthCusp) {
  QuadrantSides sides;
  sides.eastRight = WheelPointAt(g, firstCusp, 100).x > g.centreX;
  sides.southTop = WheelPointAt(g, tenthCusp, 100).y <= g.centreY;
  return sides;
}

// The drawn cusps start at index 0, so [9] is the tenth.
QuadrantSides QuadrantSidesOf(const WheelCanvas& c) {
  return QuadrantSidesOf(c.largeSet(), c.in.positions.drawnCusp[0], c.in.positions.drawnCusp[9]);
}

WheelPoint QuadrantCountPlace(const QuadrantSides& sides, int quadrant) {
  // Houses 10-12 and 1-3 lie on the east side, 7-9 and 10-12 on the south side.
  const bool east = quadrant == 0 || quadrant == 3;
  const bool south = quadrant == 2 || quadrant == 3;
  // Comparing the two flags covers both orientations. With east on the left and south at the top,
  // quadrant 0 is east but not south, so it goes to x 28, y 124, the lower left.
  return {east == sides.eastRight ? 62 : 28, south == sides.southTop ? 97 : 124};
}

// Draws nothing without houses, the same test by which the legend keeps its lower place and
// LowerLeftPanels leaves out the box.
void DrawPlanetCounts(WheelCanvas& c, const PlanetCounts& counts) {
  if (!HasHouses(c.in.positions.houseSystemInUse)) return;
  const int Y0 = c.wheelBottom();
  const bool colour = c.colourMode();
  c.brushValue(c.colours.page);

  // Quadrants: east and south where the wheel draws them.
  const QuadrantSides sides = QuadrantSidesOf(c);
  c.draw.font(3, 16, 8, 0, 0, 0);
  // The letters change places by the same sides that place the numbers, so each count stays in the
  // quarter its letters name.
  c.words(sides.eastRight ? 80 : 11, 111, "в");
  c.words(sides.eastRight ? 11 : 80, 111, "з");
  c.words(46, sides.southTop ? 79 : 144, "ю");
  c.words(46, sides.southTop ? 144 : 79, "с");
  c.draw.pen(0, 1, 0, 0, 0);
  c.draw.line(22, 120, 78, 120);
  c.draw.line(50, 97, 50, 142);  // ending short of "ю" above and "с" below
  if (colour) c.draw.font(3, 16, 8, 0, 0, 200);
  else c.draw.font(3, 16, 8, 0, 0, 0);
  for (int q = 0; q < 4; ++q) {
    const WheelPoint at = QuadrantCountPlace(sides, q);
    c.text(at.x, at.y, std::to_string(counts.quadrant[static_cast<size_t>(q)]));
  }

  // Elements by qualities.
  const int top = Y0 - 46;
  c.draw.pen(0, 1, 0, 0, 0);
  c.brushValue(c.colours.table);
  c.draw.rectangle(16, top, 125, Y0 + 28);
  const std::array<long, 4> elements{c.in.design.fireColour, c.in.design.earthColour,
                                     c.in.design.airColour, c.in.design.waterColour};
  // False only when all four colours are equal. The coloured squares would then tell nothing apart
  // and are left out.
  const bool distinct = !(elements[0] == elements[1] && elements[1] == elements[2] && elements[2] == elements[3]);
  // Right edges of the number columns; the triangles are centred 6 units to the left of them.
  static constexpr int kColumnRight[4] = {48, 70, 92, 114};
  for (int e = 0; e < 4; ++e) {
    const int right = kColumnRight[e];
    if (colour && distinct) {
      // Brush and pen take the same tint, so the square shows no outline. The pen is set back to
      // black for the triangle, and the brush is restored after the loop.
      c.brushValue(LightenColour(elements[e], 40));
      c.penValue(0, 1, LightenColour(elements[e], 40));
      c.draw.rectangle(right - 16, top + 2, right + 4, top + 17);
    }
    // The element's triangle: fire and air point up, earth and water down; earth and air
    // carry a bar.
    c.draw.pen(0, 1, 0, 0, 0);
    const int x = right - 6, yb = top + 15, yt = top + 4;
    const bool up = e == 0 || e == 2;
    // For earth (e = 1) up is false, so the base lies at the upper height and the apex at the
    // lower one.
    const int apex = up ? yt : yb, base = up ? yb : yt;
    c.draw.line(x - 5, base, x + 5, base);
    c.draw.line(x - 5, base, x, apex);
    c.draw.line(x + 5, base, x, apex);
    if (e == 1 || e == 2) c.draw.line(x - 4, (yt + yb) / 2, x + 4, (yt + yb) / 2);
  }
  c.brushValue(c.colours.table);
  c.draw.font(3, 16, 8, 0, 0, 0);
  // The rows follow sign % 3: Aries 0 cardinal, Taurus 1 fixed, Gemini 2 mutable.
  static constexpr Utf8Literal kQualities[3] = {"К", "Ф", "М"};
  static constexpr int kRowY[3] = {-26, -8, 10};
  for (int q = 0; q < 3; ++q) {
    c.words(22, Y0 + kRowY[q], kQualities[q]);
    for (int e = 0; e < 4; ++e) {
      const std::string n = std::to_string(counts.signKind[q][e]);
      // Aligns the number to the right at 8 units a digit: in the first column "7" starts at 40
      // and "10" at 32, and both end at 48.
      c.text(kColumnRight[e] - 8 * static_cast<int>(n.size()), Y0 + kRowY[q], n);
    }
  }
}

namespace {

void drawFootnotes(WheelCanvas& c) {
  const int Y0 = c.wheelBottom();
  const WheelFlags& f = c.in.flags;
  const Utf8Text nodes = f.trueNodes ? Utf8Text("истинные") : Utf8Text("средние");
  const Utf8Text lilith = f.trueLilith ? Utf8Text("истинная") : Utf8Text("средняя");
  const Utf8Text fortune = f.dayNightFortune ? Utf8Text("с учетом") : Utf8Text("без учета");
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 0, 0, 0, 200);
  // A horary chart's note leaves out Lilith, so its sentences are divided differently between the
  // two lines.
  if (c.in.modes.displayedChartKind == ChartKind::Horary) {
    c.words(61, Y0 + 546, "* В программе использованы " + nodes + " координаты Лунных Узлов, Парс Фортуны рассчитан");
    c.words(61, Y0 + 562, "  " + fortune + " дневного/ночного рождения. ");
  } else {
    c.words(61, Y0 + 546, "* В программе использованы " + nodes + " координаты Лунных Узлов и " + lilith + " координата Лилит.");
    c.words(61, Y0 + 562, "  Парс Фортуны рассчитан " + fortune + " дневного/ночного рождения. ");
  }
}

void drawHints(WheelCanvas& c) {
  const int Y0 = c.wheelBottom();
  static const struct {
    int dy;
    Utf8Literal text;
  } kHints[] = {
      {578, "  Чтобы изменить настройки, выберите опцию Аспекты-Орбисы в главном меню программы."},
      {602, "* Щелкните правой кнопкой мыши по нужной строке на экране или по символу планеты на карте для"},
      {618, "  получения трактовки. Левая кнопка мыши - интерпретация градуса Зодиака и координата антиса."},
      {642, "* Щелкните правой кнопкой мыши внутри гороскопа для получения таблицы аспектов."},
      {666, "* Подведите курсор мыши к символу планеты на карте для получения координаты."},
      {690, "* Нажмите левую кнопку мыши внутри гороскопа для получения координат всех планет."},
      {714, "* Выберите в меню Изображение опцию Дизайн Гороскопа для настройки дизайна."},
  };
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 0, 0, 0, 200);
  for (const auto& h : kHints) c.words(61, Y0 + h.dy, h.text);

  const ChartKind kind = c.in.modes.displayedChartKind;
  // One step of 24 below the last fixed hint. It advances only if the line on critical degrees is
  // drawn, so the closing hint leaves no gap.
  int y = Y0 + 738;
  if (kind != ChartKind::Horary && kind != ChartKind::Election) {
    c.words(61, y, "* Символ");
    c.draw.font(3, 18, 8, 255, 0, 0);
    // The mark has its own font and colour, so the sentence is drawn in three pieces and the
    // hints' font is set again before the last.
    c.text(c.in.flags.legacyWindows ? 134 : 128, y, "!");
    c.draw.font(3, 16, 0, 0, 0, 200);
    c.words(140, y, "возле координаты планеты или куспида означает критический градус.");
    y += 24;
  }
  if (c.in.modes.displayedChartKind == ChartKind::Natal) {
    c.words(61, y, "* Выберите в меню Радикс опцию Интерпретация для получения общей трактовки гороскопа.");
  } else if (c.in.modes.isReturn()) {
    // The label gets its genitive ending here: "соляр" becomes "соляра".
    c.text(61, y, Ru("* Выберите в меню Прогноз опцию Интерпретация для получения общей трактовки ") + c.in.chart.returnKindLabel + Ru("а."));
  }
}

}  // namespace

// The hints speak of mouse and menus, so only the normal screen view gets them, and it returns 0.
// Other pictures may get the aspect grid instead, and then its result is returned.
int DrawFootnotesAndHints(WheelCanvas& c) {
  drawFootnotes(c);
  if (c.state.target == kTargetScreen && c.in.flags.screenLook == 1) {
    drawHints(c);
    return 0;
  }
  // A printout follows the page setup's option, an offscreen picture the menu's tick; neither
  // setting affects the other.
  const bool grid = (c.printing() && c.in.flags.printAspectTable) ||
                    (c.state.target == kTargetOffscreen && c.in.flags.aspectTableTicked);
  return grid ? DrawAspectGrid(c) : 0;
}

}  // namespace vm
