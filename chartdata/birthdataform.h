#pragma once
// The logic of the birth-data window without its widgets: the checks of the typed fields,
// the display of the conversion (weekday, offset, daylight shift, universal time and the
// colour of the result panels), the checks of "Применить" and the chart the commit makes.
// Texts are Windows-1251 unless their type is Utf8Text or Utf8Literal.
#include "core/civildatetime.h"
#include "core/numericfield.h"
#include "chartdata/birthtime.h"
#include "chartdata/chartdataopenings.h"
#include "chartdata/modecodes.h"
#include "chartdata/currentchart.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Messages of the window, for message boxes.
inline constexpr Utf8Literal kMsgMissingData = "Введены не все исходные данные";
// "Применить" while no atlas line is chosen (a name typed into the search that the atlas
// does not hold chooses none).
inline constexpr Utf8Literal kMsgNoPlace =
    "Населённый пункт не выбран: в атласе нет места, название которого начинается так, как "
    "введено в поле «Найти в списке». Выберите место в списке. Если его нет в атласе, "
    "выделите в списке любую строку и добавьте место кнопкой «Редактировать».";
inline constexpr Utf8Literal kMsgNoAutomaticConversion =
    "Программа не может выполнить автоматический перевод\r\nместного времени в гринвичское. "
    "Поля времени очищены:\r\nвоспользуйтесь справочной информацией и введите\r\nвремя по "
    "Гринвичу (GMT) вручную.";
inline constexpr Utf8Literal kMsgNameCharacters =
    " Нельзя использовать символы   /  \\  :  \"  ?  *  <  >  |   ";

// A line break, tab or other control character pasted into a field of a fixed-column file.
inline constexpr Utf8Literal kMsgNameControlCharacters =
    "Нельзя использовать переводы строк, табуляцию и другие управляющие символы.";

// What the name field holds: the name of a person or event, or the question of a horary
// or lost-object chart.
enum class NameKind {
  Chart,     // a name: none of / \ : " ? * < > |
  Question,  // a question: the same, but its question mark is part of it
};

// The name check over the whole text: every control character (a pasted line break, a
// tab) and every character of / \ : " ? * < > | is taken out (a question keeps its "?").
struct NameCheck {
  std::string text;
  bool refused = false;         // a character of / \ : " ? * < > | was taken out
  bool controlRefused = false;  // control characters were taken out
  size_t caret = 0;             // where the first refused character stood, in the text left
};
NameCheck CheckChartName(std::string_view name, NameKind kind = NameKind::Chart);

// Month number of the month box's text: a number 1..12 as it is; a text of three letters
// or more by its first three letters against the genitive month names, or whole as a
// month's own name ("май"); the last match wins. 0 when the text names no month (it is
// never taken for January).
int MonthNumberFromText(std::string_view text);

// The month box's message for a text that names no month.
inline constexpr Utf8Literal kMsgNoMonth =
    "В поле «Месяц» не удаётся узнать месяц. Выберите его из списка, введите название "
    "(«января» … «декабря») или номер месяца от 1 до 12.";

// " + hh:mm:ss" or " – hh:mm:ss" (en dash) of an offset in seconds.
std::string OffsetText(double seconds);

// The fields as typed.
struct BirthDataEntry {
  std::string day, month, year, hour, minute, second;  // month: the number text
  BirthTimeKind kind = BirthTimeKind::Local;
  std::string atlasLine;
  bool repeatedHourOnStandardClock = false;
};

enum class PanelColour { Teal,
                         Maroon,
                         Navy,
                         Purple };

// The universal time the panel shows.
using UniversalMoment = CivilDateTime;

// "hh:mm:ss  S  DD.MM.YYYY" with the separator character S.
std::string UniversalTimeText(const UniversalMoment& u, char separator);

struct BirthDataDisplay {
  bool incomplete = true;  // a field empty or out of range: every panel empty
  PanelColour colour = PanelColour::Teal;
  bool weekdayMaroon = false;  // the typed day lies beyond the month's end
  bool repeatedHour = false;   // the clock time lies in the repeated hour: "Л" shown
  int daylightShift = 0;       // seconds, the shift the panel shows
  int clockAdvance = 0;        // a clock time of the skipped hour: see BirthTimeResult
  std::string weekday;
  std::string offsetPanel, shiftPanel, universalPanel;
  // The universal time the panel shows; the commit takes it from here, never from the text.
  std::optional<UniversalMoment> universal;
  bool undetermined = false;  // "GMT:  ???"
  // The region file of the place does not read (Windows-1251 message); "" when it does.
  std::string damagedRegion;
};

BirthDataDisplay ComputeBirthDataDisplay(const BirthDataEntry& entry);

// The checks of "Применить", in their order.
enum class ApplyVerdict { MissingData,
                          NoAutomaticConversion,
                          ConfirmDayCorrection,
                          Proceed };
ApplyVerdict ApplyVerdictFor(const BirthDataDisplay& display, BirthTimeKind kind, int day,
                             int month, int year);
// The question for a day beyond the month's end: it names the field, the month's days and
// the date that would be entered instead.
Utf8Text DayCorrectionQuestion(int day, int month, int year, std::string_view yearText);

// What the commit reads of the window.
struct BirthDataCommitInput {
  std::string name;  // the name field
  bool kindChooserEnabled = true;
  int kindItem = 0;       // 0 male, 1 female, 2 event, -1 none
  ChartKind presetKind = ChartKind::None;  // horary, search or election fixed by the opener
  CivilDateTime typed;    // the date and time as typed
  UniversalMoment universal;
  std::string atlasLine;
  BirthTimeKind kind = BirthTimeKind::Local;
  bool webValuesApplied = false;  // the panels are purple
  int clockAdvance = 0;           // a clock time of the skipped hour: see BirthTimeResult
  bool saveTicked = true;
  bool newChart = false;       // NewChartFlag
  bool resetSunShift = false;  // ShiftResetFlag
};

struct BirthDataCommit {
  ChartData chart;
  ChartKind chartKind = ChartKind::Natal;  // natal, or the kind for D, E, H, I
  bool saveChart = false;       // SaveChartFlag
  bool archiveFull = false;     // a new id was wanted and every id is taken: not saved
  bool newId = false;           // the chart took a free id of the archive as read
};

// The record kinds of the kind box's items: a man, a woman, an event.
inline constexpr RecordKind kBirthKindChoices[] = {RecordKind::Man, RecordKind::Woman, RecordKind::Event};

// The name a chart of this kind gets when the name field is empty: "Без имени" for a person,
// "Без названия" otherwise.
Utf8Literal UnnamedChartName(RecordKind kind);
// The question "Применить" asks before it gives that name.
Utf8Text UnnamedChartQuestion(RecordKind kind);

// The chart of a commit, from the previous current chart (kind, id and SunShift carry over)
// and the archive lines (for a new id).
BirthDataCommit BuildBirthDataCommit(const BirthDataCommitInput& in, const ChartData& previous,
                                     const Lines& archive);

// The current chart as the birth-data window shows it for an edit.
BirthDataFields BirthDataFieldsOf(const ChartData& chart);

}  // namespace vm
