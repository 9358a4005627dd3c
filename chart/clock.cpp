#include "chart/clock.h"

#include "core/timebase.h"

#include <chrono>

namespace vm {

LocalMoment Clock::localNow(const std::optional<TimeRegionTable>& region) const {
  LocalMoment t = universalNow();
  if (region) t.second += region->atUniversal(t.day, t.month, t.year, t.hour, t.minute, t.second).total();
  NormalizeDateTime(t.day, t.month, t.year, t.hour, t.minute, t.second);
  return t;
}

UtcMoment SystemClock::universalNow() const {
  using namespace std::chrono;
  const sys_seconds now = floor<seconds>(system_clock::now());
  const sys_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{now - day};
  return {static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

}  // namespace vm
