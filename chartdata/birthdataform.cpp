/*
 * Checks and formats the entries of the birth-data form and converts between them and a ChartData.
 * ComputeBirthDataDisplay parses the entry, has it converted to universal time and fills the
 * panels; ApplyVerdictFor reads that display to decide whether the form can be accepted.
 * BuildBirthDataCommit then makes the chart from the typed moment and the universal one, and
 * BirthDataFieldsOf goes the other way, from a chart to the fields. The functions keep no state
 * between calls, and saving is only requested through the flags of the commit.
 */
#include "chartdata/birthdataform.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/birthtime.h"
#include "chartdata/timeregionoffset.h"
#include "core/chartsex.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// The characters Windows does not allow in file names.
constexpr std::string_view kForbiddenNameCharacters = "/\\:\"?*<>|";
// Windows-1251 codes, since the panel texts use one byte per character; in UTF-8 these signs would
// not fit a char.
constexpr char kEnDash = '\x96';
constexpr char kBullet = '\x95';

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int> fieldNumber(std::string_view text) {
  std::string t = Trim(text);
  // Nine digits are at most 999999999, which still fits an int. A sign is not a digit, so negative
  // numbers give nothing.
  if (!isDigits(t) || t.size() > 9) return std::nullopt;
  return static_cast<int>(ToLong(t));
}

// Expects a count that is not negative; the caller passes the absolute value and writes the sign
// itself. 3725 gives 01:02:05.
std::string hms(int seconds) {
  return ZeroPadded(seconds / 3600, 2) + ":" + ZeroPadded(seconds / 60 % 60, 2) + ":" +
         ZeroPadded(seconds % 60, 2);
}

// "Смещение:" followed by " - " (west) or " + " and the local mean time offset.
std::string meanTimeOffsetPanel(int offset) {
  return Ru("Смещение:") + (offset < 0 ? " - " : " + ") + hms(std::abs(offset));
}

}  // namespace

// Returns the name without the refused characters, and the place of the first of them as a
// position in the cleaned text. For a kind other than Question, "A*B?C" gives "ABC" with the caret
// at 1.
NameCheck CheckChartName(std::string_view name, NameKind kind) {
  NameCheck r;
  r.text.reserve(name.size());
  bool caretSet = false;
  for (size_t i = 0; i < name.size(); ++i) {
    const std::string_view c = name.substr(i, 1);
    const bool control = HoldsControlCharacter(c);
    const bool forbidden = !control && c.find_first_of(kForbiddenNameCharacters) != std::string_view::npos &&
                           !(kind == NameKind::Question && c == "?");
    if (!control && !forbidden) {
      r.text += c;
      continue;
    }
    (control ? r.controlRefused : r.refused) = true;
    if (!caretSet) r.caret = r.text.size(), caretSet = true;
  }
  return r;
}

int MonthNumberFromText(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return 0;
  if (isDigits(t)) {
    long n = t.size() > 9 ? 0 : ToLong(t);
    return n >= 1 && n <= 12 ? static_cast<int>(n) : 0;
  }
  const std::string typed = Cp1251Lower(t);
  // Two letters do not settle a month: «ма» begins both «март» and «мая».
  if (typed.size() < 3) return 0;
  const std::string start = typed.substr(0, 3);
  int found = 0;
  for (int m = 1; m <= 12; ++m) {
    std::string genitive, nominative;
    MonthNameGenitive(m, genitive);
    MonthName(m, nominative);
    // The genitive is compared by its first three letters, so «янв» and «января» both give 1. The
    // full nominative is needed for «май», whose third letter differs from that of «мая».
    if (Cp1251Lower(genitive.substr(0, 3)) == start || Cp1251Lower(nominative) == typed) found = m;
  }
  return found;
}

std::string OffsetText(double seconds) {
  if (std::isnan(seconds)) return " + 00:00:00";
  double a = std::fabs(seconds);
  long h = static_cast<long>(a / 3600);
  long m = static_cast<long>((a - h * 3600.0) / 60);
  long s = std::lround(a - h * 3600.0 - m * 60.0);
  // Rounding can reach 60, and nothing is carried into the minutes: 3599.7 gives 59 minutes and 60
  // seconds, shown as 00:59:59.
  if (s == 60) s = 59;
  std::string sign = seconds < 0 ? std::string(" ") + kEnDash + " " : std::string(" + ");
  return sign + ZeroPadded(h, 2) + ":" + ZeroPadded(m, 2) + ":" + ZeroPadded(s, 2);
}

std::string UniversalTimeText(const UniversalMoment& u, char separator) {
  return ZeroPadded(u.hour, 2) + ":" + ZeroPadded(u.minute, 2) + ":" + ZeroPadded(u.second, 2) + "  " +
         separator + "  " + ZeroPadded(u.day, 2) + "." + ZeroPadded(u.month, 2) + "." +
         ZeroPadded(u.year, 4);
}

BirthDataDisplay ComputeBirthDataDisplay(const BirthDataEntry& e) {
  BirthDataDisplay d;
  auto day = fieldNumber(e.day), month = fieldNumber(e.month), year = fieldNumber(e.year);
  auto hour = fieldNumber(e.hour), minute = fieldNumber(e.minute), second = fieldNumber(e.second);
  // A field out of its range (typed so, and said so by the field) leaves the panels empty.
  if (!day || !month || !year || !hour || !minute || !second || *day < 1 || *day > 31 ||
      *month < 1 || *month > 12 || *year < 1 || *year > kMaxYear || *hour > 23 || *minute > 59 ||
      *second > 59)
    return d;
  // Reached only when all six fields are numbers within their ranges; the return above leaves the
  // flag at its initial value.
  d.incomplete = false;

  // The weekday of the date as typed: a day past the month's end counts on.
  int wd = *day, wm = *month, wy = *year, wh = 0, wmi = 0, ws = 0;
  NormalizeDateTime(wd, wm, wy, wh, wmi, ws);
  WeekdayShortName(WeekdayOfDate(wd, wm, wy), d.weekday);

  // The day goes in as typed, not normalized, so that the conversion can report a day beyond the
  // month's end.
  BirthTimeInput in{*day, *month, *year, *hour, *minute, *second, e.atlasLine,
                    e.repeatedHourOnStandardClock};
  BirthTimeResult r = ConvertBirthTime(in, e.kind);
  UniversalMoment u = r.universal;
  d.daylightShift = r.daylightShift;
  d.clockAdvance = r.clockAdvance;
  char separator = kBullet;

  switch (e.kind) {
    case BirthTimeKind::Local:
      // With a region file the offset and the daylight shift come from the region; otherwise a
      // determined result shows the local mean time offset and no daylight time.
      if (r.regionFile) {
        d.offsetPanel = Ru("Смещение: ") + OffsetText(r.standardOffset);
        d.shiftPanel = Ru("Летнее время: ") +
                       (r.daylightShift == 0 ? std::string("  ") + Ru("нет")
                                             : OffsetText(r.daylightShift));
      } else if (r.state != BirthTimeState::Undetermined) {
        d.offsetPanel = meanTimeOffsetPanel(r.standardOffset);
        d.shiftPanel = Ru("Летнее время:  нет");
      }
      // The state shows twice: an invalid time turns the panel maroon and puts 'x' between time
      // and date, while an ambiguous one turns it navy and flags the repeated hour.
      if (r.state == BirthTimeState::Invalid) {
        d.colour = PanelColour::Maroon;
        separator = 'x';
      } else if (r.state == BirthTimeState::Ambiguous) {
        d.colour = PanelColour::Navy;
        d.repeatedHour = true;
      }
      break;
    case BirthTimeKind::Universal:
      d.offsetPanel = Ru("Смещение:");
      d.shiftPanel = Ru("Летнее время:");
      break;
    case BirthTimeKind::LocalMeanSolar:
      d.offsetPanel = meanTimeOffsetPanel(r.standardOffset);
      d.shiftPanel = Ru("Летнее время:");
      break;
  }
  if (r.damagedRegionLine != 0)
    d.damagedRegion = TimeRegionDamageText(ConversionRegion(e.atlasLine), r.damagedRegionLine);
  // Replaces the panel texts the switch may have set. d.universal is not filled here, so no moment
  // stands behind the question marks.
  if (r.state == BirthTimeState::Undetermined) {
    d.offsetPanel = Ru("Смещение:");
    d.shiftPanel = Ru("Летнее время:");
    d.universalPanel = "GMT:  ???";
    d.undetermined = true;
  } else {
    d.universalPanel = "GMT:  " + UniversalTimeText(u, separator);
    d.universal = u;
  }
  // Placed after the switch so that maroon for a day beyond the month wins over the navy of a
  // repeated hour.
  if (r.dayBeyondMonth) {
    d.colour = PanelColour::Maroon;
    d.weekdayMaroon = true;
  }
  // Without a place no conversion is shown, whatever was computed above. This must stay last:
  // ApplyVerdictFor takes the empty universal panel for missing data.
  if (Trim(e.atlasLine).empty()) {
    d.offsetPanel.clear();
    d.shiftPanel.clear();
    d.universalPanel.clear();
    d.universal.reset();
    d.undetermined = false;
  }
  return d;
}

ApplyVerdict ApplyVerdictFor(const BirthDataDisplay& d, BirthTimeKind kind, int day, int month,
                             int year) {
  if (d.universalPanel.empty()) return ApplyVerdict::MissingData;
  if (d.undetermined && kind == BirthTimeKind::Local) return ApplyVerdict::NoAutomaticConversion;
  if (day > DaysInMonth(month, year)) return ApplyVerdict::ConfirmDayCorrection;
  return ApplyVerdict::Proceed;
}

// Names the day BuildBirthDataCommit will use: for 31 April the question offers 30.04 followed by
// yearText, the year in the form the caller supplies.
Utf8Text DayCorrectionQuestion(int day, int month, int year, std::string_view yearText) {
  std::string in;
  MonthNamePrepositional(month, in);
  const int days = DaysInMonth(month, year);
  return "Указано недопустимое значение даты: в поле «День» " + Utf8Digits(day) + ", а в " +
         Utf8FromCp1251(in) + " " + Utf8Digits(year) + " года " +
         Utf8Text(CountedNoun(days, "день", "дня", "дней")) + ", допустимы числа от 01 до " +
         Utf8Digits(days) + ".\r\n\r\n Будет введено:  " + Utf8Digits(days) + "." +
         Utf8FromCp1251(ZeroPadded(month, 2)) + "." + Utf8FromCp1251(yearText) +
         ".\r\n\r\nНажмите «Отмена», чтобы исправить дату самим.";
}

Utf8Literal UnnamedChartName(RecordKind kind) {
  return IsPersonRecord(kind) ? Utf8Literal("Без имени") : Utf8Literal("Без названия");
}

Utf8Text UnnamedChartQuestion(RecordKind kind) {
  // The wording follows the name chosen above, so the question and the stored name cannot disagree
  // on person or event.
  const bool person = UnnamedChartName(kind) == Utf8Literal("Без имени");
  return (person ? Utf8Text("Имя не указано: гороскоп будет записан под именем «")
                 : Utf8Text("Название не указано: гороскоп будет записан под названием «")) +
         UnnamedChartName(kind) + "».\r\n\r\nНажмите «Отмена», чтобы ввести " +
         (person ? Utf8Text("имя.") : Utf8Text("название."));
}

BirthDataCommit BuildBirthDataCommit(const BirthDataCommitInput& in, const ChartData& previous,
                                     const Lines& archive) {
  BirthDataCommit out;
  ChartData& c = out.chart;
  // Starting from the previous chart keeps whatever the form does not set.
  c = previous;

  // Control characters never reach the archive's fixed columns, whatever the field held.
  std::string name = Trim(WithoutControlCharacters(in.name));
  c.name = name.substr(0, 24);
  if (in.kindChooserEnabled) {
    // An item outside 0 to 2 leaves the previous chart's kind in place.
    if (in.kindItem >= 0 && in.kindItem <= 2) c.recordKind = kBirthKindChoices[in.kindItem];
  } else {
    c.recordKind = RecordKindOfAskedKind(in.presetKind);
  }
  const RecordKind k = c.recordKind;
  // The kind has to be settled before this line, because it decides which substitute name an empty
  // field gets.
  if (c.name.empty()) c.name = ToCp1251(UnnamedChartName(k));

  AtlasPlace place = ParseAtlasLine(in.atlasLine);
  c.place = Trim(WithoutControlCharacters(PlaceNameBeforeComment(place.name))).substr(0, 24);
  c.coordinates = place.coordinates;

  const UniversalMoment& u = in.universal;
  c.moment.day = u.day, c.moment.month = u.month, c.moment.year = u.year;
  c.moment.hour = u.hour, c.moment.minute = u.minute, c.moment.second = u.second;
  // The typed day may lie beyond the month, so it is cut to the last day, as DayCorrectionQuestion
  // announces: 31 April counts as 30.
  int localDay = std::min(in.typed.day, DaysInMonth(in.typed.month, in.typed.year));
  long long difference =
      SecondsSince1900(localDay, in.typed.month, in.typed.year, in.typed.hour, in.typed.minute, in.typed.second) -
      SecondsSince1900(u.day, u.month, u.year, u.hour, u.minute, u.second);
  // The offset is typed time minus universal time: 12:00 typed against 09:00 universal gives 10800
  // seconds, to which the clock advance is added.
  c.offsetSeconds = static_cast<int>(difference) + in.clockAdvance;

  switch (in.kind) {
    case BirthTimeKind::Local: c.timeKindLetter = in.webValuesApplied ? 'X' : 'L'; break;
    case BirthTimeKind::Universal: c.timeKindLetter = 'G'; break;
    case BirthTimeKind::LocalMeanSolar: c.timeKindLetter = 'S'; break;
  }
  const bool scratchKind = AskedKindOf(k) != ChartKind::None;
  out.chartKind = OpenedKindOf(k);
  if (in.resetSunShift) c.sunShift = 0;
  // A provisional id: when the new chart is also ticked for saving, a free archive id replaces it
  // below.
  if (scratchKind && in.newChart) c.archiveId = std::string(kScratchArchiveId);

  out.saveChart = scratchKind;
  // A scratch kind is saved even unticked, but only as a new chart; an existing chart is saved
  // only when ticked.
  if (!in.newChart && !in.saveTicked) out.saveChart = false;
  if (in.saveTicked) {
    out.saveChart = true;
    if (in.newChart) {
      // Only a new chart needs an id; an existing one is saved under its own. With no free id the
      // save is called off, for scratch kinds too, and archiveFull tells the caller why.
      if (auto id = NewFreeArchiveId(archive)) {
        c.archiveId = *id;
        out.newId = true;
      } else {
        out.saveChart = false;
        out.archiveFull = true;
      }
    }
  }
  return out;
}

BirthDataFields BirthDataFieldsOf(const ChartData& c) {
  BirthDataFields f;
  // The substitute names leave the field empty, so they do not come back as if the user had typed
  // them.
  if (c.name != Ru("Без имени") && c.name != Ru("Без названия")) f.name = c.name;
  if (c.recordKind == RecordKind::Event) f.kind = BirthKindItem::Event;
  else if (SexOf(c.recordKind) == ChartSex::Female) f.kind = BirthKindItem::Female;
  else if (SexOf(c.recordKind) == ChartSex::Male) f.kind = BirthKindItem::Male;
  // Letters other than 'G' and 'S' read as local time, so both 'L' and the 'X' of applied web
  // values return to the same choice.
  f.timeKind = c.timeKindLetter == 'G'   ? BirthTimeKind::Universal
               : c.timeKindLetter == 'S' ? BirthTimeKind::LocalMeanSolar
                                         : BirthTimeKind::Local;
  f.moment.day = c.moment.day, f.moment.month = c.moment.month, f.moment.year = c.moment.year;
  f.moment.hour = c.moment.hour, f.moment.minute = c.moment.minute, f.moment.second = c.moment.second;
  if (c.offsetSeconds != kOffsetNotGiven) {
    // The chart stores universal time; adding the offset to the seconds alone and normalizing
    // carries it through to the date. 23:30:00 with 3600 becomes 00:30:00 of the next day. Without
    // a known offset the universal moment stays.
    f.moment.second += c.offsetSeconds;
    NormalizeDateTime(f.moment.day, f.moment.month, f.moment.year, f.moment.hour, f.moment.minute, f.moment.second);
  }
  f.coordinateText =
      CorrectedCoordinateText(CoordinateText(c.coordinates));
  return f;
}

}  // namespace vm
