#pragma once
// What the main window's commands hand to the windows they open: plain values, so the
// commands can be run and checked without windows. Texts are Windows-1251 unless said.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The page windows of other charts that the chart-opening commands hide.
enum ChartWindow : unsigned {
  kSynastrySheet = 1u << 0,         // synastry and combination sheet
  kDailyForecastPage = 1u << 1,
  kLongTermTable = 1u << 2,
  kMonthForecastPage = 1u << 3,
  kMonthThemesTable = 1u << 4,      // the month interpretation
  kRectificationTables = 1u << 5,   // the offset tables
  kAllChartWindows = (1u << 6) - 1,
};

// The kind box of the birth-data window.
enum class BirthKindItem { None, Male, Female, Event };  // none: the box is cleared
enum class BirthTimeMode { Local, Gmt, Lmst };            // "местное", "GMT", "LMST"

// The current chart as the birth-data window shows it for an edit.
struct BirthDataFields {
  std::string name;  // empty for "Без имени" and "Без названия"
  BirthKindItem kind = BirthKindItem::None;
  BirthTimeMode timeMode = BirthTimeMode::Local;
  // The universal date and time when the offset is not given, else the local ones.
  int day = 1, month = 1, year = 2000, hour = 0, minute = 0, second = 0;
  // DD°MM'L   DDD°MM'L (the one corrected place of the atlas applied); the window chooses
  // the last atlas line whose text from column 44 begins with it.
  std::string coordinateText;
};

// How the birth-data window is opened. A new chart is prepared empty (horary, search and
// election charts with the present moment); an edit shows the current chart.
struct BirthDataOpening {
  bool newChart = true;
  // UTF-8 captions; an empty one leaves the window's text as it is.
  std::string windowCaption;  // "Исходные данные"
  std::string nameLabel;      // "Имя"
  // "сохранить данные" or "сохранить изменения"; empty leaves the save box as it is.
  std::string saveBoxCaption;
  bool saveBoxTicked = true;
  bool saveBoxEnabled = true;
  bool setKindBox = true;  // false leaves the kind box as it is
  BirthKindItem kindItem = BirthKindItem::Male;
  bool kindBoxEnabled = true;
  bool clearChosenAtlasLine = false;
  std::optional<BirthDataFields> fields;  // an edit of a chart of kind D, E, H, I or R
};

// How the atlas window is opened.
struct AtlasOpening {
  std::string caption;  // UTF-8
  bool reloadActualPlace = true;  // the window re-reads Actual and selects that place
  // When given, the line field is 43 blanks and this coordinate text, and the window
  // chooses the last atlas line whose text from column 44 equals it (none: the field
  // is emptied).
  std::optional<std::string> coordinateText;
};

// FINDSET and line 393 of XD as the search settings window shows them.
struct SearchSettingsValues {
  std::array<bool, 16> checks{};
  int planetsIndex = 0;
  std::array<int, 5> spins{};
  int lunarNodesIndex = 0;  // 0 mean, 1 true
};

// XH and ZH as the horary orbs window shows them.
struct HoraryOrbsValues {
  struct DegreesMinutes {
    int degrees = 0, minutes = 0;
    bool operator==(const DegreesMinutes&) const = default;
  };
  std::array<DegreesMinutes, 15> orbPairs{};  // spin-edit pairs 1..15 in window order
  int nightPartOfFortune = 0;   // " Ночной Парс Фортуны "
  int northNode = 0;            // " Северный Лунный Узел "
  std::array<bool, 8> options{};  // "аспекты к Асценденту" ... "параллели, контрпараллели"
  int rulerSystem = 0;          // " Система управителей "
  bool signsForMajorAspects = false;
  int houseSystemIndex = 0;     // "Плацидус" 0 ... "Зариэль" 8
  int polarSystemIndex = 0;     // "М-Дома" 0, "Моринус" 1, "Зариэль" 2
};

// How the orbs window is opened on an orb set of KindSettings.
struct OrbWindowOpening {
  std::vector<std::string> menuItems;  // UTF-8 captions of the items run, in order
  std::string setName;                 // loaded: "R", "SR", "T" ...
  std::optional<int> width, height;    // narrowed to the screen
  bool placeAtTopLeft = false;         // left 4, top 4, 1158 × 894, normal state
  // The window scrolls to its top-left corner 10 ms after it is shown.
};

// The long-term HTML window's boxes.
struct LongTermHtmlOpening {
  std::vector<int> years;  // the current year - 1 to + 6
  int selectedYear = 0;
  int monthIndex = 0;      // January
  int months = 12;
};

}  // namespace vm
