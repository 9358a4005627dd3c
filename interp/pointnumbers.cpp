/*
 * Translates chart points from one numbering to another and turns an aspect point number into a
 * declined Russian name. A planet-table row or an object code is first mapped to an aspect point
 * number, which PointNameByNumber then looks up or, for the intermediate cusps, composes. The
 * functions share no state, and each depends on the layout of the numberings it joins, so a
 * renumbering has to be carried through all the tables and offsets here.
 */
#include "interp/pointnumbers.h"

#include "core/aspects.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/words.h"

#include <algorithm>

namespace vm {

TextPointNumber TextPointNumberOfBody(BodyIndex b) {
  switch (b.value) {
    case body::Sun.value: return TextPointNumber(1);
    case body::Moon.value: return TextPointNumber(2);
    case body::NorthNode.value:
    case body::SouthNode.value: return TextPointNumber(11);
    case body::BlackMoon.value: return TextPointNumber(13);
    case body::Selena.value: return TextPointNumber(14);
    case body::Vesta.value: return TextPointNumber(15);
    case body::Juno.value: return TextPointNumber(16);
    case body::Pallas.value: return TextPointNumber(17);
    case body::Ceres.value: return TextPointNumber(18);
    case body::Chiron.value: return TextPointNumber(19);
    case body::Proserpina.value: return TextPointNumber(20);
    case body::PartOfFortune.value: return TextPointNumber(21);
    default:
      // Relies on Mercury to Pluto being consecutive body indices: one offset of 2 serves them
      // all, so index 5 gives 3. A body outside that run and the cases above gets 0.
      if (b >= body::Mercury && b <= body::Pluto) return TextPointNumber(b.value - 2);
      return TextPointNumber(0);
  }
}

AspectPointNumber AspectPointNumberOfRow(int r) {
  // Indexed by the row itself, with slot 0 as filler. The cusp rows 22..33 are in house order but
  // the angles have numbers of their own, so row 22 gives 13 (Ascendant), row 23 gives 17 (cusp
  // II) and row 31 gives 14 (MC).
  static constexpr int kOfRow[34] = {0, 1, 2, 11, 12, 3, 4, 5, 6, 7, 8, 9,
                                     10, 93, 94, 92, 91, 95, 96, 97, 98, 90, 13, 17,
                                     18, 16, 19, 20, 15, 21, 22, 14, 23, 24};
  return AspectPointNumber(r >= 1 && r <= 33 ? kOfRow[r] : 0);
}

bool AlwaysOpposite(AspectPointNumber a, AspectPointNumber b) {
  // Sorting the pair makes the answer independent of argument order.
  const int lo = std::min(a.value, b.value), hi = std::max(a.value, b.value);
  return (lo == 11 && hi == 12) || (lo == 13 && hi == 15) || (lo == 14 && hi == 16);
}

AspectPointNumber AspectPointNumberOfObject(ObjectCode code) {
  const int n = code.value;
  // The two shifts only permute 1..12, so no two codes collide and ObjectCodeOfAspectPoint can
  // undo them: 3 becomes 11 and returns to 3, 12 becomes 10 and returns to 12.
  if (n == 3 || n == 4) return AspectPointNumber(n + 8);
  if (n >= 5 && n <= 12) return AspectPointNumber(n - 2);
  return AspectPointNumber(n);
}

ObjectCode ObjectCodeOfAspectPoint(AspectPointNumber n) {
  if (n.value == 11 || n.value == 12) return ObjectCode(n.value - 8);
  if (n.value >= 3 && n.value <= 10) return ObjectCode(n.value + 2);
  return ObjectCode(n.value);
}

std::string PointNameByNumber(AspectPointNumber n, GrammaticalCase c) {
  struct Names {
    int number;
    const char* forms[4];
  };
  static const Names kNames[] = {
      {1, {"Солнце", "Солнца", "Солнцу", "Солнцем"}},
      {2, {"Луна", "Луны", "Луне", "Луной"}},
      {3, {"Меркурий", "Меркурия", "Меркурию", "Меркурием"}},
      {4, {"Венера", "Венеры", "Венере", "Венерой"}},
      {5, {"Марс", "Марса", "Марсу", "Марсом"}},
      {6, {"Юпитер", "Юпитера", "Юпитеру", "Юпитером"}},
      {7, {"Сатурн", "Сатурна", "Сатурну", "Сатурном"}},
      {8, {"Уран", "Урана", "Урану", "Ураном"}},
      {9, {"Нептун", "Нептуна", "Нептуну", "Нептуном"}},
      {10, {"Плутон", "Плутона", "Плутону", "Плутоном"}},
      {11, {"Северный Лунный Узел", "Северного Лунного Узла", "Северному Лунному Узлу", "Северным Лунным Узлом"}},
      {12, {"Южный Лунный Узел", "Южного Лунного Узла", "Южному Лунному Узлу", "Южным Лунным Узлом"}},
      {13, {"Асцендент", "Асцендента", "Асценденту", "Асцендентом"}},
      {14, {"MC", "MC", "MC", "MC"}},
      {15, {"Десцендент", "Десцендента", "Десценденту", "Десцендентом"}},
      {16, {"IC", "IC", "IC", "IC"}},
      {90, {"Парс Фортуны", "Парса Фортуны", "Парсу Фортуны", "Парсом Фортуны"}},
      {91, {"Селена", "Селены", "Селене", "Селеной"}},
      {92, {"Лилит", "Лилит", "Лилит", "Лилит"}},
      {93, {"Хирон", "Хирона", "Хирону", "Хироном"}},
      {94, {"Прозерпина", "Прозерпины", "Прозерпине", "Прозерпиной"}},
      {95, {"Церера", "Цереры", "Церере", "Церерой"}},
      {96, {"Паллада", "Паллады", "Палладе", "Палладой"}},
      {97, {"Юнона", "Юноны", "Юноне", "Юноной"}},
      {98, {"Веста", "Весты", "Весте", "Вестой"}},
  };
  // The enumerator's value is the index into forms and kCusp, so both must keep the order of
  // GrammaticalCase.
  int form = static_cast<int>(c);
  for (const Names& e : kNames)
    if (e.number == n.value) return Ru(e.forms[form]);
  if (n.value >= 17 && n.value <= 24) {
    // House numbers of points 17..24; the angles I, IV, VII and X are missing because the table
    // above names them. Point 22 takes index 5, which is house 9.
    static constexpr int kHouse[8] = {2, 3, 5, 6, 8, 9, 11, 12};
    static const char* kCusp[4] = {"Куспид ", "Куспида ", "Куспиду ", "Куспидом "};
    std::string ordinal;
    HouseOrdinalGenitive(kHouse[n.value - 17], ordinal);
    return Ru(kCusp[form]) + ordinal + Ru(" дома");
  }
  return {};
}

int AspectGlyphAngle(std::string_view text) {
  static constexpr Aspect kOrder[] = {Aspect::Contraparallel, Aspect::Parallel, Aspect::Opposition,
                                      Aspect::Quincunx,       Aspect::Semisextile, Aspect::Square,
                                      Aspect::Trine,          Aspect::Sextile,  Aspect::Conjunction};
  // The order of kOrder decides, not the position in the text: with a trine glyph ahead of a
  // square glyph the square still wins. The search is for a single byte.
  for (Aspect a : kOrder)
    if (text.find(static_cast<char>(GlyphOf(a))) != std::string_view::npos) return KeyOf(a);
  // Not 0, which is the angle of a conjunction.
  return -1;
}

int PlanetTableRowOfObjectCode(ObjectCode code) {
  if (code >= object::Ascendant && code <= object::CuspXII) return code.value + 9;  // the cusp rows
  // Points other than cusps go through their body index; a code without a body gives row 0, which
  // AspectPointNumberOfRow in turn maps to 0.
  const BodyIndex b = BodyOfObjectCode(code);
  return b == NoBody ? 0 : TableRowOfBody(b).value;
}

}  // namespace vm
