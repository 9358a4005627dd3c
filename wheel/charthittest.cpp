/*
 * Turns a pointer position on the chart picture into what lies under it. HitGeometryOf rebuilds
 * the radii and centre from the design, and the searches for the centre, a body glyph and the
 * moving point's marker work from that geometry. A body hit goes on to BodyInfoTexts, which cuts
 * the panel's texts out of the row already prepared for its chart; the moving point's texts are
 * built here from its longitude.
 */
#include "wheel/charthittest.h"

#include "wheel/glyphlayout.h"
#include "chart/longitudetext.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/words.h"
#include "wheel/planettable.h"
#include "wheel/wheelhelpers.h"

namespace vm {

using SK = SecondChartKind;

HitGeometry HitGeometryOf(const WheelInputs& in, int centreX, double rotation) {
  static constexpr int kLarge[3] = {214, 202, 190}, kSmall[3] = {164, 152, 140};
  // The row count is clamped to 0..2 because it indexes the radius tables: a value of 5 takes
  // entry 2, which is 190 on the large wheel and 140 on the smaller.
  const int rows = in.design.planetRows < 0 ? 0 : in.design.planetRows > 2 ? 2
                                                                           : in.design.planetRows;
  const bool smaller = in.design.smallerChart == 1;
  HitGeometry g;
  g.aspectRadius = smaller ? kSmall[rows] : kLarge[rows];
  g.ringOuter = smaller ? 236 : 286;
  g.centreY = smaller ? 274 : 330;
  g.centreX = centreX;
  g.shift = in.doubleWheel() ? 50 : 0;
  g.rotation = rotation;
  return g;
}

std::optional<std::string> CentreHint(const WheelInputs& in, const HitGeometry& g, int x, int y) {
  // Adding the shift moves the tested centre left with the double wheel: for centreX 404 and shift
  // 50 the centre is 354, so x from 335 to 373 counts as a hit.
  if (std::abs(x - g.centreX + g.shift) >= 20 || std::abs(y - g.centreY) >= 20) return std::nullopt;
  std::string hint = in.combination.shown ? " Аспекты - правая кнопка мыши. "
                                          : " Таблица аспектов - правая кнопка мыши. ";
  switch (in.modes.secondChartKind) {
    case SK::Transits: hint = " Список транзитов - правая кнопка мыши. "; break;
    case SK::Progressions: hint = " Список прогрессий - правая кнопка мыши. "; break;
    case SK::DegreeDirections:
    case SK::SolarArcDirections: hint = " Список дирекций - правая кнопка мыши. "; break;
    case SK::Profections: hint = " Список префекций - правая кнопка мыши. "; break;
    case SK::None: break;
  }
  return Ru(hint);
}

namespace {

std::optional<BodyHit> findIn(const GlyphLayout& layout, const BodyLongitudes& longitudes, bool inner,
                              const HitGeometry& g, int x, int y) {
  WheelGeometry wheel;
  wheel.centreX = g.centreX;
  wheel.centreY = g.centreY;
  wheel.rotation = g.rotation;
  for (int i = 0; i < kGlyphEntries; ++i) {
    const double placed = layout.placedGlyph[i];
    // Negative values and those from 9999 up hold no glyph position, so the entry has no box to
    // test.
    if (placed >= 9999 || placed < 0) continue;
    const int row = PlacedGlyphRow(placed);
    const double drawn = PlacedGlyphAngle(placed);
    // Rows stack away from the aspect circle, outwards for the outer chart and inwards for the
    // inner one. With an aspect radius of 214, row 1 lies at 249 or at 179.
    // DoubleWheelPainter::place uses the same steps, so both must change together.
    const int r = inner ? g.aspectRadius - 18 * row - 17 : g.aspectRadius + 18 * row + 17;
    WheelPoint p = WheelPointAt(wheel, drawn, r);
    p.x -= g.shift;
    if (p.x - 6 < x && x < p.x + 7 && p.y - 8 < y && y < p.y + 9) {
      BodyHit hit;
      hit.longitude = layout.sortedLongitude[i];
      hit.body = BodyAtLongitude(longitudes, hit.longitude);
      hit.inner = inner;
      // An entry whose longitude matches no body does not end the search; the next boxes are still
      // tried.
      if (body::IsBody(hit.body)) return hit;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<BodyHit> BodyUnderPointer(const WheelInputs& in, const HitGeometry& g, int x, int y) {
  if (auto hit = findIn(in.glyphLayout, in.positions.longitude.values, false, g, x, y)) return hit;
  if (in.doubleWheel()) return findIn(in.inner.glyphLayout, in.inner.longitude.values, true, g, x, y);
  return std::nullopt;
}

InfoPanelTexts BodyInfoTexts(const WheelInputs& in, const BodyHit& hit) {
  // The hit must hold a real body, as one from BodyUnderPointer does, because it indexes the row
  // texts directly.
  const std::string& text = hit.inner ? in.inner.bodyRowTexts[hit.body] : in.rows.bodyRowTexts[hit.body];
  std::string name;
  BodyName(hit.body.value, name);
  InfoPanelTexts t;
  t.nameAndDegrees = "  " + name + "   " + TextColumns(text, 1, 2) + " ";
  t.minutesAndSeconds = " " + TextColumns(text, 6, 8) + " " + TextColumns(text, 9, 11) + " ";
  t.signGlyph = std::string(hit.inner ? " " : "") + static_cast<char>(SignGlyphAltLibra(hit.longitude));
  return t;
}

std::optional<InfoPanelTexts> MovingPointUnderPointer(const WheelInputs& in, const HitGeometry& g, int x,
                                                      int y) {
  if (in.doubleWheel() || !in.modes.hasMovingChart()) return std::nullopt;
  WheelGeometry wheel;
  wheel.centreX = g.centreX;
  wheel.centreY = g.centreY;
  wheel.rotation = g.rotation;
  const double longitude = in.positions.movingPointLongitude;
  const WheelPoint m = WheelPointAt(wheel, longitude, g.aspectRadius - 22);
  if (std::abs(x - m.x) >= 5 || std::abs(y - m.y) >= 8) return std::nullopt;
  const int code = in.chart.movingPointCode;
  std::string name;
  // Codes 71 to 84 are named as cusps. Other codes are looked up without their sign, which matters
  // again below, where 99 and -99 get different suffixes.
  if (code >= 71 && code <= 84) CuspShortLabel(code, name);
  else GlyphPointNameNominative(GlyphOfObjectCode(ObjectCode{std::abs(code)}), name);
  std::string suffix;
  switch (in.modes.secondChartKind) {
    case SK::Transits: suffix = "(т)"; break;
    case SK::DegreeDirections:
    case SK::SolarArcDirections: suffix = "(д)"; break;
    case SK::Progressions:
    case SK::Profections:
    case SK::None: suffix = code == 99 ? "(прямая)" : code == -99 ? "(обратная)" : "(п)"; break;
  }
  std::string dms;
  LongitudeDmsText(dms, longitude);
  // Padding to nine characters keeps the substr calls below within the text, since substr throws
  // when its start lies past the end.
  dms.resize(9, ' ');
  InfoPanelTexts t;
  t.nameAndDegrees = "  " + name + " " + Ru(suffix) + "   " + dms.substr(0, 2) + " ";
  t.signGlyph = " " + std::string(1, static_cast<char>(SignGlyphAltLibra(longitude)));
  t.minutesAndSeconds = " " + dms.substr(3, 3) + " " + dms.substr(6, 3) + " ";
  return t;
}

}  // namespace vm
