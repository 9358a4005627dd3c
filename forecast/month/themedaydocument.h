#pragma once
// The whole-day document of the theme table: the owner's name, the day, and the eleven
// themes with their probabilities and forms, filed in the archive folder "Прогноз на день".
#include "forecast/month/dayscoring.h"
#include "interp/documents.h"

#include <string>

namespace vm {

ComposedDocument ComposeThemeDayDocument(const std::string& chartName, int day, int month, int year,
                                         const DayThemeScores& scores, const Lines& prognos);

}  // namespace vm
