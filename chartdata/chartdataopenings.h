#pragma once
// How the main window's commands and the windows of other subsystems open the windows of
// chart data and places: plain values, so the openers run and are checked without
// windows. Texts are Windows-1251 unless said.
#include "chartdata/birthtime.h"
#include "core/civildatetime.h"
#include "core/utf8text.h"

#include <optional>
#include <string>

namespace vm {

// The kind box of the birth-data window.
enum class BirthKindItem { None,
                           Male,
                           Female,
                           Event };  // none: the box is cleared

// The current chart as the birth-data window shows it for an edit.
struct BirthDataFields {
  std::string name;  // empty for "Без имени" and "Без названия"
  BirthKindItem kind = BirthKindItem::None;
  BirthTimeKind timeKind = BirthTimeKind::Local;
  // The universal date and time when the offset is not given, else the local ones.
  CivilDateTime moment;
  // DD°MM'L   DDD°MM'L (the one corrected place of the atlas applied); the window chooses
  // the last atlas line whose text from column 44 begins with it.
  std::string coordinateText;
};

// How the birth-data window is opened. A new chart is prepared empty (01.01.1980 12:00:00
// at the place of Actual); an edit shows the current chart.
struct BirthDataOpening {
  bool newChart = true;
  // Captions; an empty one leaves the window's text as it is.
  Utf8Text windowCaption;  // "Исходные данные"
  Utf8Text nameLabel;      // "Имя"
  // "сохранить данные" or "сохранить изменения"; empty leaves the save box as it is.
  Utf8Text saveBoxCaption;
  bool saveBoxTicked = true;
  bool keepSaveBoxTick = false;  // the caption and enabled state change, the tick stays
  bool saveBoxEnabled = true;
  bool setKindBox = true;  // false leaves the kind box as it is
  BirthKindItem kindItem = BirthKindItem::Male;
  bool kindBoxEnabled = true;
  bool clearChosenAtlasLine = false;
  std::optional<BirthDataFields> fields;  // an edit of a chart of kind D, E, H, I or R
  // A new horary, search or election chart: today's date and the clock time (or noon).
  std::optional<CivilDateTime> moment;
};

// How the atlas window is opened.
struct AtlasOpening {
  Utf8Text caption;
  bool reloadActualPlace = true;  // the window re-reads Actual and selects that place
  // When given, the line field is 43 blanks and this coordinate text, and the window
  // chooses the last atlas line whose text from column 44 equals it (none: the field
  // is emptied).
  std::optional<std::string> coordinateText;
};

// How the place chooser is opened; the opener has set CallerMode for the delivery.
struct PlaceChooserOpening {
  Utf8Text caption;                      // the window caption
  Utf8Text question;                     // the text above the list
  std::optional<std::string> atlasLine;  // the current line, when the opener has one
};

}  // namespace vm
