#pragma once
// The web place lookup of the atlas windows and the web search of the atlas editor.
//
// Both services are set in the file PLACEWEB of the program folder (empty as shipped):
//   line 1  address of the place lookup service: "https://host" or "https://host:port";
//           plain "http:" only for a service on this computer
//   line 2  its path; empty for "/velmora-db.php"
//   line 3  address of the web search site that "G" opens in the browser (path "/search")
//
// The lookup is asked with the date, time, colour and time kind of the window and the
// place the user typed; its answer is the status text of the lookup page: "closewindow",
// or "&result=00" followed by the payload
//   1-14 digits or 'x' ('x' first: no place found), 15-16 latitude degrees, 17-18
//   minutes, 19 '0' north (else south), 20-22 longitude degrees, 23-24 minutes, 25 '0'
//   east (else west), from 26 the name up to '@', after it the region (14 characters).
// "%20" in the answer stands for a blank. The answer is UTF-8; the place is checked
// before it reaches cities.dat.
#include "core/utf8text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

inline constexpr std::string_view kPlaceLookupDefaultPath = "/velmora-db.php";

struct PlaceWebSettings {
  std::string lookupAddress, lookupPath, searchAddress;
  bool lookupReady() const { return !lookupAddress.empty(); }
  bool searchReady() const { return !searchAddress.empty(); }
};
// Unsafe addresses (plain http to another computer, no host) read as not set.
PlaceWebSettings ReadPlaceWebSettings();
PlaceWebSettings CheckPlaceWebSettings(std::string_view line1, std::string_view line2,
                                       std::string_view line3);

// What the lookup is asked (texts Windows-1251).
struct PlaceLookupQuery {
  std::string day, month, year, hour, minute, second;  // as the window holds them
  int red = 0, green = 0, blue = 0;                    // the window's background colour
  int timeKind = 0;                                    // 0 local, 1 GMT, 2 LMST
  std::string city, region, country;                   // what the user looks for
};
// The request URL (UTF-8, encoded).
std::string PlaceLookupUrl(const PlaceWebSettings& s, const PlaceLookupQuery& q);
// The browser address of "G": the search for the name and "географические координаты".
std::string PlaceSearchUrl(const PlaceWebSettings& s, std::string_view name);

struct PlaceLookupAnswer {
  enum class Kind {
    Close,        // "closewindow": the user closed the page; nothing changes
    Place,        // a checked place: line is its AtlasLine
    NotFound,     // 'x' at payload position 1
    Invalid,      // a malformed or unsound answer; problem says why
    Unreachable,  // the service did not answer
  } kind = Kind::Invalid;
  std::string line;     // Windows-1251
  Utf8Text problem;
};

// The answer (Windows-1251 status text); a Russian name typed in the lookup window
// replaces the page's place name.
PlaceLookupAnswer ParsePlaceLookupAnswer(std::string_view status, std::string_view russianName);

// The download of one URL: `done` gets the body of a successful answer, or nothing on any
// failure; at once or later, from the event loop.
using PlaceFetch = std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)>;
// The answer of one exchange: the body (UTF-8) read as the status text; no body means the
// service did not answer. A place name with letters Windows-1251 lacks is refused unless a
// Russian name stands in for it.
PlaceLookupAnswer ReadPlaceLookupAnswer(const std::optional<std::string>& body, std::string_view russianName);
// A checked place into cities.dat unless a line equal ignoring case is there; the line
// of the atlas that is that place (the new one or the one found), or nothing when the
// atlas cannot be read or written.
std::optional<std::string> AddLookedUpPlace(const std::string& line);

// Messages.
inline constexpr Utf8Literal kMsgLookupNotSet =
    "Служба поиска населённых пунктов не настроена: в файле PLACEWEB папки программы\r\n"
    "не указан адрес службы.";
inline constexpr Utf8Literal kMsgSearchNotSet =
    "Поисковый сайт не настроен: в строке 3 файла PLACEWEB папки программы\r\n"
    "не указан его адрес.";
inline constexpr Utf8Literal kMsgServerUnavailable = "Сервер недоступен.";
inline constexpr Utf8Literal kMsgPlaceNotFound = "Населённый пункт не найден.";

}  // namespace vm
