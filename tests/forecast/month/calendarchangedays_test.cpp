// The calendars on the days the clock changes, in New York, Los Angeles, Britain and Moscow
// through the shipped time regions as the options dialog hands them over. The offset of each
// moment comes from the system's zone database: every event the aspect calendar lists in
// universal time stands on the regional calendar on the local day and at the clock time of
// its moment, and nothing else does; the election calendar's Moon ingress is the library's.
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/electioncalendar.h"
#include "forecast/month/monthoptions.h"
#include "forecast/month/monthscan.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <swephexp.h>

#include "tests/support/programfolder.h"

namespace vm {
namespace {

struct Date {
  int day, month, year;
  auto operator<=>(const Date&) const = default;
};

// Seconds since 1970 of 0:00 universal time of a date.
long long utcSeconds(const Date& d) {
  std::tm t{};
  t.tm_year = d.year - 1900;
  t.tm_mon = d.month - 1;
  t.tm_mday = d.day;
  return static_cast<long long>(timegm(&t));
}

Date dateOf(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm u{};
  gmtime_r(&t, &u);
  return {u.tm_mday, u.tm_mon + 1, u.tm_year + 1900};
}

Date plusDays(const Date& d, int days) { return dateOf(utcSeconds(d) + days * 86400LL + 43200); }

// The zone database's offset (seconds east of Greenwich) at a universal moment; TZ is set for
// the life of the object.
class ZoneClock {
 public:
  explicit ZoneClock(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadTz_ = true;
    setenv("TZ", (std::string(":") + zone).c_str(), 1);
    tzset();
  }
  ~ZoneClock() {
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  long offsetAt(long long seconds) const {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm l{};
    localtime_r(&t, &l);
    return l.tm_gmtoff;
  }
  // The local date and minute of the day of a universal moment.
  std::pair<Date, int> localOf(long long seconds) const {
    const long long local = seconds + offsetAt(seconds);
    const Date d = dateOf(local);
    return {d, static_cast<int>((local - utcSeconds(d)) / 60)};
  }
  // The local dates on which the clock changes: the date just before each change and the
  // date just after it.
  std::set<Date> changeDays(int firstYear, int lastYear) const {
    std::set<Date> out;
    const long long end = utcSeconds({31, 12, lastYear});
    long long t = utcSeconds({1, 1, firstYear});
    long before = offsetAt(t);
    for (t += 1800; t < end; t += 1800) {
      const long now = offsetAt(t);
      if (now == before) continue;
      out.insert(dateOf(t - 1 + before));
      out.insert(dateOf(t + now));
      before = now;
    }
    return out;
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

// An event by its text without the clock time, and the minute.
struct Event {
  std::string what;
  int minute;
};

std::string withoutClock(std::string text, int minute) {
  const std::string clock = ClockText(minute);
  if (const auto at = text.find(clock); at != std::string::npos) text.erase(at, clock.size());
  return text;
}

AspectCalendarOptions eventsOnly() {
  AspectCalendarOptions o;
  o.voidMoon = false;
  o.lunarDays = false;
  o.retrograde = false;
  return o;
}

const CalendarPlace kPlace{"x", {51, 30, 0, 0}};
const RegionCorrection kGmt = [](int, int, int, int, int) { return 0; };

// The universal-time events of a day, kept.
const std::vector<CalendarEvent>& universalEvents(const Date& d) {
  static std::map<Date, std::vector<CalendarEvent>> kept;
  auto it = kept.find(d);
  if (it == kept.end()) it = kept.emplace(d, ComputeAspectCalendarDay(d.day, d.month, d.year, eventsOnly(), kPlace, kGmt).events).first;
  return it->second;
}

// The library's Moon ingresses (sign starts) between two universal moments, in seconds.
std::vector<long long> moonIngresses(long long from, long long to) {
  std::vector<long long> out;
  const double jd0 = 2440587.5 + from / 86400.0, jd1 = 2440587.5 + to / 86400.0;
  char error[AS_MAXCH] = {};
  for (int k = 0; k < 12; ++k) {
    const double jd = swe_mooncross_ut(30.0 * k, jd0, 0, error);
    if (jd < jd1) out.push_back(static_cast<long long>(std::llround((jd - 2440587.5) * 86400)));
  }
  return out;
}

struct Clock {
  const char* region;  // the shipped TR file
  const char* zone;    // the system's zone
  int firstYear, lastYear;
};

TEST(CalendarsOnChangeDays, EventsStandAtTheClockTimeOfTheirMoment) {
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  const Clock clocks[] = {{"US-NewYork", "America/New_York", 1967, 2030},
                          {"US-LosAngeles", "America/Los_Angeles", 1967, 2030},
                          {"GB-Britain", "Europe/London", 1967, 2030},
                          {"RU-Moscow", "Europe/Moscow", 1967, 2030}};
  for (const Clock& c : clocks) folder.copyShipped({(std::string("TR/") + c.region + ".tr").c_str()});
  for (const Clock& c : clocks) {
    const ZoneClock zone(c.zone);
    const RegionCorrection region = MakeRegionCorrection(true, c.region);
    ElectionCalendarSetup election;
    election.region = region;
    election.options = {true, false, false, false, false, false, false, false};
    int wrong = 0, extra = 0, total = 0, ingressWrong = 0, ingresses = 0;
    std::string examples;
    const std::set<Date> days = zone.changeDays(c.firstYear, c.lastYear);
    ASSERT_GT(days.size(), 20u) << c.zone;
    for (const Date& d : days) {
      // What the universal calendar of the days around lists for this local day.
      std::vector<Event> want;
      for (int shift = -1; shift <= 1; ++shift) {
        const Date u = plusDays(d, shift);
        for (const CalendarEvent& e : universalEvents(u)) {
          const auto [local, minute] = zone.localOf(utcSeconds(u) + e.minute * 60LL);
          if (local == d) want.push_back({withoutClock(e.text, e.minute), minute});
        }
      }
      std::vector<Event> got;
      for (const CalendarEvent& e : ComputeAspectCalendarDay(d.day, d.month, d.year, eventsOnly(), kPlace, region).events)
        got.push_back({withoutClock(e.text, e.minute), e.minute});
      const std::string date = std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
      auto unmatched = [](const std::vector<Event>& from, std::vector<Event> in) {
        std::vector<Event> left;
        for (const Event& e : from) {
          auto it = std::find_if(in.begin(), in.end(), [&](const Event& x) { return x.what == e.what && std::abs(x.minute - e.minute) <= 1; });
          if (it == in.end()) left.push_back(e);
          else in.erase(it);
        }
        return left;
      };
      total += static_cast<int>(want.size());
      for (const Event& e : unmatched(want, got)) {
        ++wrong;
        if (wrong <= 3) examples += "\n  " + date + ": missing at " + ClockText(e.minute);
      }
      for (const Event& e : unmatched(got, want)) {
        if (++extra <= 3) examples += "\n  " + date + ": shown at " + ClockText(e.minute) + " with nothing then";
      }
      // The election calendar's Moon ingress of the day: the library's last one in it.
      const long long start = utcSeconds(d) - zone.offsetAt(utcSeconds(d)) - 7200;
      std::optional<int> ingress;
      for (long long t : moonIngresses(start, start + 2 * 86400))
        if (zone.localOf(t).first == d) ingress = zone.localOf(t).second;
      const std::string line = ComputeElectionCalendarDay(d.day, d.month, d.year, election).moonIngress;
      if (ingress || !line.empty()) {
        ++ingresses;
        if (!ingress || line.size() < 4 || std::abs(std::stoi(line.substr(0, 4)) - *ingress) > 1) {
          ++ingressWrong;
          if (ingressWrong <= 3) examples += "\n  " + date + ": Moon ingress of the election calendar " + line.substr(0, 4);
        }
      }
    }
    EXPECT_EQ(wrong + extra, 0) << c.region << ": " << wrong << " of " << total << " events not at their clock time on "
                                << days.size() << " change days, " << extra << " shown where none is" << examples;
    EXPECT_EQ(ingressWrong, 0) << c.region << ": " << ingressWrong << " of " << ingresses << " Moon ingresses wrong" << examples;
  }
}

// The starts of the void-of-course periods of a day's text that begin inside the day, as
// minutes of its clock.
std::vector<int> voidStarts(const std::string& text) {
  std::vector<int> out;
  const std::string utf8 = Utf8FromCp1251(text).utf8();
  static const std::regex segment("б/к  (\\d\\d):(\\d\\d) – ");
  for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), segment); it != std::sregex_iterator(); ++it) {
    const int minute = std::stoi((*it)[1]) * 60 + std::stoi((*it)[2]);
    if (minute != 0) out.push_back(minute);
  }
  return out;
}

// The void-of-course Moon begins at the clock time of the moment of its last aspect on the
// change days as well: each period that the universal-time calendar begins inside a day is
// begun on the regional calendar at the local day and clock time of that moment.
TEST(CalendarsOnChangeDays, VoidOfCourseBeginsAtTheClockTimeOfItsMoment) {
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  const Clock clocks[] = {{"US-NewYork", "America/New_York", 1990, 2030},
                          {"GB-Britain", "Europe/London", 1990, 2030},
                          {"RU-Moscow", "Europe/Moscow", 1981, 2011}};
  for (const Clock& c : clocks) folder.copyShipped({(std::string("TR/") + c.region + ".tr").c_str()});
  AspectCalendarOptions voidOnly = eventsOnly();
  voidOnly.voidMoon = true;
  std::map<Date, std::string> universal;
  auto universalVoid = [&](const Date& d) -> const std::string& {
    auto it = universal.find(d);
    if (it == universal.end()) it = universal.emplace(d, ComputeAspectCalendarDay(d.day, d.month, d.year, voidOnly, kPlace, kGmt).voidText).first;
    return it->second;
  };
  for (const Clock& c : clocks) {
    const ZoneClock zone(c.zone);
    const RegionCorrection region = MakeRegionCorrection(true, c.region);
    int wrong = 0, total = 0;
    std::string examples;
    for (const Date& d : zone.changeDays(c.firstYear, c.lastYear)) {
      std::vector<int> want;
      for (int shift = -1; shift <= 1; ++shift) {
        const Date u = plusDays(d, shift);
        for (int start : voidStarts(universalVoid(u))) {
          const auto [local, minute] = zone.localOf(utcSeconds(u) + start * 60LL);
          if (local == d) want.push_back(minute);
        }
      }
      std::vector<int> got = voidStarts(ComputeAspectCalendarDay(d.day, d.month, d.year, voidOnly, kPlace, region).voidText);
      total += static_cast<int>(want.size());
      for (int w : want) {
        auto it = std::find_if(got.begin(), got.end(), [&](int g) { return std::abs(g - w) <= 1; });
        if (it != got.end()) {
          got.erase(it);
          continue;
        }
        if (++wrong <= 3) examples += "\n  " + std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) + ": missing from " + ClockText(w);
      }
      for (int g : got)
        if (++wrong <= 3) examples += "\n  " + std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) + ": from " + ClockText(g) + " with no aspect then";
    }
    EXPECT_EQ(wrong, 0) << c.region << ": " << wrong << " wrong of " << total << " void-of-course starts" << examples;
  }
}

}  // namespace
}  // namespace vm
