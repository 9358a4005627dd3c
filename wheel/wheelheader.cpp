/*
 * Writes the texts around the wheel: the header box on the right and one of three panels at the
 * top left, chosen by the chart modes. The box hangs on the right edge of the large geometry set,
 * 690 with the default centre and radius, so it keeps its place while the smaller wheel is in use.
 * Fonts, pens and brushes stay set on the canvas from one call to the next, so the order of the
 * calls matters and a routine sets its font again after calling another.
 */
#include "wheel/wheelheader.h"

#include "chart/longitudetext.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "core/words.h"
#include "wheel/planettable.h"
#include "wheel/wheellegend.h"

#include <cmath>
#include <cstdlib>

#include <QPoint>

namespace vm {

using K = ChartKind;
using SK = SecondChartKind;

std::string DateText(const CivilDateTime& m) {
  return TwoDigitText(m.day) + "." + TwoDigitText(m.month) + "." + std::to_string(m.year);
}

std::string TimeText(const CivilDateTime& m) {
  return TwoDigitText(m.hour) + ":" + TwoDigitText(m.minute) + ":" + TwoDigitText(m.second);
}

std::string CoordinatesText(const ChartData& chart) {
  const std::string degree = "\xB0";
  // The digits drop their signs, so the letters come from the decimal coordinates: 0°30' south has
  // zero whole degrees, which could not show the side. Exactly 0 counts as north and as east.
  const double lat = chart.coordinates.latitude(), lon = chart.coordinates.longitude();
  return TwoDigitText(std::abs(chart.coordinates.latDeg)) + degree + TwoDigitText(std::abs(chart.coordinates.latMin)) + "'" +
         (lat >= 0 ? Ru("с") : Ru("ю")) + "  " + ThreePlaceText(std::abs(chart.coordinates.lonDeg)) + degree +
         TwoDigitText(std::abs(chart.coordinates.lonMin)) + "'" + (lon >= 0 ? Ru("в") : Ru("з"));
}

std::string TimeKindSuffix(char timeKindLetter) {
  switch (timeKindLetter) {
    case 'G': return " GMT";
    case 'S': return " LMST";
    default: return "";
  }
}

namespace {

CivilDateTime UniversalMoment(const ChartData& chart) {
  // The stored moment is taken as universal time without conversion; the callers print it with "
  // GMT".
  return chart.moment;
}

void centredText(WheelCanvas& c, int centreX, int y, const std::string& text) {
  // Half of an 8-unit column is taken off per byte, so ten characters start 40 units left of the
  // centre. The text must already be Windows-1251: in UTF-8 a Cyrillic letter counts twice and the
  // line would slide left.
  c.text(centreX - 4 * static_cast<int>(text.size()), y, text);
}

// The local date and time of a chart with its time kind, the universal date with its
// weekday and the universal time.
void drawChartHeaderTimes(WheelCanvas& c, const ChartData& chart, const CivilDateTime& universal) {
  const int X0 = c.wheelRight();
  c.draw.font(5, 16, 8, 0, 0, 0);
  // The local date and time come from the canvas inputs; the passed chart supplies just the time
  // kind.
  c.text(X0 + 96, 58, DateText(c.in.chart.localMoment));
  c.text(X0 + 96, 76, TimeText(c.in.chart.localMoment) + TimeKindSuffix(chart.timeKindLetter));
  std::string weekday;
  WeekdayShortName(c.in.chart.universalWeekday, weekday);
  c.draw.font(5, 16, 8, 0, 111, 0);
  c.text(X0 + 96, 100, DateText(universal) + " " + weekday);
  c.draw.font(5, 16, 8, 0, 0, 0);
  c.text(X0 + 96, 118, TimeText(universal) + " GMT");
}

}  // namespace

void DrawLiveHeaderTimes(WheelCanvas& c, const CivilDateTime& local, bool localTimeUnknown,
                         const CivilDateTime& universal) {
  const int X0 = c.wheelRight();
  std::string localWeekday, universalWeekday;
  // Both weekdays are worked out from the dates passed in, because the clock's refresh brings new
  // moments, and near midnight the local and the universal day can differ.
  WeekdayShortName(WeekdayOfDate(local.day, local.month, local.year), localWeekday);
  WeekdayShortName(WeekdayOfDate(universal.day, universal.month, universal.year), universalWeekday);
  c.draw.font(5, 16, 8, 0, 0, 0);
  if (localTimeUnknown) {
    c.text(X0 + 96, 58, PadRight(Ru("Местное время"), 16));
    c.text(X0 + 96, 76, PadRight(Ru("неизвестно"), 16));
  } else {
    c.text(X0 + 96, 58, DateText(local) + " " + localWeekday + "   ");
    c.text(X0 + 96, 76, TimeText(local) + " LT   ");
  }
  c.draw.font(5, 16, 8, 0, 111, 0);
  c.text(X0 + 96, 100, DateText(universal) + " " + universalWeekday + "   ");
  c.draw.font(5, 16, 8, 0, 0, 0);
  c.text(X0 + 96, 118, TimeText(universal) + " GMT  ");
}

void DrawHeaderBox(WheelCanvas& c) {
  const int X0 = c.wheelRight();
  const ChartData& chart = c.in.chart.chart;
  const ChartKind kind = c.in.modes.displayedChartKind;
  // The ground is filled first, with a pen of its own colour; the frame, the rules and the texts
  // then go on top of it.
  c.brushValue(c.colours.table);
  c.penValue(0, 1, c.colours.table);
  c.draw.rectangle(X0 + 38, 8, X0 + 254, 182);
  c.draw.pen(0, 2, 0, 0, 0);
  c.draw.rect(X0 + 38, 8, X0 + 254, 182);
  c.draw.pen(0, 1, 0, 0, 0);
  for (int y : {53, 96, 138}) c.draw.line(X0 + 38, y, X0 + 254, y);
  c.draw.pen(0, 3, 220, 220, 220);
  c.draw.line(X0 + 258, 11, X0 + 258, 185);
  c.draw.line(X0 + 41, 185, X0 + 258, 185);

  c.draw.font(3, 16, 8, 0, 0, 0);
  // Both switches name the kinds one by one without a default, so a compiler that warns of
  // unhandled enumerators points here when a kind is added.
  switch (kind) {
    case K::SearchHorary:
    case K::Event:
    case K::Horary:
    case K::Election:
    case K::Relocation:
    case K::Natal:
    case K::SolarReturn:  // whose return it is, above "соляр" or "лунар"
    case K::LunarReturn:
      centredText(c, X0 + 145, 14, chart.name);
      break;
    case K::None:
    case K::Live:
    case K::CombinedWithEvent:
    case K::CombinedPersons: break;
  }
  switch (kind) {
    case K::Natal: c.words(X0 + 73, 32, "натальный гороскоп"); break;
    case K::Event: c.words(X0 + 81, 32, "гороскоп события"); break;
    case K::Election: c.words(X0 + 70, 32, "элективный гороскоп"); break;
    case K::Relocation: c.words(X0 + 73, 32, "гороскоп релокации"); break;
    case K::SolarReturn:
    case K::LunarReturn:
      // The flag takes the place of the solar or lunar label. The label goes through text(), not
      // words(), so it must already be Windows-1251.
      if (c.in.chart.steConjunctionFlag != 0)
        c.words(X0 + 54, 32, "гороскоп СТЭ-конъюнкции");
      else
        c.text(X0 + 77, 32, c.in.chart.returnKindLabel);
      break;
    case K::Live:
      c.words(X0 + 70, 22, "Актуальный гороскоп");
      if (c.screenLook()) {
        // Font 1 is the one the glyphs are written in, so this letter serves as the code of a
        // symbol there. A print leaves it out.
        c.draw.font(1, 24, 14, 255, 0, 0);
        c.words(X0 + 72, 63, "ж");
      }
      break;
    case K::None:
    case K::SearchHorary:
    case K::Horary:
    case K::CombinedWithEvent:
    case K::CombinedPersons: break;
  }

  const CivilDateTime universal = UniversalMoment(chart);
  if (kind == K::Live) {
    DrawLiveHeaderTimes(c, c.in.chart.localMoment, c.in.chart.localTimeUnknown, universal);
  } else {
    drawChartHeaderTimes(c, chart, universal);
  }

  // The date and time routines leave font 5 set, so the font is chosen again for the coordinates
  // and the place.
  c.draw.font(3, 16, 8, 0, 0, 0);
  centredText(c, X0 + 145, 145, CoordinatesText(chart));
  centredText(c, X0 + 145, 161, chart.place);
}

namespace {

// The moving point's glyph, or its cusp label, in blue.
void drawMovingPointLabel(WheelCanvas& c, int x, int y) {
  const int code = c.in.chart.movingPointCode;
  // The sign of the code tells the direction of the moving chart, not the point, so the label uses
  // the absolute value: -80 and 80 both give "MC".
  const int a = std::abs(code);
  if (a >= 71 && a <= 84) {
    std::string label;
    CuspShortLabel(a, label);
    c.draw.font(2, 15, 0, 0, 0, 180);
    c.text(x, y, label);
  } else {
    c.draw.font(1, 16, 0, 0, 0, 180);
    c.glyph(x, y, GlyphOfObjectCode(ObjectCode{a}));
  }
}

void drawMovingChartPanel(WheelCanvas& c) {
  const WheelChartData& d = c.in.chart;
  const SecondChartKind second = c.in.modes.secondChartKind;
  const double mu = c.in.positions.movingPointLongitude;
  // Transits write the hour at y 20, which pushes the longitude line down to 38; other moving
  // charts have no hour line and use 20 for it.
  const int lineY = second == SK::Transits ? 38 : 20;
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.text(7, 4, DateText(d.movingMoment));
  if (second == SK::Transits) c.text(7, 20, TwoDigitText(d.movingMoment.hour) + ":" + TwoDigitText(d.movingMoment.minute) + ":00 GMT");
  drawMovingPointLabel(c, second == SK::Transits ? 8 : 9, lineY);

  std::string lon;
  LongitudeInSignDmsText(lon, mu);
  c.draw.font(3, 16, 8, 0, 0, 0);
  // The longitude is written in two pieces, leaving a gap at x 47 for the sign glyph drawn below.
  c.text(28, lineY, TextColumns(lon, 1, 2));
  c.text(61, lineY, TextColumns(lon, 6, 11));
  DrawTableSignGlyph(c, 47, lineY, static_cast<unsigned char>(SignGlyph(mu)));
  // The step to the later longitude is brought into one turn, so crossing 0° does not look like a
  // backward move: 359.5 to 0.5 gives 1, forward, while 10 to 9 gives 359, backward. A positive
  // code is marked R above 180; a negative code, whose chart runs the other way, below 180.
  const double motion = Norm360(c.in.positions.movingPointLaterLongitude - mu);
  if ((motion > 180 && d.movingPointCode > 0) || (motion < 180 && d.movingPointCode < 0)) {
    c.draw.font(2, 9, 0, 222, 0, 0);
    c.text(114, lineY, "R");
  }
  if (second == SK::Progressions) {
    c.draw.font(3, 16, 8, 0, 0, 0);
    if (d.movingPointCode < 0) c.words(9, 38, "обратная");
    // Below the cross of the planets by quadrant (y 79 to 160), which the three lines would
    // run over at the place of the older layout (y 60 to 112).
    if (std::abs(d.movingPointCode) != 99) {
      c.words(10, 166, "Сформирована");
      c.text(10, 184, DateText(d.progressedMoment));
      c.text(10, 202, TimeText(d.progressedMoment) + " GMT");
    }
  }
}

void drawRulersAndMoon(WheelCanvas& c) {
  const WheelHeaderTexts& h = c.in.header;
  const ChartKind kind = c.in.modes.displayedChartKind;
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 8, 0, 0, 0);
  // These kinds and a return shown with its radix leave out the ruler lines; the Moon line at y 38
  // stays where it is either way.
  const bool rulers = kind != K::SearchHorary && kind != K::Horary && kind != K::Election &&
                      !c.in.modes.returnWithRadix();
  if (rulers) {
    c.text(10, 3, h.dayRulerText);
    // Without an hour (polar day or night) the text says why.
    c.text(10, 20, h.hourNumber > 0 ? Ru("Час ") + h.hourRulerText + " [" + std::to_string(h.hourNumber) + Ru("-й]")
                                    : h.hourRulerText);
  }
  // An empty mark or one that starts with a blank means the Moon is not void; the rest of the mark
  // is not looked at.
  const bool voidMoon = !h.voidMoonMark.empty() && h.voidMoonMark[0] != ' ';
  if (voidMoon) {
    c.words(9, 38, "Луна б/к");
    c.draw.font(3, 20, 9, 0, 0, 0);
    c.text(79, 36, "[");
    c.text(117, 36, "]");
    c.draw.font(1, 16, 0, 100, 100, 100);
    // One glyph per byte, 10 units apart from x 88: three of them stand at 88, 98 and 108, before
    // the closing bracket at 117.
    int x = 88;
    for (char g : h.voidMoonGlyphs) {
      c.text(x, 38, std::string(1, g));
      x += 10;
    }
  } else if (kind == K::Live || kind == K::Event || kind == K::Election) {
    std::string sign;
    // Signs count from 1: a Moon at 95° gives 3 + 1 = 4. The number stays within 1..12 for
    // longitudes from 0 up to, but not including, 360.
    SignNameIn(static_cast<int>(std::trunc(c.in.positions.longitude[body::Moon] / 30.0)) + 1, sign);
    c.text(10, 38, Ru("Луна ") + sign + ":");
  }
}

// The lines of the horary Moon panel, one under the other from `top`; a line that would
// reach `bottom` starts a new column to the right, so the panel keeps clear of the quadrant
// cross above it and of the aspect legend below it.
class PanelColumns {
 public:
  PanelColumns(int top, int bottom) : top_(top), bottom_(bottom), y_(top) {}
  // The place of the next line of the given height.
  QPoint next(int height) {
    // With top 80 and bottom 120, lines of height 20, 18 and 18 go to y 80, y 100 and, as 118 + 18
    // passes 120, to y 80 one column further right. The second test keeps a line that is too tall
    // at the top of its column; without it the first line would leave an empty column behind.
    if (y_ + height > bottom_ && y_ > top_) {
      x_ += kColumnWidth;
      y_ = top_;
    }
    const QPoint at(x_, y_);
    y_ += height;
    return at;
  }

 private:
  static constexpr int kColumnWidth = 44;
  int top_, bottom_, x_ = 10, y_;
};

// A marker ("Расх", "Сход", "б/к") with its short rule under it.
void drawPanelMarker(WheelCanvas& c, PanelColumns& columns, const Utf8Text& word, bool rule) {
  // The rule lies 17 units below the word's top and needs the two extra units of height; its 40
  // units of length fit the column width of 44.
  const QPoint at = columns.next(rule ? 20 : 18);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.words(at.x(), at.y(), word);
  if (rule) {
    c.draw.pen(0, 1, 130, 130, 130);
    c.draw.line(at.x(), at.y() + 17, at.x() + 40, at.y() + 17);
  }
}

// Horary Moon aspect items: their glyphs in grey, one line each.
void drawMoonAspectItems(WheelCanvas& c, PanelColumns& columns, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    const QPoint at = columns.next(18);
    c.draw.font(1, 16, 0, 130, 130, 130);
    // At most the first three bytes are drawn, each as one glyph code; a shorter or empty item is
    // drawn as it is.
    c.text(at.x() + 4, at.y(), item.substr(0, 3));
  }
}

void drawHoraryMoonPanel(WheelCanvas& c) {
  const WheelHeaderTexts& h = c.in.header;
  c.brushValue(c.colours.page);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.words(10, 3, "Последнее соединение Луны:");
  // The four angles are written as words; codes not listed are looked up as glyphs, followed by
  // the house if its number is above 0.
  switch (h.lastMoonConjunctionCode) {
    case 0: c.words(10, 20, "нет"); break;  // no point in the Moon's conjunction list
    case 13: c.words(10, 20, "Асцендент"); break;
    case 15: c.words(10, 20, "Десцендент"); break;
    case 14: c.words(10, 20, "МС"); break;
    case 16: c.text(10, 20, "IC"); break;
    default: {
      c.draw.font(1, 16, 0, 0, 0, 0);
      c.glyph(10, 20, GlyphOfObjectCode(ObjectCode{h.lastMoonConjunctionCode}));
      if (h.lastMoonConjunctionHouse > 0) {
        std::string house;
        InHouseText(h.lastMoonConjunctionHouse, house);
        c.draw.font(3, 16, 8, 0, 0, 0);
        c.text(30, 20, house);
      }
    }
  }
  std::string sign;
  SignNameIn(static_cast<int>(std::trunc(c.in.positions.longitude[body::Moon] / 30.0)) + 1, sign);
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.words(10, 44, "Аспекты Луны");
  c.text(10, 62, sign);
  // With houses the quadrant cross stands under the sign: the lists go below it.
  const bool cross = HasHouses(c.in.positions.houseSystemInUse);
  // Without houses the lists start at 80, one 18-unit line below the sign at 62. All the markers
  // and items take their places from this one object, so the order of the calls below is the order
  // on the panel.
  PanelColumns columns(cross ? kQuadrantCross.bottom + 6 : 80, AspectLegendTop(c) - 4);
  drawPanelMarker(c, columns, "Расх", true);
  drawMoonAspectItems(c, columns, h.moonSeparatingAspects);
  drawPanelMarker(c, columns, "Сход", true);
  drawMoonAspectItems(c, columns, h.moonApplyingAspects);
  if (!h.voidMoonMark.empty() && h.voidMoonMark[0] != ' ') drawPanelMarker(c, columns, "б/к", false);
}

}  // namespace

void DrawTopLeftPanel(WheelCanvas& c) {
  // A moving chart comes first, so a horary chart with one shows the moving chart's panel and not
  // the Moon's.
  if (c.in.modes.hasMovingChart())
    drawMovingChartPanel(c);
  else if (c.in.modes.displayedChartKind == ChartKind::Horary)
    drawHoraryMoonPanel(c);
  else
    drawRulersAndMoon(c);
}

std::optional<PanelBox> ProgressionFormedBox(const WheelCanvas& c) {
  if (c.in.modes.secondChartKind != SK::Progressions || std::abs(c.in.chart.movingPointCode) == 99) return {};
  // Twelve characters of 8 units from x 10 end at 106, plus 2 of margin gives 108; the last line
  // starts at 202 and ends at 219.
  return PanelBox{8, 166, 10 + 8 * 12 + 2, 202 + 17};  // the widest line: "hh:mm:ss GMT"
}

}  // namespace vm
