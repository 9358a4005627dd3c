#pragma once
// The point tables read from the catalogue files of the program folder: the asteroids of
// ASTEROID.INI from their orbital elements, and the fixed stars of FIXSTARS.INI precessed
// to the chart's date. Lines that cannot be read are left out and their numbers listed.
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

// ASTEROID.INI: a header line, then "name number,_,_,M,w,N,i,e,a,epoch" per asteroid (the
// epoch a Modified Julian Day). A line shows the position at the chart store's T (degrees,
// sign, minutes and seconds, then the latitude) as the ephemeris library gives it, as the
// chart's own bodies are; an asteroid the library lacks is placed by its orbital elements
// with the store's Sun, marked "*" after its number, and two lines below the table say so.
CatalogueTable AsteroidTable(const ChartStore& s, const std::vector<std::string>& iniLines);

// FIXSTARS.INI: comma-separated "name,designation,epoch year,RA h,m,s,Dec d,m,s,pm RA (s of
// time per century),pm Dec (″ per century),_,brightness"; '#' lines and empty lines are
// skipped. T is the chart's; the obliquity the true obliquity of the date.
CatalogueTable FixedStarTable(const std::vector<std::string>& iniLines, double T, double obliquity);

// The fixed-star search result as the window shows it (the search form shortened).
std::string FixedStarResultLine(std::string line);

}  // namespace vm
