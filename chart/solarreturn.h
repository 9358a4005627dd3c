#pragma once
// The solar return of a chart for a chosen year, or the СТЭ-conjunction (the return of the
// Sun to its natal place shifted by the chart's SunShift): the radix fields from the
// archive, the moment of the return and the texts of the place chooser that follows.
// Texts are Windows-1251.
#include "chart/chartresults.h"
#include "chartdata/currentchart.h"
#include "core/textfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The radix of the chart with this id, or nothing when no archive line carries the id.
std::optional<ChartData> SolarReturnRadix(const Lines& archive, std::string_view archiveId);

struct SolarReturn {
  int returnYear = 0;                      // the solar year asked for
  CivilDateTime moment{0, 0, 0, 0, 0, 0};  // universal time, whole seconds
  double T = 0;                            // Julian centuries of ephemeris time of the moment
  double targetLongitude = 0;
};

// The moment that opens the solar year `year` (from the birthday of that year to the next):
// the Sun's return to the natal Sun's longitude, plus SunShift for the СТЭ-conjunction,
// nearest the birthday of that year, as the ephemeris library finds it.
SolarReturn FindSolarReturn(const ChartData& radix, int year, bool steConjunction);

// The span of the solar year shown under the year box: "15.03.2024 - 15.03.2025".
std::string SolarYearSpanText(int radixDay, int radixMonth, int year);
// The place chooser's caption: name + " - соляр " + year, or " - СТЭ-конъюнкция ".
std::string SolarReturnCaption(std::string_view name, bool steConjunction, int returnYear);
// The atlas line the place chooser starts on: the radix coordinates after 43 blanks, or
// Giza when the year lies before the birth.
std::string SolarReturnPlaceLine(const ChartData& radix, int year);

}  // namespace vm
