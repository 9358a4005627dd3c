#pragma once
// The place the place chooser delivers, and who gets it by CallerMode.
#include "chartdata/atlas.h"
#include "chartdata/modecodes.h"
#include "core/civildatetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct ChosenPlace {
  std::string name;        // columns 1-24 of the atlas line, trimmed
  EarthPlace coordinates;  // negative south and west
  char latLetter = kNorth, lonLetter = kEast;
};

// The place of an atlas line: degrees and minutes cut to 90°, 59', 180°, 59'; 0°00'
// longitude counts as east.
ChosenPlace ChosenPlaceOfLine(std::string_view atlasLine);
ChosenPlace ChosenPlaceOfActual(const ActualPlace& actual);

// What one "Применить" of the chooser does, row by row, in the order of the rows.
struct PlaceDeliveryPlan {
  enum class Return { None,
                      Solar,
                      Lunar } returnChart = Return::None;
  bool dailyForecastPlace = false;
  // The lunar-day place of the daily or the month forecast.
  enum class LunarPlace { None,
                          Actual,
                          Chosen,
                          BirthPlace } lunarPlace = LunarPlace::None;
  bool startDailyForecast = false;
  bool monthForecastPlace = false;
  bool monthLunarMarker = false;   // the month forecast's lunar-day marker becomes 2
  bool rectificationPlace = true;  // always
  bool prepareReturn = false;      // CommittedChart, then the return chart is prepared
  bool dailyForecastDnfLine = false;
  int synastryPartner = 0;          // 1 or 2
  bool rectificationEvent = false;  // place of the rectification entry, DNF line
  bool secondPickStarts = false;
};

// Lunar-day choices of the chooser's radio group.
enum : int { kLunarActual = 0,
             kLunarSteConjunction = 1,
             kLunarBirthPlace = 2,
             kLunarOther = 3 };

PlaceDeliveryPlan PlanPlaceDelivery(CallerMode callerMode, bool secondPick, int lunarChoice);

// Lines appended to DNF.
std::string DailyForecastDnfLine(int year, const ChosenPlace& place, int lunarChoice);
std::string RectificationDnfLine(int year, const ChosenPlace& place);
// Appends a line to DNF; false when it cannot be written.
[[nodiscard]] bool AppendDnfLine(std::string_view line);

// The question of the second pick (Windows-1251) for the chart named: "Укажите
// местоположение владельца гороскопа «Анна» на 5 марта 2024 г." for the daily forecast,
// "... на Март 2024 г." for the month, with why the place is asked.
std::string SecondPickQuestion(std::string_view chartName, bool monthForecast, int day, int month, int year);

// What a moment the place chooser asks about is, and so why its place matters.
enum class PlaceMoment {
  SolarReturn,             // the solar return the user builds
  DailyForecastSolar,      // the solar return the daily forecast counts from
  DailyForecastLunar,      // the lunar return the lunar forecast counts from
  MonthForecastSolar,      // the solar return the month forecast counts from
  RectificationSolar,      // the solar return before an event of the rectification
  SynastrySolar,           // the last solar return before the other chart of a synastry
};
// The place chooser's question where the owner of the chart named was at a universal
// moment, saying what the moment is and why its place is asked (Windows-1251; the other
// chart's name only for the synastry).
std::string OwnerPlaceQuestion(std::string_view chartName, const CivilDateTime& universal, PlaceMoment what,
                               std::string_view otherChartName = {});

}  // namespace vm
