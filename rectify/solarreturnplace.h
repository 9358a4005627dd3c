#pragma once
// Where the owner of the chart was at the solar return before an event: the moment of that
// return, the stored places of one event wizard (DNF) and the rule that decides between the
// birth place, Giza for the returns before birth, a stored place and a question.
#include "core/textfile.h"
#include "rectify/correctedtime.h"
#include "rectify/eventlines.h"

#include <optional>
#include <string>

namespace vm {

// The solar return before an event: the library's last return of the natal Sun at or before
// it (GMT, to the nearest minute).
CivilMoment PrecedingSolarReturn(double birthT, double eventT);

// The atlas line of a place: the last line of the atlas in which the place's coordinate text
// DD°MM'L   DDD°MM'L begins at column 44; nothing when the atlas holds none.
std::optional<std::string> AtlasLineAtPlace(const Lines& atlas, const EarthPlace& place);

// "1990...": one stored place of DNF.
std::string SolarPlaceLine(int year, const SolarReturnPlace& place);
struct StoredSolarPlace {
  int year = 0;
  SolarReturnPlace place;
};
std::optional<StoredSolarPlace> ParseSolarPlaceLine(const std::string& line);

// The choice of " Координаты пренатального соляра ".
enum class PrenatalPlaceChoice {
  Giza,        // "Гиза, Египет "
  BirthPlace,  // "место рождения"
  AskThisOne,  // "ввести для данного соляра"
  AskForAll,   // "для всех пренатальных соляров"
};

struct SolarPlaceDecision {
  std::optional<SolarReturnPlace> place;  // set: write the line with it
  bool ask = false;                       // otherwise ask the user for the place
};
// eventT and birthT in Julian centuries; dnf the stored places of this wizard (read in
// wizard mode only, empty otherwise).
SolarPlaceDecision DecideSolarPlace(double birthT, double eventT, int returnYear, int birthYear,
                                    const SolarReturnPlace& birthPlace, PrenatalPlaceChoice choice,
                                    const Lines& dnf);

}  // namespace vm
