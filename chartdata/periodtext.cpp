/*
 * Turns a stored period line into the row of text shown for it. ReadPeriodRow cuts the line by
 * fixed columns and lets its length decide which parts exist, and DaylightRuleText puts each
 * ten-character rule into Russian words, with OrdinalWord supplying the form that agrees with the
 * weekday's gender.
 */
#include "chartdata/periodtext.h"

#include "chartdata/columns.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/words.h"

namespace vm {
namespace {

// The order is that of the columns in OrdinalWord's table, which is indexed by these values.
enum class Gender { Neuter,
                    Feminine,
                    Masculine };

// Counts from 0 for Sunday, the only neuter name; Wednesday, Friday and Saturday are feminine.
Gender weekdayGender(int weekday) {
  if (weekday == 0) return Gender::Neuter;
  if (weekday == 3 || weekday == 5 || weekday == 6) return Gender::Feminine;
  return Gender::Masculine;
}

// Columns of 1-based positions, as the file format counts them.
std::string cols(std::string_view line, size_t from, size_t to) {
  return std::string(Field(line, from - 1, to - from + 1));
}

}  // namespace

std::string OrdinalWord(int index, int weekday) {
  // Neuter, feminine, masculine for each index.
  static const char* const kWords[6][3] = {
      {"Последнее", "Последняя", "Последний"},
      {"Первое", "Первая", "Первый"},
      {"Второе", "Вторая", "Второй"},
      {"Третье", "Третья", "Третий"},
      {"Четвёртое", "Четвёртая", "Четвёртый"},
      {"Пятое", "Пятая", "Пятый"},
  };
  // Index 0 is "last" and 1 to 5 count from the start of the month; anything outside the table
  // gives an empty word.
  if (index < 0 || index > 5 || weekday < 0 || weekday > 6) return {};
  return Ru(kWords[index][static_cast<int>(weekdayGender(weekday))]);
}

std::string DaylightRuleText(std::string_view rule) {
  const char kind = ColumnChar(rule, 0);
  int weekday = ColumnChar(rule, 1) - '0';
  // The file writes Sunday as 7, the word tables use 0.
  if (weekday == 7) weekday = 0;
  std::string day;
  auto ordinalDay = [&](int index) {
    std::string name;
    WeekdayShortName(weekday, name);
    return OrdinalWord(index, weekday) + " " + name;
  };
  // The first character selects the form: "05" shows as 5, "25" as 25, "47" as the first Sunday
  // and "L7" as the last.
  if (kind == '0')
    day = std::string(1, ColumnChar(rule, 1));
  else if (kind >= '1' && kind <= '3')
    day = cols(rule, 1, 2);
  else if (kind >= '4' && kind <= '9')
    day = ordinalDay(kind - '3');
  else if (kind == 'L')
    day = ordinalDay(0);
  std::string month;
  MonthNameGenitive(ColumnInt(rule, 2, 2), month);
  return day + " " + month + " " + cols(rule, 5, 6) + ":" + cols(rule, 7, 8) + ":" + cols(rule, 9, 10);
}

std::optional<PeriodRow> ReadPeriodRow(std::string_view line) {
  if (line.size() <= 20) return std::nullopt;
  PeriodRow row;
  row.line = std::string(line);
  row.key = cols(line, 1, 14);
  std::string t = std::string(7, ' ') + cols(line, 7, 8) + "." + cols(line, 5, 6) + "." +
                  cols(line, 1, 4) + "  " + cols(line, 9, 10) + ":" + cols(line, 11, 12) + ":" +
                  cols(line, 13, 14) + "   ";
  const char c16 = ColumnChar(line, 15);
  // Column 16 is the first hour digit of a known offset; a '?' there, as in the undetermined
  // offset of ComposePeriodLine, shows one question mark in a field of the same width.
  if (c16 == '?' || c16 == 'S')
    t += "    ?    ";
  else
    t += " " + cols(line, 15, 17) + ":" + cols(line, 19, 20) + ":" + cols(line, 22, 23) + "  ";
  t += "  ";
  // Up to 24 characters there is no daylight time. A line with rules but no shift, up to 44
  // characters, is shown with one hour.
  if (line.size() <= 24)
    t += std::string(9, ' ');
  else if (line.size() <= 44)
    t += "+01:00:00";
  else
    t += cols(line, 44, 52);
  t += "   ";
  if (line.size() > 24) {
    // Padding the first rule to 33 characters keeps the second one in the same column of every
    // row.
    t += PadRight(DaylightRuleText(Field(line, 23, 10)), 33);
    t += DaylightRuleText(Field(line, 33, 10)).substr(0, 33);
  }
  row.text = TrimRight(t);
  return row;
}

}  // namespace vm
