#pragma once
// The numberings of chart points. Three of them share the numbers 1 to 12 and differ
// above: the body number of the chart store (BodyIndex), the object code of the glyph and
// text helpers (ObjectCode) and the row of the planet table and point lists (TableRow).
// Rows 22 and above mean different things to different lookups, so each numbering is its
// own type: a number of one never passes for a number of another, and the conversions
// below (one table each) are the only way between them.

#include <compare>
#include <type_traits>

namespace vm {

// A point number of one numbering. Numbers of one numbering compare with each other and
// their difference is a plain offset; `value` is the plain number (array offsets, file
// columns, the ephemeris library's numbers). An int or a number of another numbering
// becomes one only by an explicit conversion.
template <typename Numbering>
struct PointNumber {
  int value = 0;
  constexpr PointNumber() = default;
  constexpr explicit PointNumber(int v) : value(v) {}
  constexpr explicit operator int() const { return value; }
  constexpr PointNumber& operator++() {
    ++value;
    return *this;
  }
  constexpr PointNumber& operator--() {
    --value;
    return *this;
  }
  constexpr bool operator==(const PointNumber&) const = default;
  constexpr auto operator<=>(const PointNumber&) const = default;
  // How many places a lies after b in their numbering.
  friend constexpr int operator-(PointNumber a, PointNumber b) { return a.value - b.value; }
};
// Numbers of two numberings are never compared.
template <typename A, typename B>
requires(!std::is_same_v<A, B>) bool operator==(PointNumber<A>, PointNumber<B>) = delete;
template <typename A, typename B>
requires(!std::is_same_v<A, B>) auto operator<=>(PointNumber<A>, PointNumber<B>) = delete;

// The numbers first..last of one numbering in order, for range loops.
template <typename Numbering>
struct PointRange {
  PointNumber<Numbering> first, last;
  struct iterator {
    PointNumber<Numbering> at;
    constexpr PointNumber<Numbering> operator*() const { return at; }
    constexpr iterator& operator++() {
      ++at;
      return *this;
    }
    constexpr bool operator==(const iterator&) const = default;
  };
  constexpr iterator begin() const { return {first}; }
  constexpr iterator end() const { return {PointNumber<Numbering>(last.value + 1)}; }
};
template <typename Numbering>
constexpr PointRange<Numbering> Range(PointNumber<Numbering> first, PointNumber<Numbering> last) {
  return {first, last};
}
// The number of a chart body in the chart store.
using BodyIndex = PointNumber<struct BodyNumbering>;
namespace body {
inline constexpr BodyIndex Proserpina{-7}, BlackMoon{-6}, Selena{-5}, Vesta{-4}, Juno{-3},
    Pallas{-2}, Ceres{-1}, Chiron{0}, Sun{1}, Moon{2}, NorthNode{3}, SouthNode{4}, Mercury{5},
    Venus{6}, Mars{7}, Jupiter{8}, Saturn{9}, Uranus{10}, Neptune{11}, Pluto{12},
    PartOfFortune{13};
inline constexpr BodyIndex First = Proserpina, Last = PartOfFortune;
inline constexpr bool IsBody(BodyIndex b) { return b >= First && b <= Last; }
inline constexpr bool IsPlanet(BodyIndex b) { return b >= Sun && b <= Pluto; }  // 1..12
inline constexpr bool IsNode(BodyIndex b) { return b == NorthNode || b == SouthNode; }
// Every body -7..13, and the planets and nodes Sun..Pluto (1..12).
inline constexpr PointRange<BodyNumbering> All() { return {First, Last}; }
inline constexpr PointRange<BodyNumbering> Planets() { return {Sun, Pluto}; }
}  // namespace body

// The number of a chart point in the glyph and text helpers and the interpretation texts.
using ObjectCode = PointNumber<struct ObjectNumbering>;
namespace object {
inline constexpr ObjectCode Ascendant{13}, Midheaven{14}, Descendant{15}, ImumCoeli{16},
    CuspII{17}, CuspIII{18}, CuspV{19}, CuspVI{20}, CuspVIII{21}, CuspIX{22}, CuspXI{23},
    CuspXII{24}, Vertex{25}, Antivertex{26}, PartOfFortune{90}, Selena{91}, BlackMoon{92},
    Chiron{93}, Proserpina{94}, Ceres{95}, Pallas{96}, Juno{97}, Vesta{98}, LifePoint{99};
}  // namespace object

// The body of an object code (1..12, 90..98), or NoBody for the angles, cusps, Vertex,
// Antivertex, the life point and numbers outside the table.
inline constexpr BodyIndex NoBody{-100};
BodyIndex BodyOfObjectCode(ObjectCode code);
// The object code of a body -7..13 (the Part of Fortune is 90), 0 outside.
ObjectCode ObjectCodeOfBody(BodyIndex b);
// The house cusp (1..12) an object code 13..24 stands for, 0 for any other code:
// 13 Asc = 1, 14 MC = 10, 15 Desc = 7, 16 IC = 4, 17..24 = cusps 2, 3, 5, 6, 8, 9, 11, 12.
int CuspOfObjectCode(ObjectCode code);

// Rows 1..21 of the planet table and the point lists of the horary and time-dynamics
// windows: 1..12 as BodyIndex, then Chiron, Proserpina, Black Moon, Selena, the four
// asteroids and the Part of Fortune.
using TableRow = PointNumber<struct TableRowNumbering>;
namespace row {
inline constexpr TableRow Chiron{13}, Proserpina{14}, BlackMoon{15}, Selena{16}, Ceres{17},
    Pallas{18}, Juno{19}, Vesta{20}, PartOfFortune{21};
inline constexpr TableRow LastBodyRow{21};
}  // namespace row
// The body of a table row 1..21, NoBody outside.
BodyIndex BodyOfTableRow(TableRow r);
// The table row of a body -7..13, 0 outside.
TableRow TableRowOfBody(BodyIndex b);

// Rows 22..33 of the planet table: the cusps I..XII in order.
namespace planetTableRow {
inline constexpr int FirstCusp = 22, LastCusp = 33;
inline constexpr int OfCusp(int cusp) { return 21 + cusp; }
inline constexpr int CuspOf(int r) { return r >= FirstCusp && r <= LastCusp ? r - 21 : 0; }
}  // namespace planetTableRow

// Rows 22..33 of the lookups by point number (positions and declinations at any T): the
// angles first, then the intermediate cusps.
namespace angleRow {
inline constexpr int Ascendant = 22, Midheaven = 23, Descendant = 24, ImumCoeli = 25,
                     First = 22, Last = 33;
}  // namespace angleRow
// The cusp 1..12 of an angle row 22..33 (1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12), 0 outside.
int CuspOfAngleRow(int r);
inline bool IsAngleRowOfAnAngle(int r) { return r >= angleRow::Ascendant && r <= angleRow::ImumCoeli; }

// Rows 22..34 of the radix-house lookup: 22 the Vertex, 23..34 the cusps 1..12.
namespace radixHouseRow {
inline constexpr int Vertex = 22, FirstCusp = 23, LastCusp = 34;
inline constexpr int OfCusp(int cusp) { return 22 + cusp; }
}  // namespace radixHouseRow

// The number of a chart object in the judgement rules and the interpretation rule language:
// 1 Sun, 2 Moon, 3..10 Mercury..Pluto, 11 and 12 the nodes, 13 Black Moon, 14 Selena,
// 15 Chiron, 16 Proserpina, 17..20 Ceres, Pallas, Juno, Vesta, 21 Part of Fortune, 22..33
// the cusps of houses 1..12. The conversions live with the rule language (interp/).
using RuleObjectNumber = PointNumber<struct RuleObjectNumbering>;

// The two-digit number of a point in the keyed-paragraph files: 01 Sun .. 21 Part of
// Fortune, 22 Vertex; 0 when the point has no number of its own.
using TextPointNumber = PointNumber<struct TextPointNumbering>;

// The number of a point in the aspect-keyed files and in the names of the aspect texts:
// 1..12 the planets and nodes, 13..24 the angles and cusps, 90..98 the other points; 0 no
// point (an entry whose partner is not recognised).
using AspectPointNumber = PointNumber<struct AspectPointNumbering>;

}  // namespace vm
