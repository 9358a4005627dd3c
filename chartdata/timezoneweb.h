#pragma once
// The time-zone web query of the birth-data window: the standard offset and daylight shift
// of a place at a moment, from a time-zone web service that answers like the Google Maps
// Time Zone API (keys status, dstOffset, rawOffset, timeZoneId, timeZoneName).
//
// The service is set in the file TZWEB of the program folder (empty as shipped):
//   line 1  address of the service: "https://host" or "https://host:port"; plain "http:"
//           only for a service on this computer (127.0.0.1, ::1, localhost)
//   line 2  path; empty for "/maps/api/timezone/json"
//   line 3  access key (letters, digits, '-' and '_')
// The key goes only into the request; it is never written to a log or shown.
#include "chartdata/birthdataform.h"
#include "core/civildatetime.h"
#include "core/utf8text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

inline constexpr std::string_view kTimeZoneDefaultPath = "/maps/api/timezone/json";

struct TimeZoneWebSettings {
  std::string address;  // scheme, host and port
  std::string path;
  std::string key;
};

enum class TimeZoneSettingsState { Ready,
                                   NotSet,
                                   Unsafe };
struct TimeZoneSettingsRead {
  TimeZoneSettingsState state = TimeZoneSettingsState::NotSet;
  TimeZoneWebSettings settings;
};
[[nodiscard]] TimeZoneSettingsRead ReadTimeZoneWebSettings();
TimeZoneSettingsRead CheckTimeZoneWebSettings(const Lines& fileLines);

// "50.450,030.516": degrees as they stand in the atlas line, '.', trunc(minutes x 16.67)
// as three digits; '-' in front for south and west.
std::string TimeZoneLocation(std::string_view atlasLine);
// Whole seconds from 1 January 1970, 00:00:00.
long long TimeZoneTimestamp(int day, int month, int year, int hour, int minute, int second);
// The request URL (UTF-8) of a location and a timestamp.
std::string TimeZoneRequestUrl(const TimeZoneWebSettings& s, std::string_view location,
                               long long timestamp);

// The values of an answer (UTF-8), found by text search the way the service writes them.
struct TimeZoneAnswer {
  bool ok = false;  // "status" : "OK"
  std::string dstOffset, rawOffset, zoneId, zoneName;
};
TimeZoneAnswer ParseTimeZoneAnswer(std::string_view text);
// A number of seconds of an answer's value; anything that is not a number gives 0.
double AnswerSeconds(std::string_view value);
// An offset of an answer that a clock can have: at most a day either way. A value beyond
// (a hostile 2147483648 or -9223372036854775808) makes the answer one without data.
inline constexpr double kLargestAnswerOffset = 86400;

// The download of one URL: `done` gets the body of a successful answer, or nothing on any
// failure; at once or later, from the event loop.
using TimeZoneFetchDone = std::function<void(std::optional<std::string> body)>;
using TimeZoneFetch = std::function<void(const std::string& url, TimeZoneFetchDone done)>;

struct TimeZoneQueryInput {
  std::string atlasLine;
  CivilDateTime moment;  // as typed
  // The shift the window shows while the clock time lies in the repeated hour of the
  // region file; it replaces the service's shift.
  std::optional<int> repeatedHourShift;
};

struct TimeZoneQueryOutcome {
  enum class Status { FirstRequestFailed,
                      NoAnswer,
                      Answer } status = Status::NoAnswer;
  bool firstHadNoData = false;  // beep and "    Нет данных.    " before going on
  Utf8Text boxText;             // for the Yes/No box
  // What the panels get on Yes (Windows-1251), and the universal time itself.
  std::string offsetPanel, shiftPanel, universalPanel;
  UniversalMoment universal;
};

// The two requests one after the other (the second at the universal moment the first
// answer gives); the outcome goes to `finished` once.
void QueryTimeZone(const TimeZoneQueryInput& in, const TimeZoneWebSettings& s, const TimeZoneFetch& fetch,
                   std::function<void(TimeZoneQueryOutcome)> finished);

// Messages.
inline constexpr Utf8Literal kMsgNotConnected = "Компьютер не подключён к сети.";
inline constexpr Utf8Literal kMsgServiceUnreachable =
    "Не удалось подключиться к Google Maps Time Zone API.";
inline constexpr Utf8Literal kMsgNoData = "    Нет данных.    ";
inline constexpr Utf8Literal kTimeZoneBoxCaption = "Параметры времени от Google Maps Time Zone API";
inline constexpr Utf8Literal kMsgServiceNotSet =
    "Служба часовых поясов не настроена: в файле TZWEB папки программы\r\n"
    "не указаны адрес службы и ключ доступа.";
inline constexpr Utf8Literal kMsgServiceUnsafe =
    "Адрес службы часовых поясов в файле TZWEB должен начинаться с https://.";

}  // namespace vm
