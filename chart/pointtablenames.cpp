/*
 * Supplies the wording around the point tables: window captions, column headers, search labels,
 * help titles, folder names and the names of saved files. Each function picks its text from the
 * table kind, the displayed chart kind or both, and keeps no state. Most texts pass through Ru
 * into the program's code page, while help titles and folders stay UTF-8. The caption and the file
 * name describe the chart in parallel switches, so a new chart kind needs a decision in both.
 */
#include "chart/pointtablenames.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <cctype>
#include <cstdio>

namespace vm {
namespace {

// The day is written as it is and the month with two digits, as in 5.03.2001.
std::string date(const ChartData& c) {
  return std::to_string(c.moment.day) + "." + TwoDigitText(c.moment.month) + "." + std::to_string(c.moment.year);
}

bool isMidpoints(PointTableKind k) {
  return k == PointTableKind::MidpointsByLongitude || k == PointTableKind::MidpointsByDeclination;
}

// The number or the point as a saved name writes it.
bool typedNumber(const std::string& t) {
  // Only the first character is examined, so a lone sign passes as a number. The cast matters
  // because Cyrillic letters can be negative as plain char, which isdigit does not accept.
  return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '+' || t[0] == '-');
}

}  // namespace

std::string PointTableCaption(PointTableKind kind, const TableChartContext& c) {
  std::string title;
  switch (kind) {
    case PointTableKind::ArabicParts:
      // The day or night word appears only when the night formula is on; otherwise byDay has no
      // effect on the caption.
      title = Ru("Парсы") + (c.nightFormulaOn ? Ru(c.byDay ? " дневные" : " ночные") : "") + " - ";
      break;
    case PointTableKind::Asteroids: title = Ru("Астероиды - "); break;
    case PointTableKind::FixedStars: title = Ru("Неподвижные звезды - "); break;
    case PointTableKind::MidpointsByLongitude: title = Ru("Мидпойнты по долготе - "); break;
    case PointTableKind::MidpointsByDeclination: title = Ru("Мидпойнты по склонению - "); break;
  }
  const ChartData& ch = c.chart;
  switch (c.displayedKind) {
    // A live chart is identified by its date and time alone; its name is not used.
    case ChartKind::Live:
      return title + date(ch) + "  " + std::to_string(ch.moment.hour) + ":" + TwoDigitText(ch.moment.minute) + " GMT";
    case ChartKind::Relocation: return title + ch.name + " - " + c.relocationPlace;
    case ChartKind::SolarReturn:
      return title + ch.name + Ru(c.steConjunction ? " - СТЭ-конъюнкция " : " - соляр ") +
             std::to_string(ch.moment.year);
    case ChartKind::LunarReturn: {
      // Midpoint tables go on to spell out the month, with the day and year after it; the other
      // tables use the numeric date.
      if (!isMidpoints(kind)) return title + ch.name + Ru(" - лунар ") + date(ch);
      std::string month;
      MonthNameGenitive(ch.moment.month, month);
      return title + ch.name + Ru(" - лунар ") + month + " " + std::to_string(ch.moment.day) + ", " +
             std::to_string(ch.moment.year);
    }
    // These kinds need nothing beyond the chart's name, added after the switch. Listing them
    // instead of using a default lets a compiler warn about an unhandled new kind.
    case ChartKind::None:
    case ChartKind::Natal:
    case ChartKind::SearchHorary:
    case ChartKind::Event:
    case ChartKind::Horary:
    case ChartKind::Election:
    case ChartKind::CombinedWithEvent:
    case ChartKind::CombinedPersons: break;
  }
  return title + ch.name;
}

std::string PointTableColumnHeader(PointTableKind kind) {
  // The blanks inside these strings set the column positions, so changing one shifts each heading
  // after it.
  switch (kind) {
    case PointTableKind::ArabicParts: return Ru("ТОЧКА                          ДОЛГОТА      ДОМ ");
    case PointTableKind::Asteroids:
      return Ru("НАЗВАНИЕ        НОМЕР    ДОЛГОТА        ШИРОТА    СОЕДИНЕНИЕ С ПЛАНЕТАМИ");
    case PointTableKind::FixedStars:
      return Ru("НАЗВАНИЕ       ЯРК.     ДОЛГОТА        ШИРОТА       ПВ       СКЛОНЕНИЕ");
    case PointTableKind::MidpointsByLongitude:
      return Ru("МИДПОЙНТ             ДОЛГОТА    ДОМ   СОЕДИНЕНИЕ С ПЛАНЕТАМИ");
    case PointTableKind::MidpointsByDeclination:
      return Ru("МИДПОЙНТ          СКЛ.  |      ПАРАЛЛЕЛЬ       |    КОНТРПАРАЛЛЕЛЬ");
  }
  return {};
}

int PointTableColumnHeaderLeft(PointTableKind kind) {
  switch (kind) {
    case PointTableKind::ArabicParts: return 17;
    case PointTableKind::MidpointsByLongitude: return 32;
    case PointTableKind::MidpointsByDeclination: return 35;
    default: return 14;
  }
}

std::string PointTableSearchLabel(PointTableKind kind) {
  switch (kind) {
    case PointTableKind::ArabicParts: return Ru("Парсы в");
    case PointTableKind::Asteroids: return Ru("Астероиды в");
    case PointTableKind::FixedStars: return Ru("Звезды в");
    // Both midpoint tables share this label.
    default: return Ru("Мидпойнты в");
  }
}

Utf8Text PointTableHelpTitle(PointTableKind kind) {
  switch (kind) {
    case PointTableKind::ArabicParts: return "Парсы";
    case PointTableKind::Asteroids: return "Астероиды";
    case PointTableKind::FixedStars: return "Неподвижные звезды";
    case PointTableKind::MidpointsByLongitude: return "Мидпойнты по долготе";
    case PointTableKind::MidpointsByDeclination: return "Мидпойнты по склонению";
  }
  return {};
}

// The folder is the help title itself, so rewording a title also changes where that table's files
// are looked for or put.
Utf8Text PointTableFolder(PointTableKind kind) { return PointTableHelpTitle(kind); }

// Builds the chart part first, then appends the search part if search is not null. The chart part
// differs from the caption where needed: the live time is written 14-05, since Windows does not
// allow a colon in file names.
std::string SavedTableFileName(const TableChartContext& c, const SearchNaming* search) {
  const ChartData& ch = c.chart;
  std::string name;
  switch (c.displayedKind) {
    case ChartKind::Live: name = date(ch) + "  " + std::to_string(ch.moment.hour) + "-" + TwoDigitText(ch.moment.minute); break;
    case ChartKind::Relocation: name = ch.name + " - " + c.relocationPlace; break;
    case ChartKind::SolarReturn:
      name = ch.name + Ru(c.steConjunction ? " - СТЭ' " : " - соляр' ") + std::to_string(ch.moment.year);
      break;
    case ChartKind::LunarReturn: name = ch.name + Ru(" - лунар ") + date(ch); break;
    case ChartKind::None:
    case ChartKind::Natal:
    case ChartKind::SearchHorary:
    case ChartKind::Event:
    case ChartKind::Horary:
    case ChartKind::Election:
    case ChartKind::CombinedWithEvent:
    case ChartKind::CombinedPersons: name = ch.name; break;
  }
  if (search) {
    const std::string point = Trim(search->point);
    const std::string aspect = Trim(search->aspect);
    auto pointPart = [&](bool withDegreeSign) {
      // A named point is cut to its first two bytes, which are two letters in a one-byte code
      // page. An empty point stays empty.
      if (!typedNumber(point)) return point.substr(0, 2);
      return point + (withDegreeSign ? "\xB0" : "");
    };
    if (search->declination) {
      name += Ru(search->parallel ? " - прл " : " - кпр ");
      if (typedNumber(point)) {
        // The sign becomes a letter for south or north: "-12" gives "12°ю", while "+5" and "5"
        // both give "5°с".
        const bool negative = point[0] == '-';
        const std::string digits = point[0] == '+' || point[0] == '-' ? point.substr(1) : point;
        name += digits + (negative ? Ru("°ю") : Ru("°с"));
      } else {
        name += point.substr(0, 2);
      }
    } else if (typedNumber(aspect)) {
      // An aspect typed as an angle is kept as a number: 45 with point 120 gives " - 45° - 120°".
      name += " - " + aspect + Ru("° - ") + pointPart(true);
    } else {
      // The words must match the search's aspect text exactly. A conjunction has an empty short
      // form, so only the point follows the dash, and an unknown word gives the same result.
      // "трине" with point 15 gives " - трин 15°".
      static const std::pair<const char*, const char*> kShort[5] = {
          {"соединении", ""}, {"трине", "трин "}, {"секстиле", "секстиль "}, {"квадрате", "кв "}, {"оппозиции", "опп "}};
      std::string shortForm;
      for (const auto& [word, abbrev] : kShort)
        if (aspect == Ru(word)) shortForm = Ru(abbrev);
      name += " - " + shortForm + pointPart(true);
    }
  }
  return SavedFileName(name, "rtf");
}

}  // namespace vm
