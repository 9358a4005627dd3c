#pragma once
// The numberings of chart points in the interpretation texts, kept apart from the chart
// store's numberings: the two-digit number of a point in the keyed-paragraph files
// (TextPointNumber) and the number of a point in the aspect-keyed files and in the names
// of the aspect texts (AspectPointNumber). Each is its own type, so that a BodyIndex, a
// TableRow or an ObjectCode never passes for one of them; the conversions below are the
// only way between them.
#include "core/points.h"

#include <array>
#include <string>
#include <string_view>

namespace vm {

// The text number of a body -7..13; the South Node shares the North Node's 11. The Vertex
// has no body number: kVertexTextNumber.
TextPointNumber TextPointNumberOfBody(BodyIndex b);
inline constexpr TextPointNumber kVertexTextNumber{22};
inline constexpr TextPointNumber kPartOfFortuneTextNumber{21};

// The aspect number of a planet-table row 1..33 (22..33 the cusps I..XII).
AspectPointNumber AspectPointNumberOfRow(int planetTableRow);
// The aspect number of an ObjectCode: the nodes 3, 4 become 11, 12 and Mercury..Pluto
// 5..12 become 3..10; every other code keeps its number.
AspectPointNumber AspectPointNumberOfObject(ObjectCode code);
// Whether an aspect number is an angle or a house cusp (13..24).
inline bool IsCuspAspectPoint(AspectPointNumber n) { return n.value >= 13 && n.value <= 24; }
// Whether two points stand opposite each other in every chart, so their opposition is no
// aspect: the two nodes, the Ascendant and the Descendant, the MC and the IC.
bool AlwaysOpposite(AspectPointNumber a, AspectPointNumber b);
// The reverse: the ObjectCode of an aspect number.
ObjectCode ObjectCodeOfAspectPoint(AspectPointNumber n);
// The planet-table row 1..33 of an ObjectCode: 1..12 themselves, cusps 13..24 plus 9, the
// other points by their rows; 0 for none.
int PlanetTableRowOfObjectCode(ObjectCode code);

// The bodies in the order the planet sections walk them: Sun, Moon, North Node, Mercury ..
// Pluto, Chiron, Proserpina, Lilith, Selena, Ceres, Pallas, Juno, Vesta, Part of Fortune.
inline constexpr std::array<BodyIndex, 20> kBodyReadingOrder = {
    body::Sun, body::Moon, body::NorthNode, body::Mercury, body::Venus,
    body::Mars, body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
    body::Pluto, body::Chiron, body::Proserpina, body::BlackMoon, body::Selena,
    body::Ceres, body::Pallas, body::Juno, body::Vesta, body::PartOfFortune};

// Names of a point by its aspect number in four cases (empty for a number outside the
// table: 0, 25..89, 99 ...).
enum class GrammaticalCase {
  Nominative,    // "Солнце"
  Genitive,      // "Солнца"
  Dative,        // "Солнцу"
  Instrumental,  // "Солнцем"
};
std::string PointNameByNumber(AspectPointNumber n, GrammaticalCase c = GrammaticalCase::Nominative);

// The angle of the aspect whose glyph a text holds, in the precedence contraparallel (666),
// parallel (999), opposition, quincunx, semisextile, square, trine, sextile, conjunction;
// -1 when none is present.
int AspectGlyphAngle(std::string_view text);

}  // namespace vm
