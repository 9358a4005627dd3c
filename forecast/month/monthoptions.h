#pragma once
// The settings the month-options dialog keeps between runs (`CONT-M` and `ELECT`), the
// local-time correction of the chosen time region, and the paths of calendar documents.
#include <array>
#include <string>

#include "core/optionfiles.h"
#include "core/textfile.h"
#include "forecast/month/regioncorrection.h"
#include "forecast/month/monthstate.h"

namespace vm {

// CONT-M, the month-forecast options of the options dialog, one line each, "1" ticked:
//   line 1 "транзиты через куспиды"      line 7 "ретроградные планеты"
//   line 2 "транзиты Хирона"             line 8 "прогрессии Сатурна"
//   line 3 "транзиты через Хирон"        line 9 "только точные транзиты"
//   line 4 "транзиты по склонению"       line 10 "обратные прогрессии"
//   line 5 "лунные факторы"              line 11 "транзиты третьей категории"
//   line 6 "прогрессии Юпитера"
// The one table of that order, for the reader, the writer and the dialog's boxes.
inline constexpr std::array<bool MonthOptions::*, 11> kMonthOptionLines = {
    &MonthOptions::transitsOverCusps, &MonthOptions::chironTransits,
    &MonthOptions::transitsOverChiron, &MonthOptions::declinationTransits,
    &MonthOptions::lunarFactors, &MonthOptions::jupiterProgressions,
    &MonthOptions::retrogradePlanets, &MonthOptions::saturnProgressions,
    &MonthOptions::exactTransitsOnly, &MonthOptions::converseProgressions,
    &MonthOptions::thirdCategoryTransits};
// Lines 1..9 as they stand; a missing line 10 reads as not ticked, a missing line 11 as
// ticked; a line is ticked only when it is exactly "1".
MonthOptions ReadMonthOptions(const Lines& contM);
// All eleven lines.
Lines MonthOptionsLines(const MonthOptions& options);
// CONT-M as `files` hold it; the defaults of MonthOptions when there is none.
MonthOptions ReadStoredMonthOptions(OptionFiles& files);
// Hands the eleven lines to `files`, which write CONT-M; false when it could not be written.
[[nodiscard]] bool WriteStoredMonthOptions(OptionFiles& files, const MonthOptions& options);

// The eight election options of `ELECT`: Moon in signs, lunar days, Chiron's aspects,
// aspects by declination, retrograde planets, void Moon, comments, exact aspects only.
using ElectionOptions = std::array<bool, 8>;
ElectionOptions ReadElectionOptions(const Lines& lines);  // missing lines not ticked
Lines ElectionOptionsLines(const ElectionOptions& options);
// ELECT as ElectionOptionsLines writes it: eight lines, each "0" or "1".
bool ElectionOptionsLinesWhole(const Lines& lines);
// ELECT as `files` hold it; none ticked when there is none.
ElectionOptions ReadStoredElectionOptions(OptionFiles& files);
// Hands the eight lines to `files`, which write ELECT; false when it could not be written.
[[nodiscard]] bool WriteStoredElectionOptions(OptionFiles& files, const ElectionOptions& options);

// The calendar kinds of the month-options dialog.
enum class CalendarKind {
  AspectsAndIngresses,  // "Аспекты и ингрессии"
  Marriage,             // "Элекция - Брак"
  Business,             // "Элекция - Бизнес"
  RealEstate,           // "Элекция - Недвижимость"
};

// Path under the program folder of a calendar document, Windows-1251 with '\' separators:
// the kind's folder, the month's name and a blank (month 0: the whole year, no name), the
// year and ".rtf" ("Аспекты и ингрессии\Март 2024.rtf").
std::string CalendarDocumentPath(CalendarKind kind, int month, int year);

// The correction of the chosen clock: for local time the region's offset from its file in
// TR (read once here), asked at a date and clock time of the region (a skipped or repeated
// clock time reads as summer time; hour and minute may run outside their ranges); for GMT,
// or a region without a file, 0. Minutes to add to a clock time to get universal time.
RegionCorrection MakeRegionCorrection(bool localTime, const std::string& region);

}  // namespace vm
