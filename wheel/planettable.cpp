#include "wheel/planettable.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/words.h"

#include <algorithm>

namespace vm {

std::string TextColumns(std::string_view text, int from, int to) {
  if (from < 1) from = 1;
  if (to > static_cast<int>(text.size())) to = static_cast<int>(text.size());
  if (to < from) return {};
  return std::string(text.substr(from - 1, to - from + 1));
}

void DrawTableSignGlyph(WheelCanvas& c, int x, int y, unsigned char code) {
  if (code == 188) {
    c.draw.font(1, 17, 11, 0, 0, 0);
    c.glyph(x - 1, y - 1, 190);
  } else {
    c.draw.font(1, 14, 8, 0, 0, 0);
    c.glyph(x, y + 1, code);
  }
}

void DrawPlanetTableFrame(WheelCanvas& c) {
  const int X0 = c.wheelRight(), Y0 = c.wheelBottom();
  c.draw.pen(0, 3, 220, 220, 220);
  c.draw.line(X0 + 258, Y0 + 58, X0 + 258, Y0 + 522);
  c.draw.line(20, Y0 + 522, X0 + 258, Y0 + 522);
  c.draw.pen(0, 2, 0, 0, 0);
  c.brushValue(c.colours.table);
  c.draw.rectangle(16, Y0 + 54, X0 + 255, Y0 + 520);
  c.brushValue(c.colours.header);
  c.penValue(0, 1, c.colours.header);
  c.draw.rectangle(17, Y0 + 55, X0 + 253, Y0 + 74);
  c.draw.pen(0, 1, 0, 0, 0);
  c.draw.line(16, Y0 + 74, X0 + 254, Y0 + 74);
  c.draw.font(3, 16, 8, 0, 0, 0);
  static const struct {
    int x;
    Utf8Literal text;
  } kHeaders[] = {
      {45, "Планета"}, {170, "Долгота"}, {306, "Скорость"}, {434, "Широта"}, {522, "ПВ"}, {592, "Скл."}, {654, "Дом"}, {703, "Сила"}, {762, "Неподвижные звезды"}};
  for (const auto& h : kHeaders) c.words(h.x, Y0 + 56, h.text);
  for (int x : {140, 264, 420, 496, 568, 644, 687, 753}) c.draw.line(x, Y0 + 54, x, Y0 + 495);
}

namespace {

// "Name (class natures)": the name, the bracket and the class in the table font, the
// nature glyphs in the astrological font, then the closing bracket.
void drawStarColumn(WheelCanvas& c, int y, const std::string& label) {
  const size_t open = label.find('(');
  const int p = open == std::string::npos ? static_cast<int>(label.size()) : static_cast<int>(open) + 1;
  const size_t close = label.find(')', open == std::string::npos ? 0 : open);
  const int q = close == std::string::npos ? static_cast<int>(label.size()) + 1 : static_cast<int>(close) + 1;
  c.draw.font(3, 16, 8, 0, 0, 0);
  for (int i = 1; i <= p + 1 && i <= static_cast<int>(label.size()); ++i)
    c.text(754 + 8 * i, y, label.substr(i - 1, 1));
  if (open == std::string::npos) return;
  // The nature glyphs stand 2 units further right than the older layout had them, where
  // the first ran into the magnitude before it.
  c.draw.font(1, 15, 0, 0, 0, 0);
  for (int j = p + 3; j <= q - 1 && j <= static_cast<int>(label.size()); ++j)
    if (label[j - 1] != ' ') c.text(746 + 8 * j, y + 1, label.substr(j - 1, 1));
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.text(752 + 8 * q, y, ")");
}

bool horaryStrengthRow(int row) { return row == 1 || row == 2 || (row >= 5 && row <= 9); }

}  // namespace

void DrawPlanetTableRow(WheelCanvas& c, BodyIndex b) {
  if (b == body::PartOfFortune) return;  // the Part of Fortune has no row here
  const int r = TableRowOfBody(b).value;
  if (r == 0) return;
  const int X0 = c.wheelRight(), Y0 = c.wheelBottom();
  const int y = Y0 + 56 + 21 * r;
  const std::string& t = c.in.rows.bodyRowTexts[b];
  const ChartKind kind = c.in.modes.displayedChartKind;
  c.brushValue(c.colours.table);

  if (r == 20) {
    c.draw.pen(0, 2, 111, 111, 111);
    c.draw.line(16, y + 19, X0 + 253, y + 19);
  } else {
    if (r == 12 || r == 14 || r == 16)
      c.draw.pen(0, 1, 0, 0, 0);
    else
      c.draw.pen(0, 1, 199, 199, 199);
    c.draw.line(17, y + 18, X0 + 253, y + 18);
  }

  c.draw.font(3, 16, 8, 0, 0, 0);
  static const struct { int from, to, x; } kColumns[] = {
      {1, 11, 150}, {14, 14, 273}, {15, 20, 284}, {21, 22, 339}, {23, 29, 357}, {30, 36, 431}, {37, 43, 506}, {44, 50, 578}};
  for (const auto& col : kColumns) c.text(col.x, y, TextColumns(t, col.from, col.to));
  c.draw.font(2, 15, 5, 0, 0, 0);
  c.text(658, y, TextColumns(t, 51, 54));

  if (kind == ChartKind::Natal) {
    c.draw.font(3, 16, 8, 0, 0, 0);
    c.text(708, y, TextColumns(t, 56, 68));
  } else if (kind == ChartKind::Horary && horaryStrengthRow(r) && t.size() >= 55) {
    const std::string strength = t.substr(54);
    const size_t bracket = strength.find('[');
    const std::string before = strength.substr(0, bracket);
    if (c.in.rows.horaryStrengthRed[b]) c.draw.font(7, 15, 0, 255, 0, 0);
    else c.draw.font(7, 15, 0, 0, 0, 0);
    c.text(690, y, before);
    const int beforeRight = 690 + c.draw.textWidth(TrimRight(before));
    if (bracket != std::string::npos) {
      // The bracket without its inner blanks, ending short of the column's rule at x 753.
      std::string bracketed;
      for (char ch : strength.substr(bracket))
        if (ch != ' ') bracketed += ch;
      if (c.in.rows.horaryStrengthBlue[b]) c.draw.font(7, 15, 0, 0, 0, 255);
      else c.draw.font(7, 15, 0, 0, 0, 0);
      c.text(std::max(beforeRight + 2, 750 - c.draw.textWidth(bracketed)), y, bracketed);
    }
  }

  c.draw.font(3, 16, 0, 0, 0, 0);
  c.text(243, y, TextColumns(t, 12, 12));
  if (t.size() >= 13) DrawTableSignGlyph(c, 172, y, static_cast<unsigned char>(t[12]));

  if (c.in.rows.bodyCriticalMarks[b] == '!' && kind != ChartKind::Horary && kind != ChartKind::Election) {
    c.draw.font(3, 18, 8, 255, 0, 0);
    c.text(253, y - 1, "!");
  }
  const std::string& star = c.in.rows.bodyStarLabels[b];
  if (!star.empty()) drawStarColumn(c, y, star);

  c.bodyGlyphFont(b);
  const int gx = b == body::Chiron ? 24 : 25,
            gy = (b == body::Chiron || b == body::Selena || b == body::Proserpina) ? y - 2 : y - 1;
  c.glyph(gx, gy, BodyIndexGlyph(b));

  // The name column ends at the rule at x 140; a name that would run into the longitudes
  // takes its short form ("Сев.Узел").
  constexpr int kNameLeft = 45, kNameRight = 137;
  std::string name;
  BodyName(b.value, name);
  c.draw.font(5, 16, 8, 0, 0, 0);
  if (kNameLeft + c.draw.textWidth(name) > kNameRight) BodyNameShort(b.value, name);
  c.text(kNameLeft, y - 1, name);
}

}  // namespace vm
