/*
 * Asks a web service for a place and turns its answer into an atlas line. The settings from
 * PLACEWEB are checked first and feed the URL builders; the downloaded body is converted to
 * Windows-1251, parsed by fixed positions and checked, and the resulting line can then be added to
 * the atlas. Failures travel as a kind and a message in PlaceLookupAnswer, and line is filled for
 * the kind Place alone. The download itself is left to the caller.
 */
#include "chartdata/placelookup.h"

#include "chartdata/atlas.h"
#include "chartdata/webaddress.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace vm {
namespace {

constexpr std::string_view kResult = "&result=";
// Ten characters long; the parser's offset 10 for the start of the payload depends on that length.
constexpr std::string_view kResultFound = "&result=00";

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool digitOrX(char c) { return (c >= '0' && c <= '9') || c == 'x'; }
bool digits(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}
int value(std::string_view t) { return static_cast<int>(ToLong(t)); }

bool hasControl(std::string_view t) {
  return std::any_of(t.begin(), t.end(), [](char c) {
    // Where char is signed, Windows-1251 Cyrillic letters are negative and would count as below
    // 0x20 without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

PlaceLookupAnswer invalid(Utf8Text why) {
  PlaceLookupAnswer a;
  a.kind = PlaceLookupAnswer::Kind::Invalid;
  a.problem = std::move(why);
  return a;
}

}  // namespace

// A path that does not begin with a slash gives way to the default path. An address that
// SafeServiceAddress refuses is emptied, which lookupReady and searchReady report as not set.
PlaceWebSettings CheckPlaceWebSettings(std::string_view line1, std::string_view line2,
                                       std::string_view line3) {
  PlaceWebSettings s;
  s.lookupAddress = Trim(line1);
  s.lookupPath = Trim(line2);
  s.searchAddress = Trim(line3);
  if (s.lookupPath.empty() || s.lookupPath[0] != '/') s.lookupPath = std::string(kPlaceLookupDefaultPath);
  if (!s.lookupAddress.empty() && !SafeServiceAddress(s.lookupAddress)) s.lookupAddress.clear();
  if (!s.searchAddress.empty() && !SafeServiceAddress(s.searchAddress)) s.searchAddress.clear();
  return s;
}

PlaceWebSettings ReadPlaceWebSettings() {
  const Lines l = ReadLinesOrDefaults(ProgramFolder::path("PLACEWEB"));
  // Lines absent from a short or missing file read as empty. The views point into l, which
  // outlives the call below.
  auto at = [&](size_t i) { return i < l.size() ? std::string_view(l[i]) : std::string_view(); };
  return CheckPlaceWebSettings(at(0), at(1), at(2));
}

std::string PlaceLookupUrl(const PlaceWebSettings& s, const PlaceLookupQuery& q) {
  QUrl url(QString::fromStdString(s.lookupAddress));
  url.setPath(QString::fromStdString(s.lookupPath));
  // Clamping keeps the colour at nine digits: red 255, green 0, blue 16 becomes 255000016.
  auto three = [](int v) { return QString::fromStdString(ZeroPadded(std::clamp(v, 0, 255), 3)); };
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("d"), ToQString(q.day));
  query.addQueryItem(QStringLiteral("m"), ToQString(q.month));
  query.addQueryItem(QStringLiteral("y"), ToQString(q.year));
  query.addQueryItem(QStringLiteral("h"), ToQString(q.hour));
  query.addQueryItem(QStringLiteral("min"), ToQString(q.minute));
  query.addQueryItem(QStringLiteral("sec"), ToQString(q.second));
  query.addQueryItem(QStringLiteral("color"), three(q.red) + three(q.green) + three(q.blue));
  query.addQueryItem(QStringLiteral("time"), QString::number(q.timeKind));
  query.addQueryItem(QStringLiteral("city"), ToQString(q.city));
  query.addQueryItem(QStringLiteral("region"), ToQString(q.region));
  query.addQueryItem(QStringLiteral("country"), ToQString(q.country));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string PlaceSearchUrl(const PlaceWebSettings& s, std::string_view name) {
  QUrl url(QString::fromStdString(s.searchAddress));
  url.setPath(QStringLiteral("/search"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("q"), ToQString(name) + QStringLiteral("  географические координаты"));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded).toStdString();
}

// The order of the tests matters: closewindow anywhere in the text wins over a result, and a
// result code other than 00 gets a different message from a text with no result at all.
PlaceLookupAnswer ParsePlaceLookupAnswer(std::string_view s, std::string_view russianName) {
  using Kind = PlaceLookupAnswer::Kind;
  if (s.find("closewindow") != std::string_view::npos) return {Kind::Close, {}, {}};
  const size_t at = s.find(kResultFound);
  if (at == std::string_view::npos)
    return invalid(s.find(kResult) != std::string_view::npos
                       ? Utf8Text("Служба не нашла населённый пункт: ответ без результата.")
                       : Utf8Text("Ответ службы не удалось разобрать: в нём нет результата поиска."));
  std::string a;
  const std::string name = Trim(russianName);
  if (!name.empty()) {
    const size_t mark = s.find('@');
    // Rebuilds the answer around the typed name: 35 characters are the marker and the 25 payload
    // positions, and 15 from the '@' are the mark and the region. Without an '@' the region test
    // below refuses the answer.
    a = std::string(s.substr(at, 35)) + name +
        (mark == std::string_view::npos ? std::string() : std::string(s.substr(mark, 15)));
  } else {
    a = replaceAll(std::string(s.substr(at)), "%20", " ");
  }
  // The length is tested first, since the range up to position 35 must exist. 'x' passes here so
  // that a not-found payload reaches its own test instead of being called malformed.
  if (a.size() <= 34 || !std::all_of(a.begin() + 10, a.begin() + 35, digitOrX))
    return invalid("Ответ службы не удалось разобрать: координаты записаны неверно.");
  // From here an index is the payload position less one: latitude degrees, positions 15-16, are at
  // 14.
  const std::string_view p = std::string_view(a).substr(10);
  if (p[0] == 'x') return {Kind::NotFound, {}, {}};
  const std::string_view latD = p.substr(14, 2), latM = p.substr(16, 2);
  const std::string_view lonD = p.substr(19, 3), lonM = p.substr(22, 2);
  if (!digits(latD) || !digits(latM) || !digits(lonD) || !digits(lonM))
    return invalid("Ответ службы не удалось разобрать: координаты записаны неверно.");
  // The poles and the 180° meridian are accepted with zero minutes alone: 90°00' passes, 90°01'
  // does not.
  if (value(latD) > 90 || value(latM) > 59 || (value(latD) == 90 && value(latM) > 0) ||
      value(lonD) > 180 || value(lonM) > 59 || (value(lonD) == 180 && value(lonM) > 0))
    return invalid("Служба прислала координаты вне допустимых пределов; список не изменён.");
  const std::string_view rest = p.substr(25);
  const size_t mark = rest.find('@');
  const std::string place = Trim(rest.substr(0, mark));
  if (place.empty()) return invalid("В ответе службы нет названия населённого пункта; список не изменён.");
  if (mark == std::string_view::npos)
    return invalid("В ответе службы нет часового региона; список не изменён.");
  const std::string region = Trim(rest.substr(mark + 1, 14));
  if (region.empty() || region.substr(0, 2) == "--")
    return invalid("В ответе службы нет часового региона; список не изменён.");
  // Name and region become part of one line of text, which a line break would split, and the
  // region also selects a region file, so path separators and ".." are refused.
  if (hasControl(place) || hasControl(region) || region.find_first_of("/\\:") != std::string::npos ||
      region.find("..") != std::string::npos)
    return invalid(
        "Название или часовой регион в ответе службы содержат недопустимые символы; "
        "список не изменён.");
  PlaceLookupAnswer r;
  r.kind = Kind::Place;
  // Name 26 and region 17 put the latitude at index 43, its minutes at 46 and its letter at 49;
  // three blanks then put the longitude at 53, 57 and 60. ChosenPlaceOfLine reads these same
  // indexes.
  r.line = PadRight(place.substr(0, 24), 26) + PadRight(region, 17) + std::string(latD) + kDegreeSign +
           std::string(latM) + "'" + (p[18] == '0' ? kNorth : kSouth) + "   " + std::string(lonD) +
           kDegreeSign + std::string(lonM) + "'" + (p[24] == '0' ? kEast : kWest);
  return r;
}

}  // namespace vm

namespace vm {

// No body means Unreachable, while an empty body is parsed like any other and comes out as
// Invalid.
PlaceLookupAnswer ReadPlaceLookupAnswer(const std::optional<std::string>& body, std::string_view russianName) {
  if (!body) {
    PlaceLookupAnswer a;
    a.kind = PlaceLookupAnswer::Kind::Unreachable;
    a.problem = kMsgServerUnavailable;
    return a;
  }
  PlaceLookupAnswer answer = ParsePlaceLookupAnswer(Utf8ToCp1251(*body), russianName);
  // A letter the code page lacks would be stored as '?': a name typed in Russian takes the
  // page's place, otherwise the answer is refused with the letters named.
  const QString outside = CharactersOutsideCp1251(QString::fromUtf8(body->data(), static_cast<qsizetype>(body->size())));
  // Close, NotFound and earlier failures keep their kind; a Place answer is withdrawn together
  // with its line.
  if (answer.kind == PlaceLookupAnswer::Kind::Place && Trim(russianName).empty() && !outside.isEmpty()) {
    answer.kind = PlaceLookupAnswer::Kind::Invalid;
    answer.line.clear();
    answer.problem =
        "Название населённого пункта в ответе службы содержит символы, которых нет в кодировке "
        "Windows-1251 (" +
        Utf8FromQString(outside) +
        "); список не изменён. Напишите название "
        "по-русски в поле под названием города и повторите поиск.";
  }
  return answer;
}

// The atlas is read again after the addition, because the caller needs the line as the atlas
// spells it, which may differ in case from the one passed in.
std::optional<std::string> AddLookedUpPlace(const std::string& line) {
  if (!AddAtlasLine(line, AtlasLineMatch::IgnoreCase)) return std::nullopt;
  const Lines atlas = ReadLinesOrDefaults(AtlasPath());
  const std::string key = Cp1251Lower(line);
  for (const auto& l : atlas)
    if (Cp1251Lower(l) == key) return l;
  return std::nullopt;
}

}  // namespace vm
