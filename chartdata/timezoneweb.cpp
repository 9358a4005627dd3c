/*
 * Builds the request for a time-zone web service, reads its answer by text search and turns the
 * offsets into universal time and panel texts. QueryTimeZone() drives the work: location and
 * timestamp go into a first request, the offsets of that answer move the timestamp for a second,
 * and outcomeOfSecondAnswer() makes the result from the second answer. Nothing is kept between
 * calls. The downloads are done by the function the caller passes in, so the steps are nested in
 * its completion handlers.
 */
#include "chartdata/timezoneweb.h"

#include "core/calendar.h"
#include "chartdata/columns.h"
#include "chartdata/webaddress.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/timebase.h"

#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

constexpr size_t kAnswerWindow = 999;

// The text from `skip` characters after the marker up to the stop, and where the search
// for the next value goes on (the text after the marker, at most 999 characters).
std::string valueAfter(std::string_view& text, std::string_view marker, size_t skip,
                       std::string_view stop) {
  // The skip counts from the first character of the marker. In "dstOffset" : 3600, the quoted key
  // takes 11 characters and the spaced colon 3, so a skip of 14 lands on the first digit and the
  // comma ends the value.
  size_t at = text.find(marker);
  if (at == std::string_view::npos) {
    // A missing marker empties the text, so later searches in it find nothing either.
    text = {};
    return {};
  }
  std::string_view rest = text.substr(std::min(text.size(), at + skip));
  size_t end = rest.find(stop);
  std::string value(rest.substr(0, end));
  text = text.substr(at + marker.size());
  text = text.substr(0, kAnswerWindow);
  return value;
}

}  // namespace

// The state stays NotSet while the address or the key is empty or the key holds a character
// outside the allowed set. The trimmed settings are returned even then, so a caller must look at
// the state first.
TimeZoneSettingsRead CheckTimeZoneWebSettings(const Lines& lines) {
  TimeZoneSettingsRead r;
  // A line the file does not have reads as empty, so a short or empty file needs no special case.
  auto line = [&](size_t i) { return i < lines.size() ? Trim(lines[i]) : std::string(); };
  r.settings = {line(0), line(1), line(2)};
  if (r.settings.path.empty()) r.settings.path = std::string(kTimeZoneDefaultPath);
  const std::string& key = r.settings.key;
  if (r.settings.address.empty() || key.empty() ||
      key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
          std::string::npos)
    return r;
  r.state = SafeServiceAddress(r.settings.address) ? TimeZoneSettingsState::Ready : TimeZoneSettingsState::Unsafe;
  return r;
}

TimeZoneSettingsRead ReadTimeZoneWebSettings() {
  return CheckTimeZoneWebSettings(ReadLinesOrDefaults(ProgramFolder::path("TZWEB")));
}

std::string TimeZoneLocation(std::string_view l) {
  auto part = [&](size_t degAt, size_t degLen, size_t minAt, char negative, size_t letterAt) {
    // 27 minutes give 450.09, cut to 450. 5 minutes give 83.35, padded to 083, since .83 would be
    // another fraction of a degree. 59 minutes give 983, so minutes below 60 fit three digits.
    int thousandths = static_cast<int>(std::trunc(ColumnInt(l, minAt, 2) * 16.67));
    std::string text = std::string(Field(l, degAt, degLen)) + "." + ZeroPadded(thousandths, 3);
    return ColumnChar(l, letterAt) == negative ? "-" + text : text;
  };
  return part(43, 2, 46, '\xFE', 49) + "," + part(53, 3, 57, '\xE7', 60);
}

// Both counts come from the same function, so their common start cancels out: midnight of 2
// January 1970 gives 86400.
long long TimeZoneTimestamp(int day, int month, int year, int hour, int minute, int second) {
  return SecondsSince1900(day, month, year, hour, minute, second) -
         SecondsSince1900(1, 1, 1970, 0, 0, 0);
}

std::string TimeZoneRequestUrl(const TimeZoneWebSettings& s, std::string_view location,
                               long long timestamp) {
  QUrl url(QString::fromStdString(s.address));
  url.setPath(QString::fromStdString(s.path));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("location"), QString::fromStdString(std::string(location)));
  query.addQueryItem(QStringLiteral("timestamp"), QString::number(timestamp));
  query.addQueryItem(QStringLiteral("key"), QString::fromStdString(s.key));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded).toStdString();
}

TimeZoneAnswer ParseTimeZoneAnswer(std::string_view text) {
  // Text from the byte 0x1A on is dropped. Without that byte find() gives npos and the whole text
  // stays.
  text = text.substr(0, text.find('\x1A'));
  TimeZoneAnswer a;
  // The spacing must match exactly: the same pair written without spaces around the colon leaves
  // ok false.
  a.ok = text.find("\"status\" : \"OK\"") != std::string_view::npos;
  std::string_view rest = text;
  // These four calls share rest and must keep the order of the keys in the answer, since a found
  // marker cuts away the text up to and including it. The skips of 16 and 18 also step over the
  // opening quote of a string value.
  a.dstOffset = valueAfter(rest, "\"dstO", 14, ",");
  a.rawOffset = valueAfter(rest, "\"rawO", 14, ",");
  a.zoneId = valueAfter(rest, "\"timeZoneId", 16, "\",");
  a.zoneName = valueAfter(rest, "\"timeZoneNa", 18, "\"");
  return a;
}

double AnswerSeconds(std::string_view value) {
  std::string t = Trim(value);
  // The character set keeps out forms strtod would accept, such as 1e5, inf or 0x10. A misplaced
  // sign, as in 36-00, stops strtod early and gives 0, as does a number too large for a double.
  if (t.empty() || t.find_first_not_of("+-.0123456789") != std::string::npos) return 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v) ? v : 0;
}

namespace {

// The offsets of an answer, or nothing when it has no data: no success marker, or an
// offset no clock can have.
std::optional<std::pair<double, double>> answerOffsets(const std::string& body) {
  const TimeZoneAnswer a = ParseTimeZoneAnswer(body);
  // A missing or unreadable offset counts as 0 here, so an answer marked OK but without offsets
  // passes as one with no shift.
  const double raw = AnswerSeconds(a.rawOffset), dst = AnswerSeconds(a.dstOffset);
  if (!a.ok || std::abs(raw) > kLargestAnswerOffset || std::abs(dst) > kLargestAnswerOffset) return std::nullopt;
  return std::pair{raw, dst};
}

TimeZoneQueryOutcome outcomeOfSecondAnswer(const TimeZoneQueryInput& in, const std::string& body,
                                           bool firstHadNoData) {
  TimeZoneQueryOutcome out;
  out.firstHadNoData = firstHadNoData;
  const auto offsets = answerOffsets(body);
  // The status still has its default NoAnswer here.
  if (!offsets) return out;
  const TimeZoneAnswer a2 = ParseTimeZoneAnswer(body);
  const double r = offsets->first;
  const double d = in.repeatedHourShift ? *in.repeatedHourShift : offsets->second;

  UniversalMoment& u = out.universal;
  // The offset is taken off the seconds alone and the normalizing carries it on: 12:00:00 with
  // offsets 7200 and 3600 gets second -10800, which becomes 09:00:00.
  u = {in.moment.day, in.moment.month, in.moment.year, in.moment.hour, in.moment.minute,
       in.moment.second - static_cast<int>(std::llround(r + d))};
  NormalizeDateTime(u.day, u.month, u.year, u.hour, u.minute, u.second);
  const std::string universal = UniversalTimeText(u, '\x95');
  std::string shift = OffsetText(d);
  // The comparison relies on the exact text OffsetText() gives for zero, leading space included.
  if (shift == " + 00:00:00") shift = "  " + Ru("нет");

  out.status = TimeZoneQueryOutcome::Status::Answer;
  // The zone's id and name come from the service's answer, which is UTF-8.
  out.boxText = "Идентификатор часового пояса:  " + Utf8Text(a2.zoneId) +
                "\r\n\r\nНазвание часового пояса:  " + Utf8Text(a2.zoneName) +
                "\r\n\r\nСмещение: " + Utf8FromCp1251(OffsetText(r)) + "\r\n\r\nЛетнее время: " +
                Utf8FromCp1251(shift) + "\r\n\r\nGMT:  " + Utf8FromCp1251(universal) +
                "\r\n\r\nПрименить указанные параметры?";
  out.offsetPanel = Ru("Смещение: ") + OffsetText(r);
  out.shiftPanel = Ru("Летнее время: ") + shift;
  out.universalPanel = "GMT:  " + universal;
  return out;
}

}  // namespace

void QueryTimeZone(const TimeZoneQueryInput& in, const TimeZoneWebSettings& s, const TimeZoneFetch& fetch,
                   std::function<void(TimeZoneQueryOutcome)> finished) {
  const std::string location = TimeZoneLocation(in.atlasLine);
  // The typed clock time is counted as if it were universal, so it is off by the offset of the
  // place; the first answer serves to correct it.
  const long long t1 = TimeZoneTimestamp(in.moment.day, in.moment.month, in.moment.year, in.moment.hour,
                                         in.moment.minute, in.moment.second);
  fetch(TimeZoneRequestUrl(s, location, t1),
        [in, s, fetch, location, t1, finished = std::move(finished)](std::optional<std::string> first) {
          if (!first) {
            TimeZoneQueryOutcome out;
            out.status = TimeZoneQueryOutcome::Status::FirstRequestFailed;
            finished(out);
            return;
          }
          // Without data the second request asks the same moment again.
          const auto offsets = answerOffsets(*first);
          const bool noData = !offsets;
          // With offsets 7200 and 3600 the second request asks for a moment 10800 seconds earlier,
          // which matters when the clocks change close by. repeatedHourShift plays no part in this
          // step.
          const long long t2 = t1 - (offsets ? std::llround(offsets->first + offsets->second) : 0);
          fetch(TimeZoneRequestUrl(s, location, t2), [in, noData, finished](std::optional<std::string> second) {
            if (!second) {
              TimeZoneQueryOutcome out;
              out.firstHadNoData = noData;
              finished(out);
              return;
            }
            finished(outcomeOfSecondAnswer(in, *second, noData));
          });
        });
}

}  // namespace vm
