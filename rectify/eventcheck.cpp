/*
 * Checks the stored event lines before a rectification and explains in Russian why a line cannot
 * be used. Each list has its own fixed-column checker, which returns nothing for a good line and
 * otherwise one text with the reasons joined. Format is tested first, then the ranges of the
 * fields, and dates are compared with birth and today only if nothing was wrong before.
 * CheckRectificationEvents runs both lists and collects the problems, and EventProblemsMessage
 * turns them into the text shown to the user.
 */
#include "rectify/eventcheck.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"
#include "rectify/eventlines.h"
#include "rectify/natalsolarrecipes.h"

#include <tuple>

namespace vm {

namespace {

// The whole number written with exactly n digits at pos, or nothing.
std::optional<int> digitsAt(const std::string& line, size_t pos, size_t n) {
  // This bound lets the checkers read fields before they have tested the length of the line.
  if (pos + n > line.size()) return std::nullopt;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (line[i] < '0' || line[i] > '9') return std::nullopt;
    v = v * 10 + (line[i] - '0');
  }
  return v;
}

std::string dateText(const CivilDateTime& d) {
  return TwoDigitText(d.day) + "." + TwoDigitText(d.month) + "." + std::to_string(d.year);
}

std::string birthText(const CivilDateTime& b) {
  return dateText(b) + " " + TwoDigitText(b.hour) + ":" + TwoDigitText(b.minute) + " GMT";
}

Utf8Text afterTodayReason(const CivilDateTime& today) {
  return "дата позже сегодняшнего дня (" + Utf8Text(dateText(today)) + "): событие ещё не произошло";
}

// The reasons of one line joined into one sentence part.
Utf8Text joined(const std::vector<Utf8Text>& reasons) {
  Utf8Text out;
  for (const Utf8Text& r : reasons) {
    if (!out.empty()) out += "; ";
    out += r;
  }
  return out;
}

// Both faults are reported if both occur. An added reason also stops the later date checks, which
// need a real month and year.
void checkYearAndMonth(int year, int month, std::vector<Utf8Text>& reasons) {
  if (month < 1 || month > 12) reasons.push_back("месяца " + Utf8Digits(month) + " нет");
  if (year < 1 || year > 3000) reasons.push_back("год " + Utf8Digits(year) + " вне интервала 1–3000");
}

// The line as the list shows it (without its tail) when it can be read, else the whole line;
// the blanks that fill its columns shortened to two.
Utf8Text shownText(const std::string& line, size_t tail, bool readable) {
  // The tail holds codes, not text for the reader, and is cut only from a line that parses. If
  // nothing but blanks would remain, the whole line is shown.
  std::string shown = readable && line.size() > tail ? Trim(line.substr(0, line.size() - tail)) : std::string();
  if (shown.empty()) shown = Trim(line);
  std::string out;
  for (char c : shown)
    if (c != ' ' || out.size() < 2 || out[out.size() - 1] != ' ' || out[out.size() - 2] != ' ') out += c;
  return Utf8FromCp1251(out);
}

}  // namespace

// For these events the date may lie before the birth: event 12 is not held to that limit, event 10
// is.
bool NatalSolarEventMayPrecedeBirth(int event) {
  // Events 1..15 are births; 10 is one's own child, 11 a grandchild.
  return event >= 1 && event <= 15 && event != 10 && event != 11;
}

std::optional<Utf8Text> EquatorialEventLineProblem(const std::string& line, const EventDateLimits& limits) {
  const CivilDateTime& birth = limits.birth;
  const CivilDateTime& today = limits.today;
  const Utf8Text unreadable = "строка не читается (ожидается «ММ.ГГГГ  Событие»)";
  // Eleven characters keep the event number in the last two places clear of the date in the first
  // seven.
  if (line.size() < 11 || line[2] != '.') return unreadable;
  const auto month = digitsAt(line, 0, 2), year = digitsAt(line, 3, 4),
             event = digitsAt(line, line.size() - 2, 2);
  if (!month || !year || !event) return unreadable;
  std::vector<Utf8Text> reasons;
  checkYearAndMonth(*year, *month, reasons);
  if (*event < 1 || *event > kEquatorialEventKinds)
    reasons.push_back("неизвестный номер события " + Utf8Digits(*event) + " (в списке 1–" +
                      Utf8Digits(kEquatorialEventKinds) + ")");
  // The tuples compare year first, then month. For a birth in March 1990 an event of 03.1990
  // passes, whatever the day of birth, and 02.1990 is refused.
  if (reasons.empty() && std::tie(*year, *month) < std::tie(birth.year, birth.month))
    reasons.push_back("дата раньше рождения (" + Utf8Text(birthText(birth)) + ")");
  // An event of this month may already have happened; one of a later month has not.
  if (reasons.empty() && std::tie(*year, *month) > std::tie(today.year, today.month))
    reasons.push_back(afterTodayReason(today));
  if (reasons.empty()) return std::nullopt;
  return joined(reasons);
}

std::optional<Utf8Text> NatalSolarEventLineProblem(const std::string& line, const EventDateLimits& limits) {
  const CivilDateTime& birth = limits.birth;
  const CivilDateTime& today = limits.today;
  const size_t n = line.size();
  const auto day = digitsAt(line, 0, 2), month = digitsAt(line, 3, 2), year = digitsAt(line, 6, 4),
             hour = digitsAt(line, 11, 2);
  const Utf8Text unreadable = "строка не читается (ожидается «ДД.ММ.ГГГГ ЧЧ:00  Место  Событие»)";
  // The length must be tested before the places counted from the end are read, since n - 13 would
  // wrap on a short line. It also keeps the date and hour apart from the 13 characters of the
  // tail.
  if (n < 18 + 13 || line[2] != '.' || line[5] != '.' || line[10] != ' ' || line[13] != ':')
    return unreadable;
  const auto event = digitsAt(line, n - 2, 2);
  if (!day || !month || !year || !hour || !event) return unreadable;
  std::vector<Utf8Text> reasons;
  checkYearAndMonth(*year, *month, reasons);
  // The number of days depends on month and year, so the day is tested only when both are in
  // range.
  if (reasons.empty() && !IsValidDayOfMonth(*day, *month, *year))
    reasons.push_back("даты " + Utf8Text(dateText({.day = *day, .month = *month, .year = *year})) +
                      " нет в календаре");
  if (*hour > 24) reasons.push_back("часа " + Utf8Digits(*hour) + " нет (часы 0–24)");
  if (*event < 1 || *event > kNatalSolarEventKinds)
    reasons.push_back("неизвестный номер события " + Utf8Digits(*event) + " (в списке 1–" +
                      Utf8Digits(kNatalSolarEventKinds) + ")");
  // The tail is latitude as two digits of degrees and two of minutes, its side, longitude as three
  // and two digits, its side, and the two-digit event: 4 + 1 + 5 + 1 + 2 = 13.
  const auto latDeg = digitsAt(line, n - 13, 2), latMin = digitsAt(line, n - 11, 2),
             lonDeg = digitsAt(line, n - 8, 3), lonMin = digitsAt(line, n - 5, 2);
  const char ns = line[n - 9], ew = line[n - 3];
  if (!latDeg || !latMin || !lonDeg || !lonMin || *latDeg > 90 || *latMin > 59 || *lonDeg > 180 ||
      *lonMin > 59 || (ns != kNorth && ns != kSouth) || (ew != kEast && ew != kWest))
    reasons.push_back("координаты места соляра повреждены");
  // Compared to the hour, with the birth minutes ignored: for a birth at 14:30 an event at hour 14
  // of that day passes.
  if (reasons.empty() && !NatalSolarEventMayPrecedeBirth(*event) &&
      std::tie(*year, *month, *day, *hour) < std::tie(birth.year, birth.month, birth.day, birth.hour))
    reasons.push_back("дата раньше рождения (" + Utf8Text(birthText(birth)) + ")");
  // Today's date passes at any hour.
  if (reasons.empty() && std::tie(*year, *month, *day) > std::tie(today.year, today.month, today.day))
    reasons.push_back(afterTodayReason(today));
  if (reasons.empty()) return std::nullopt;
  return joined(reasons);
}

std::vector<EventLineProblem> CheckRectificationEvents(const Lines& equatorial,
                                                       const Lines& natalSolar,
                                                       const EventDateLimits& limits) {
  std::vector<EventLineProblem> problems;
  for (bool eq : {true, false}) {
    int shown = 0;
    for (const std::string& line : eq ? equatorial : natalSolar) {
      // Blank lines are neither checked nor counted, so the reported number counts filled lines
      // only, starting again at 1 for each list.
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      ++shown;
      const auto reason = eq ? EquatorialEventLineProblem(line, limits) : NatalSolarEventLineProblem(line, limits);
      if (!reason) continue;
      // A line can parse and still have a problem, such as a date before birth, so readability is
      // asked of the parser and not inferred from the reason.
      const bool readable = eq ? ParseEquatorialEventLine(line).has_value()
                               : ParseRectificationEventLine(line).has_value();
      problems.push_back({eq, shown, line, shownText(line, eq ? 2 : 13, readable), *reason});
    }
  }
  return problems;
}

// An empty list would still give the opening and closing sentences, so the text makes sense only
// when there are problems.
Utf8Text EventProblemsMessage(const std::vector<EventLineProblem>& problems) {
  Utf8Text text =
      "Ректификация не выполнена: в списках событий есть строки, которые нельзя "
      "учесть.\n";
  for (const EventLineProblem& p : problems)
    text += "\n" +
            (p.equatorial ? Utf8Text("События по экваториальным дугам") : "События по натальным и солярным дугам") +
            ", строка " + Utf8Digits(p.shownNumber) + " «" + p.shown + "»: " + p.reason + ".";
  return text + "\n\nИсправьте или удалите эти строки (кнопки «Изменить» и «Удалить»).";
}

}  // namespace vm
