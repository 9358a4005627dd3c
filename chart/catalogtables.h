#pragma once
// The point tables read from the catalogue files of the program folder: the asteroids of
// ASTEROID.INI and the fixed stars of FIXSTARS.INI, each where the ephemeris library puts it at
// the chart's moment, as the chart's own bodies and stars are. Lines that cannot be read are
// left out and their numbers listed.
#include "chart/pointtables.h"

#include <cstddef>
#include <vector>

namespace vm {

// "PadFivePlaces": a number text right-aligned in five places; longer texts stay.
std::string PadFivePlaces(const std::string& text);

struct CatalogueTable {
  TableLines shown;           // the table as the window shows it
  TableLines searchForm;      // the lines the search reads (ASTEROID)
  std::vector<int> badLines;  // line numbers (from 1) that could not be read
};

// The ephemeris library's body of an asteroid's catalogue number: Ceres, Pallas, Juno,
// Vesta, Chiron and Pholus from the library's own files, any other number from the
// asteroid's file of its own; -1 for no number.
int AsteroidLibraryBody(long number);

// The width an asteroid line is cut to.
inline constexpr std::size_t kAsteroidLineWidth = 74;

// ASTEROID.INI: a header line, then "name number,_,_,M,w,N,i,e,a,epoch" per asteroid. A line
// shows the position at the chart store's T (degrees, sign, minutes and seconds, then the
// latitude and the conjunction list) as the ephemeris library gives it, as the chart's own
// bodies are; the orbital elements are not read. A body the library cannot give (Chiron
// outside its years, an asteroid without its file) shows «нет в эфемеридах» after its number,
// with no conjunctions, and the reason stands below the table (each reason once, not in the
// search form). A line without a name and a positive whole number is a bad line.
CatalogueTable AsteroidTable(const ChartStore& s, const std::vector<std::string>& iniLines);

// FIXSTARS.INI: comma-separated "name,designation,epoch year,RA h,m,s,Dec d,m,s,pm RA (s of
// time per century),pm Dec (″ per century),_,brightness"; '#' lines and empty lines are
// skipped. Each star stands where the ephemeris library puts it at T (its apparent place of
// the date, by the designation: ",alTau"), as the chart's stars; a star the library does not
// know shows «нет в эфемеридах», and one line below the table names those stars. A line of
// fewer than 13 fields or without a designation is a bad line.
CatalogueTable FixedStarTable(const std::vector<std::string>& iniLines, double T);

// The fixed-star search result as the window shows it (the search form shortened).
std::string FixedStarResultLine(std::string line);

}  // namespace vm
