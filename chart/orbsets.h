#pragma once
// The orb sets of the orbs window: one file per chart kind or moving chart ("X" + letters,
// 397 lines: 380 orbs in arc minutes, 20 aspect slots of 19 point classes, a negative orb
// marking a hidden aspect, then the display and calculation switches and the three orb
// coefficients), which controls of the window apply to which set, the cell texts, the
// stepping of the degree and minute edits, and the hint position file XL.
#include "chart/chartsettings.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class ChartSettingsValues;

// What an orb set serves: a chart kind (whose row says what the window offers), or one of
// the sets that are no chart kind's.
enum class OrbSetUse {
  ChartKind,        // the orbs of a chart kind's chart
  ReturnWithRadix,  // a solar or lunar return shown together with its radix
  MovingChart,      // a moving chart drawn with the current one
  Forecast,         // the aspects the forecasts search
};

struct OrbSetEntry {
  const char* name;      // the file: "XA", "XR", ... "XG"
  const char* openItem;  // UTF-8 caption of its "Открыть" item (also the window caption)
  const char* saveItem;  // UTF-8 caption of its "Сохранить как..." item
  OrbSetUse use;
  ChartKind kind;                // the chart kind of a kind's set or of a return's; None otherwise
  bool movingColumns;            // the first five columns name moving points
  bool lifePointColumn;          // column 5 is the life point
  bool starHeaders;              // the two star columns carry a header
  const char* groupCaption;      // UTF-8 caption of the display group
  const char* helpTopic;         // UTF-8 help topic of a set that is no chart kind's ("" for a kind's)
  const char* hiddenHelpTopic;   // UTF-8 help topic of "Скрытые аспекты"
};
// The eighteen sets in the order of the window's menus.
const std::array<OrbSetEntry, 18>& OrbSets();
const OrbSetEntry* OrbSetNamed(std::string_view name);

// What the window offers for a set.
struct OrbSetControls {
  bool receptionAndRulers = false;                     // "взаимная рецепция по управлению", " Система управителей "
  bool displayChecks = false;                          // "Хирон" .. "Парс Фортуны"
  bool calculationChoices = false;                     // " Лилит ", " Парс Фортуны ", " Селена ", " Лунные Узлы "
  bool parallax = false;                               // "учитывать горизонтальный параллакс "
  bool signs = false;                                  // "учитывать знаки Зодиака для мажорных аспектов"
  std::array<bool, 3> coefficients{};                  // "точные", "сходящиеся", "расходящиеся"
  bool hiddenAspectsHelp = false;                      // the help item "Скрытые аспекты"
  bool hidingAllowed = false;                          // a right click hides or shows an aspect
  bool parallelRows = true;                            // the parallel and contraparallel labels shown
  bool movingColumns = false;                          // the first five columns name moving points
  bool lifePointColumn = false;                        // column 5 is the life point
  bool starHeaders = true;                             // the two star columns carry a header
  const char* groupCaption = " Отображать на карте ";  // UTF-8
};
OrbSetControls OrbSetControlsOf(std::string_view setName);

// The header of a column (point class 1..19) of a set: the glyphs of the points whose
// orbs the column holds, or a plain text, and the column's hint.
struct OrbColumnHeader {
  std::string glyphs;  // bytes of the glyph font, in point order; empty for a plain header
  const char* plain;   // UTF-8
  const char* hint;    // UTF-8
};
OrbColumnHeader OrbColumnHeaderOf(const OrbSetControls& controls, int column);

// The help topics of "Справка" and "Скрытые аспекты" for a set (UTF-8).
Utf8Text OrbHelpTopic(std::string_view setName);
Utf8Text HiddenAspectsHelpTopic(std::string_view setName);

// What a saved set asks of the rest of the program.
enum class OrbSaveFollowUp {
  Redraw,         // the main chart is computed and drawn again
  SynastryAgain,  // the synastry window computes its charts again, then the redraw
  Nothing,        // the forecast sets: read by the next forecast run
};
OrbSaveFollowUp OrbSaveFollowUpOf(std::string_view setName);

// A cell: degrees with a leading blank, "°", minutes of two digits, "' ".
Utf8Text OrbCellText(int minutes);
// The edits over the selected cell: degrees (a leading blank for one digit), minutes.
std::string OrbDegreeText(int minutes);
std::string OrbMinuteText(int minutes);
// A press on the degree edit: the left half lowers by one (not below 0), the right half
// raises by one, 30 turning to 0.
int StepOrbDegrees(int degrees, bool leftHalf);
// A press on the minute edit: the left part lowers by 15 (1..14 to 0, 0 to 45), the right
// part raises by 15 (above 44 to 0).
int StepOrbMinutes(int minutes, bool leftHalf);
// An edit's text as a whole number; anything else counts as 0.
int OrbEditNumber(std::string_view text);
// The value the edits store into a cell: the cell's sign (a hidden aspect stays hidden)
// times 60 × degrees + minutes.
int OrbCellFromEdits(int oldValue, int degrees, int minutes);

// Reading a set: the values, or a Russian message (UTF-8) naming the file and the line.
// The set is read as the chart computation reads it: a missing or unreadable file is
// restored from its reserve copy and a line that is not a whole number takes the reserve
// copy's line, each said in a notice.
struct OrbSetReading {
  std::optional<KindSettings> values;
  Utf8Text error;
  std::vector<Utf8Text> notices;
};
OrbSetReading ReadOrbSet(std::string_view setName);
// The same from the settings values, which read the file only when they do not hold it.
OrbSetReading ReadOrbSet(std::string_view setName, ChartSettingsValues& settings);

// The 397 lines to write for a set shown under shownSet and saved as the file whose
// earlier lines are given (nothing when it has none yet). The lines of the controls the
// window disables for the shown set keep their earlier values (the loaded values when
// the file has no such line): a disabled control cannot have been changed.
Lines OrbSetLinesToSave(const KindSettings& values, std::string_view shownSet,
                        const std::optional<Lines>& earlier);

// XL: where the window's hover hint stands.
enum class OrbHintPlace {
  None,        // no item ticked (a value the file should not hold)
  Top,         // 1 "вверху"
  Left,        // 2 "слева"
  NearCursor,  // 3 "возле курсора" (0 reads so too)
  Hidden,      // 4 "не отображается"
};
OrbHintPlace OrbHintPlaceOfLines(const Lines& xl);
Lines OrbHintPlaceLines(OrbHintPlace place);

}  // namespace vm
