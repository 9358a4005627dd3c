#pragma once
// Where a month forecast takes the owner's place during the month: handed over by the
// opener (the daily forecast's places) or asked through the place chooser, and what the
// chooser then shows: its caption, the question with the return moment, and the line it
// starts at.
#include "forecast/daily/dailystate.h"
#include "forecast/month/monthstate.h"

#include <optional>
#include <string>

namespace vm {

// The daily forecast's places serve a month only when the month holds no solar return of
// the daily forecast's own: the month of that return asks the place anew.
bool MonthTakesDailyPlaces(const DailyForecastState& daily, int month, int year);

struct MonthPlaceQuestion {
  bool ask = false;      // false: the places of the state stand as the opener gave them
  std::string caption;   // "<name> - Прогноз на месяц" (Windows-1251)
  std::string question;  // "Укажите местоположение владельца гороскопа на 5.03.2026, 7:05 GMT."
  // The atlas line the chooser starts at (the birth place's coordinates after 43 blanks,
  // the place last chosen for this chart, or the line of Giza for a month before the birth).
  std::optional<std::string> chooserLine;
};

// The question for the return in s.returnMoment (the one that governs the month, or the
// second return inside it). placeChosenBefore: the place the chooser last gave this same chart,
// where it starts unless the chart was chosen anew (never another client's place).
MonthPlaceQuestion PlanMonthPlaceQuestion(const MonthForecastState& s, const std::optional<EarthPlace>& placeChosenBefore);

}  // namespace vm
