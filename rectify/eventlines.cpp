/*
 * Turns events into fixed-column text lines and reads them back. The writers put the date in front
 * and the numbers at the very end, with words between; the readers take their fields from the two
 * ends by position and skip the words, so new wording leaves old lines readable. Writer and reader
 * share nothing but these positions, so a width changed in one must change in the other.
 */
#include "rectify/eventlines.h"

#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/placetext.h"
#include "core/words.h"
#include "rectify/natalsolarrecipes.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {


// Whole number of a field; nothing when it holds anything but blanks and digits.
std::optional<int> number(const std::string& text) {
  // Blanks are skipped wherever they stand, so " 3" gives 3 and "1 2" gives 12; a sign, a letter
  // or a field of blanks alone gives nothing. The callers here pass at most four characters, so
  // the sum cannot overflow.
  bool any = false;
  int v = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    any = true;
  }
  if (!any) return std::nullopt;
  return v;
}

struct EquatorialRow {
  const char* listText;
  const char* word1;
  const char* word2;
};
// Indexed by event number, so row 0 is a filler and the size stays kEquatorialEventKinds + 1. Row
// 19 holds the form for a woman's chart.
constexpr std::array<EquatorialRow, 21> kEquatorialWords = {{
    {"", "", ""},
    {"Бракосочетание", "^Бракосочетание", ""},
    {"Развод", "^Развод", ""},
    {"Рождение ребенка", "^Рождение", "^ребенка"},
    {"Поступление в ВУЗ, получение высшего образования", "^Высшее", "^образование"},
    {"Эмиграция", "^Эмиграция", ""},
    {"Серьезная болезнь", "^Болезнь", ""},
    {"Травма, операция, экстремальная ситуация...Смерть", "^Экстремальная", "^ситуация"},
    {"Судебное разбирательство", "^Суд", ""},
    {"Тюремное заключение, больничная изоляция", "^Ограничение", "^свободы"},
    {"Смерть матери", "^Смерть", "^матери"},
    {"Смерть отца", "^Смерть отца", ""},
    {"Смерть бабушки", "^Смерть", "^бабушки"},
    {"Смерть деда", "^Смерть деда", ""},
    {"Смерть ребенка", "^Смерть", "^ребенка"},
    {"Смерть брата, сестры", "^Смерть", "^брата (сестры)"},
    {"Смерть двоюродного брата или сестры", "^Смерть двоюр.", "^брата (сестры)"},
    {"Смерть дяди, тетки", "^Смерть", "^дяди (тетки)"},
    {"Смерть племянника", "^Смерть", "^племянника"},
    {"Смерть супруга, любимого человека", "^Смерть мужа", "^(любовника)"},
    {"Прерывание беременности", "^Прерывание", "^беременности"},
}};

}  // namespace

EquatorialEventWordsEntry EquatorialEventWords(int event, ChartSex sex) {
  if (event < 1 || event > kEquatorialEventKinds) return {};
  const EquatorialRow& row = kEquatorialWords[event];
  EquatorialEventWordsEntry e{Ru(row.listText), Ru(row.word1), Ru(row.word2)};
  // Any sex other than Female takes the replacement; the list text stays the same.
  if (event == 19 && sex != ChartSex::Female) {
    e.word1 = Ru("^Смерть жены");
    e.word2 = Ru("^(любовницы)");
  }
  return e;
}

std::string EventWordWithoutCaret(const std::string& word) {
  return !word.empty() && word[0] == '^' ? word.substr(1) : word;
}

std::string EquatorialEventLine(int month, int year, int event, ChartSex sex) {
  const auto w = EquatorialEventWords(event, sex);
  // The number follows the second word without a blank, as in "Рождение ребенка03"; the reader
  // cuts off the last two characters and needs no separator.
  return TwoDigitText(std::abs(month)) + "." + ZeroPadded(std::abs(year), 4) + "  " + EventWordWithoutCaret(w.word1) + " " +
         EventWordWithoutCaret(w.word2) + TwoDigitText(std::abs(event));
}

std::optional<EquatorialEvent> ParseEquatorialEventLine(const std::string& line) {
  // Seven characters of date plus two of number, so the two ends cannot overlap. Ranges are not
  // judged here: a line starting "13.1990" yields month 13.
  if (line.size() < 9) return std::nullopt;
  const auto month = number(line.substr(0, 2));
  const auto year = number(line.substr(3, 4));
  const auto event = number(line.substr(line.size() - 2));
  if (!month || !year || !event) return std::nullopt;
  return EquatorialEvent{*month, *year, *event};
}

std::string SolarPlaceCoordinateText(const SolarReturnPlace& p) {
  return PlaceText(p.coordinates, "-");
}

std::string RectificationEventLine(const NatalSolarEvent& e, const SolarReturnPlace& p,
                                   ChartSex sex) {
  std::string place;
  // A name gets 21 blanks and is cut to 24 characters: six grow to 27 and lose three. A blank name
  // gives way to the coordinates.
  if (p.name.find_first_not_of(' ') != std::string::npos)
    place = (p.name + std::string(21, ' ')).substr(0, 24) + " ";
  else
    place = SolarPlaceCoordinateText(p);
  const auto w = NatalSolarEventWords(e.number, sex);
  // The tail takes 13 characters: 55°45'с, 37°37'в and event 7 end the line with "5545с03737в07".
  // Signs are dropped because the letters carry the hemisphere.
  return TwoDigitText(std::abs(e.day)) + "." + TwoDigitText(std::abs(e.month)) + "." + ZeroPadded(std::abs(e.year), 4) + " " +
         TwoDigitText(std::abs(e.hour)) + ":00  " + place + "  " + EventWordWithoutCaret(w.word1) + " " +
         EventWordWithoutCaret(w.word2) + TwoDigitText(std::abs(p.coordinates.latDeg)) + TwoDigitText(std::abs(p.coordinates.latMin)) +
         p.coordinates.latitudeLetter() + ThreePlaceText(std::abs(p.coordinates.lonDeg)) + TwoDigitText(std::abs(p.coordinates.lonMin)) +
         p.coordinates.longitudeLetter() + TwoDigitText(std::abs(e.number));
}

std::optional<NatalSolarEvent> ParseRectificationEventLine(const std::string& line) {
  const size_t n = line.size();
  // 13 characters of "DD.MM.YYYY HH" in front and the 13 of the tail.
  if (n < 13 + 13) return std::nullopt;
  const auto day = number(line.substr(0, 2)), month = number(line.substr(3, 2)),
             year = number(line.substr(6, 4)), hour = number(line.substr(11, 2));
  const auto latDeg = number(line.substr(n - 13, 2)), latMin = number(line.substr(n - 11, 2)),
             lonDeg = number(line.substr(n - 8, 3)), lonMin = number(line.substr(n - 5, 2)),
             event = number(line.substr(n - 2, 2));
  if (!day || !month || !year || !hour || !latDeg || !latMin || !lonDeg || !lonMin || !event)
    return std::nullopt;
  NatalSolarEvent e;
  e.day = *day;
  e.month = *month;
  e.year = *year;
  e.hour = *hour;
  e.number = *event;
  // Only the coordinates come back from the tail; the place name in the middle is not read.
  e.solarReturnPlace =
      EarthPlace::fromHemispheres(*latDeg, *latMin, line[n - 9], *lonDeg, *lonMin, line[n - 3]);
  return e;
}

}  // namespace vm
