/*
 * Turns text files of the program folder into values for the calendars, or into a Russian message
 * that tells why it could not. The two parsers take lines already read and check that enough of
 * them hold whole numbers; the readers around them supply the lines and put read failures into the
 * same kind of result. A result with a problem text counts as failed, and its value may be only
 * partly filled.
 */
#include "forecast/month/calendarfiles.h"

#include "chart/settingsvalues.h"

#include "chart/kindfiles.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

namespace vm {
namespace {

// "Файл XI в папке программы не найден." and the like.
std::string failureText(const std::string& name, ReadFailure failure) {
  return Ru("Файл ") + name + Ru(" в папке программы ") + ToCp1251(ReadFailureWords(failure)) + ".";
}

bool wholeNumber(const std::string& text, long& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  // At most nine digits pass after the sign, since k - i reaches 9 at the tenth; 999999999 fits a
  // 32-bit long, so std::stol cannot overflow.
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9' || k - i > 8) return false;
  value = std::stol(t);
  return true;
}

CalendarFileRead<Lines> readText(const std::string& name) {
  CalendarFileRead<Lines> r;
  LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(name));
  if (!read) r.problem = failureText(name, read.failure);
  else r.value = std::move(read.lines);
  return r;
}

}  // namespace

int ElectionOrbTable::orb(int pointClass, int column) const {
  if (pointClass < 1 || pointClass > 19 || column < 1 || column > 20) return 0;
  // Stored column by column, 19 classes in each: class 3 of column 2 is at (2 - 1) * 19 + 3 - 1 =
  // 21. The check above keeps the index within 0 to 379.
  return minutes[static_cast<std::size_t>((column - 1) * 19 + pointClass - 1)];
}

CalendarFileRead<CalendarPlace> ParseCalendarPlace(const Lines& actual) {
  CalendarFileRead<CalendarPlace> r;
  long v[4] = {};
  bool ok = actual.size() >= 5;
  // Stops at the first bad number; v[0] comes from the second line because the first is the name.
  for (int i = 0; ok && i < 4; ++i) ok = wholeNumber(actual[static_cast<std::size_t>(i + 1)], v[i]);
  if (!ok) {
    r.problem = Ru(
        "Файл Actual в папке программы неполон: в нём нет координат места для "
        "расчёта лунных дней. Задайте место в меню Актуал – Координаты.");
    return r;
  }
  r.value.name = Trim(actual[0]);
  r.value.coordinates.latDeg = static_cast<int>(v[0]);
  r.value.coordinates.latMin = static_cast<int>(v[1]);
  r.value.coordinates.lonDeg = static_cast<int>(v[2]);
  r.value.coordinates.lonMin = static_cast<int>(v[3]);
  return r;
}

CalendarFileRead<CalendarPlace> ReadCalendarPlace(const ActualFile& actual) {
  if (!actual.read) return {{}, failureText("Actual", actual.read.failure)};
  return ParseCalendarPlace(actual.read.lines);
}

CalendarFileRead<ElectionOrbTable> ParseElectionOrbs(const Lines& xi) {
  CalendarFileRead<ElectionOrbTable> r;
  for (std::size_t i = 0; i < r.value.minutes.size(); ++i) {
    long v = 0;
    // The first missing or non-numeric line ends the parse and is named counting from 1; lines
    // after the 380th are ignored.
    if (i >= xi.size() || !wholeNumber(xi[i], v)) {
      r.problem = Ru("Файл орбисов XI в папке программы неполон: в строке ") + std::to_string(i + 1) +
                  Ru(" нет числа (нужно 380 строк с орбисами в минутах дуги).");
      return r;
    }
    r.value.minutes[i] = static_cast<int>(v);
  }
  return r;
}

CalendarFileRead<ElectionOrbTable> ReadElectionOrbs(ChartSettingsValues& settings) {
  // Read as the chart's orb sets are: mended from the reserve copy when damaged.
  try {
    return ParseElectionOrbs(settings.settingsLines(KindFileName(ChartKind::Election)));
  } catch (const SettingsFileError& failure) {
    return {{}, Ru(failure.what())};
  }
}

CalendarFileRead<Lines> ReadElectRules() { return readText("TEXTS\\Elect.txt"); }

std::string ElectAspectTextPath(CalendarKind kind) {
  switch (kind) {
    case CalendarKind::Marriage: return "TEXTS\\Asp-El-M.txt";
    case CalendarKind::Business: return "TEXTS\\Asp-El-B.txt";
    case CalendarKind::RealEstate: return "TEXTS\\Asp-El-R.txt";
    // This kind has no election text, so its path is empty.
    case CalendarKind::AspectsAndIngresses: break;
  }
  return {};
}

CalendarFileRead<Lines> ReadElectAspectTexts(CalendarKind kind) {
  return readText(ElectAspectTextPath(kind));
}

}  // namespace vm
