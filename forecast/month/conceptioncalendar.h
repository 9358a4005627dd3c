#pragma once
// The conception calendar: every quarter of every day of a month rated for the probability
// of conception, the sex of the child and the risk factors, from the Moon's return to the
// natal Sun–Moon phase, its sign and contacts with the natal chart, the void-of-course Moon,
// oppositions, squares and eclipses; written as one HTML page.
#include <string>

#include "forecast/month/regioncorrection.h"

namespace vm {

// Natal longitudes the calendar compares with.
struct ConceptionNatal {
  double sun = 0, moon = 0, venus = 0, jupiter = 0;
};
ConceptionNatal ConceptionNatalAt(double T);

struct ConceptionCalendarInput {
  std::string chartName;  // Windows-1251, as the archive holds it
  int month = 1, year = 2000;
  bool localTime = false;  // quarters of the region's clock, else of universal time
  std::string regionName;  // Windows-1251, shown with local time
  RegionCorrection region;
  ConceptionNatal natal;
};

// The page: the head, CR LF, then the whole body on one line (Windows-1251).
std::string ConceptionCalendarHtml(const ConceptionCalendarInput& input);

// The page's file name inside "Календарь зачатия": the chart's name made safe, " -- ",
// the month with two digits, ".", the year and ".htm" (Windows-1251).
std::string ConceptionCalendarFileName(const std::string& chartName, int month, int year);

// "мальчик" in blue for an odd sign number, "девочка" in red for an even one (HTML).
std::string SexOfSign(int sign);
// The genitive of a sign, 0 and 12 Pisces, 13 and 14 Aries and Taurus again; else empty.
std::string ConceptionSignGenitive(int sign);

}  // namespace vm
