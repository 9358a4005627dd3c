/*
 * Supplies the theme table's fixed column data and turns a day's scores into Russian text. A click
 * passes through ThemeTableDayAt and ThemeColumnAt to a day and a theme, ThemeValues fetches the
 * two numbers of that pair, and ThemeReadingLines words them with paragraphs found in the lines of
 * the prognosis file. The column array is the shared key: theme t is entry t - 1, themes 1..8 have
 * a benefic and a destructive list, and themes 9..11 have a single mark list. Literals are UTF-8
 * and pass through Ru() before they join Windows-1251 text.
 */
#include "forecast/month/themetabletexts.h"

#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/rounding.h"
#include "core/words.h"
#include "forecast/month/monthpage.h"

#include <cstdlib>

namespace vm {

// The entry order is the theme number, which the prognosis keys use too, so entries can't be
// reordered alone. Themes 3 and 7 read the same lists 8 and 9 and differ in their texts only.
const std::array<ThemeTableColumn, kThemeCount>& ThemeTableColumns() {
  static const std::array<ThemeTableColumn, kThemeCount> columns = {{
      {60, 135, 0, 1, "Любовь, брак.", "личная жизнь.",
       "- любовное знакомство, свидание, помолвка, свадьба."},
      {135, 210, 2, 3, "Вечеринки, развлечения.", "развлечения.", "- вечеринки, развлечения."},
      {210, 285, 8, 9, "Поездки, путешествия.", "поездки, путешествия.", "- поездки, путешествия."},
      {285, 360, 4, 5, "Деньги, материальные ценности.", "деньги, движимое имущество.",
       "- деньги, материальные ценности."},
      {360, 435, 6, 7, "Работа, карьера.", "работа, карьера.", "- работа, карьера."},
      {435, 510, 10, 11, "Заключение договора.", "заключение договора.",
       "- переговоры, заключение сделки."},
      {510, 585, 8, 9, "Учеба, наука, литература, переводы.", "учеба, наука, литература.",
       "- учеба, наука, литература, переводы."},
      {585, 660, 12, 13, "Спорт. Военная служба.", "спорт, военная служба, активный отдых.",
       "- Спорт. Военная служба. Активный отдых."},
      {660, 687, 14, -1, "Экстремальная ситуация, травма.", "экстремальные ситуации.",
       "- экстремальная ситуация, травма, хирургическая операция."},
      {687, 714, 15, -1, "Болезнь.", "болезни.", "- болезнь."},
      {714, 741, 16, -1, "Ограничение свободы.", "ограничение свободы.",
       "- ограничение свободы: арест, больничная изоляция и т.п."},
  }};
  return columns;
}

// Both comparisons are strict, so a shared border belongs to neither neighbour: x = 134 gives 1,
// 135 gives -1 and 136 gives 2.
int ThemeColumnAt(int x) {
  if (x >= 11 && x <= 59) return 0;
  const auto& columns = ThemeTableColumns();
  for (int t = 0; t < kThemeCount; ++t)
    if (x > columns[t].xFrom && x < columns[t].xTo) return t + 1;
  return -1;
}

// The integer division is 0 up to day 15 and 1 for days 16..31, which moves the second half down
// by 23: day 15 is at 450, day 16 at 503.
int ThemeTableRowTop(int day) { return 23 * (day / 16) + 30 * day; }
int ThemeTablePrintableHeight(int days) { return 30 * days + 128; }
int ThemeTablePrintableHeightWithLegend(int days) { return 30 * days + 412; }

// Days 1..15 count from 48; from 16 on the origin moves by the same 23 as in ThemeTableRowTop.
// With y = 540 the first formula gives 16, the second 15, so the point lies in the gap between the
// halves and the answer is 0. Day 16 begins at y = 551.
int ThemeTableDayAt(int y, int days) {
  int day = std::max(TruncToInt((y - 48) / 30.0), 0);
  if (day > 15) {
    day = TruncToInt((y - 71) / 30.0);
    if (day < 16) day = 0;
  }
  return day >= 1 && day <= days ? day : 0;
}

// A key line looks like "[03.2]": the theme in places 1 and 2, blanks allowed, and the kind in
// place 4; place 3 is not checked. The paragraph is the one line after the key, so a key on the
// last line is not considered.
std::string PrognosParagraph(const Lines& file, int theme, int kind) {
  for (size_t i = 0; i + 1 < file.size(); ++i) {
    const std::string& line = file[i];
    if (line.size() < 6 || line[0] != '[' || line[5] != ']' || line[4] != '0' + kind) continue;
    const std::string number = Trim(line.substr(1, 2));
    // atoi would turn text that is not a number into 0 and read "3x" as 3, so only pure digits
    // reach it.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::atoi(number.c_str()) == theme) return file[i + 1];
  }
  return {};
}

std::vector<PrognosKey> PrognosKeys() {
  std::vector<PrognosKey> keys;
  for (int t = 1; t <= kThemeCount; ++t) {
    // Themes 9..11 have no positive side, which leaves 19 keys: two for each of the first eight
    // themes and one for each of the last three.
    if (t <= 8) keys.push_back({t, 1});
    keys.push_back({t, 2});
  }
  return keys;
}

std::string ThemeProductivityText(int b, int d) {
  static const char* const kTexts[3][4] = {
      {"очень высокая.", "- высокая.", "- выше среднего.", "- ниже среднего. Отсутствие мотивации."},
      {"очень высокая, однако возможны незначительные проблемы.",
       "достаточно высокая, однако возможны некоторые проблемы.",
       "- выше среднего. Возможны препятствия в реализации планов.",
       "- ниже среднего. Возможны значительные проблемы."},
      {"- высокая, однако возможны значительные трудности, которые придется преодолевать.",
       "- выше среднего, однако возможны значительные трудности, которые придется преодолевать.",
       "- низкая. Возможны значительные проблемы.",
       "- крайне низкая. Могут возникнуть непреодолимые трудности."}};
  // The destructive score picks the row and the benefic score the column, with each lower bound
  // inclusive: b = 35 and d = 20 give the second text of the second row.
  const int row = d < 20 ? 0 : (d < 50 ? 1 : 2);
  const int column = b >= 50 ? 0 : (b >= 30 ? 1 : (b >= 10 ? 2 : 3));
  return Ru(kTexts[row][column]);
}

std::pair<int, int> ThemeScoreProbability(int v) {
  // Dividing by a floating-point number keeps the fraction for the rounding: v = 30 gives 10.5 and
  // 27, so the bounds are 10 and 27, the tie going to the even number.
  return {RoundHalfEven(v / 4.0 + 3), RoundHalfEven(v / 1.5 + 7)};
}

std::pair<int, int> ThemeMarkProbability(int mark) {
  switch (mark) {
    case 1: return {5, 20};
    case 2: return {15, 35};
    case 3: return {25, 45};
    default: return {1, 5};
  }
}

// t must be 1..11, because it indexes the columns unchecked; the 0 and -1 of ThemeColumnAt have to
// be filtered out before.
Lines ThemeReadingLines(int t, int b, int d, const Lines& prognos, bool document) {
  const std::string positive = t <= 8 ? PrognosParagraph(prognos, t, 1) : std::string();
  const std::string negative = PrognosParagraph(prognos, t, 2);
  const std::string clause =
      Ru("%, в зависимости от важности события (чем важнее событие, тем с меньшей вероятностью "
         "оно может произойти).");
  // The closing percent sign is left to the caller, since the long clause begins with one itself.
  auto range = [](std::pair<int, int> p) {
    return Ru("Вероятность - от ") + std::to_string(p.first) + Ru("% до ") + std::to_string(p.second);
  };
  Lines out;
  if (document) out.push_back("_______________________");
  out.push_back("");
  out.push_back(Ru("Тема: ") + Ru(ThemeTableColumns()[t - 1].theme));
  out.push_back("");
  if (t <= 8) {
    const auto [low, high] = ThemeScoreProbability(b);
    // In the day document the long clause follows theme 1 only; the reader window gets it with
    // each positive theme.
    const bool withClause = !document || t == 1;
    out.push_back(Ru("Вероятность позитивной реализации - от ") + std::to_string(low) + Ru("% до ") +
                  std::to_string(high) + (withClause ? clause : std::string("%.")));
    out.push_back(Ru("Формы реализации: ") + positive);
    out.push_back(Ru("Продуктивность целенаправленных действий по данной теме ") +
                  ThemeProductivityText(b, d));
    out.push_back("");
  }
  const std::string formsCaption = t >= 9 ? Ru("Формы реализации:") : Ru("Формы негативной реализации:");
  if (document) {
    out.push_back(formsCaption);
    out.push_back(negative);
  } else {
    out.push_back(formsCaption + " " + negative);
  }
  if (t <= 8)
    out.push_back(range(ThemeScoreProbability(d)) + "%.");
  else
    out.push_back(range(ThemeMarkProbability(d)) + (document ? std::string("%.") : clause));
  return out;
}

std::pair<int, int> ThemeValues(const DayThemeScores& scores, int theme, int day) {
  const ThemeTableColumn& c = ThemeTableColumns()[theme - 1];
  if (day < 1 || day > kDayThemeDays) return {0, 0};
  // The mark goes into the second slot, where ThemeReadingLines expects it as d.
  if (c.destructive < 0) return {0, scores[c.benefic][day - 1]};
  return {scores[c.benefic][day - 1], scores[c.destructive][day - 1]};
}

std::string ThemeDayHeading(int day, int month, int year) {
  std::string weekday, genitive;
  WeekdayFullName(WeekdayOfDate(day, month, year), weekday);
  MonthNameGenitive(month, genitive);
  return weekday + ", " + std::to_string(day) + " " + genitive + " " + std::to_string(year) + Ru(" года.");
}

std::string ThemeDayDocumentPath(const std::string& chartName, int day, int month, int year) {
  // The folder and its backslash stay outside SavedFileName, which receives the bare file name.
  return Ru("Прогноз на день") + "\\" +
         SavedFileName(Trim(chartName) + " - " + std::to_string(day) + "." + TwoDigitText(month) + "." + std::to_string(year),
                       "rtf");
}

}  // namespace vm
