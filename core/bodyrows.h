#pragma once
// The body catalogue: every chart body, one row each by BodyIndex -7..13, with its numbers in
// the other numberings, its glyph in "ZIDEREVA", the ephemeris library's number and its
// Russian names. The numbering conversions, the glyph lookups, the library's calls and the
// name tables read it; a new body is a new row here.
#include "core/ephemeris.h"
#include "core/points.h"

#include <array>
#include <cstddef>

namespace vm {

// A body the library does not compute: Proserpina has its own table, the Black Moon, Selena
// and the Part of Fortune are the chart's own points.
inline constexpr int kNoLibraryBody = -1;

// The grammatical gender of a body's Russian name, which its predicates take («Венера
// изменила», «Марс изменил», «Солнце изменило»).
enum class NameGender { Masculine,
                        Feminine,
                        Neuter };

struct BodyRow {
  BodyIndex body;
  ObjectCode object;  // its number in the glyph and text helpers
  TableRow row;       // its row of the planet table and the point lists
  unsigned char glyph;
  int libraryBody;           // eph::Body, or kNoLibraryBody (the nodes: the true node, the South opposite)
  const char* nominative;    // UTF-8
  const char* genitive;      // UTF-8
  const char* dative;        // UTF-8
  const char* instrumental;  // UTF-8
  NameGender gender;
};

inline constexpr int kBodyCount = body::Last - body::First + 1;

inline constexpr std::array<BodyRow, kBodyCount> kBodyRows = {{
    {body::Proserpina, object::Proserpina, row::Proserpina, 153, kNoLibraryBody, "Прозерпина", "Прозерпины",
     "Прозерпине", "Прозерпиной", NameGender::Feminine},
    {body::BlackMoon, object::BlackMoon, row::BlackMoon, 152, kNoLibraryBody, "Лилит", "Лилит", "Лилит", "Лилит", NameGender::Feminine},
    {body::Selena, object::Selena, row::Selena, 151, kNoLibraryBody, "Селена", "Селены", "Селене", "Селеной", NameGender::Feminine},
    {body::Vesta, object::Vesta, row::Vesta, 125, eph::Vesta, "Веста", "Весты", "Весте", "Вестой", NameGender::Feminine},
    {body::Juno, object::Juno, row::Juno, 123, eph::Juno, "Юнона", "Юноны", "Юноне", "Юноной", NameGender::Feminine},
    {body::Pallas, object::Pallas, row::Pallas, 124, eph::Pallas, "Паллада", "Паллады", "Палладе", "Палладой", NameGender::Feminine},
    {body::Ceres, object::Ceres, row::Ceres, 122, eph::Ceres, "Церера", "Цереры", "Церере", "Церерой", NameGender::Feminine},
    {body::Chiron, object::Chiron, row::Chiron, 120, eph::Chiron, "Хирон", "Хирона", "Хирону", "Хироном", NameGender::Masculine},
    {body::Sun, ObjectCode{1}, TableRow{1}, 91, eph::Sun, "Солнце", "Солнца", "Солнцу", "Солнцем", NameGender::Neuter},
    {body::Moon, ObjectCode{2}, TableRow{2}, 95, eph::Moon, "Луна", "Луны", "Луне", "Луной", NameGender::Feminine},
    {body::NorthNode, ObjectCode{3}, TableRow{3}, 148, eph::TrueNode, "Северный Узел", "Северного Лунного Узла",
     "Северному Узлу", "Северным Узлом", NameGender::Masculine},
    {body::SouthNode, ObjectCode{4}, TableRow{4}, 150, eph::TrueNode, "Южный Узел", "Южного Лунного Узла",
     "Южному Узлу", "Южным Узлом", NameGender::Masculine},
    {body::Mercury, ObjectCode{5}, TableRow{5}, 96, eph::Mercury, "Меркурий", "Меркурия", "Меркурию", "Меркурием", NameGender::Masculine},
    {body::Venus, ObjectCode{6}, TableRow{6}, 98, eph::Venus, "Венера", "Венеры", "Венере", "Венерой", NameGender::Feminine},
    {body::Mars, ObjectCode{7}, TableRow{7}, 102, eph::Mars, "Марс", "Марса", "Марсу", "Марсом", NameGender::Masculine},
    {body::Jupiter, ObjectCode{8}, TableRow{8}, 106, eph::Jupiter, "Юпитер", "Юпитера", "Юпитеру", "Юпитером", NameGender::Masculine},
    {body::Saturn, ObjectCode{9}, TableRow{9}, 109, eph::Saturn, "Сатурн", "Сатурна", "Сатурну", "Сатурном", NameGender::Masculine},
    {body::Uranus, ObjectCode{10}, TableRow{10}, 111, eph::Uranus, "Уран", "Урана", "Урану", "Ураном", NameGender::Masculine},
    {body::Neptune, ObjectCode{11}, TableRow{11}, 114, eph::Neptune, "Нептун", "Нептуна", "Нептуну", "Нептуном", NameGender::Masculine},
    {body::Pluto, ObjectCode{12}, TableRow{12}, 119, eph::Pluto, "Плутон", "Плутона", "Плутону", "Плутоном", NameGender::Masculine},
    {body::PartOfFortune, object::PartOfFortune, row::PartOfFortune, 155, kNoLibraryBody, "Парс Фортуны",
     "Парса Фортуны", "Парсу Фортуны", "Парсом Фортуны", NameGender::Masculine},
}};

// The Part of Fortune as the wheel and the tables draw it: a "SYMBOL" character.
inline constexpr unsigned char kPartOfFortuneSymbol = 197;

// The row of a body -7..13.
constexpr const BodyRow& BodyRowOf(BodyIndex b) { return kBodyRows[static_cast<std::size_t>(b - body::First)]; }

}  // namespace vm
