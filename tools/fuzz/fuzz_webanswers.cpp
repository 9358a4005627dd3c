// The readers of answers from the web: the time-zone service's answer (both requests of a
// query, so the offsets reach the universal time), the place lookup's status text, the
// update resource's list of offered files and its downloads.
#include "chartdata/atlas.h"
#include "chartdata/placelookup.h"
#include "chartdata/timeupdate.h"
#include "chartdata/timezoneweb.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"webanswers", {}, {}};
  // These seeds suit different readers, but each input goes to all of them, so every reader also
  // sees answers meant for another. The second holds the smallest signed 64-bit number and
  // 2147483648, one more than a signed 32-bit integer can hold, to try the offset arithmetic at
  // its limits.
  t.seeds = {
      "{\n   \"dstOffset\" : 3600,\n   \"rawOffset\" : 25200,\n   \"status\" : \"OK\",\n"
      "   \"timeZoneId\" : \"Asia/Novosibirsk\",\n   \"timeZoneName\" : \"Novosibirsk Summer Time\"\n}\n",
      "{ \"rawOffset\" : -9223372036854775808, \"dstOffset\" : 2147483648, \"status\" : \"OK\" }",
      "https://example.invalid/velmora-db.php?d=1&result=000000000000000055450037370Moscow@RU-Moscow",
      "https://x/velmora-db.php?d=1&result=0012345678901234ab450037370%20Buenos%20Aires@AR-Buenos",
      "20231201000000timeregions/Old.tr\r\n20240105120000timeregions/Testland.tr\r\n20240106000000cities.dat\r\n",
  };
  TimeZoneQueryInput query;
  query.atlasLine = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 55});
  query.moment = {1, 7, 1985, 7, 30, 0};
  const TimeZoneWebSettings service{"https://tz.example", std::string(kTimeZoneDefaultPath), "KEY"};
  t.run = [query, service](std::string_view input) {
    // The fetch callback below holds this string by reference, so it must live until the queries
    // have ended.
    const std::string body(input);
    (void)AnswerSeconds(ParseTimeZoneAnswer(body).rawOffset);
    // Runs the query without and with a repeated-hour shift of 3600 seconds.
    for (bool repeatedHour : {false, true}) {
      // The captured query is const inside the lambda and shared by all inputs, so the shift goes
      // into a copy.
      TimeZoneQueryInput in = query;
      if (repeatedHour) in.repeatedHourShift = 3600;
      // No network is used: the callback calls done at once with the input, and each request of
      // the query gets that same body. The outcome is dropped.
      QueryTimeZone(
          in, service, [&body](const std::string&, TimeZoneFetchDone done) { done(body); },
          [](TimeZoneQueryOutcome) {});
    }
    (void)ParsePlaceLookupAnswer(body, "");
    (void)ReadPlaceLookupAnswer(body, "");
    (void)ReadPlaceLookupAnswer(body, Ru("Москва"));
    // From here the same bytes are taken as an offered-files list and as downloaded files; the
    // atlas check compares the lines with themselves.
    const Lines lines = SplitLines(body);
    (void)NewOfferedFiles(lines, kNeverInstalled);
    for (auto order : {UpdateListOrder::DateDescending, UpdateListOrder::NameAscending})
      (void)UpdateListEntries(lines, order);
    (void)CheckDownloadedRegion(lines);
    (void)CheckDownloadedAtlas(lines, lines);
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
