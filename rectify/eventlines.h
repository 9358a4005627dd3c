#pragma once
// The lines of the two event lists of a rectification: "MM.YYYY  <words>NN" for events
// known to the month, and "DD.MM.YYYY HH:00  <place>  <words><solar-return place><NN>" for
// events known to the hour, with their readers.
#include "core/earthplace.h"
#include "rectify/arcwriters.h"

#include <optional>
#include <string>

namespace vm {

inline constexpr int kEquatorialEventKinds = 20;

// The words of an equatorial event 1..20 (with "^"), its list text; event 19 differs for a
// woman's chart. Empty outside 1..20.
struct EquatorialEventWordsEntry {
  std::string listText;
  std::string word1, word2;
};
EquatorialEventWordsEntry EquatorialEventWords(int event, ChartSex sex);

// A word as the event line stores it: without its leading "^".
std::string EventWordWithoutCaret(const std::string& word);

// "03.1990  Бракосочетание 01".
std::string EquatorialEventLine(int month, int year, int event, ChartSex sex);
struct EquatorialEvent {
  int month = 0, year = 0, number = 0;
};
// Month from columns 1-2, year from 4-7, event from the last two characters; nothing for a
// line too short to hold them.
std::optional<EquatorialEvent> ParseEquatorialEventLine(const std::string& line);

// The place of a solar return as the event line and DNF store it.
struct SolarReturnPlace {
  EarthPlace coordinates;
  std::string name;  // may be blank
};
// "55°45'с-037°37'в": the coordinate text of a place without a name.
std::string SolarPlaceCoordinateText(const SolarReturnPlace& place);
std::string RectificationEventLine(const NatalSolarEvent& event, const SolarReturnPlace& place,
                                   ChartSex sex);
// Date, hour, place and event number of a line; nothing for a line too short to hold them.
std::optional<NatalSolarEvent> ParseRectificationEventLine(const std::string& line);

}  // namespace vm
