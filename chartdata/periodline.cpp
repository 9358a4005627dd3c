/*
 * Turns the typed fields of a time period into one fixed-width text line and puts that line into a
 * region file. PeriodFieldsProblem reports the first wrong field as a message, while
 * ComposePeriodLine reports nothing and builds a line from whatever it is given, so the check
 * belongs before it. Both writers work from the lines they read under the file's lock: they drop
 * the old header, sort the periods as text and set the given header on top.
 */
#include "chartdata/periodline.h"

#include "chartdata/columns.h"
#include "chartdata/timeregionfile.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/sharedfilelock.h"
#include "core/words.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

// A sign is not a digit, so a typed "-1" fails here too and number's -1 can only mean an
// unreadable field.
bool allDigits(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A typed number: its value, or -1 when the text is empty or holds anything but digits.
int number(std::string_view t) {
  std::string s = Trim(t);
  return allDigits(s) ? static_cast<int>(std::strtol(s.c_str(), nullptr, 10)) : -1;
}

// A typed field as the line holds it: zeros in front up to the width; an empty field
// stays empty (so that a rule left incomplete is too short to count).
std::string digits(std::string_view t, size_t width) {
  std::string s = Trim(t);
  return s.size() < width && !s.empty() ? std::string(width - s.size(), '0') + s : s;
}

// The month after "в", as the messages of this file say it.
Utf8Text monthIn(int month) {
  std::string name;
  MonthNamePrepositional(month, name);
  return Utf8FromCp1251(name);
}

Utf8Text daysWord(int days) { return Utf8Text(CountedNoun(days, "день", "дня", "дней")); }

// The day of a field: empty reads 1; beyond the month's end the month's last day.
int dayWithin(std::string_view text, int month, int year) {
  int d = number(text);
  if (d <= 0) d = 1;
  return std::min(d, DaysInMonth(month, year));
}

// Gives ten characters: two for the day, then month, hour, minute and second. The last Sunday of
// March at 02:00:00 becomes "L703020000", and the 5th of April at the same hour "0504020000". An
// empty time field makes the rule shorter, which ComposePeriodLine detects by length.
std::string composeRule(const RuleFields& r, int periodYear) {
  std::string day;
  if (r.weekdayMode) {
    const int ordinal = r.ordinal < 0 || r.ordinal > 5 ? 5 : r.ordinal;
    // Ordinals 0 to 4 become '4' to '8', because '0' to '3' in this place begin a plain day of the
    // month. An ordinal outside 0..5, such as -1 for none chosen, counts as the last.
    const char kind = ordinal == 5 ? 'L' : static_cast<char>('4' + ordinal);
    day = std::string(1, kind) + static_cast<char>('0' + std::clamp(r.weekday, 1, 7));
  } else {
    day = TwoDigitText(dayWithin(r.day, r.month, periodYear));
  }
  std::string hour = digits(r.hour, 2), minute = digits(r.minute, 2), second = digits(r.second, 2);
  // Hour 24 is the end of the day, so a typed 24:30:00 is stored as 240000.
  if (hour == "24") minute = second = "00";
  return day + TwoDigitText(r.month) + hour + minute + second;
}

// An empty or non-numeric field reads as -1 and fails the lower bound, so this also checks that
// all three fields are filled.
bool holdsSeconds(const std::string& h, const std::string& m, const std::string& s, int maxHour) {
  const int hv = number(h), mv = number(m), sv = number(s);
  return hv >= 0 && hv <= maxHour && mv >= 0 && mv <= 59 && sv >= 0 && sv <= 59;
}

// Unreadable fields count as 0 here, so the sum means something only after holdsSeconds has
// accepted the same fields.
int seconds(const std::string& h, const std::string& m, const std::string& s) {
  return std::max(0, number(h)) * 3600 + std::max(0, number(m)) * 60 + std::max(0, number(s));
}

}  // namespace

std::optional<int> CapitalOffsetSeconds(std::string_view item) {
  if (item.size() < 38) return std::nullopt;
  // A degree of longitude is 240 seconds of time and a minute of arc is 4: 37°37' gives 8880 + 148
  // = 9028 seconds.
  const int v = ColumnInt(item, 30, 3) * 240 + ColumnInt(item, 34, 2) * 4;
  // '\xE2' is the Windows-1251 letter "в" for east; any other letter makes the offset negative.
  return item[37] == '\xE2' ? v : -v;
}

// The sign is kept apart and the parts come from the absolute value, so a western offset divides
// like an eastern one: 9028 and -9028 both give 2, 30 and 28.
OffsetParts CapitalOffsetParts(int s) {
  OffsetParts p;
  p.sign = s < 0 ? '-' : '+';
  const int a = std::abs(s);
  p.hours = a / 3600;
  p.minutes = a / 60 - 60 * p.hours;
  p.seconds = std::min(59, RoundHalfEven(a - 3600.0 * p.hours - 60.0 * p.minutes));
  return p;
}

std::string ComposePeriodLine(const PeriodFields& f) {
  const int month = number(f.month), year = number(f.year);
  // The first 14 characters are the start from year to second. With zeros in front, text order is
  // also time order, which the sort in both writers relies on.
  std::string line = digits(f.year, 4) + digits(f.month, 2) + TwoDigitText(dayWithin(f.day, month, year)) +
                     digits(f.hour, 2) + digits(f.minute, 2) + digits(f.second, 2);
  if (f.differenceFromUtc) {
    line += std::string(1, f.offsetSign == '-' ? '-' : '+') + digits(f.offsetHours, 2) + ":" +
            digits(f.offsetMinutes, 2) + ":" + digits(f.offsetSeconds, 2);
  } else if (auto s = CapitalOffsetSeconds(f.capitalItem)) {
    // Tildes instead of colons set a capital's offset apart from a typed one: 9028 seconds are
    // written "+02~30~28". The width is the same nine characters.
    const OffsetParts p = CapitalOffsetParts(*s);
    line += std::string(1, p.sign) + TwoDigitText(p.hours) + "~" + TwoDigitText(p.minutes) + "~" + TwoDigitText(p.seconds);
  } else {
    // Nine characters, like a real offset, so that the daylight rules still begin at column 24.
    line += "?????????";
  }
  if (!f.daylight) return line;
  const std::string rules = composeRule(f.rules[0], year) + composeRule(f.rules[1], year);
  // Two complete rules take 20 characters. If a time field in them is empty the sum falls short,
  // and the line ends after the offset instead of carrying shifted columns.
  if (rules.size() < 20) return line;
  return line + rules + (f.shiftSign == '-' ? "-" : "+") + digits(f.shiftHours, 2) + ":" +
         digits(f.shiftMinutes, 2) + ":" + digits(f.shiftSeconds, 2);
}

// The order of the checks matters: year and month are proved in range before DaysInMonth is asked
// about them, and each sum of seconds is taken only once its fields are known to be numbers.
std::optional<Utf8Text> PeriodFieldsProblem(const PeriodFields& f) {
  const int year = number(f.year), month = number(f.month), day = number(f.day);
  if (year < 1 || year > 3000) return "Год начала периода должен быть от 0001 до 3000.";
  if (month < 1 || month > 12) return "Укажите месяц начала периода: от 01 до 12.";
  // An empty day reads as -1 and passes on purpose, since dayWithin turns it into 01.
  if (day > DaysInMonth(month, year))
    return "В указанном месяце " + daysWord(DaysInMonth(month, year)) + ": день начала периода " +
           Utf8FromCp1251(TwoDigitText(day)) + " недопустим. Исправьте дату.";
  if (!holdsSeconds(f.hour, f.minute, f.second, 23))
    return "Укажите время начала периода: часы от 00 до 23, минуты и секунды от 00 до 59.";
  if (f.differenceFromUtc) {
    if (!holdsSeconds(f.offsetHours, f.offsetMinutes, f.offsetSeconds, 23))
      return "Заполните часы (от 00 до 23), минуты и секунды (от 00 до 59) смещения от GMT.";
    // The hour check alone would let 23:59:59 through; this limit still accepts 16:00:00 and
    // refuses 16:00:01.
    if (seconds(f.offsetHours, f.offsetMinutes, f.offsetSeconds) > kMaxStandardOffset)
      return "Смещение от GMT должно быть не больше 16 часов.";
  }
  // Rules and shift are not looked at without daylight time, so leftovers in those fields can't
  // block the period.
  if (!f.daylight) return std::nullopt;
  static constexpr Utf8Literal kWhich[2] = {"начала", "окончания"};
  for (int i = 0; i < 2; ++i) {
    const RuleFields& r = f.rules[i];
    const Utf8Text which = kWhich[i];
    if (r.month < 1 || r.month > 12) return "Укажите месяц " + which + " летнего времени.";
    if (!r.weekdayMode) {
      const int d = number(r.day);
      if (d < 1) return "Укажите число месяца " + which + " летнего времени.";
      // The month's length is taken in the year the period starts, the same year composeRule uses
      // to limit the day.
      if (d > DaysInMonth(r.month, year))
        return "В " + monthIn(r.month) + " " + Utf8Digits(year) + " года " + daysWord(DaysInMonth(r.month, year)) +
               ": число " + which + " летнего времени " + Utf8FromCp1251(TwoDigitText(d)) + " недопустимо.";
    } else if (r.ordinal < 0 || r.ordinal > 5 || r.weekday < 1 || r.weekday > 7) {
      return "Выберите день недели " + which + " летнего времени.";
    }
    // Hour 24 is allowed here, unlike in the start of the period; composeRule then clears the
    // minutes and seconds.
    if (!holdsSeconds(r.hour, r.minute, r.second, 24))
      return "Заполните время " + which +
             " летнего времени: часы от 00 до 24, минуты и секунды от 00 до 59.";
  }
  if (!holdsSeconds(f.shiftHours, f.shiftMinutes, f.shiftSeconds, 23) ||
      seconds(f.shiftHours, f.shiftMinutes, f.shiftSeconds) > kMaxDaylightShift)
    return "Сдвиг летнего времени должен быть не больше 3 часов.";
  if (seconds(f.shiftHours, f.shiftMinutes, f.shiftSeconds) == 0)
    return "Сдвиг летнего времени равен нулю: укажите сдвиг или снимите флажок «Летнее время».";
  return std::nullopt;
}

bool PeriodLineExists(const Lines& file, std::string_view line) {
  return std::find(file.begin(), file.end(), line) != file.end();
}

// A line shorter than the key never matches, because only full-length keys are compared with it.
bool PeriodKeyTaken(const Lines& file, std::string_view line) {
  const std::string_view key = line.substr(0, kTimeKeyLength);
  return std::any_of(file.begin(), file.end(), [&](const std::string& l) {
    return l.size() >= kTimeKeyLength && std::string_view(l).substr(0, kTimeKeyLength) == key;
  });
}

std::optional<std::string> OverlappingPeriodLine(const Lines& file, std::string_view oldLine,
                                                 std::string_view newLine) {
  const std::string_view key = newLine.substr(0, kTimeKeyLength);
  // Starts at 1 to pass over the header. Lines equal to oldLine are skipped as well, so a change
  // that keeps its own start is no overlap.
  for (size_t i = 1; i < file.size(); ++i) {
    const std::string& l = file[i];
    if (l == oldLine || l.size() < kTimeKeyLength) continue;
    if (std::string_view(l).substr(0, kTimeKeyLength) == key) return l;
  }
  return std::nullopt;
}

std::string ChangeHeader() {
  return TimeRegionHeader(CurrentUtcTimeKey(), ReadSignature().forChange());
}

PeriodWrite AddPeriodLine(const fs::path& file, std::string_view line, std::string_view header,
                          std::chrono::milliseconds lockWait) {
  // Held until the function returns, so no other holder of the lock can change the file between
  // the read and the write and have its change lost.
  const SharedFileLock lock(file, lockWait);
  if (!lock.held()) return PeriodWrite::Busy;
  const auto read = ReadLinesForRewrite(file);
  if (!read) return PeriodWrite::WriteFailed;  // never rewritten from nothing
  const Lines& old = *read;
  const std::string_view key = line.substr(0, std::min(line.size(), kTimeKeyLength));
  Lines periods;
  // An existing period with the same start is left out, so adding replaces it without a word; a
  // caller that wants to ask first can use PeriodKeyTaken.
  for (size_t i = 1; i < old.size(); ++i)
    if (std::string_view(old[i]).substr(0, std::min(old[i].size(), kTimeKeyLength)) != key)
      periods.push_back(old[i]);
  periods.emplace_back(line);
  std::stable_sort(periods.begin(), periods.end());
  // Inserted after the sort, since sorting it along with the periods could move it off the first
  // line.
  periods.insert(periods.begin(), std::string(header));
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return WriteLines(file, periods) ? PeriodWrite::Written : PeriodWrite::WriteFailed;
}

PeriodWrite ChangePeriodLine(const fs::path& file, std::string_view oldLine,
                             std::string_view newLine, std::string_view header, std::chrono::milliseconds lockWait) {
  const SharedFileLock lock(file, lockWait);
  if (!lock.held()) return PeriodWrite::Busy;
  auto old = ReadLines(file);
  if (!old) return PeriodWrite::Missing;
  Lines periods;
  bool found = false;
  // Starts are not compared here: a new line that begins with another period's start is stored
  // beside it, so OverlappingPeriodLine has to be asked beforehand.
  for (size_t i = 1; i < old->size(); ++i) {
    if ((*old)[i] == oldLine) {
      periods.emplace_back(newLine);
      found = true;
    } else {
      periods.push_back((*old)[i]);
    }
  }
  // Nothing has been written yet at this point, so a line changed or removed in the meantime
  // leaves the file as it was.
  if (!found) return PeriodWrite::NotFound;
  // The new line took the old one's place, and a changed start may belong elsewhere in the order.
  std::stable_sort(periods.begin(), periods.end());
  periods.insert(periods.begin(), std::string(header));
  return WriteLines(file, periods) ? PeriodWrite::Written : PeriodWrite::WriteFailed;
}

}  // namespace vm
